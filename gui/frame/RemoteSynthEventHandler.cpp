/*
 * Turns each listener callback into a plain record of a type code, a source pointer and three
 * ints, and later turns records back into typed handler calls. Callbacks go through PostEvent,
 * which appends under the lock; ProcessEvents pops from the front and calls DispatchEvent outside
 * the lock. What a, b and c mean depends on the type, so a callback and its case in DispatchEvent
 * must change together.
 */
#include "gui/frame/RemoteSynthEventHandler.h"

namespace N58237 {

namespace {
// Flags and bytes travel as their low byte, as the record stores them.
int LowByte(int value) { return value & 0xFF; }
}  // namespace

void ZuRemoteSynthEventHandler::OnConnectionChanged(IRemoteSynth* synth, bool connected, bool ready) {
  PostEvent(RSE_CONNECTION, synth, connected ? 1 : 0, ready ? 1 : 0, 0);
}

// The bytes are copied out now because only ints are queued; null counts as two zeros. The third
// byte is not queued: {5, 0x23, 7} reaches the handler as {1, 0x23, 0}.
void ZuRemoteSynthEventHandler::OnAsyncMessage5(IRemoteSynth* synth, const uint8_t* threeBytes) {
  int a = threeBytes != nullptr ? threeBytes[0] : 0;
  int b = threeBytes != nullptr ? threeBytes[1] : 0;
  PostEvent(RSE_ASYNCMESSAGE5, synth, a, b, 0);
}

void ZuRemoteSynthEventHandler::OnMasterVolumeChanged(IRemoteSynth* synth, int volume) {
  PostEvent(RSE_MASTERVOLUME, synth, volume, 0, 0);
}

void ZuRemoteSynthEventHandler::OnModeChanged(IRemoteSynth* synth, int mode) { PostEvent(RSE_MODE, synth, mode, 0, 0); }

void ZuRemoteSynthEventHandler::OnCurrentSoundChanged(IRemoteSynth* synth, SoundDesignation sound) {
  PostEvent(RSE_CURRENTSOUND, synth, sound.bank, sound.number, 0);
}

void ZuRemoteSynthEventHandler::OnSoundDataChanged(IRemoteSynth* synth, int mode, SoundDesignation sound) {
  PostEvent(RSE_SOUNDDATA, synth, mode, sound.bank, sound.number);
}

void ZuRemoteSynthEventHandler::OnAuditionChanged(IRemoteSynth* synth, bool auditioning) {
  PostEvent(RSE_AUDITION, synth, auditioning ? 1 : 0, 0, 0);
}

void ZuRemoteSynthEventHandler::OnAsyncMessage12(IRemoteSynth* synth, int value) {
  PostEvent(RSE_EASYEDIT, synth, value, 0, 0);
}

// DispatchEvent drops this record, yet in the queue it still parts its neighbours: two
// RSE_CURRENTSOUND records with it between them are dispatched separately.
void ZuRemoteSynthEventHandler::OnCommandBegin(IRemoteSynth* synth) { PostEvent(RSE_COMMANDBEGIN, synth, 0, 0, 0); }

void ZuRemoteSynthEventHandler::OnCommandEnd(IRemoteSynth* synth, bool flag) {
  PostEvent(RSE_COMMANDEND, synth, flag ? 1 : 0, 0, 0);
}

void ZuRemoteSynthEventHandler::OnSequencerRunChanged(IRemoteSynth* synth, bool running) {
  PostEvent(RSE_SEQRUNNING, synth, running ? 1 : 0, 0, 0);
}

void ZuRemoteSynthEventHandler::PostRefreshEvent(void* source) { PostEvent(RSE_REFRESH, source, 0, 0, 0); }

void ZuRemoteSynthEventHandler::OnSectionChanged(ISection* section) { PostEvent(RSE_SECTIONCHANGED, section, 0, 0, 0); }

void ZuRemoteSynthEventHandler::OnParamInfoChanged(ISection* section, int id) {
  PostEvent(RSE_PARAMINFOCHANGED, section, id, 0, 0);
}

void ZuRemoteSynthEventHandler::OnParamChanged(ISection* section, int id) {
  PostEvent(RSE_PARAMCHANGED, section, id, 0, 0);
}

// The record keeps the bare source pointer, so the object must last until the drain that runs it.
void ZuRemoteSynthEventHandler::PostEvent(int type, void* source, int a, int b, int c) {
  CPvlScopedLock lock(&m_queueLock);
  m_queue.push_back(RemoteSynthEvent{type, source, a, b, c});
}

void ZuRemoteSynthEventHandler::ProcessEvents() {
  for (;;) {
    RemoteSynthEvent event;
    {
      CPvlScopedLock lock(&m_queueLock);
      if (m_queue.empty()) return;
      // Merging compares types only, so earlier sources are lost: section changes from A and B, a
      // parameter change, then a section change from C run as B, the parameter change, C.
      event = m_queue.front();
      m_queue.pop_front();
      // A bank load or a dump announces many replacements in a row: one refresh does for all.
      while (!m_queue.empty() && (event.type == RSE_CURRENTSOUND || event.type == RSE_SECTIONCHANGED) &&
             m_queue.front().type == event.type) {
        event = m_queue.front();
        m_queue.pop_front();
      }
    }
    // The loop ends only on an empty queue, so a handler that posts on every call would keep this
    // drain running.
    DispatchEvent(event);
  }
}

// A case uses just the cast that fits its type. The cast undoes the conversion to void* only if
// the poster passed exactly an IRemoteSynth* or ISection*, as the callbacks do.
void ZuRemoteSynthEventHandler::DispatchEvent(const RemoteSynthEvent& event) {
  IRemoteSynth* synth = static_cast<IRemoteSynth*>(event.source);
  ISection* section = static_cast<ISection*>(event.source);
  switch (event.type) {
    case RSE_CONNECTION:
      HandleConnectionChanged(synth, event.a != 0, event.b != 0);
      break;
    case RSE_ASYNCMESSAGE5: {
      const uint8_t record[3] = {static_cast<uint8_t>(event.a != 0 ? 1 : 0), static_cast<uint8_t>(LowByte(event.b)), 0};
      HandleAsyncMessage5(synth, record);
      break;
    }
    case RSE_MASTERVOLUME:
      HandleMasterVolumeChanged(synth, event.a);
      break;
    case RSE_MODE:
      HandleModeChanged(synth, event.a);
      break;
    case RSE_CURRENTSOUND: {
      // Bank first, then number, each cut to a byte: 300 would arrive as 44 and -1 as 255.
      const uint8_t record[2] = {static_cast<uint8_t>(LowByte(event.a)), static_cast<uint8_t>(LowByte(event.b))};
      HandleCurrentSoundChanged(synth, record);
      break;
    }
    case RSE_SOUNDDATA: {
      // The mode takes a, so bank and number sit one place later than in RSE_CURRENTSOUND.
      const uint8_t record[2] = {static_cast<uint8_t>(LowByte(event.b)), static_cast<uint8_t>(LowByte(event.c))};
      HandleSoundDataChanged(synth, event.a, record);
      break;
    }
    case RSE_AUDITION:
      HandleAuditionChanged(synth, event.a != 0);
      break;
    case RSE_REFRESH:
      HandleRefresh(event.source);
      break;
    case RSE_EASYEDIT:
      HandleEasyEditChanged(synth, event.a);
      break;
    case RSE_SEQRUNNING:
      HandleSeqRunningChanged(synth, event.a != 0);
      break;
    case RSE_SECTIONCHANGED:
      HandleSectionChanged(section);
      break;
    case RSE_PARAMINFOCHANGED:
      HandleParamInfoChanged(section, event.a);
      break;
    case RSE_PARAMCHANGED:
      HandleParamChanged(section, event.a);
      break;
    default:
      // RSE_COMMANDBEGIN, RSE_COMMANDEND and unknown codes: nobody handles them.
      break;
  }
}

}  // namespace N58237
