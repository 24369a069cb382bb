#pragma once
// Little-endian fields of the Windows file formats the generator writes (.ico, .cur).

#include "ImageCodec.h"

inline void Put16(TBytes& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

inline void Put32(TBytes& out, unsigned long v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
