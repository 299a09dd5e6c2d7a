#pragma once
// The Tone Adjust sub-pages of the three Play pages. Each slot's "Type" label names the kind of its
// target, its value control is of the sort the target needs, the linked targets' on/off moves
// their value, and on the Combination and Multi pages the rows follow the timbre or track the
// page's selector names. A value control is replaced only when its target's control sort or its
// bound parameter changed, never while it holds the key focus or the mouse capture, and never from
// inside a paint: the paint marks the rows, the next tick brings them up to date. GUI thread only.
#include <string>

#include "gui/frame/TabPageLayer.h"
#include "gui/pages/EffectPagePlan.h"

namespace N58237 {

class CToneAdjustTabPageLayer : public CTabPageLayer {
 public:
  CToneAdjustTabPageLayer(IRemoteSynth* synth, std::string name, ToneAdjustPage page);
  ~CToneAdjustTabPageLayer() override = default;

  virtual int MakeParamId(int blockIndex, int offset);
  // The oscillator mode of the program behind a timbre or track's block; -1 here.
  virtual int GetOscMode(int /*timbre*/) { return -1; }
  // Writes a value even to a protected row, notified and transmitted.
  void WriteValueForced(int paramId, int value);
  int GetSlotTarget(int blockIndex, int offset);
  // The kind label of a slot offset (only for the shown timbre or track).
  void UpdateKindLabel(int target, int offset, int timbre);
  // Labels and value-control checks of every slot of a timbre or track.
  void RefreshTimbreRows(int timbre);
  int GetShownTimbre() const { return m_shown; }

  void Paint() override;
  void OnIdle(uint32_t elapsedMs) override;
  void HandleParamChanged(ISection* section, int paramId) override;

 protected:
  // Brings the rows up to date (the tick's work after a paint marked them).
  virtual void RefreshRowsNow() { RefreshTimbreRows(m_shown); }
  // Moves the rows to another timbre or track (Combination and Multi).
  void ShowTimbre(int timbre);
  int SelectorParamId() const;
  int BlockOf(int timbre) const { return ToneAdjustBlockOfTimbre(m_page, timbre); }

  const ToneAdjustPage m_page;
  int m_shown = 0;
  bool m_rowsBuilt = false;  // the layout's placeholders were replaced

 private:
  // What a slot's value control was last made for.
  struct SlotState {
    int controlType = -1;
    int boundId = -1;
    int target = 0;
    bool pending = false;
  };
  void CheckSlot(int slot, int target, int timbre);
  bool ReplacePendingControls();

  SlotState m_slots[16];
  bool m_rowsMarked = false;
};

class CProgToneAdjustTabPageLayer : public CToneAdjustTabPageLayer {
 public:
  CProgToneAdjustTabPageLayer(IRemoteSynth* synth, std::string name)
      : CToneAdjustTabPageLayer(synth, std::move(name), ToneAdjustPage::kProgram) {}
  int GetOscMode(int timbre) override;
};

class CCombiToneAdjustTabPageLayer : public CToneAdjustTabPageLayer {
 public:
  CCombiToneAdjustTabPageLayer(IRemoteSynth* synth, std::string name)
      : CToneAdjustTabPageLayer(synth, std::move(name), ToneAdjustPage::kCombination) {}
  int GetOscMode(int timbre) override;
  int GetTimbreIndex(int paramId) { return ToneAdjustTimbreOfParam(m_page, paramId); }
  void RefreshAll(bool full) override;
  void HandleAuditionChanged(IRemoteSynth* synth, bool active) override;

 protected:
  void RefreshRowsNow() override;
};

class CSeqToneAdjustTabPageLayer : public CToneAdjustTabPageLayer {
 public:
  CSeqToneAdjustTabPageLayer(IRemoteSynth* synth, std::string name)
      : CToneAdjustTabPageLayer(synth, std::move(name), ToneAdjustPage::kMulti) {}
  int GetOscMode(int track) override;
  int GetTrackIndex(int paramId) { return ToneAdjustTimbreOfParam(m_page, paramId); }
  void RefreshAll(bool full) override;
  void HandleAuditionChanged(IRemoteSynth* synth, bool active) override;

 protected:
  void RefreshRowsNow() override;
};

}  // namespace N58237
