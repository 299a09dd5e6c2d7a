/*
 * Turns the generic row table of a section into that of a combination track: the bus choices are
 * renumbered without the first one, the editor-side row reads and writes a byte of its own, and
 * the drum IFX1 bus row is marked protected. Init builds the bus wrappers from the base class's
 * row, and GetParamInfo hands them out once they exist. A received value ends in OnParamChanged,
 * which decides how widely the change is announced.
 */
#include "sections/TrackSection.h"

#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {
namespace ctrack = ids::CombiTrack;
constexpr int kBusRow = ctrack::kBusSelect;
}  // namespace

void CTrackSectionImpl::Init(IHostProxy* owner, const ParamTableDesc* desc, int partCode, int idBase, uint8_t* block,
                             int size, const uint8_t* initBlock) {
  m_editorByte = 0;
  InitSection(owner, desc, idBase, partCode, block, size, initBlock);
  ParamInfo row;
  if (!CSectionImplBaseT::GetParamInfoByID(idBase + kBusRow, &row)) return;
  // One flag per raw bus value, 0 to maxValue inclusive, hence the + 1.
  m_enabled.assign(static_cast<size_t>(row.maxValue + 1), true);
  m_busAccessor = std::make_unique<CAccessorSparseWrap>(dynamic_cast<IAccessorI*>(row.accessor), &m_enabled);
  m_busConverter = std::make_unique<CStringConverterSparseWrap>(row.converter, &m_enabled);
}

bool CTrackSectionImpl::GetParamInfo(int index, ParamInfo* out) {
  if (!CSectionImplBaseT::GetParamInfo(index, out)) return false;
  if ((out->flags & PF_SECTION_VALUE) != 0) out->buffer = &m_editorByte;
  int r = out->id - IdBase();
  if (r == kBusRow && m_busAccessor != nullptr && !m_enabled.empty()) {
    m_enabled[0] = false;  // DKit is not offered
    // The new maximum is a rank: with a table maximum of 7, eight flags less the cleared one leave
    // 7, so ranks run from 0 to 6.
    int count = 0;
    for (bool e : m_enabled) count += e ? 1 : 0;
    out->minValue = 0;
    out->maxValue = count - 1;
    out->accessor = m_busAccessor.get();
    out->converter = m_busConverter.get();
  }
  if (r == ctrack::kDrumIfx1Bus) out->flags |= PF_PROTECTED;
  return true;
}

void CTrackSectionImpl::OnParamChanged(int id, int extra) {
  (void)extra;
  int r = id - IdBase();
  // A program change is announced for the whole section, in place of the single-row notice.
  if (r == ctrack::kProgram) {
    PostSectionChanged();
    return;
  }
  if (r == kBusRow) PostParamInfoChanged(IdBase() + ctrack::kDrumIfx1Bus);
  PostParamChanged(id);
}

void CTrackSectionImpl::SendParamChange(const ParamInfo& row) {
  if (GetPartCode() == PC_NOTRANSMIT || Owner() == nullptr || row.id < 0) return;
  if (row.type == PT_LABEL || row.type == PT_STRING) return;
  int value = 0;
  if (!ReadRowValue(row, &value)) return;
  IRemoteMIDI* link = Owner()->GetRemoteMIDI();
  if (link != nullptr) link->SendParamChange(GetPartCode() & 0xFF, row.id, value);
}

void CTrackSectionImpl::OnRcvParamChange(int id, int value, int extra) {
  ParamInfo row;
  if (!GetParamInfoByID(id, &row) || IsProtectedRow(row) || row.type == PT_LABEL || row.type == PT_STRING) return;
  int stored = 0;
  // Clamping comes first, so a value outside the row's range is stored at its limit; a failed
  // write announces nothing.
  if (!WriteRowValue(row, ClampToRow(row, value), &stored)) return;
  OnParamChanged(id, extra);
}

}  // namespace N58237
