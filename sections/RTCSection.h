#pragma once
// CRTCSectionImpl: the editor's mirror of the instrument's eight real-time control knobs, one
// block of eight values per MIDI channel (the instrument does not report them), and the top
// bar's knobs and switches, which it redirects to the rows of the current sound that the knob
// page (A "RT Control", B "External", C "ARP") selects. Turning a knob sends its control change
// (or the master volume); control changes from the instrument update the knobs, the ARP rows the
// Global CC assignments drive and the CC-driven rows of combination timbres and multi tracks.
//
// In MULTI the knob blocks belong to MIDI channels: the knob rows, the known marks, SetKnobState
// and the saved state all use the block of the current track's channel (a track on the global
// channel uses the link's global channel).
//
// Threads: OnMIDIIn runs on the thread that delivers the control change (the link's receiving
// thread, or the sender's); the other operations on the GUI thread. The knob state is read and
// written under the model lock.
#include <atomic>
#include <cstdint>

#include "link/interfaces/RemoteSynth.h"
#include "model/SectionImplBase.h"
#include "sections/ProgLinks.h"
#include "teska_tables/RowIds.h"

namespace N58237 {

constexpr int kKnobStateBytes = 128;
constexpr int kKnobCCNone = 255;          // the function sends nothing (Off)
constexpr int kKnobCCMasterVolume = 254;  // the function sends the master volume
constexpr int kKnobFunctionCount = 143;   // functions 0..142

// The control change a knob function sends: a CC number, kKnobCCMasterVolume or kKnobCCNone
// (Off, and any number outside 0..142).
int RTCKnobFunctionCC(int function);

// The real-time control ids.
constexpr int kRTCPageID = ids::RTC::kPage;
constexpr int kRTCKnob1ID = ids::RTC::kKnob1;  // knobs 1-8 follow
constexpr int kRTCKnob5ID = ids::RTC::kKnob5;  // the assignable knobs 5-8
// The top bar's knobs 1-8 and switches 1-8: ids without rows, answered from the current page.
constexpr int kRTCTopKnobID = kRTCPageID + 0x11;
constexpr int kRTCTopSwitchID = kRTCTopKnobID + 8;
// The Global rows of the five CC assignments that drive the current sound's ARP rows.
constexpr int kGlobalCCAssignFirst = ids::Global::kArpOnOffCc;

// The program sections reach it as their IProgRTCLink.
class CRTCSectionImpl : public CSectionImplBaseT<CRTCSectionImpl, ISection>, public IProgRTCLink {
 public:
  CRTCSectionImpl();

  // The sound sections the knobs and pages reach (combiEdit is not kept: combination edit uses
  // the combination play section). The multi and sound sections are read through ISoundSection
  // where their part lists are needed.
  void Init(IHostProxy* owner, ISection* progPlay, ISection* progEdit, ISection* combiPlay, ISection* combiEdit,
            ISection* multi, ISection* global);

  // ---- ISection ----
  bool GetParamInfo(int index, ParamInfo* out) override;
  bool GetParamInfoByID(int id, ParamInfo* out) override;
  int GetValue(int id) override;
  int SetValueEx(int id, int value, int flags, int extra) override;
  DisplayText SetValueTextEx(int id, const char* text, int flags, int extra) override;

  // Refresh hook of Write.
  void RefreshAfterWrite() { RefreshAll(nullptr); }

  // Posts SM_SECTIONCHANGED; resets the knobs when the transition changes the kind of sound.
  void RefreshAll(const ModeTransition* transition) override;
  // A control change received from or sent to the instrument; source is passed as extra.
  void OnMIDIIn(int status, int cc, int value, int source);
  // Knobs 5-8 assigned to the master volume follow it.
  void SetMasterVolumeKnobs(int value);
  // The row fill with the knob rows pointed at the knob state.
  bool PatchParamInfo(int index, ParamInfo* out);

  int GetCurrentMultiTrack();
  // The channel the knobs send and listen on, 0..15.
  int GetMIDIChannel();
  // The function of knob 5 + i (i 0..3) in the current sound.
  int GetKnobFunction(int i);
  bool GetKnobState(uint8_t* out);
  bool SetKnobState(const uint8_t* state, int flags);
  bool ResetKnobs();
  // Knob 5 + i takes the default of function; the sound sections call it when an assignment changes.
  void ResetKnob(int i, int function, int flags) override;
  // Whether a mode transition resets the knobs (null: true); remembers the mode process-wide.
  static bool IsKnobResetNeeded(const ModeTransition* transition);
  static void ForgetRememberedModeForTest();
  // The section and id the top-bar knob or switch i shows on page 0..2; null when none (out
  // unchanged for a page outside 0..2).
  ISection* RedirectParam(int page, int i, int* out, bool knob);
  static int DefaultCCValue(int cc);

 private:
  // The current sound's page row and its section; null in modes without one.
  ISection* PageSection(int* row);
  int GetPage();
  ISection* PartOf(ISection* sound, int index);
  int KnobBlock();
  int GlobalChannel();
  void MarkKnob(int knob, int value);
  void SendControlChange(int cc, int value);
  // What a control change does to the current sound: the Global assignments' arpeggiator
  // controls, an insert effect's pan, a part's portamento, volume, pan or sends.
  void ApplyToSounds(int status, int cc, int value, int source);
  int WriteRedirected(int id, int value, int flags, int extra, bool knob);
  int DefaultOfFunction(int function);
  void ApplyGlobalCCControl(int n, int value, int source);
  void ApplyIFXPanCC(int status, int value, ISection* sound, int partBase, int channelRows, int panRows);
  void ApplyPartCC(int status, int cc, int value, int source, ISection* sound, int partBase, bool multi);

  ISection* m_progPlay = nullptr;
  ISection* m_progEdit = nullptr;
  ISection* m_combiPlay = nullptr;
  ISection* m_combiEditPlay = nullptr;  // the combination play section again, for COMBIEDIT
  ISection* m_multi = nullptr;
  ISection* m_global = nullptr;
  uint8_t m_record[17] = {};
  uint8_t m_knobState[kKnobStateBytes] = {};
};

}  // namespace N58237
