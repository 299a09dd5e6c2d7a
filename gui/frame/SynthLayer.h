#pragma once
// ZuSynthLayer: a layer connected to the synth model. It binds controls to section parameters,
// writes every edit of a bound control through its section (notify and transmit, never force),
// and brings bound controls up to date when the model announces a change: the announcements are
// queued by the model half (ZuSynthLayerModel) and handled on the layer's idle tick, so a control
// never changes in the middle of a model change. It owns the seven graph binder lists (deleted in
// OnDestroy after every binding is dropped) and the control containers of hand-built pages.
// GUI thread only, except the queueing listener operations of the model half.
#include <map>
#include <vector>

#include "gui/frame/ControlRefresh.h"
#include "gui/frame/GraphBinders.h"
#include "gui/frame/LayerBase.h"
#include "gui/frame/SynthLayerModel.h"

namespace N58237 {

class ZuControlContainer;

class ZuSynthLayer : public ZuLayerBase, public ZuSynthLayerModel {
 public:
  // synth: borrowed; may be null (nothing then binds).
  explicit ZuSynthLayer(IRemoteSynth* synth, std::string name = std::string());
  ~ZuSynthLayer() override;

  // ---- Binding ----
  void Bind(CPvlControl* control, int kind, int paramId) { BindToSection(control, GetSection(kind, paramId), paramId); }
  void BindToSection(CPvlControl* control, ISection* section, int paramId);
  // Moves the control's binding to (kind, paramId); the control is not refreshed. An entry open in
  // it ends first by the pages' rule (unsent, the keys withdrawn).
  void Rebind(CPvlControl* control, int kind, int paramId);
  void Unbind(CPvlControl* control);
  void UnbindAll() { Bindings().UnbindAll(); }
  ParamBinding FindBinding(int id, int subId) const;
  ParamBinding FindBindingOf(CPvlControl* control) const;
  void RefreshControl(CPvlControl* control, bool full);
  virtual void UpdateControl(CPvlControl* control, ISection* section, int paramId, bool full);
  // Runs at the end of every UpdateControl.
  virtual void OnControlUpdated(CPvlControl* /*control*/, ISection* /*section*/, int /*paramId*/) {}
  // Fills a drop-down with one item per value of the row, then sets its range.
  virtual void FillDropdown(CPvlControl* list, const ParamInfo& row);
  // Makes a fixed caption (a text without a label id of its own) show and hide with the control
  // of this key, as a label does. The caption must stay a child of the page while tied; the ties
  // go with OnDestroy.
  void TieCaption(ControlKey key, CPvlControl* caption);
  // Hides the label and tied captions of every hidden bound control: a label built after its
  // control missed the control's first update.
  void AlignLabelsWithControls();

  // ---- Binder lists (owned) ----
  void AddEnvelopeBinder(ZuEnvelopeGraphBinder* binder) { Add(m_envelopeBinders, binder); }
  void AddKeyTrackBinder(ZuKeyTrackGraphBinder* binder) { Add(m_keyTrackBinders, binder); }
  void AddVelocityZoneBinder(ZuVelocityZoneGraphBinder* binder) { Add(m_veloZoneBinders, binder); }
  void AddFxRoutingBinder(ZuFxRoutingGraphBinder* binder) { Add(m_fxRoutingBinders, binder); }
  void AddOscImageBinder(ZuOscImageBinder* binder) { Add(m_oscImageBinders, binder); }
  void AddArpPatternBinder(ZuArpPatternBinder* binder) { Add(m_arpPatternBinders, binder); }
  void AddArpAssignBinder(ZuArpAssignBinder* binder) { Add(m_arpAssignBinders, binder); }

  // ---- Owned containers ----
  void AddOwnedContainer(ZuControlContainer* container);
  // A box the page owns and draws at (x, y) on the named picture (none for null); a width or height
  // of 0 takes the picture's.
  ZuControlContainer* AddPictureBox(const char* picture, int x, int y, int width = 0, int height = 0,
                                    bool framed = false);
  void SelectContainer(int index);
  int GetSelectedContainer() const;
  const std::vector<ZuControlContainer*>& OwnedContainers() const { return m_containers; }

  // ---- Lifecycle and drawing ----
  bool Show(bool redraw) override;
  bool OnCreate() override;
  bool OnDestroy() override;
  void OnIdle(uint32_t elapsedMs) override;
  void Paint() override;
  bool RepaintPending() const override { return NeedsRepaint() || RepaintRequested(); }
  void ClearRepaint() override;

  // ---- Control listener ----
  void OnControlValueChanged(CPvlControl* control, int32_t value) override;
  void OnControlDataChanged(CPvlControl* control, const void* data) override;
  // The pages' rule for every field: only Return commits what was typed. A field that loses the
  // keys any other way (a click on another control, the editor losing the keyboard) drops its
  // entry without sending, and the control shows its row's stored value again.
  void OnControlFocusLost(CPvlControl* control) override;
  // The same rule for a press anywhere else, whatever the press then does (a switch the page
  // toggles itself, a selector that rebinds the page, a slider, a wheel, a frame button): the
  // entry ends unsent before the press acts, and the field shows the stored value again.
  void EndEntryForPress(CPvlControl* holder) override;

 protected:
  bool IsPageVisible() override { return IsVisible(); }
  void RefreshBinding(ControlKey key, ISection* section, int paramId, bool full) override;
  void ApplyRowState(ControlKey key, int paramId, RowVisibility state) override;
  // Offers a graph's edit record to the binders of the graph's exact class.
  void OfferGraphEdit(CPvlControl* control, const void* record);
  void OfferProxy(CPvlControl* control, int paramId);

 private:
  template <typename T>
  static void Add(std::vector<T*>& list, T* binder) {
    if (binder != nullptr) list.push_back(binder);
  }
  template <typename T>
  static void DeleteAll(std::vector<T*>& list) {
    for (T* binder : list) delete binder;
    list.clear();
  }
  void DeleteBinders();
  // Enables or disables the control; shows or hides it with its label and tied captions.
  void ApplyVisibility(CPvlControl* control, int paramId, RowVisibility state);
  // The control's label (by the label id of paramId) and its tied captions.
  void CollectCompanions(ControlKey key, int paramId, std::vector<CPvlControl*>& out);
  static ControlKey KeyOf(CPvlControl* control);

  std::vector<ZuEnvelopeGraphBinder*> m_envelopeBinders;
  std::vector<ZuControlContainer*> m_containers;
  std::vector<ZuKeyTrackGraphBinder*> m_keyTrackBinders;
  std::vector<ZuVelocityZoneGraphBinder*> m_veloZoneBinders;
  std::vector<ZuFxRoutingGraphBinder*> m_fxRoutingBinders;
  std::vector<ZuOscImageBinder*> m_oscImageBinders;
  std::vector<ZuArpPatternBinder*> m_arpPatternBinders;
  std::vector<ZuArpAssignBinder*> m_arpAssignBinders;
  std::multimap<ControlKey, CPvlControl*> m_captions;
};

// The refresh class of a control by its exact class (a subclass is kOther).
RefreshClass RefreshClassOf(CPvlControl* control);
// How a control's value passes to its row: any picture switch (subclasses too, text switches not)
// toggles, the slide switches by their exact class count from the other end.
BoundControlClass BoundClassOf(CPvlControl* control);

}  // namespace N58237
