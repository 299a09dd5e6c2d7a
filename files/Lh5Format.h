#pragma once
// The parameters of the lh5 coding shared by the encoder and the decoder.

namespace N58237::lh5 {

constexpr int kDicBits = 13;
constexpr int kDicSize = 1 << kDicBits;  // 8,192-byte window
constexpr int kMaxMatch = 256;
constexpr int kThreshold = 3;                  // shortest match coded
constexpr int kLengthBase = 256 - kThreshold;  // a match of length n is symbol n + 253

constexpr int kNC = 256 + kMaxMatch + 1 - kThreshold;  // 510 literal/length symbols, the last a 256-byte match
static_assert(kLengthBase + kMaxMatch == kNC - 1, "the last literal/length symbol is the longest match");
constexpr int kNP = kDicBits + 1;  // 14 position symbols (bit length of the distance value)
constexpr int kNT = 16 + 3;        // 19 code-length symbols
constexpr int kCBits = 9;          // width of the literal/length alphabet count
constexpr int kPBits = 4;          // width of the position alphabet count
constexpr int kTBits = 5;          // width of the code-length alphabet count
constexpr int kMaxCodeLength = 16;

constexpr int kSymbolBufferSize = 16 * 1024;  // pending symbols of one Huffman block

}  // namespace N58237::lh5
