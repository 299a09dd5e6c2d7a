/*
 * Turns link callbacks into text lines that a test can compare, whichever thread delivers them.
 * Handlers format their arguments and end in Rec, or in Dump when there is a data block to keep;
 * both append under one lock and return the preset result. The test reads copies through Calls and
 * LastPayload. The public fields are not guarded by that lock, so set them before messages start
 * to arrive.
 */
#pragma once
// An IRemoteMIDICallback that records every call as a line of text ("ProgDump 1 5 1884") and
// keeps the payload of the last dump. Results are 0 unless a result is set. Any thread.
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "link/interfaces/RemoteMIDICallback.h"

namespace N58237 {

class RecordingCallback : public IRemoteMIDICallback {
 public:
  // Returns a copy, so the caller can walk the lines while another thread keeps adding to them.
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_calls;
  }
  std::vector<uint8_t> LastPayload() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_payload;
  }
  // Only the lines go; LastPayload still returns the bytes of the last dump until another one
  // replaces them.
  void Clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_calls.clear();
  }
  // Runs inside OnRcvParamChange before it records (a test can hold the receiver thread there).
  std::function<void()> onParamChange;
  int trackChannel = 0;
  // Returned by every handler that records, so one setting makes them all report a failure.
  RemoteResult result = RSR_OK;

  // Needs at least one byte, since b[0] is read without looking at n. The first byte is printed in
  // hex, the rest in decimal: "Short 90 len 3 src 1".
  RemoteResult OnRcvShortMessage(IRemoteMIDI*, uint64_t, const uint8_t* b, int n, int source) override {
    char t[64];
    std::snprintf(t, sizeof t, "Short %02X len %d src %d", b[0], n, source);
    return Rec(t);
  }
  RemoteResult OnRcvProgramChange(IRemoteMIDI*, int bank, int program) override {
    return Rec("ProgramChange " + N(bank) + " " + N(program));
  }
  // No length is passed, so d must hold at least six bytes. Bytes 0, 3 and 5 are recorded in
  // decimal: 2,0,0,1,0,4 gives "ModeData 2 1 4".
  RemoteResult OnRcvModeData(IRemoteMIDI*, const uint8_t* d) override {
    return Rec("ModeData " + N(d[0]) + " " + N(d[3]) + " " + N(d[5]));
  }
  RemoteResult OnRcvCurrentProgDump(IRemoteMIDI*, const uint8_t* d, size_t n) override {
    return Dump("CurrentProgDump", d, n);
  }
  // Bank 1, number 5 with 1884 bytes is recorded as "ProgDump 1 5 size 1884"; the other dump
  // handlers build their lines the same way.
  RemoteResult OnRcvProgDump(IRemoteMIDI*, int bank, int number, const uint8_t* d, size_t n) override {
    return Dump("ProgDump " + N(bank) + " " + N(number), d, n);
  }
  RemoteResult OnRcvCurrentCombiDump(IRemoteMIDI*, const uint8_t* d, size_t n) override {
    return Dump("CurrentCombiDump", d, n);
  }
  RemoteResult OnRcvCombiDump(IRemoteMIDI*, int bank, int number, const uint8_t* d, size_t n) override {
    return Dump("CombiDump " + N(bank) + " " + N(number), d, n);
  }
  RemoteResult OnRcvCurrentSongTimbreDump(IRemoteMIDI*, const uint8_t* d, size_t n) override {
    return Dump("CurrentSongTimbreDump", d, n);
  }
  RemoteResult OnRcvSongTimbreDump(IRemoteMIDI*, int song, const uint8_t* d, size_t n) override {
    return Dump("SongTimbreDump " + N(song), d, n);
  }
  RemoteResult OnRcvSongCtrlDump(IRemoteMIDI*, int song, const uint8_t* d, size_t n) override {
    return Dump("SongCtrlDump " + N(song), d, n);
  }
  RemoteResult OnRcvSongEventDump(IRemoteMIDI*, int song, const uint8_t* d, size_t n) override {
    return Dump("SongEventDump " + N(song), d, n);
  }
  RemoteResult OnRcvGlobalDump(IRemoteMIDI*, const uint8_t* d, size_t n) override { return Dump("GlobalDump", d, n); }
  RemoteResult OnRcvDrumKitDump(IRemoteMIDI*, int bank, int kit, const uint8_t* d, size_t n) override {
    return Dump("DrumKitDump " + N(bank) + " " + N(kit), d, n);
  }
  RemoteResult OnRcvArpPatternDump(IRemoteMIDI*, int pattern, const uint8_t* d, size_t n) override {
    return Dump("ArpPatternDump " + N(pattern), d, n);
  }
  RemoteResult OnRcvOptionPCMInfo(IRemoteMIDI*, int info, PCMInfoState*) override {
    return Rec("OptionPCMInfo " + N(info));
  }
  RemoteResult OnRcvPCMBankInfoBankListDump(IRemoteMIDI*, bool ms, PCMInfoState*, const uint8_t* d, size_t n) override {
    return Dump("BankList " + N(ms), d, n);
  }
  RemoteResult OnRcvPCMBankInfoSampleNameListDump(IRemoteMIDI*, bool ms, int bank, PCMInfoState*, const uint8_t* d,
                                                  size_t n) override {
    return Dump("SampleNameList " + N(ms) + " " + N(bank), d, n);
  }
  RemoteResult OnExBankChanged(IRemoteMIDI*) override { return Rec("ExBankChanged"); }
  RemoteResult OnRcvMasterVolume(IRemoteMIDI*, int v) override { return Rec("MasterVolume " + N(v)); }
  RemoteResult OnRcvModeChange(IRemoteMIDI*, int mode) override { return Rec("ModeChange " + N(mode)); }
  RemoteResult OnRcvParamChange(IRemoteMIDI*, int section, int number, int value) override {
    // Runs before the lock is taken, so the hook may block or call Calls() itself without a
    // deadlock. The line appears only after the hook returns. An empty std::function would throw
    // if called, hence the test.
    if (onParamChange) onParamChange();
    return Rec("ParamChange " + N(section) + " " + N(number) + " " + N(value));
  }
  RemoteResult OnRcvDrumKitParamChange(IRemoteMIDI*, int kit, int key, int p, int v) override {
    return Rec("DrumKitParamChange " + N(kit) + " " + N(key) + " " + N(p) + " " + N(v));
  }
  RemoteResult OnRcvArpPatternParamChange(IRemoteMIDI*, int pattern, int p, int step, int v, int extra) override {
    return Rec("ArpParamChange " + N(pattern) + " " + N(p) + " " + N(step) + " " + N(v) + " " + N(extra));
  }
  RemoteResult OnRcvTrackProgramChange(IRemoteMIDI*, int mode, int track, int bank, int program) override {
    return Rec("TrackProgramChange " + N(mode) + " " + N(track) + " " + N(bank) + " " + N(program));
  }
  // A query rather than an event, so it leaves no line. Only track 2 answers with trackChannel;
  // other tracks get 15, whatever the mode.
  int GetTrackChannelForRemote(IRemoteMIDI*, int, int track) override { return track == 2 ? trackChannel : 15; }
  // The status byte is written in decimal and the flags as 0 or 1: 0xFA with running true and
  // previous false gives "Realtime 250 1 0".
  RemoteResult OnRcvRealtime(IRemoteMIDI*, uint8_t s, bool running, bool previous) override {
    return Rec("Realtime " + N(s) + " " + N(running) + " " + N(previous));
  }

 private:
  static std::string N(int v) { return std::to_string(v); }
  RemoteResult Rec(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_calls.push_back(line);
    return result;
  }
  // Copies the bytes, so d need only be valid during the call. Line and payload change under one
  // lock, but Calls and LastPayload lock separately, so another dump can land between the two
  // reads. A dump of zero bytes leaves the payload empty.
  RemoteResult Dump(const std::string& what, const uint8_t* d, size_t n) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_calls.push_back(what + " size " + N(static_cast<int>(n)));
    m_payload.assign(d, d + n);
    return result;
  }
  // Guards m_calls and m_payload. It is not recursive, so code holding it must not call Rec, Dump
  // or the readers.
  std::mutex m_lock;
  std::vector<std::string> m_calls;
  std::vector<uint8_t> m_payload;
};

}  // namespace N58237
