#pragma once
// CRC-16 of the compressed blocks: reflected polynomial 0xA001, initial value 0, no final
// inversion, table-driven sixteen bytes at a time (the CRC-16/ARC of the catalogues; "123456789" gives
// 0xBB3D). Pure functions; any thread.
#include <cstddef>
#include <cstdint>

namespace N58237 {

// Continues a CRC over `length` more bytes; start with crc = 0.
uint16_t Crc16Update(uint16_t crc, const uint8_t* data, size_t length);

inline uint16_t Crc16(const uint8_t* data, size_t length) { return Crc16Update(0, data, length); }

}  // namespace N58237
