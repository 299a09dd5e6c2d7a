#pragma once
// FileIO: the editor's own files. Fourteen native kinds (a 32-byte "YTSK" header, raw areas of
// the memory image, a 4-byte trailer), the project kind whose banks travel as LZH blocks, the
// same files wrapped in a plug-in preset header, and bank files through the bank-file classes.
//
// Load stages what it reads and hands it to the caller only when the whole file was read, so a
// failed load changes nothing: not the image, not the request, not the flags. Every length,
// count and index from a file is checked before use.
//
// Thread contract: any thread; calls keep no shared state, so they may run side by side on
// different requests and images.
#include <cstdint>
#include <exception>
#include <istream>
#include <ostream>

#include "model/LoadChangeFlags.h"

namespace N58237 {

struct SynthMemoryImage;

// The kind of a request and of a file.
enum FileIOType : int {
  FT_NONE = 0,
  FT_ALL = 1,
  FT_PROJECT = 2,
  FT_ALLPROG = 3,
  FT_ALLCOMBI = 4,
  FT_ALLSEQ = 5,
  FT_PROGBANK = 6,
  FT_COMBIBANK = 7,
  FT_PROG = 8,
  FT_COMBI = 9,
  FT_SEQ = 10,
  FT_ALLDRUMKIT = 11,
  FT_ALLARP = 12,
  FT_DRUMKIT = 13,
  FT_ARP = 14,
  FT_VSTBANK = 15,
  FT_VSTPROG = 16,
  FT_VSTCOMBI = 17,
  FT_VSTSEQ = 18,
  FT_VQB = 20,
  FT_VQB_T26 = 21,
};

// The 12 selection bytes of a project file: which banks, how many records of each, and whether
// drum kits, arpeggio patterns and Global are included.
struct ProjectSelection {
  enum Byte {
    kCombiBankMask = 0,  // bit b: combination bank b (0..3); bit 7: all four
    kCombiAll = 1,       // 0x80 when everything is selected; not read
    kCombiCount = 2,     // combinations per selected bank, 0..128
    kSongBank = 3,       // 0, or any value with bit 7 set: the one song bank
    kSongCount = 4,      // song records, 0..128
    kProgBankMask = 5,   // bit b: program bank b (0..5); bit 7: all six
    kProgAll = 6,        // 0x80 when everything is selected; not read
    kProgCount = 7,      // programs per selected bank, 0..128
    kDrumKits = 8,       // 0..48; nonzero includes all 48 kits
    kArpPatterns = 9,    // nonzero includes all 1,028 user patterns
    kGlobal = 10,        // nonzero includes Global
    kUnused = 11,
  };
  uint8_t bytes[12] = {};

  uint8_t& operator[](int i) { return bytes[i]; }
  uint8_t operator[](int i) const { return bytes[i]; }
};

// A load or save request, built by the caller.
struct FileIORequest {
  int type = FT_NONE;  // save: the kind to write; load: 0 in, the kind found out
  int index = 0;       // bank (FT_PROGBANK/FT_COMBIBANK load), kit (FT_DRUMKIT), pattern 5..1032 (FT_ARP)
  SynthMemoryImage* image = nullptr;  // save reads it, load fills it
  ProjectSelection selection;         // project save writes it, project load replaces it
  uint8_t rtcKnobs[128] = {};         // real-time knob state of "tra " and "trx " files
};

// A file failure with a constant message.
class fileioerror : public std::exception {
 public:
  explicit fileioerror(const char* message) noexcept : m_message(message) {}
  const char* what() const noexcept override { return m_message; }

 private:
  const char* m_message;
};

// Scope guard over an output stream: records the position at construction and, when the scope
// ends, writes the big-endian count (end − start − 8) at start + 4 and returns to the end. It
// never throws from its destructor and leaves a stream that has already failed alone.
class ChunkSizePatch {
 public:
  explicit ChunkSizePatch(std::ostream& out);  // throws fileioerror when the stream has no position
  ~ChunkSizePatch();
  ChunkSizePatch(const ChunkSizePatch&) = delete;
  ChunkSizePatch& operator=(const ChunkSizePatch&) = delete;

 private:
  std::ostream& m_out;
  std::streamoff m_start;
};

namespace FileIO {

constexpr uint8_t kProductTeska = 149;
constexpr uint8_t kProductT26 = 133;

// Reads a native, plug-in-wrapped native or bank file from the stream's position into the
// request's image; on success sets the request's type (the inner native kind for a wrapped
// file, 20 or 21 for a bank file), its selection and knob state where the file has them, and
// the flags of what changed. Traces the failure and answers false otherwise. Never throws.
bool Load(std::istream& in, int option, FileIORequest* request, LoadChangeFlags* flags);

// Load for a host chunk, which is one file and nothing else: as Load, and a native or wrapped
// native file must run from the stream's position to its end, with every size field agreeing
// with the bytes there, its body ending where its trailer begins and the trailer zero. A chunk
// cut short, grown or with a changed size field or trailer is refused; a changed byte inside a
// compressed block fails that block's CRC. Bytes of the raw areas carry no check value. A bank
// file is read as Load reads it: its reader checks its own lengths. Never throws.
bool LoadChunk(std::istream& in, int option, FileIORequest* request, LoadChangeFlags* flags);

// Writes the kind in the request's type: 1..14 native, 15..18 wrapped, 20 bank file. Traces
// the failure and answers false otherwise; the stream's exception mask is restored either way.
// Never throws.
bool Save(std::ostream& out, int option, FileIORequest* request);

// Tells the kind of a stream from its headers: the native kind and product 149 for a native or
// wrapped native file; 20/149 or 21/133 for a bank file. Outputs may be null and are set to 0
// first. On failure the stream returns to its start with its state cleared.
bool Probe(std::istream& in, int* kind, uint8_t* product);
// As Probe, and tells whether the native file sits in a plug-in wrapper (false for a bank file).
bool Probe(std::istream& in, int* kind, uint8_t* product, bool* wrapped);

// Opens the file for binary reading and probes it; false when it cannot be opened.
bool ProbeFile(const char* path, int* kind, uint8_t* product);

}  // namespace FileIO

}  // namespace N58237
