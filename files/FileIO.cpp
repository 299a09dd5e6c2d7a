// The FileIO entry points: Load tries a native file, then a wrapped one, then a bank file;
// Save writes the requested kind; Probe tells a stream's kind from its headers.
#include "files/FileIO.h"

#include <fstream>

#include "files/NativeFile.h"
#include "files/VqbExporter.h"
#include "files/VqbImporter.h"
#include "model/SynthMemoryImage.h"
#include "platform/ByteOrder.h"
#include "platform/Trace.h"

namespace N58237 {

// ---------------------------------------------------------------------------------------------
// ChunkSizePatch

ChunkSizePatch::ChunkSizePatch(std::ostream& out) : m_out(out), m_start(-1) {
  const std::streampos start = out.tellp();
  if (start == std::streampos(-1)) throw fileioerror("stream has no position");
  m_start = static_cast<std::streamoff>(start);
}

ChunkSizePatch::~ChunkSizePatch() {
  // Runs while a failed save unwinds as well: a stream that has already failed is left alone,
  // and nothing that goes wrong here may escape.
  try {
    if (!m_out.good()) return;
    const std::streampos end = m_out.tellp();
    if (end == std::streampos(-1)) return;
    uint8_t size[4];
    byteorder::PutBE32(size, static_cast<uint32_t>(static_cast<std::streamoff>(end) - m_start - 8));
    m_out.seekp(m_start + 4);
    m_out.write(reinterpret_cast<const char*>(size), 4);
    m_out.seekp(end);
  } catch (...) {
  }
}

namespace FileIO {

namespace {

// Returns the stream to `start` with its state cleared; false when the stream cannot seek.
bool Rewind(std::istream& in, std::streampos start) {
  in.clear();
  if (start == std::streampos(-1)) return false;
  in.seekg(start);
  return !in.fail();
}

// Restores a stream's exception mask on every way out of Save. Setting the mask re-checks the
// state, which throws when the stream has failed under a mask that asks for it: swallowed, the
// mask is in place by then.
class ExceptionMaskGuard {
 public:
  explicit ExceptionMaskGuard(std::ostream& out) : m_out(out), m_mask(out.exceptions()) {}
  ~ExceptionMaskGuard() {
    try {
      m_out.exceptions(m_mask);
    } catch (...) {
    }
  }

 private:
  std::ostream& m_out;
  std::ios_base::iostate m_mask;
};

// Whether the big-endian size field of the header at `at` counts exactly the bytes from at + 8
// to `end`. The stream is left where it was.
bool SizeFieldCounts(std::istream& in, std::streampos at, std::streamoff end) {
  const std::streampos back = in.tellg();
  if (back == std::streampos(-1)) return false;
  in.seekg(at + std::streamoff(4));
  uint8_t field[4];
  in.read(reinterpret_cast<char*>(field), sizeof field);
  const bool read = in.gcount() == static_cast<std::streamsize>(sizeof field);
  in.clear();
  in.seekg(back);
  const std::streamoff counted = end - static_cast<std::streamoff>(at) - 8;
  return read && !in.fail() && counted >= 0 && static_cast<std::streamoff>(byteorder::GetBE32(field)) == counted;
}

// Reads a native header and its body; false when no header is found, throws `failure` when the
// header is there but its body is not. With `end` at or above 0 the file must end exactly there
// (a host chunk): its size field must count up to it and the body must end in a zero trailer.
bool LoadNative(std::istream& in, FileIORequest& work, LoadChangeFlags& flags, const char* failure,
                std::streamoff end) {
  const std::streampos start = in.tellg();
  int kind = 0, version = 0;
  uint8_t product = 0;
  if (!ReadNativeHeader(in, &kind, &version, &product)) return false;
  work.type = kind;
  if (end >= 0 && !SizeFieldCounts(in, start, end)) throw fileioerror("size field disagrees with the length");
  if (!ReadNativeBody(in, version, work, flags, end)) throw fileioerror(failure);
  return true;
}

// Load and LoadChunk: `whole` asks that a native or wrapped file fills the stream exactly.
bool LoadFile(std::istream& in, FileIORequest* request, LoadChangeFlags* flags, bool whole) {
  try {
    if (!request || !request->image) throw fileioerror("invalid argument");
    in.clear();
    const std::streampos start = in.tellg();
    std::streamoff end = -1;
    if (whole) {
      in.seekg(0, std::ios::end);
      end = static_cast<std::streamoff>(in.tellg());
      if (start == std::streampos(-1) || end < 0 || !Rewind(in, start)) throw fileioerror("stream has no length");
    }

    // The request and the flags are worked on as copies and handed back only when the whole
    // file was read. The image is written only then as well: the native reader stages what it
    // reads and the bank-file importer stores its records only after walking the whole file.
    FileIORequest work = *request;
    LoadChangeFlags changes = flags ? *flags : LoadChangeFlags();

    bool loaded = LoadNative(in, work, changes, "load native failed", end);
    if (!loaded && Rewind(in, start) && SkipVstHeader(in)) {
      in.clear();
      if (whole && !SizeFieldCounts(in, start, end)) throw fileioerror("load VST failed, size field disagrees");
      if (!LoadNative(in, work, changes, "load VST failed", end)) throw fileioerror("load VST failed");
      loaded = true;
    }
    if (!loaded && Rewind(in, start)) {
      uint8_t product = 0;
      if (ProbeVqb(in, &product, work)) {
        if (!Rewind(in, start)) throw fileioerror("load VQB failed");
        CVqbImporter importer(request->image, changes);
        if (!importer.Import(in)) throw fileioerror("load VQB failed");
        loaded = true;
      }
    }
    if (!loaded) throw fileioerror("unknown format");

    request->type = work.type;
    request->selection = work.selection;
    std::copy(std::begin(work.rtcKnobs), std::end(work.rtcKnobs), request->rtcKnobs);
    if (flags) *flags = changes;
    return true;
  } catch (const std::exception& e) {
    TracePrintf("FileIO: Load failed, %s\n", e.what());
  } catch (...) {
    TracePrintf("FileIO: Load failed, unknown error\n");
  }
  return false;
}

}  // namespace

bool ProbeVqb(std::istream& in, uint8_t* product, FileIORequest& request) {
  int code = -1;
  if (!getVqbStreamInfoEx(in, code)) return false;
  if (code == 2) {
    request.type = FT_VQB;
    if (product) *product = kProductTeska;
    return true;
  }
  if (code == 0) {
    request.type = FT_VQB_T26;
    if (product) *product = kProductT26;
    return true;
  }
  return false;
}

bool Load(std::istream& in, int /*option*/, FileIORequest* request, LoadChangeFlags* flags) {
  return LoadFile(in, request, flags, false);
}

bool LoadChunk(std::istream& in, int /*option*/, FileIORequest* request, LoadChangeFlags* flags) {
  return LoadFile(in, request, flags, true);
}

bool Save(std::ostream& out, int option, FileIORequest* request) {
  ExceptionMaskGuard mask(out);
  try {
    if (!request || !request->image) throw fileioerror("invalid argument");
    out.clear();
    out.exceptions(std::ios_base::badbit | std::ios_base::failbit);
    const int type = request->type;
    if (type >= FT_ALL && type <= FT_ARP) {
      // A refused request (a bank, kit or pattern that does not exist, a bad selection) writes
      // nothing at all.
      if (!CheckNativeSave(*request)) throw fileioerror("save native failed");
      ChunkSizePatch patch(out);
      if (!WriteNativeHeader(out, *request) || !WriteNativeBody(out, *request)) throw fileioerror("save native failed");
    } else if (type >= FT_VSTBANK && type <= FT_VSTSEQ) {
      if (!CheckNativeSave(*request)) throw fileioerror("save VST failed");
      ChunkSizePatch outer(out);
      if (!WriteVstHeader(out, option, *request)) throw fileioerror("save VST failed");
      ChunkSizePatch inner(out);
      if (!WriteNativeHeader(out, *request) || !WriteNativeBody(out, *request)) throw fileioerror("save VST failed");
    } else if (type == FT_VQB) {
      CVqbExporter exporter(request->image, out);
      if (!exporter.Export(type)) throw fileioerror("save VQB failed");
    } else {
      throw fileioerror("invalid argument");
    }
    // The size patches have run; their writes must have reached the stream.
    if (!out.good()) throw fileioerror("write failed");
    return true;
  } catch (const std::exception& e) {
    TracePrintf("FileIO: Save failed, %s\n", e.what());
  } catch (...) {
    TracePrintf("FileIO: Save failed, unknown error\n");
  }
  return false;
}

bool Probe(std::istream& in, int* kind, uint8_t* product) { return Probe(in, kind, product, nullptr); }

bool Probe(std::istream& in, int* kind, uint8_t* product, bool* wrapped) {
  if (kind) *kind = 0;
  if (product) *product = 0;
  if (wrapped) *wrapped = false;
  in.clear();
  const std::streampos start = in.tellg();
  try {
    int found = 0, version = 0;
    uint8_t prod = 0;
    const bool native = ReadNativeHeader(in, &found, &version, &prod);
    if (native || (Rewind(in, start) && SkipVstHeader(in) && ReadNativeHeader(in, &found, &version, &prod))) {
      if (kind) *kind = found;
      if (product) *product = kProductTeska;
      if (wrapped) *wrapped = !native;
      return true;
    }
    FileIORequest probe;
    if (Rewind(in, start) && ProbeVqb(in, &prod, probe)) {
      if (kind) *kind = probe.type;
      if (product) *product = prod;
      return true;
    }
  } catch (...) {
  }
  Rewind(in, start);
  return false;
}

bool ProbeFile(const char* path, int* kind, uint8_t* product) {
  if (kind) *kind = 0;
  if (product) *product = 0;
  if (!path) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) return false;
  return Probe(file, kind, product);
}

}  // namespace FileIO

}  // namespace N58237
