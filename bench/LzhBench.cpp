// The LZH block codec on a whole memory image, beside zlib's deflate (level 6) and inflate of the
// same bytes. Figures are bytes of uncompressed data per second; "ratio" is coded size / input.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <stdexcept>
#include <vector>

#include "bench/BenchImage.h"
#include "files/LzhCodec.h"

namespace {

using N58237::LzhDecode;
using N58237::LzhEncode;

const std::vector<uint8_t>& Image() {
  static const std::vector<uint8_t> image = N58237::bench::MixedImage();
  return image;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& in) {
  uLongf size = compressBound(in.size());
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, in.data(), in.size(), 6) != Z_OK) throw std::runtime_error("deflate failed");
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

void Decode_baseline_zlib_inflate(benchmark::State& state) {
  const auto& in = Image();
  const std::vector<uint8_t> coded = Deflate(in);
  std::vector<uint8_t> out(in.size());
  for (auto _ : state) {
    uLongf size = out.size();
    if (uncompress(out.data(), &size, coded.data(), coded.size()) != Z_OK || size != in.size()) {
      state.SkipWithError("inflate failed");
      break;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}

}  // namespace

BENCHMARK(Encode_lh5)->Name("Encode/lh5")->Unit(benchmark::kMillisecond);
BENCHMARK(Encode_baseline_zlib_deflate6)->Name("Encode/baseline_zlib_deflate6")->Unit(benchmark::kMillisecond);
BENCHMARK(Decode_lh5)->Name("Decode/lh5")->Unit(benchmark::kMillisecond);
BENCHMARK(Decode_baseline_zlib_inflate)->Name("Decode/baseline_zlib_inflate")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
