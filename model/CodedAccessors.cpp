/*
 * Translates between stored codes and the values the editor counts with, for the remaps that need
 * more than a one-line rule. Each SetRaw here writes first and then returns what reading the bytes
 * back gives, so the caller learns the value that was really stored, which can differ from the one
 * passed in.
 */
#include "model/CodedAccessors.h"

namespace N58237 {

int CAccessorUBF8FOOTSW::Decode(int r) const {
  if (r <= 14) return r;
  if (r == 17) return 15;
  if (r >= 20 && r <= 37) return r - 4;
  if (r >= 50 && r <= 53) return r - 16;
  return 0;  // 15, 16, 18, 19, 38-49, 54 and up
}

int CAccessorUBF8FOOTSW::Encode(int v) const {
  if (v >= 34) return v + 16;
  if (v >= 16) return v + 4;
  if (v == 15) return 17;
  return v;
}

int CAccessorUBF8TAdjPCM::GetRaw(const uint8_t* b, uint32_t p) const {
  int r = CAccessorUBF8::GetRaw(b, p);
  // Undoes SetRaw's two shifts: 179 (0x80 | 51) becomes 71 and then 58, while 48 has no top bit
  // and becomes 35.
  if (r & 0x80) r = (r & 0x7F) + 20;
  return r > 34 ? r - 13 : r;
}

int CAccessorUBF8TAdjPCM::SetRaw(uint8_t* b, uint32_t p, int v) const {
  CAccessorUBF8::SetRaw(b, p, v);
  int c = b[p];
  if (c > 34) {
    c = (c + 13) & 0xFF;
    if (c >= 71) c = ((c - 20) | 0x80) & 0xFF;
  }
  b[p] = static_cast<uint8_t>(c);
  return GetRaw(b, p);
}

int CAccessorBNKPGM::GetRaw(const uint8_t* b, uint32_t p) const {
  if (b == nullptr) return 0;
  return (b[p + 1] << 7) | (b[p] & 0x7F);
}

int CAccessorBNKPGM::SetRaw(uint8_t* b, uint32_t p, int v) const {
  b[p] = static_cast<uint8_t>(v & 0x7F);
  b[p + 1] = static_cast<uint8_t>((v >> 7) & 0xFF);
  return GetRaw(b, p);
}

int CAcccessorU16LSampleNumWithDKIT::Decode(int r, bool drumKit) {
  if (!drumKit || r <= 47) return r;
  // Stored 48-143 folds onto kits 32-47 by its low four bits, so 50 reads as 34; 144 reads as 48.
  if (r <= 143) return (r & 0x0F) | 0x20;
  return r - 96;
}

int CAcccessorU16LSampleNumWithDKIT::GetRaw(const uint8_t* b, uint32_t p) const {
  return Decode(CAccessorUBF16L::GetRaw(b, p), GetDKIT());
}

int CAcccessorU16LSampleNumWithDKIT::SetRaw(uint8_t* b, uint32_t p, int v) const {
  // The write and its read-back use one reading of the flag.
  const bool drumKit = GetDKIT();
  CAccessorUBF16L::SetRaw(b, p, drumKit && v >= 48 ? v + 96 : v);
  return Decode(CAccessorUBF16L::GetRaw(b, p), drumKit);
}

}  // namespace N58237
