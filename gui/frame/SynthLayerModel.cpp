/*
 * Carries queued synth announcements to the controls bound to the rows concerned, and gives pages
 * access to section values that tolerates a missing section. DrainEvents runs the base's queue;
 * the handlers look up the affected keys in the binding table and pass them to the window half
 * through RefreshBinding. A section replaced under a hidden page is only noted, and PrepareShow
 * turns the note into a repaint request. Row states noted after full updates let a later drain
 * apply just the differences.
 */
#include "gui/frame/SynthLayerModel.h"

#include <algorithm>

namespace N58237 {

bool ZuSynthLayerModel::GetParamInfo(ParamInfo* out, int kind, int paramId) {
  ISection* section = GetSection(kind, paramId);
  return section != nullptr && section->GetParamInfoByID(paramId, out);
}

// A missing section also answers -1, so for a row that can hold -1 ask GetParamInfo to tell the
// two apart.
int ZuSynthLayerModel::GetValue(int kind, int paramId) {
  ISection* section = GetSection(kind, paramId);
  return section != nullptr ? section->GetValue(paramId) : -1;
}

void ZuSynthLayerModel::SetValue(int kind, int paramId, int value) {
  WriteChangedValue(GetSection(kind, paramId), paramId, value);
}

void ZuSynthLayerModel::SetValueText(int kind, int paramId, const char* text) {
  if (ISection* section = GetSection(kind, paramId)) section->SetValueText(paramId, text);
}

bool ZuSynthLayerModel::Subscribe(int kind, int paramId) { return m_bindings.Subscribe(GetSection(kind, paramId)); }

void ZuSynthLayerModel::BindKey(ControlKey key, int kind, int paramId) {
  m_bindings.Bind(key, GetSection(kind, paramId), paramId);
}

void ZuSynthLayerModel::RefreshBoundControls(bool full) {
  // A refresh may rebind controls (the tone-adjust rows): walk a copy of the keys and look each
  // one up again.
  for (ControlKey key : m_bindings.Keys()) {
    // A key dropped by an earlier refresh in this walk is skipped by the test on section and id.
    ParamBinding binding = m_bindings.Find(key);
    if (binding.section != nullptr && binding.paramId != -1)
      RefreshBinding(key, binding.section, binding.paramId, full);
  }
}

bool ZuSynthLayerModel::AttachToModel() { return m_synth != nullptr && m_synth->AddSink(this); }

void ZuSynthLayerModel::DetachFromModel() {
  if (m_synth != nullptr) m_synth->RemoveSink(this);
  m_bindings.Release();
  m_rowStates.clear();
}

void ZuSynthLayerModel::PrepareShow() {
  if (!m_hiddenChanges.empty()) m_repaint = true;
  RefreshAll(true);
}

// For example, a row noted as enabled and visible that now reads disabled and visible is applied
// once; the next check finds both fields equal and skips it.
void ZuSynthLayerModel::RecheckRowStates() {
  for (ControlKey key : m_bindings.Keys()) {
    auto noted = m_rowStates.find(key);
    if (noted == m_rowStates.end()) continue;
    ParamBinding binding = m_bindings.Find(key);
    ParamInfo row{};
    if (binding.section == nullptr || binding.paramId == -1 ||
        !binding.section->GetParamInfoByID(binding.paramId, &row))
      continue;
    const RowVisibility state = RowVisibilityOf(row.flags);
    if (state.enabled == noted->second.enabled && state.visible == noted->second.visible) continue;
    // Stored before the call, so the iterator is not used after the window half has run.
    noted->second = state;
    ApplyRowState(key, binding.paramId, state);
  }
}

void ZuSynthLayerModel::DispatchEvent(const RemoteSynthEvent& event) {
  // Only a mark is set here, so ten changes in one drain cost a single re-check.
  if (event.type == RSE_PARAMCHANGED || event.type == RSE_PARAMINFOCHANGED) m_rowStatesStale = true;
  ZuRemoteSynthEventHandler::DispatchEvent(event);
}

void ZuSynthLayerModel::DrainEvents() {
  ProcessEvents();
  if (!m_rowStatesStale) return;
  m_rowStatesStale = false;
  if (IsPageVisible()) RecheckRowStates();
}

void ZuSynthLayerModel::HandleAuditionChanged(IRemoteSynth* /*synth*/, bool /*active*/) { RefreshAll(true); }

void ZuSynthLayerModel::HandleSectionChanged(ISection* section) {
  if (IsPageVisible()) {
    RefreshAll(true);
    m_repaint = true;
  } else if (std::find(m_hiddenChanges.begin(), m_hiddenChanges.end(), section) == m_hiddenChanges.end()) {
    m_hiddenChanges.push_back(section);
  }
}

void ZuSynthLayerModel::RefreshParam(ISection* section, int paramId, bool full) {
  // The keys are collected first, so a refresh that rebinds a control does not disturb a walk of
  // the table.
  std::vector<ControlKey> keys;
  m_bindings.Collect(keys, section, paramId);
  for (ControlKey key : keys) RefreshBinding(key, section, paramId, full);
}

void ZuSynthLayerModel::HandleParamInfoChanged(ISection* section, int paramId) { RefreshParam(section, paramId, true); }

void ZuSynthLayerModel::HandleParamChanged(ISection* section, int paramId) { RefreshParam(section, paramId, false); }

}  // namespace N58237
