/*
 * Connects the controls of a page with parameters of model sections, in both directions. A binding
 * maps a control's id and sub id to a section and parameter id; UpdateControl carries the model's
 * state to the control, while OnControlValueChanged and OnControlDataChanged carry the user's
 * edits back. Graphs are served by binders, which are offered refreshed controls and edited
 * graphs. OnCreate attaches the layer to the model, OnIdle drains the queued events, and OnDestroy
 * detaches before it deletes containers and binders. Most operations check that they run on the
 * GUI thread.
 */
#include "gui/frame/SynthLayer.h"

#include <typeinfo>

#include "gui/controls/DropdownList.h"
#include "gui/controls/HorizontalSlider.h"
#include "gui/controls/HorizontalValueBar.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/PvlCtrlSwitch.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TqrCtrlKnob.h"
#include "gui/frame/ControlContainer.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlControl.h"
#include "gui/framework/PvlOffscreenContext.h"
#include "gui/framework/PvlWindow.h"
#include "gui/graphs/WyCtrlArpAssign.h"
#include "gui/graphs/WyCtrlArpPat.h"
#include "gui/graphs/WyCtrlEnvelopeGraph.h"
#include "gui/graphs/WyCtrlFxRoutingGraph.h"
#include "gui/graphs/WyCtrlKeyTrkGraph.h"
#include "gui/graphs/WyCtrlOscImage.h"
#include "gui/graphs/WyCtrlVeloZoneGraph.h"

namespace N58237 {

// Compares exact types, so the order of the tests does not matter and a subclass of a listed
// control gets kOther unless it is listed itself. The control must not be null, as typeid would
// throw.
RefreshClass RefreshClassOf(CPvlControl* control) {
  const std::type_info& type = typeid(*control);
  if (type == typeid(CPvlCtrlCharEditText)) return RefreshClass::kCharEditText;
  if (type == typeid(CPvlCtrlTextSwitch)) return RefreshClass::kTextSwitch;
  if (type == typeid(CWyCtrlHorizontalValueBar)) return RefreshClass::kValueBar;
  if (type == typeid(CPvlCtrlSlideSwitch) || type == typeid(CPvlCtrlHorizontalSlideSwitch))
    return RefreshClass::kSlideSwitch;
  if (type == typeid(ZuSoundSelector)) return RefreshClass::kSoundSelector;
  if (type == typeid(ZuImageSelector)) return RefreshClass::kImageSelector;
  if (type == typeid(ZuDropdownList)) return RefreshClass::kDropdown;
  if (type == typeid(ZuKnob)) return RefreshClass::kKnob;
  return RefreshClass::kOther;
}

// Unlike RefreshClassOf, the switch test accepts subclasses, while the slide switch test takes
// only the two exact types. The control must not be null.
BoundControlClass BoundClassOf(CPvlControl* control) {
  const std::type_info& type = typeid(*control);
  // Every picture switch toggles on its press report, whatever its subclass (the arpeggio grid's
  // tone switches change their picture by step); a text switch, such as a drop-down list, does not.
  if (dynamic_cast<CPvlCtrlSwitch*>(control) != nullptr && dynamic_cast<CPvlCtrlTextSwitch*>(control) == nullptr)
    return BoundControlClass::kSwitch;
  if (type == typeid(CPvlCtrlSlideSwitch) || type == typeid(CPvlCtrlHorizontalSlideSwitch))
    return BoundControlClass::kSlideSwitch;
  return BoundControlClass::kOther;
}

ZuSynthLayer::ZuSynthLayer(IRemoteSynth* synth, std::string name)
    : ZuLayerBase(std::move(name)), ZuSynthLayerModel(synth) {}

ZuSynthLayer::~ZuSynthLayer() {
  // A layer deleted without OnDestroy still leaves no section or model list holding it.
  DetachFromModel();
  // After a normal OnDestroy the list is already empty and this does nothing. DetachFromModel
  // above then runs a second time, so it has to tolerate that.
  for (ZuControlContainer* container : m_containers) delete container;
  m_containers.clear();
  DeleteBinders();
}

// Called from both OnDestroy and the destructor, so DeleteAll has to leave each list empty, or the
// second pass would delete the binders again.
void ZuSynthLayer::DeleteBinders() {
  DeleteAll(m_envelopeBinders);
  DeleteAll(m_keyTrackBinders);
  DeleteAll(m_veloZoneBinders);
  DeleteAll(m_fxRoutingBinders);
  DeleteAll(m_oscImageBinders);
  DeleteAll(m_arpPatternBinders);
  DeleteAll(m_arpAssignBinders);
}

// Sets the binding and, for a drop-down list, its items and range, but does not show the current
// value; that takes a refresh. A null control or section leaves the bindings as they were.
void ZuSynthLayer::BindToSection(CPvlControl* control, ISection* section, int paramId) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr || section == nullptr) return;
  Bindings().Bind(ControlKey{control->GetBindingId(), control->GetBindingSubId()}, section, paramId);
  ParamInfo row{};
  if (typeid(*control) == typeid(ZuDropdownList) && section->GetParamInfoByID(paramId, &row))
    FillDropdown(control, row);
}

// Points an already placed control at another parameter. If no section is found for the kind and
// parameter, the old binding stays. Neither the value nor a list's items are updated here, so the
// caller has to refresh the control afterwards.
void ZuSynthLayer::Rebind(CPvlControl* control, int kind, int paramId) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr) return;
  ISection* section = GetSection(kind, paramId);
  if (section == nullptr) return;
  // An entry open in the control was typed for the row it showed: it ends unsent before the
  // control shows another row (or its row afresh), as a press elsewhere ends it, and takes the keys
  // with it. Otherwise the page's refresh would put the new row's value into the open entry,
  // which a Return would then send.
  if (control->HasOpenEntry()) {
    EndEntryForPress(control);
    control->CancelEntry();  // the keys were elsewhere: it closes all the same
  }
  // Bound only now, because losing the keys refreshes the control through FindBindingOf, which
  // must still find the old row at that point.
  Bindings().Bind(ControlKey{control->GetBindingId(), control->GetBindingSubId()}, section, paramId);
}

void ZuSynthLayer::Unbind(CPvlControl* control) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control != nullptr) Bindings().Unbind(ControlKey{control->GetBindingId(), control->GetBindingSubId()});
}

// The cast only lets a const method reach Bindings(); nothing but Find is called on it.
ParamBinding ZuSynthLayer::FindBinding(int id, int subId) const {
  return const_cast<ZuSynthLayer*>(this)->Bindings().Find(ControlKey{id, subId});
}

// A null control gives the same pair that callers test for as unbound: no section and parameter
// -1.
ParamBinding ZuSynthLayer::FindBindingOf(CPvlControl* control) const {
  if (control == nullptr) return ParamBinding{nullptr, -1};
  return FindBinding(control->GetBindingId(), control->GetBindingSubId());
}

void ZuSynthLayer::RefreshControl(CPvlControl* control, bool full) {
  TESKA_THREAD_CHECK(GuiThread());
  ParamBinding binding = FindBindingOf(control);
  if (binding.section != nullptr && binding.paramId != -1)
    UpdateControl(control, binding.section, binding.paramId, full);
}

// Works from a key instead of a control; a key whose control is not found on this layer is
// skipped.
void ZuSynthLayer::RefreshBinding(ControlKey key, ISection* section, int paramId, bool full) {
  if (CPvlControl* control = FindControl(key.id, key.subId)) UpdateControl(control, section, paramId, full);
}

ControlKey ZuSynthLayer::KeyOf(CPvlControl* control) {
  return ControlKey{control->GetBindingId(), control->GetBindingSubId()};
}

// The enabled state touches the control alone, while visibility also carries its label and
// captions along. With enabled false and visible true, for example, the control is disabled but
// its label is still shown.
void ZuSynthLayer::ApplyVisibility(CPvlControl* control, int paramId, RowVisibility state) {
  if (state.enabled) {
    control->Enable(true);
  } else {
    control->Disable(true);
  }
  std::vector<CPvlControl*> companions;
  CollectCompanions(KeyOf(control), paramId, companions);
  if (state.visible) {
    control->Show(true);
    for (CPvlControl* companion : companions) companion->Show(true);
  } else {
    control->Hide(true);
    for (CPvlControl* companion : companions) companion->Hide(true);
  }
}

void ZuSynthLayer::ApplyRowState(ControlKey key, int paramId, RowVisibility state) {
  CPvlControl* control = FindControl(key.id, key.subId);
  if (control == nullptr) return;
  ApplyVisibility(control, paramId, state);
  if (state.repaint) RequestRepaint();
}

// The caption then follows the visibility of the control with this key. The pointer is not owned:
// OnDestroy clears the map without deleting captions, so a caption must exist as long as it is
// tied.
void ZuSynthLayer::TieCaption(ControlKey key, CPvlControl* caption) {
  if (caption != nullptr) m_captions.emplace(key, caption);
}

// Works in one direction only: companions of a hidden control are hidden, but those of a visible
// control are left as they are.
void ZuSynthLayer::AlignLabelsWithControls() {
  for (ControlKey key : Bindings().Keys()) {
    CPvlControl* control = FindControl(key.id, key.subId);
    ParamBinding binding = Bindings().Find(key);
    if (control == nullptr || binding.paramId == -1 || control->IsVisible()) continue;
    std::vector<CPvlControl*> companions;
    CollectCompanions(key, binding.paramId, companions);
    for (CPvlControl* companion : companions) companion->Hide(false);
  }
}

// The label is found through the parameter id and the captions through the control key. After a
// Rebind to another parameter the same control therefore has another label but keeps its captions.
// Earlier contents of out are discarded.
void ZuSynthLayer::CollectCompanions(ControlKey key, int paramId, std::vector<CPvlControl*>& out) {
  out.clear();
  if (CPvlControl* label = FindControl(LabelControlId(paramId), 0)) out.push_back(label);
  auto [first, last] = m_captions.equal_range(key);
  for (auto it = first; it != last; ++it) out.push_back(it->second);
}

// The cast is unchecked, so only a ZuDropdownList may come here. Old items are cleared first,
// otherwise each refill would append to them.
void ZuSynthLayer::FillDropdown(CPvlControl* control, const ParamInfo& row) {
  auto* list = static_cast<ZuDropdownList*>(control);
  list->ClearItems();
  std::vector<DropdownItem> items;
  ListDropdownItems(row, items);
  for (const DropdownItem& item : items) list->AddItemWithText(item.label.c_str(), item.text.c_str(), false);
  list->SetMin(row.minValue);
  list->SetMax(row.maxValue);
  list->MarkDirty();
}

// PlanControlRefresh decides what has to change and this method carries it out. The order counts:
// range and list items come before text and value, so that the new value meets the new row's
// limits.
void ZuSynthLayer::UpdateControl(CPvlControl* control, ISection* section, int paramId, bool full) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr || section == nullptr || paramId == -1) return;
  const RefreshClass cls = RefreshClassOf(control);
  int selectorKind = 0;
  // Only the two selector classes may be cast to ZuSelectorBase; for other controls the kind stays
  // 0.
  if (cls == RefreshClass::kSoundSelector || cls == RefreshClass::kImageSelector)
    selectorKind = static_cast<ZuSelectorBase*>(control)->GetKind();
  const ControlDescription description{cls, control->GetMin(), control->GetMax(), selectorKind};
  const ControlRefresh plan = PlanControlRefresh(GetSynth(), section, paramId, description, full);
  if (!plan.valid) return;

  // Either flag applies both states, so a plan that sets one must have valid values in both
  // enabled and visible.
  if (plan.setEnabled || plan.setVisible) {
    const RowVisibility state{plan.enabled, plan.visible, plan.repaint};
    ApplyVisibility(control, paramId, state);
    NoteRowState(KeyOf(control), state);
  }
  if (plan.repaint) RequestRepaint();
  if (plan.setRange) {
    control->SetMin(plan.minValue);
    control->SetMax(plan.maxValue);
    control->MarkDirty();
  }
  if (plan.fillDropdown) {
    ParamInfo row{};
    if (section->GetParamInfoByID(paramId, &row)) FillDropdown(control, row);
  }
  // This cast and those to ZuKnob and CPvlCtrlCharEditText below are unchecked: the plan may set
  // these flags only for the class given in the description.
  if (plan.setValueBarOrigin) static_cast<CWyCtrlHorizontalValueBar*>(control)->SetOrigin(plan.valueBarOrigin, false);
  if (plan.setKnobLayout) {
    auto* knob = static_cast<ZuKnob*>(control);
    knob->SetTextLayout(plan.knobLayout.x, plan.knobLayout.y, plan.knobLayout.length);
    BitmapFont* font = ContextFont(GetEditorContext(), plan.knobLayout.font);
    knob->SetTextFont(true, font, font != nullptr ? font->strip : nullptr);
    knob->SetCentreValue(plan.knobCentre);
    knob->MarkDirty();
  }
  if (plan.setTextLimit) static_cast<CPvlCtrlCharEditText*>(control)->GetEngine()->SetLengthLimit(plan.textLimit);
  if (plan.setText) control->SetText(plan.text.c_str(), true);
  if (plan.setValue) control->SetValue(plan.value, true);
  // Binders and the OnControlUpdated hook come last, so they find the control with its new range,
  // text and value.
  OfferProxy(control, paramId);
  OnControlUpdated(control, section, paramId);
}

// Envelope, key track and the two arpeggio lists stop at the first binder that takes the control,
// so their order decides. Velocity zone, effect routing and oscillator image binders are all
// offered it, so several of them can react to one control.
void ZuSynthLayer::OfferProxy(CPvlControl* control, int paramId) {
  for (ZuEnvelopeGraphBinder* binder : m_envelopeBinders)
    if (binder->OnProxyChanged(control, paramId)) break;
  for (ZuKeyTrackGraphBinder* binder : m_keyTrackBinders)
    if (binder->OnProxyChanged(control, paramId)) break;
  for (ZuVelocityZoneGraphBinder* binder : m_veloZoneBinders)
    binder->OnProxyChanged(control, paramId, GetSectionKind());
  for (ZuFxRoutingGraphBinder* binder : m_fxRoutingBinders) binder->OnProxyChanged(control, paramId);
  for (ZuOscImageBinder* binder : m_oscImageBinders) binder->OnProxyChanged(control, paramId);
  for (ZuArpPatternBinder* binder : m_arpPatternBinders)
    if (binder->OnProxyChanged(control, paramId)) break;
  for (ZuArpAssignBinder* binder : m_arpAssignBinders)
    if (binder->OnProxyChanged(control, paramId)) break;
}

namespace {
// A binder returning true claims the edit, and later binders in the list do not see it.
template <typename T>
void OfferUntilTaken(const std::vector<T*>& list, CPvlControl* graph, const void* record) {
  for (T* binder : list)
    if (binder->OnGraphEdited(graph, record)) return;
}
}  // namespace

// The exact type of the graph picks the one list that is asked. A control of any other type,
// including a subclass of these graphs, falls through without effect.
void ZuSynthLayer::OfferGraphEdit(CPvlControl* control, const void* record) {
  const std::type_info& type = typeid(*control);
  if (type == typeid(CWyCtrlEnvelopeGraph)) OfferUntilTaken(m_envelopeBinders, control, record);
  if (type == typeid(CWyCtrlKeyTrkGraph)) OfferUntilTaken(m_keyTrackBinders, control, record);
  if (type == typeid(CWyCtrlVeloZoneGraph)) OfferUntilTaken(m_veloZoneBinders, control, record);
  if (type == typeid(CWyCtrlFxRoutingGraph)) OfferUntilTaken(m_fxRoutingBinders, control, record);
  if (type == typeid(CWyCtrlOscImage)) OfferUntilTaken(m_oscImageBinders, control, record);
  if (type == typeid(CWyCtrlArpPat)) OfferUntilTaken(m_arpPatternBinders, control, record);
  if (type == typeid(CWyCtrlArpAssign)) OfferUntilTaken(m_arpAssignBinders, control, record);
}

// Writes a user's change to the bound section. Say a switch shows 0 and is pressed: the report is
// negative, the section is written, and the switch is set to the result, say 1. The release then
// reports 1, equals GetValue() and is ignored.
void ZuSynthLayer::OnControlValueChanged(CPvlControl* control, int32_t value) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr) return;
  ParamBinding binding = FindBindingOf(control);
  if (binding.section == nullptr || binding.paramId == -1) return;
  const BoundControlClass cls = BoundClassOf(control);
  // A switch acts on its press report (bit 31) and shows the written value at once, as the model's
  // answer reaches it only on the next tick; its release then repeats the value it shows, which
  // is written already: writing an older one would take a quick click back.
  if (cls == BoundControlClass::kSwitch && value >= 0 && value == control->GetValue()) return;
  ApplyControlValue(binding.section, binding.paramId, cls, value, control->GetMax());
  // Read back from the section instead of taken from the report, so the switch shows what the
  // section really holds after the write.
  if (cls == BoundControlClass::kSwitch && value < 0)
    control->SetValue(ParamValueToControl(cls, binding.section->GetValue(binding.paramId), control->GetMax()), true);
}

// For a bound control the data is read as a C string. A graph that sends a binary record must
// therefore stay unbound, and reaches the model through its binder instead.
void ZuSynthLayer::OnControlDataChanged(CPvlControl* control, const void* data) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr) return;
  ParamBinding binding = FindBindingOf(control);
  if (binding.section != nullptr && binding.paramId != -1 && data != nullptr)
    ApplyTypedText(binding.section, binding.paramId, static_cast<const char*>(data));
  OfferGraphEdit(control, data);
}

void ZuSynthLayer::OnControlFocusLost(CPvlControl* control) {
  TESKA_THREAD_CHECK(GuiThread());
  if (control == nullptr) return;
  // Cancelled before the refresh: a refresh of an open field would put the stored text into the
  // entry, which the field's own rule for a loss of focus might then send.
  control->CancelEntry();
  // A full refresh brings back the stored value in place of the cancelled entry; an unbound
  // control is left without one.
  RefreshControl(control, true);
}

void ZuSynthLayer::EndEntryForPress(CPvlControl* holder) {
  TESKA_THREAD_CHECK(GuiThread());
  // The entry closes first, then the keys go (OnControlFocusLost shows the stored value again).
  if (CPvlWindow* window = GetWindow()) window->WithdrawKeyFocus(holder);
}

// The layer takes ownership and deletes the container in OnDestroy or the destructor, so the same
// container must not be added twice.
void ZuSynthLayer::AddOwnedContainer(ZuControlContainer* container) {
  if (container != nullptr) m_containers.push_back(container);
}

// Width and height fall back to the picture separately: for a 120 by 40 picture, width 0 and
// height 60 give a box of 120 by 60. Without a bitmap a missing size becomes 0. The layer owns the
// returned box.
ZuControlContainer* ZuSynthLayer::AddPictureBox(const char* picture, int x, int y, int width, int height, bool framed) {
  CPvlBmp* bmp = ContextBitmap(GetEditorContext(), picture);
  auto* box = new ZuControlContainer(framed);
  box->x = x, box->y = y;
  box->width = width > 0 ? width : (bmp != nullptr ? bmp->GetWidth() : 0);
  box->height = height > 0 ? height : (bmp != nullptr ? bmp->GetHeight() : 0);
  box->background = bmp;
  box->owner = this;
  AddOwnedContainer(box);
  return box;
}

// At most one container ends up selected; an index outside the list, such as -1, deselects them
// all.
void ZuSynthLayer::SelectContainer(int index) {
  for (size_t i = 0; i < m_containers.size(); ++i) m_containers[i]->selected = int(i) == index;
  SetRepaint(true);
}

int ZuSynthLayer::GetSelectedContainer() const {
  for (size_t i = 0; i < m_containers.size(); ++i)
    if (m_containers[i]->selected) return int(i);
  return -1;
}

bool ZuSynthLayer::Show(bool redraw) {
  TESKA_THREAD_CHECK(GuiThread());
  PrepareShow();
  return ZuLayerBase::Show(redraw);
}

bool ZuSynthLayer::OnCreate() {
  TESKA_THREAD_CHECK(GuiThread());
  AttachToModel();
  return true;
}

// Detaching comes first, so that the model no longer refers to the layer while its containers and
// binders are being deleted.
bool ZuSynthLayer::OnDestroy() {
  TESKA_THREAD_CHECK(GuiThread());
  DetachFromModel();
  m_captions.clear();
  for (ZuControlContainer* container : m_containers) delete container;
  m_containers.clear();
  DeleteBinders();
  return true;
}

// Model changes reach the controls on this tick, not at the moment they happen; the elapsed time
// plays no part.
void ZuSynthLayer::OnIdle(uint32_t /*elapsedMs*/) { DrainEvents(); }

// Drops both the layer's repaint flag and the request held for TakeRepaint, whose result is
// deliberately unused.
void ZuSynthLayer::ClearRepaint() {
  TESKA_THREAD_CHECK(GuiThread());
  SetRepaint(false);
  TakeRepaint();
}

// The overlay is drawn after the background, which would otherwise cover it. A hidden layer
// returns before FinishPaint.
void ZuSynthLayer::Paint() {
  TESKA_THREAD_CHECK(GuiThread());
  if (!IsVisible()) return;
  DrawBackgroundInPlace(GetBuffer());
  PaintOverlay(GetBuffer());
  FinishPaint();
}

}  // namespace N58237
