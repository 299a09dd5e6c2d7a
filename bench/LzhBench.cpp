// The LZH block codec beside zlib on the same bytes: a memory image of mixed content (encode and
// decode against deflate level 6 and inflate), and the files users save: the default image and a
// program bank of init records (size against deflate level 9, the strongest zlib has, and decode
// against inflate). Figures are bytes of uncompressed data per second; "ratio" is coded size /
// input, "x_zlib9" the coded size over zlib's.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchImage.h"
#include "files/LzhCodec.h"
#include "model/DefaultImage.h"
#include "model/FactoryRecords.h"
#include "model/RecordSizes.h"

namespace {

using N58237::LzhDecode;
using N58237::LzhEncode;

const std::vector<uint8_t>& Image() {
  static const std::vector<uint8_t> image = N58237::bench::MixedImage();
  return image;
}

// The default image as a user's first "save all" writes it.
const std::vector<uint8_t>& DefaultImage() {
  static const std::vector<uint8_t> image = [] {
    auto built = std::make_unique<N58237::SynthMemoryImage>();
    N58237::BuildDefaultImage(*built);
    return std::vector<uint8_t>(built->Data(), built->Data() + N58237::SynthMemoryImage::kSize);
  }();
  return image;
}

// A slice of the default image.
std::vector<uint8_t> Slice(size_t offset, size_t size) {
  const auto& image = DefaultImage();
  return std::vector<uint8_t>(image.begin() + offset, image.begin() + offset + size);
}

using Img = N58237::SynthMemoryImage;

// Program A000 of the default image, as a single program file holds it.
const std::vector<uint8_t>& Program() {
  static const std::vector<uint8_t> v = Slice(Img::kProgramsOffset, Img::kProgramSize);
  return v;
}

// Combination A000 of the default image.
const std::vector<uint8_t>& Combination() {
  static const std::vector<uint8_t> v = Slice(Img::kCombisOffset, Img::kCombiSize);
  return v;
}

// Drum-kit bank INT of the default image.
const std::vector<uint8_t>& DrumKitBank() {
  static const std::vector<uint8_t> v = Slice(Img::kDrumKitsOffset, N58237::kDrumKitBank0Bytes);
  return v;
}

// Program bank A of the default image: 128 init records that differ only in their names.
const std::vector<uint8_t>& InitProgramBank() {
  static const std::vector<uint8_t> v = Slice(Img::kProgramsOffset, Img::kProgramBankSize);
  return v;
}

// An init bank: 128 equal init programs of 1,884 bytes.
const std::vector<uint8_t>& InitBank() {
  static const std::vector<uint8_t> v = [] {
    std::vector<uint8_t> bank;
    const uint8_t* rec = N58237::InitProgramRecord();
    for (int i = 0; i < Img::kSoundsPerBank; ++i) bank.insert(bank.end(), rec, rec + Img::kProgramSize);
    return bank;
  }();
  return v;
}

// The lh5 data size jlha -ao5 writes for the same bytes, through the jlha command on files in
// the temporary folder named after this process; 0 when jlha is missing or fails.
size_t JlhaSize(const std::vector<uint8_t>& in, const char* name) {
  const std::string dir = "/tmp/teska-lzhbench-" + std::to_string(::getpid());
  const std::string file = dir + "/" + name, archive = dir + "/" + name + ".lzh";
  if (std::system(("mkdir -p " + dir).c_str()) != 0) return 0;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(in.data()), std::streamsize(in.size()));
  std::remove(archive.c_str());
  const std::string command = "cd " + dir + " && jlha -ao5q " + archive + " " + name + " >/dev/null 2>&1";
  size_t size = 0;
  if (std::system(command.c_str()) == 0) {
    std::ifstream f(archive, std::ios::binary);
    uint8_t h[24] = {};
    // Header levels 0 and 2 keep the data size, headers excluded, at bytes 7..10.
    if (f.read(reinterpret_cast<char*>(h), sizeof h) && std::memcmp(h + 2, "-lh5-", 5) == 0 && h[20] != 1)
      size = size_t(h[7]) | size_t(h[8]) << 8 | size_t(h[9]) << 16 | size_t(h[10]) << 24;
  }
  std::remove(file.c_str());
  std::remove(archive.c_str());
  std::remove(dir.c_str());
  return size;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& in, int level = 6) {
  uLongf size = compressBound(in.size());
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, in.data(), in.size(), level) != Z_OK) throw std::runtime_error("deflate failed");
  out.resize(size);
  return out;
}

void Encode_lh5(benchmark::State& state) {
  const auto& in = Image();
  size_t coded = 0;
  for (auto _ : state) {
    std::vector<uint8_t> block = LzhEncode(in.data(), in.size());
    coded = block.size();
    benchmark::DoNotOptimize(block.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
  state.counters["ratio"] = double(coded) / double(in.size());
}

void Encode_baseline_zlib_deflate6(benchmark::State& state) {
  const auto& in = Image();
  size_t coded = 0;
  for (auto _ : state) {
    std::vector<uint8_t> out = Deflate(in);
    coded = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
  state.counters["ratio"] = double(coded) / double(in.size());
}

void Decode_lh5(benchmark::State& state) {
  const auto& in = Image();
  const std::vector<uint8_t> block = LzhEncode(in.data(), in.size());
  std::vector<uint8_t> out(in.size());
  for (auto _ : state) {
    if (LzhDecode(block.data(), block.size(), out.data(), out.size()) != in.size()) {
      state.SkipWithError("decode failed");
      break;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

// Times zlib's inflate of coded back to size bytes, the baseline of every decode figure.
void TimeInflate(benchmark::State& state, const std::vector<uint8_t>& coded, size_t size) {
  std::vector<uint8_t> out(size);
  for (auto _ : state) {
    uLongf got = out.size();
    if (uncompress(out.data(), &got, coded.data(), coded.size()) != Z_OK || got != size) {
      state.SkipWithError("inflate failed");
      break;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

void Decode_baseline_zlib_inflate(benchmark::State& state) {
  const auto& in = Image();
  const std::vector<uint8_t> coded = Deflate(in);
  TimeInflate(state, coded, in.size());
}

using Input = const std::vector<uint8_t>& (*)();

// Encodes once for the size, then times the decode. The sizes compared are of the coded data,
// without our 16-byte block header or jlha's archive header.
void Saved_lh5(benchmark::State& state, Input input, const char* name) {
  const auto& in = input();
  const std::vector<uint8_t> block = LzhEncode(in.data(), in.size());
  const size_t coded = block.size() - N58237::LzhBlockHeader::kSize;
  const size_t zlib = Deflate(in, 9).size();
  // jlha's size is the same in every repetition: it runs once per input, so that no Java start
  // comes between the repetitions of a decode.
  static std::map<std::string, size_t> jlhaSizes;
  const auto known = jlhaSizes.find(name);
  const size_t jlha = known != jlhaSizes.end() ? known->second : (jlhaSizes[name] = JlhaSize(in, name));
  std::vector<uint8_t> out(in.size());
  for (auto _ : state) {
    if (LzhDecode(block.data(), block.size(), out.data(), out.size()) != in.size()) {
      state.SkipWithError("decode failed");
      break;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
  state.counters["ratio"] = double(coded) / double(in.size());
  state.counters["coded_bytes"] = double(coded);
  state.counters["x_zlib9"] = double(coded) / double(zlib);
  if (jlha) {
    state.counters["jlha_bytes"] = double(jlha);
    state.counters["x_jlha"] = double(coded) / double(jlha);
  }
}

void Saved_baseline_zlib9(benchmark::State& state, Input input, const char*) {
  const auto& in = input();
  const std::vector<uint8_t> coded = Deflate(in, 9);
  TimeInflate(state, coded, in.size());
  state.counters["ratio"] = double(coded.size()) / double(in.size());
  state.counters["coded_bytes"] = double(coded.size());
}

}  // namespace

BENCHMARK_CAPTURE(Saved_lh5, DefaultImage, DefaultImage, "DefaultImage")
    ->Name("DefaultImage/lh5")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Saved_baseline_zlib9, DefaultImage, DefaultImage, "DefaultImage")
    ->Name("DefaultImage/baseline_zlib9_inflate")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Saved_lh5, Program, Program, "Program")->Name("Program/lh5")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Saved_baseline_zlib9, Program, Program, "Program")
    ->Name("Program/baseline_zlib9_inflate")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Saved_lh5, Combination, Combination, "Combination")
    ->Name("Combination/lh5")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Saved_baseline_zlib9, Combination, Combination, "Combination")
    ->Name("Combination/baseline_zlib9_inflate")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Saved_lh5, DrumKitBank, DrumKitBank, "DrumKitBank")
    ->Name("DrumKitBank/lh5")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Saved_baseline_zlib9, DrumKitBank, DrumKitBank, "DrumKitBank")
    ->Name("DrumKitBank/baseline_zlib9_inflate")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Saved_lh5, InitBank, InitBank, "InitBank")->Name("InitBank/lh5")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Saved_baseline_zlib9, InitBank, InitBank, "InitBank")
    ->Name("InitBank/baseline_zlib9_inflate")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Saved_lh5, InitProgramBank, InitProgramBank, "InitProgramBank")
    ->Name("InitProgramBank/lh5")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Saved_baseline_zlib9, InitProgramBank, InitProgramBank, "InitProgramBank")
    ->Name("InitProgramBank/baseline_zlib9_inflate")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Encode_lh5)->Name("Encode/lh5")->Unit(benchmark::kMillisecond);
BENCHMARK(Encode_baseline_zlib_deflate6)->Name("Encode/baseline_zlib_deflate6")->Unit(benchmark::kMillisecond);
BENCHMARK(Decode_lh5)->Name("Decode/lh5")->Unit(benchmark::kMillisecond);
BENCHMARK(Decode_baseline_zlib_inflate)->Name("Decode/baseline_zlib_inflate")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
