#pragma once
// ZuSynthLayerModel: the model half of a page (ZuSynthLayer derives from the window layer and from
// this). It keeps the page's synth, its default section kind, its bindings with counted section
// registrations, the sections replaced while the page was hidden and the page's repaint request,
// and handles the queued model announcements: a parameter change refreshes the controls bound to
// that parameter, a section change refreshes everything on a visible page and waits for the next
// Show on a hidden one. The window half says whether the page is visible and refreshes one bound
// control (RefreshBinding), finding it by its key and skipping keys whose control is gone.
// Whether a row is enabled or shown often depends on other parameters (the oscillator mode, the
// filter routing, a mixer's type), and the sections announce a value change without naming every
// row it greys or hides: so after a drain that carried a value or description change, a visible
// page re-reads the description of every bound row and applies each enable or visibility that
// differs from the one last applied (ApplyRowState).
//
// Thread contract: the GUI thread, except the queueing listener operations of the base.
#include <vector>

#include <map>

#include "gui/frame/BindingRules.h"
#include "gui/frame/BindingTable.h"
#include "gui/frame/RemoteSynthEventHandler.h"

namespace N58237 {

class ZuSynthLayerModel : public ZuRemoteSynthEventHandler {
 public:
  // synth: borrowed; may be null (every model call then gives null, -1 or nothing).
  explicit ZuSynthLayerModel(IRemoteSynth* synth) : m_synth(synth) {}
  ~ZuSynthLayerModel() override = default;

  IRemoteSynth* GetSynth() const { return m_synth; }
  virtual int GetSectionKind() { return m_sectionKind; }
  virtual void SetSectionKind(int kind) { m_sectionKind = kind; }

  // ---- Model access (each through GetSection) ----
  ISection* GetSection(int kind, int paramId) { return ResolveSectionKind(m_synth, kind, paramId); }
  bool GetParamInfo(ParamInfo* out, int kind, int paramId);
  int GetValue(int kind, int paramId);
  // Writes only a value the section does not hold already (WriteChangedValue).
  void SetValue(int kind, int paramId, int value);
  void SetValueText(int kind, int paramId, const char* text);
  // Registers the page with the section (counted with the bindings); false without a section.
  bool Subscribe(int kind, int paramId);

  // ---- Bindings ----
  CBindingTable& Bindings() { return m_bindings; }
  // Binds a key to GetSection(kind, paramId); nothing when that is null.
  void BindKey(ControlKey key, int kind, int paramId);
  // Refreshes every binding in key order over a copy of the keys.
  void RefreshBoundControls(bool full);
  virtual void RefreshAll(bool full) { RefreshBoundControls(full); }

  // ---- Lifecycle ----
  // Adds the page to the model root's listeners.
  bool AttachToModel();
  // Removes it from the model root and from every section it joined; drops every binding.
  void DetachFromModel();
  // What Show does before the window shows the page: a repaint when a section was replaced while
  // the page was hidden, then a full refresh of every binding.
  void PrepareShow();

  // ---- Repaint request (served by the tick) ----
  void RequestRepaint() { m_repaint = true; }
  bool RepaintRequested() const { return m_repaint; }
  // Clears and answers the request.
  bool TakeRepaint() {
    bool repaint = m_repaint;
    m_repaint = false;
    return repaint;
  }
  bool HasHiddenChanges() const { return !m_hiddenChanges.empty(); }

  // ---- Enable and visibility of the bound rows ----
  // The window half reports what a full update applied to the control of this key.
  void NoteRowState(ControlKey key, RowVisibility state) { m_rowStates[key] = state; }
  // Re-reads the description of every bound row whose state was noted and applies (and notes)
  // each state that changed since. Rows never fully updated are left to their first update.
  void RecheckRowStates();
  // ProcessEvents, then on a visible page one re-check of the rows' states when the drain carried
  // a value or description change. A hidden page re-reads everything at its next Show.
  void DrainEvents();
  void DispatchEvent(const RemoteSynthEvent& event) override;

  // ---- Handlers of the queued announcements ----
  void HandleAuditionChanged(IRemoteSynth* synth, bool active) override;
  void HandleSectionChanged(ISection* section) override;
  void HandleParamInfoChanged(ISection* section, int paramId) override;
  void HandleParamChanged(ISection* section, int paramId) override;

 protected:
  // Whether the page is visible now.
  virtual bool IsPageVisible() = 0;
  // Brings the control of this key up to date; nothing when the page has no such control.
  virtual void RefreshBinding(ControlKey key, ISection* section, int paramId, bool full) = 0;
  // Gives the control of this key (and its label) the enable and visibility of its row; nothing
  // here, nothing when the page has no such control.
  virtual void ApplyRowState(ControlKey /*key*/, int /*paramId*/, RowVisibility /*state*/) {}

 private:
  void RefreshParam(ISection* section, int paramId, bool full);

  IRemoteSynth* m_synth;
  int m_sectionKind = 255;
  CBindingTable m_bindings{this};
  // Sections replaced while hidden, each once; only whether it is empty matters.
  std::vector<ISection*> m_hiddenChanges;
  bool m_repaint = false;
  // The enable and visibility last applied to each bound control by the model's description.
  std::map<ControlKey, RowVisibility> m_rowStates;
  bool m_rowStatesStale = false;
};

}  // namespace N58237
