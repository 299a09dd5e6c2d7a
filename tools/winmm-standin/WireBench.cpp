// Measures a bank dump through the WinMM stand-in at MIDI wire speed: asks the simulated TESKA on
// port 0 for the drum-kit bank (or, with "program", the first program bank), receives it in
// 2,048-byte buffers and prints its size and how long it took beside its wire time (ten bits a
// byte at 31,250 baud). A measurement run by hand, never a test:
//
//   scripts/wine-run build/win64/tools/winmm-standin/wirebench.exe [kit|program] [--no-pacing]
#include <windows.h>

#include <mmsystem.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  bool kit = true, pacing = true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "program") == 0) kit = false;
    if (std::strcmp(argv[i], "--no-pacing") == 0) pacing = false;
  }
  // A configuration of its own, unless one is given.
  char temp[MAX_PATH];
  std::string ini;
  if (GetEnvironmentVariableA("TESKA_WINMM_INI", temp, MAX_PATH) == 0) {
    GetTempPathA(MAX_PATH, temp);
    ini = std::string(temp) + "teska-wirebench.ini";
    if (FILE* f = std::fopen(ini.c_str(), "wb")) {
      std::fprintf(f, "[ports]\npair = USB-MIDI, teska\n[wire]\npacing = %s\n", pacing ? "on" : "off");
      std::fclose(f);
    }
    SetEnvironmentVariableA("TESKA_WINMM_INI", ini.c_str());
  }

  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  HMIDIOUT out = nullptr;
  HMIDIIN in = nullptr;
  if (midiOutOpen(&out, 0, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR ||
      midiInOpen(&in, 0, reinterpret_cast<DWORD_PTR>(event), 0, CALLBACK_EVENT) != MMSYSERR_NOERROR) {
    std::printf("wirebench: cannot open MIDI port 0 (is the stand-in beside this program?)\n");
    return 1;
  }
  char name[MAXPNAMELEN] = {};
  MIDIINCAPSA caps = {};
  if (midiInGetDevCapsA(0, &caps, sizeof caps) == MMSYSERR_NOERROR) std::memcpy(name, caps.szPname, MAXPNAMELEN);

  constexpr int kBuffers = 16, kSize = 2048;
  std::vector<std::vector<char>> data(kBuffers, std::vector<char>(kSize));
  std::vector<MIDIHDR> headers(kBuffers);
  for (int i = 0; i < kBuffers; ++i) {
    headers[i] = {};
    headers[i].lpData = data[i].data();
    headers[i].dwBufferLength = kSize;
    midiInPrepareHeader(in, &headers[i], sizeof(MIDIHDR));
    midiInAddBuffer(in, &headers[i], sizeof(MIDIHDR));
  }
  midiInStart(in);

  // Object dump request: drum-kit bank A (kind 0x12) or program bank A (kind 0x0F).
  char request[] = {char(0xF0), 0x42, 0x30, 0x00, 0x01, 0x15, 0x72, char(kit ? 0x12 : 0x0F), 0, 0, 0, char(0xF7)};
  MIDIHDR out_header = {};
  out_header.lpData = request;
  out_header.dwBufferLength = sizeof request;
  midiOutPrepareHeader(out, &out_header, sizeof out_header);
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  midiOutLongMsg(out, &out_header, sizeof out_header);

  size_t received = 0, buffers = 0;
  bool ended = false;
  while (!ended) {
    if (WaitForSingleObject(event, 30000) == WAIT_TIMEOUT) {
      std::printf("wirebench: no input for 30 s after %zu bytes\n", received);
      break;
    }
    for (MIDIHDR& h : headers) {
      if ((h.dwFlags & MHDR_DONE) == 0 || (h.dwFlags & MHDR_INQUEUE) != 0) continue;
      received += h.dwBytesRecorded;
      ++buffers;
      if (h.dwBytesRecorded != 0 && static_cast<unsigned char>(h.lpData[h.dwBytesRecorded - 1]) == 0xF7) ended = true;
      h.dwFlags &= ~DWORD(MHDR_DONE);
      midiInAddBuffer(in, &h, sizeof h);
    }
  }
  QueryPerformanceCounter(&now);
  const double seconds = double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart);
  const double wire = double(received + sizeof request) * 10.0 / 31250.0;
  std::printf("wirebench: port \"%s\", %s bank: %zu bytes in %zu buffers, %.1f s (wire time %.1f s, pacing %s)\n", name,
              kit ? "drum-kit" : "program", received, buffers, seconds, wire, pacing ? "on" : "off");

  midiInReset(in);
  for (MIDIHDR& h : headers) midiInUnprepareHeader(in, &h, sizeof h);
  midiInClose(in);
  midiOutReset(out);
  midiOutUnprepareHeader(out, &out_header, sizeof out_header);
  midiOutClose(out);
  CloseHandle(event);
  if (!ini.empty()) DeleteFileA(ini.c_str());
  return ended ? 0 : 1;
}
