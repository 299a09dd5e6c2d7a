#include "gui/pages/CombiMultiEQLayer.h"

#include "gui/controls/TqrCtrlFlash.h"
#include "gui/frame/ControlContainer.h"
#include "gui/pages/PagePicturePanel.h"

namespace N58237 {

CombiMultiEQLayer::CombiMultiEQLayer(IRemoteSynth* synth, CMMode mode)
    : CombiMultiLayerBase(synth, SectionKindOf(mode), mode == CMMode::kMulti), m_mode(mode) {}

bool CombiMultiEQLayer::OnCreate() {
  BuildEqPanel();
  return CombiMultiLayerBase::OnCreate();
}

void CombiMultiEQLayer::BuildEqPanel() {
  const bool multi = m_mode == CMMode::kMulti;
  // Each column's controls lie on the column's own picture.
  PagePanelOptions options;
  options.kind = GetSectionKind();
  options.onBoxPictures = true;
  BuildPagePicturePanel(this, multi ? "MultiEQ" : "CombiEQ", options);
  // The boxes are the columns, in column order. In Multi mode the current track's column shows a
  // red frame.
  const auto& columns = OwnedContainers();
  for (size_t i = 0; i < columns.size() && int(i) < GetTimbreCount(); ++i) {
    ZuControlContainer* column = columns[i];
    column->framed = multi;
    AddGroupControl(int(i) / 8, column);
    AddIndicatorsOf(column);
  }
}

}  // namespace N58237
