/*
 * Keeps one effect slot's page in step with the effect the slot holds by rebuilding its controls
 * lazily. Whatever changes the effect just sets a flag under the rebuild lock and asks for a
 * repaint; the next paint sees the flag, discards the old controls and builds new ones from the
 * section's parameter table. The section is looked up afresh at each use instead of being stored,
 * so a page whose sound is missing simply stays empty.
 */
#include "gui/pages/EffectEditLayer.h"

#include <vector>

#include "gui/controls/ControlCreater.h"
#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlControl.h"
#include "gui/pages/EffectPagePlan.h"
#include "model/Section.h"

namespace N58237 {

EffectEditLayer::EffectEditLayer(IRemoteSynth* synth, int sectionKind, int slot)
    : EditTabPageLayerBase(synth, sectionKind), m_slot(slot) {}

EffectEditLayer::~EffectEditLayer() = default;

ISection* EffectEditLayer::GetEffectSection(int index) {
  IRemoteSynth* synth = GetSynth();
  if (synth == nullptr || index < 0 || index > 7) return nullptr;
  ISoundSection* sound = synth->GetSoundSection(GetSectionKind());
  if (sound == nullptr) return nullptr;
  // The range test above leaves 7 as the one index that can reach the default branch.
  switch (index) {
    case 0:
      return sound->GetIFX1();
    case 1:
      return sound->GetIFX2();
    case 2:
      return sound->GetIFX3();
    case 3:
      return sound->GetIFX4();
    case 4:
      return sound->GetIFX5();
    case 5:
      return sound->GetMFX1();
    case 6:
      return sound->GetMFX2();
    default:
      return sound->GetTFX();
  }
}

int EffectEditLayer::GetEffectTypeParamId(int index) { return EffectTypeParamId(GetSectionKind(), index); }

bool EffectEditLayer::AttachToTab(const CEditorContext* context) {
  CPvlBmp* background = ContextBitmap(context, "Background_SubTab");
  TabPageDescription description{0, 0, background};
  {
    // Attaching clears the flag, so a caller that wants the first paint to build the controls must
    // call MarkForRebuild after this method, as AddFxEffectPage does.
    CPvlScopedLock lock(&m_rebuildLock);
    m_rebuild = false;
  }
  if (ISection* section = GetEffectSection(m_slot)) section->AddSink(static_cast<ISectionSink*>(this));
  return CreateAsTabPage(description, nullptr);
}

// The flag carries no type, so several marks before one paint cost a single rebuild, and that
// rebuild uses whatever the slot holds by then.
void EffectEditLayer::MarkForRebuild(int /*effectType*/) {
  CPvlScopedLock lock(&m_rebuildLock);
  m_rebuild = true;
  RequestRepaint();
}

bool EffectEditLayer::RebuildPending() {
  CPvlScopedLock lock(&m_rebuildLock);
  return m_rebuild;
}

bool EffectEditLayer::OnDestroy() {
  // Undoes the subscription made in AttachToTab and Paint before the base class tears the page
  // down, so the section is not left notifying a page that is going away.
  if (ISection* section = GetEffectSection(m_slot)) section->RemoveSink(static_cast<ISectionSink*>(this));
  return CTabPageLayer::OnDestroy();
}

void EffectEditLayer::OnAuditionChanged(IRemoteSynth* synth, bool auditioning) {
  TESKA_THREAD_CHECK(GuiThread());
  // Only the end of an audition changes what the slot holds; the start changes nothing here.
  if (!auditioning) MarkForRebuild(0);
  EditTabPageLayerBase::OnAuditionChanged(synth, auditioning);
}

void EffectEditLayer::HandleSectionChanged(ISection* section) {
  TESKA_THREAD_CHECK(GuiThread());
  // A null section asks for no rebuild, so the current controls stay until another mark arrives.
  if (section != nullptr) MarkForRebuild(0);
}

void EffectEditLayer::Paint() {
  TESKA_THREAD_CHECK(GuiThread());
  CPvlScopedLock lock(&m_rebuildLock);
  if (!m_rebuild) {
    EditTabPageLayerBase::Paint();
    return;
  }
  // Bindings are dropped before the controls they refer to are deleted; the other order would
  // leave bindings to dead controls.
  UnbindAll();
  DeleteAllControls(true);
  ISection* section = GetEffectSection(m_slot);
  // Cleared before the null test, so a slot without a section is not retried on each paint; it
  // stays empty until something marks the page again.
  m_rebuild = false;
  if (section == nullptr) return;
  // Repeats the test inside EffectSlotHidden so that the previous slot's type is read just for
  // slots that can be hidden. Slot 0 has no slot before it, and slot 5 (MFX1) does not depend on
  // slot 4 (IFX5).
  const bool follower = (m_slot >= 1 && m_slot <= 4) || m_slot == 6;
  const bool hidden =
      follower && EffectSlotHidden(m_slot, GetValue(GetSectionKind(), GetEffectTypeParamId(m_slot - 1)));
  if (!hidden) Build(section);
  // Heard even when nothing is bound to it (an empty page, a type without parameters).
  section->AddSink(static_cast<ISectionSink*>(this));
  EditTabPageLayerBase::Paint();
}

void EffectEditLayer::Build(ISection* section) {
  std::vector<ParamInfo> rows;
  const int count = section->GetParamCount();
  for (int i = 0; i < count; ++i) {
    ParamInfo row{};
    // Rows that give no info are left out, so a plan item's row counts the collected rows and can
    // be smaller than the section's own index i.
    if (!section->GetParamInfo(i, &row)) continue;
    row.id = section->GetParamID(i);
    rows.push_back(row);
  }
  if (rows.empty()) return;
  CPvlBmp* background =
      rows[0].type == PT_BOX ? ContextBitmap(GetEditorContext(), "Container_SubTab_Base") : GetBackground();
  ZuControlCreater creater(GetEditorContext(), background, 0, 0);
  CPvlBmp* titleBack = ContextBitmap(GetEditorContext(), "SoundSelector_Box_94x11");
  const int kind = GetSectionKind();
  for (const EffectPlanItem& item : PlanEffectPage(rows)) {
    CPvlControl* control = nullptr;
    switch (item.kind) {
      case EffectPlanKind::kBox:
        control = creater.CreateStaticBmp(item.x, item.y, item.width, item.height, item.picture, -1);
        break;
      case EffectPlanKind::kCaption:
        control =
            creater.CreateStaticText(item.x, item.y, item.text.c_str(), item.width, item.height, 0, 0, 1, -1, nullptr);
        break;
      case EffectPlanKind::kTitle:
        // The plan's picture name serves here just as a yes or no: a title with a non-empty name
        // gets titleBack, a sub-title gets no background.
        control = creater.CreateStaticText(item.x, item.y, item.text.c_str(), item.width, item.height, item.style, 0, 1,
                                           -1, item.picture[0] != '\0' ? titleBack : nullptr);
        break;
      case EffectPlanKind::kValueBar:
        control = item.width == 96 ? creater.CreateHorizontalValueBar96(item.x, item.y, item.minimum, item.maximum,
                                                                        item.origin, item.paramId, false)
                                   : creater.CreateHorizontalValueBar(item.x, item.y, item.width, item.minimum,
                                                                      item.maximum, item.origin, item.paramId, false);
        break;
      case EffectPlanKind::kDropdown:
        control = creater.CreateDropdownList(item.x, item.y, 4, item.paramId);
        break;
      case EffectPlanKind::kSelector:
        control = creater.CreateSoundSelector(item.x, item.y, 11, 3, item.paramId, 0);
        break;
      case EffectPlanKind::kCheckBox:
        control = creater.CreateOnOffSwitch(item.x, item.y, item.paramId, 0);
        break;
      case EffectPlanKind::kNumberField:
        control = creater.CreateEditTextEx(item.x, item.y, item.width, item.height, 6, item.paramId, false, 0, 0);
        break;
    }
    if (control == nullptr) continue;
    AddControl(control, false);
    control->Show(false);
    // Boxes, captions and titles keep the plan's -1 and are never bound. For the rest, the refresh
    // follows the bind so that the new control starts out showing the parameter's current value.
    if (item.paramId != -1) {
      control->SetOwner(this);
      Bind(control, kind, item.paramId);
      RefreshControl(control, true);
    }
  }
}

}  // namespace N58237
