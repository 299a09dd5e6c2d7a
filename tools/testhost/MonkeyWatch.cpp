// The monkey's readouts of the WinMM stand-in and its edit-buffer watch (see MonkeyWatch.h).
#include "tools/testhost/MonkeyWatch.h"

#include <windows.h>

#include <cstdio>

#include "model/SynthMemoryImage.h"
#include "tests/support/ImageDifference.h"

// Returns an empty vector when the module, its export or the read itself fails, so callers must
// check the size before comparing. GetModuleHandleA finds only a module already loaded and takes
// no reference to it.
std::vector<uint8_t> InstrumentMemory() {
  using Read = int(WINAPI*)(const char*, unsigned char*, size_t);
  HMODULE winmm = GetModuleHandleA("winmm.dll");
  auto read =
      winmm ? reinterpret_cast<Read>(reinterpret_cast<void*>(GetProcAddress(winmm, "TeskaTestReadMemory"))) : nullptr;
  std::vector<uint8_t> bytes(N58237::SynthMemoryImage::kSize);
  if (read == nullptr || read("USB-MIDI", bytes.data(), bytes.size()) == 0) return {};
  return bytes;
}

void PrintEditsByPart() {
  using Counts = size_t(WINAPI*)(const char*, char*, size_t);
  HMODULE winmm = GetModuleHandleA("winmm.dll");
  auto counts = winmm ? reinterpret_cast<Counts>(reinterpret_cast<void*>(GetProcAddress(winmm, "TeskaTestParamCounts")))
                      : nullptr;
  if (counts == nullptr) return;
  // Zeroed, so that a call which writes nothing yields no lines.
  char text[1024] = {};
  counts("USB-MIDI", text, sizeof text);
  std::string lines = text;
  for (size_t at = 0; at < lines.size();) {
    const size_t end = lines.find('\n', at);
    // On a last line without a newline, `end` is npos and the huge length is clamped by substr;
    // `at` then jumps to the size and ends the loop.
    std::printf("edits: %s\n", lines.substr(at, end - at).c_str());
    at = end == std::string::npos ? lines.size() : end + 1;
  }
}

// Both images must reach at least to kModeSelectionsOffset. Buffers whose bit is set in m_reported
// are skipped; being const, this method does not set the bits itself.
EditBufferWatch::Difference EditBufferWatch::First(const uint8_t* plugin, const uint8_t* instrument) const {
  using Img = N58237::SynthMemoryImage;
  static constexpr const char* kNames[kBuffers] = {"current program", "current combination", "current song timbre set"};
  // Each buffer ends where the next starts; the extra entry closes the last one.
  static constexpr size_t kStarts[kBuffers + 1] = {Img::kCurrentProgramOffset, Img::kCurrentCombiOffset,
                                                   Img::kCurrentSongTimbreOffset, Img::kModeSelectionsOffset};
  for (int b = 0; b < kBuffers; ++b) {
    if ((m_reported & (1u << b)) != 0) continue;
    for (size_t i = kStarts[b]; i < kStarts[b + 1]; ++i) {
      if (plugin[i] == instrument[i]) continue;
      size_t count = 0;
      // Counting can start at `i`, as all earlier bytes of the buffer matched.
      for (size_t j = i; j < kStarts[b + 1]; ++j) count += plugin[j] != instrument[j];
      // The row kinds of RowAtByte: 0 program, 1 combination, 2 a song's timbre set.
      const std::string row = N58237::RowAtByte(b, i - kStarts[b], uint8_t(plugin[i] ^ instrument[i]));
      char text[224];
      std::snprintf(text, sizeof text, "%s byte %zu (%s): plug-in %02X, instrument %02X (%zu byte%s differ%s)",
                    kNames[b], i - kStarts[b], row.c_str(), unsigned(plugin[i]), unsigned(instrument[i]), count,
                    count == 1 ? "" : "s", count == 1 ? "s" : "");
      return Difference{b, text};
    }
  }
  return Difference{};
}
