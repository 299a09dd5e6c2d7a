// Fuzzes the LZH block codec with three recipes, each with its oracle:
//  - round trip: bytes made from the input are encoded and must decode to exactly those bytes
//    (and be refused by a buffer one byte short);
//  - damaged block: an encoded block with one change (a bit, a byte, a cut or an extra byte),
//    its lengths fixed up so that the decoder reads the coded data;
//  - raw block: the input's bytes as coded data inside a well-formed header.
// For every decode: a result of 0 or exactly the header's length; nothing written past that
// length, and nothing at all when the header is refused. Nothing is kept between inputs.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/Crc16.h"
#include "files/LzhCodec.h"
#include "platform/ByteOrder.h"
#include "tests/files/FuzzInput.h"

namespace {

using namespace N58237;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t kCanary = 0xC5;

void Check(bool ok) {
  if (!ok) abort();
}

// Decodes into `capacity` bytes followed by guard bytes and checks the result against the header.
size_t DecodeChecked(const Bytes& block, size_t capacity) {
  Bytes out(capacity + 64, kCanary);
  const size_t n = LzhDecode(block.data(), block.size(), out.data(), capacity);
  LzhBlockHeader h;
  const bool headerOk = LzhBlockHeader::Read(block.data(), block.size(), &h) &&
                        block.size() - LzhBlockHeader::kSize == h.compressedLength &&
                        h.uncompressedLength <= capacity && h.compressedLength <= h.uncompressedLength;
  const size_t writable = headerOk ? h.uncompressedLength : 0;
  Check(n == 0 || (headerOk && n == h.uncompressedLength));
  for (size_t i = writable; i < out.size(); ++i) Check(out[i] == kCanary);
  if (n) Check(Crc16(out.data(), n) == h.crc);
  return n;
}

void RoundTrip(test::FuzzInput& in) {
  // Mostly short lengths, which keep inputs fast; one in four up to 4 KB (distances across half
  // the window) and now and then up to 64 KB (several Huffman blocks). The content repeats the
  // input, so it often codes.
  const size_t n = in.OneIn(64) ? in.Below(65536) : in.OneIn(4) ? in.Below(4096) : in.Below(1024);
  const Bytes data = in.Content(n);
  const Bytes block = LzhEncode(data.data(), n);
  Check(block.size() >= LzhBlockHeader::kSize && block.size() <= n + LzhBlockHeader::kSize);
  LzhBlockHeader h;
  Check(LzhBlockHeader::Read(block.data(), block.size(), &h) && h.uncompressedLength == n &&
        h.compressedLength == block.size() - LzhBlockHeader::kSize);
  Bytes out(n + 1, kCanary);
  Check(LzhDecode(block.data(), block.size(), out.data(), n) == n);
  Check((n == 0 || std::memcmp(out.data(), data.data(), n) == 0) && out[n] == kCanary);
  if (n) Check(DecodeChecked(block, n - 1) == 0);
}

void Damaged(test::FuzzInput& in) {
  const uint8_t how = in.Byte() % 5;
  const uint32_t where = in.Below(65536);
  const uint8_t value = in.Byte();
  const size_t n = in.OneIn(4) ? in.Below(4096) : in.Below(1024);
  const Bytes data = in.Content(n);
  Bytes block = LzhEncode(data.data(), n);
  const size_t at = LzhBlockHeader::kSize +
                    (block.size() > LzhBlockHeader::kSize ? where % (block.size() - LzhBlockHeader::kSize) : 0);
  switch (how) {
    case 0:
      if (at < block.size()) block[at] ^= static_cast<uint8_t>(1u << (value % 8));
      break;
    case 1:
      if (at < block.size()) block[at] = value;
      break;
    case 2:
      block.resize(at);
      break;
    case 3:
      block.insert(block.begin() + static_cast<std::ptrdiff_t>(std::min(at, block.size())), value);
      break;
    default:
      break;  // the header alone is damaged below
  }
  // The lengths follow the data, so the decoder takes it apart; the CRC stays that of the input.
  byteorder::PutLE32(block.data() + 4, static_cast<uint32_t>(block.size() - LzhBlockHeader::kSize));
  if (how == 4) byteorder::PutLE32(block.data() + 8, static_cast<uint32_t>(n + (value % 3) - 1));
  const size_t got = DecodeChecked(block, n + 2);
  if (how == 0 || how == 1) Check(got == 0 || got == n);
}

void Raw(test::FuzzInput& in) {
  const uint32_t uncompressed = in.OneIn(64) ? in.Below(65536) : in.Below(4096);
  const bool crcFromOutput = in.OneIn(2);
  const Bytes coded = in.Rest();
  Bytes block(LzhBlockHeader::kSize);
  LzhBlockHeader h;
  h.compressedLength = static_cast<uint32_t>(coded.size());
  h.uncompressedLength = uncompressed;
  h.Write(block.data());
  block.insert(block.end(), coded.begin(), coded.end());
  if (!crcFromOutput) {
    DecodeChecked(block, uncompressed);
    return;
  }
  // The CRC of what the data restores to, so that data which decodes is accepted: the decoder
  // writes its output before it compares the CRC. The second decode must then give the same.
  Bytes first(uncompressed + 1, 0);
  LzhDecode(block.data(), block.size(), first.data(), uncompressed);
  h.crc = Crc16(first.data(), uncompressed);
  h.Write(block.data());
  Bytes second(uncompressed + 1, 0);
  if (LzhDecode(block.data(), block.size(), second.data(), uncompressed) == uncompressed && uncompressed)
    Check(first == second);
  DecodeChecked(block, uncompressed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  test::FuzzInput in(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      RoundTrip(in);
      break;
    case 1:
      Damaged(in);
      break;
    default:
      Raw(in);
      break;
  }
  return 0;
}
