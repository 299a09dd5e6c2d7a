#pragma once
// CTrackSectionImpl: a timbre of the combination being edited, as a track of the combination edit
// mode (part code 1, a reduced table). Its bus row offers L/R, IFX1-IFX5 and Off and travels as
// the rank among those values.
// Threads: as every section.
#include <memory>
#include <vector>

#include "model/SectionImplBase.h"
#include "model/SparseAccessor.h"
#include "model/StringConverterSparseWrap.h"

namespace N58237 {

class CTrackSectionImpl : public CSectionImplBaseT<CTrackSectionImpl, ISection> {
 public:
  void Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int idBase, uint8_t* block, int size,
            const uint8_t* initBlock);

  bool GetParamInfo(int index, ParamInfo* out) override;
  void OnParamChanged(int id, int extra);
  void SendParamChange(const ParamInfo& row);
  void OnRcvParamChange(int id, int value, int extra);

 private:
  std::vector<bool> m_enabled;
  std::unique_ptr<CAccessorSparseWrap> m_busAccessor;
  std::unique_ptr<CStringConverterSparseWrap> m_busConverter;
  uint8_t m_editorByte = 0;  // the editor-side row: kept here, never in the program number
};

}  // namespace N58237
