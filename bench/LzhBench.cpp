// The LZH block codec beside zlib on the same bytes: a memory image of mixed content (encode and
// decode against deflate level 6 and inflate), and the files users save: the default image and a
// program bank of init records (size against deflate level 9, the strongest zlib has, and decode
// against inflate). Figures are bytes of uncompressed data per second; "ratio" is coded size /
// input, "x_zlib9" the coded size over zlib's.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/BenchImage.h"
#include "files/LzhCodec.h"
#include "model/DefaultImage.h"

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

// Program bank A of the default image: 128 init records that differ only in their names.
const std::vector<uint8_t>& InitProgramBank() {
  static const std::vector<uint8_t> bank = [] {
    using Img = N58237::SynthMemoryImage;
    const auto& image = DefaultImage();
    return std::vector<uint8_t>(image.begin() + Img::kProgramsOffset,
                                image.begin() + Img::kProgramsOffset + Img::kProgramBankSize);
  }();
  return bank;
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

// Encodes once for the size, then times the decode.
void Saved_lh5(benchmark::State& state, Input input) {
  const auto& in = input();
  const std::vector<uint8_t> block = LzhEncode(in.data(), in.size());
  const size_t zlib = Deflate(in, 9).size();
  std::vector<uint8_t> out(in.size());
  for (auto _ : state) {
    if (LzhDecode(block.data(), block.size(), out.data(), out.size()) != in.size()) {
      state.SkipWithError("decode failed");
      break;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
  state.counters["ratio"] = double(block.size()) / double(in.size());
  state.counters["coded_bytes"] = double(block.size());
  state.counters["x_zlib9"] = double(block.size()) / double(zlib);
}

void Saved_baseline_zlib9(benchmark::State& state, Input input) {
  const auto& in = input();
  const std::vector<uint8_t> coded = Deflate(in, 9);
  TimeInflate(state, coded, in.size());
  state.counters["ratio"] = double(coded.size()) / double(in.size());
  state.counters["coded_bytes"] = double(coded.size());
}

}  // namespace

BENCHMARK_CAPTURE(Saved_lh5, default_image, DefaultImage)->Name("DefaultImage/lh5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Saved_baseline_zlib9, default_image, DefaultImage)
    ->Name("DefaultImage/baseline_zlib9_inflate")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Saved_lh5, init_bank, InitProgramBank)->Name("InitProgramBank/lh5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Saved_baseline_zlib9, init_bank, InitProgramBank)
    ->Name("InitProgramBank/baseline_zlib9_inflate")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Encode_lh5)->Name("Encode/lh5")->Unit(benchmark::kMillisecond);
BENCHMARK(Encode_baseline_zlib_deflate6)->Name("Encode/baseline_zlib_deflate6")->Unit(benchmark::kMillisecond);
BENCHMARK(Decode_lh5)->Name("Decode/lh5")->Unit(benchmark::kMillisecond);
BENCHMARK(Decode_baseline_zlib_inflate)->Name("Decode/baseline_zlib_inflate")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
