/*
 * Builds the insert-effect page and keeps two things current: which send bars are enabled and
 * which effect pages are marked as changed. The send rule reads across two sections, the
 * oscillator mode from the edited program and the bus settings from the play section. It is run
 * again after a show, a section change and every parameter notification. Marks go through
 * ApplyFxMarks to the effect pages kept in m_effects, which CreateSubTabs fills.
 */
#include "gui/pages/ProgInsertFXLayer.h"

#include "gui/framework/PvlControl.h"
#include "gui/pages/PagePicturePanel.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

namespace {

namespace pp = ids::ProgPlay;
namespace po = ids::ProgOSC;

}  // namespace

ProgInsertFXLayer::ProgInsertFXLayer(IRemoteSynth* synth, bool showSends)
    : TrackShiftedEditTabPageLayer(synth, SK_PROGPLAY), m_showSends(showSends) {}

bool ProgInsertFXLayer::OnCreate() {
  BuildInsertRouting(this, FxMode::kProgram);
  BuildOscMfxSend();
  CreateSubTabs();
  return CTabPageLayer::OnCreate();
}

void ProgInsertFXLayer::BuildOscMfxSend() {
  // program_insert_fx_panel.lay: the box with its sends, or the empty box.
  PagePanelOptions options;
  options.kind = SK_PROGPLAY;
  options.onBoxPictures = true;
  BuildPagePicturePanel(this, m_showSends ? "ProgInsertFxSend" : "ProgInsertFxSendBox", options);
}

// Layout pages join the bar before the five effect pages. If the bar cannot be created, m_effects
// keeps its null entries.
void ProgInsertFXLayer::CreateSubTabs() {
  if (!CreateSubTabControl("Tab_Low_InsertFX", 130, 76)) return;
  const InsertFxTable& t = InsertFxIds(FxMode::kProgram);
  for (int layout : t.layouts) AddFxLayoutPage(this, new CTabPageLayer(GetSynth(), std::string()), layout);
  for (int slot = 0; slot < 5; ++slot) m_effects[slot] = AddFxEffectPage(this, slot, true);
}

bool ProgInsertFXLayer::Show(bool redraw) {
  const bool shown = CTabPageLayer::Show(redraw);
  UpdateSendControls();
  return shown;
}

void ProgInsertFXLayer::UpdateSendControls() {
  TESKA_THREAD_CHECK(GuiThread());
  // The empty box has no send bars to enable.
  if (!m_showSends) return;
  const int mode = GetValue(SK_PROGEDIT, po::kOscMode);
  const auto enables = SendBarEnables(GetValue(SK_PROGPLAY, pp::kProgramBusSelect), mode,
                                      GetValue(SK_PROGPLAY, pp::kUseDrumKitBusSetting));
  // Entry i of the enables belongs to entry i of SendBarIds, so the two lists must keep the same
  // order and length.
  for (size_t i = 0; i < enables.size(); ++i) {
    CPvlControl* bar = FindControl(SendBarIds()[i], 0);
    if (bar == nullptr) continue;
    if (enables[i]) {
      bar->Enable(true);
    } else {
      bar->Disable(true);
    }
  }
}

void ProgInsertFXLayer::OnParamChanged(ISection* section, int id) {
  TESKA_THREAD_CHECK(GuiThread());
  // Any change may be the bus, the drum-kit setting or the oscillator mode (heard through the
  // routing binder's proxy, also when another page changed it).
  UpdateSendControls();
  ApplyFxMarks(this, InsertFxMarksFor(FxMode::kProgram, id), m_effects);
  ZuRemoteSynthEventHandler::OnParamChanged(section, id);
}

// A new sound can replace every effect at once, so the marks come from the new-sound set rather
// than from one parameter id.
void ProgInsertFXLayer::OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) {
  TESKA_THREAD_CHECK(GuiThread());
  ApplyFxMarks(this, InsertFxMarksForNewSound(), m_effects);
  ZuRemoteSynthEventHandler::OnCurrentSoundChanged(synth, sound);
}

void ProgInsertFXLayer::HandleSectionChanged(ISection* section) {
  CTabPageLayer::HandleSectionChanged(section);
  UpdateSendControls();
}

void ProgInsertFXLayer::GetMenuItems(std::vector<UtilityMenuItem>& items) {
  AppendMenuItems(InsertFxIds(FxMode::kProgram).menu, items);
}

}  // namespace N58237
