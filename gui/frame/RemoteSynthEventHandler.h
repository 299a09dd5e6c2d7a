#pragma once
// ZuRemoteSynthEventHandler: how a page (and the sound browser's shared data) listens to the
// model. Every model and section callback becomes a small RemoteSynthEvent record appended to a
// queue; ProcessEvents, called from the owner's idle tick, runs the queued records through the
// handler operations, so a page never redraws in the middle of a model change and sees every
// announcement in the order it was made.
//
// Thread contract: PostEvent and this class's own listener operations only queue, so they may be
// called from any thread (the queue lock guards every change of the queue). The model and the
// sections call their sinks on the GUI thread (link/interfaces/RemoteSynth.h, model/Section.h),
// and a page's override of a listener operation that touches its controls at once relies on
// that: those overrides are GUI thread only, and check it. ProcessEvents, DispatchEvent and the
// handlers run on the owner's thread (the GUI thread). The owner removes its sinks from the model
// and from every section before the destructor runs.
#include <cstdint>
#include <deque>

#include "link/interfaces/RemoteSynth.h"
#include "model/Section.h"
#include "platform/CriticalSection.h"

namespace N58237 {

enum RemoteSynthEventType : int {
  RSE_CONNECTION = 0,
  RSE_ASYNCMESSAGE5 = 1,
  RSE_MASTERVOLUME = 2,
  RSE_MODE = 3,
  RSE_CURRENTSOUND = 4,
  RSE_SOUNDDATA = 5,
  RSE_AUDITION = 6,
  RSE_REFRESH = 7,
  RSE_EASYEDIT = 8,
  RSE_COMMANDBEGIN = 9,
  RSE_COMMANDEND = 10,
  RSE_SEQRUNNING = 11,
  RSE_SECTIONCHANGED = 12,
  RSE_PARAMINFOCHANGED = 13,
  RSE_PARAMCHANGED = 14,
};

// One queued announcement. source: the IRemoteSynth of a model event, the ISection of a section
// event, the caller's pointer of RSE_REFRESH.
struct RemoteSynthEvent {
  int type;
  void* source;
  int a;
  int b;
  int c;
};

class ZuRemoteSynthEventHandler : public IRemoteSynthSink, public ISectionSink {
 public:
  ZuRemoteSynthEventHandler() = default;
  // Discards whatever is still queued.
  ~ZuRemoteSynthEventHandler() override = default;
  ZuRemoteSynthEventHandler(const ZuRemoteSynthEventHandler&) = delete;
  ZuRemoteSynthEventHandler& operator=(const ZuRemoteSynthEventHandler&) = delete;

  // IRemoteSynthSink: each posts its record and returns.
  void OnConnectionChanged(IRemoteSynth* synth, bool connected, bool ready) override;
  void OnAsyncMessage5(IRemoteSynth* synth, const uint8_t* threeBytes) override;
  void OnMasterVolumeChanged(IRemoteSynth* synth, int volume) override;
  void OnModeChanged(IRemoteSynth* synth, int mode) override;
  void OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) override;
  void OnSoundDataChanged(IRemoteSynth* synth, int mode, SoundDesignation sound) override;
  void OnAuditionChanged(IRemoteSynth* synth, bool auditioning) override;
  void OnAsyncMessage12(IRemoteSynth* synth, int value) override;
  void OnCommandBegin(IRemoteSynth* synth) override;
  void OnCommandEnd(IRemoteSynth* synth, bool flag) override;
  void OnSequencerRunChanged(IRemoteSynth* synth, bool running) override;

  // Posts RSE_REFRESH: HandleRefresh(source) on the next drain.
  virtual void PostRefreshEvent(void* source);

  // The handlers, empty here; a class overrides those it needs.
  virtual void HandleConnectionChanged(IRemoteSynth* /*synth*/, bool /*connected*/, bool /*ready*/) {}
  virtual void HandleAsyncMessage5(IRemoteSynth* /*synth*/, const uint8_t* /*threeBytes*/) {}
  virtual void HandleMasterVolumeChanged(IRemoteSynth* /*synth*/, int /*volume*/) {}
  virtual void HandleModeChanged(IRemoteSynth* /*synth*/, int /*mode*/) {}
  virtual void HandleEasyEditChanged(IRemoteSynth* /*synth*/, int /*value*/) {}
  virtual void HandleCurrentSoundChanged(IRemoteSynth* /*synth*/, const uint8_t* /*bankNumber*/) {}
  virtual void HandleSoundDataChanged(IRemoteSynth* /*synth*/, int /*mode*/, const uint8_t* /*bankNumber*/) {}
  virtual void HandleAuditionChanged(IRemoteSynth* /*synth*/, bool /*active*/) {}
  virtual void HandleRefresh(void* /*source*/) {}
  virtual void HandleSeqRunningChanged(IRemoteSynth* /*synth*/, bool /*running*/) {}
  virtual void HandleSectionChanged(ISection* /*section*/) {}
  virtual void HandleParamInfoChanged(ISection* /*section*/, int /*paramId*/) {}
  virtual void HandleParamChanged(ISection* /*section*/, int /*paramId*/) {}

  // Runs one record through the handler of its type; codes without a handler (9, 10 and unknown
  // codes) are dropped. Byte records handed to handlers live only during the call.
  virtual void DispatchEvent(const RemoteSynthEvent& event);

  // ISectionSink: each posts its record and returns.
  void OnSectionChanged(ISection* section) override;
  void OnParamInfoChanged(ISection* section, int id) override;
  void OnParamChanged(ISection* section, int id) override;

  // Appends a record under the queue lock. Any thread.
  void PostEvent(int type, void* source, int a, int b, int c);
  // Drains the queue: a run of RSE_CURRENTSOUND records, or of RSE_SECTIONCHANGED records from any
  // sections, runs once with the run's last record. The lock is held only while popping, so a
  // handler may post; what it posts runs in the same drain.
  void ProcessEvents();

 private:
  std::deque<RemoteSynthEvent> m_queue;
  CPvlCriticalSection m_queueLock;
};

}  // namespace N58237
