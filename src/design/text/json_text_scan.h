#pragma once
// How far a JSON text runs without a byte that needs a look: one below
// 0x20, '"', '\' or one above 0x7F. Eight bytes at a time (SWAR: a byte
// that is zero after a mask or a comparison sets its top bit), for the
// writer's escapes and the plain reader's texts.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace flyback {

inline std::size_t QuietJsonBytes(const char* bytes, std::size_t size) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kTops = 0x8080808080808080u;
  const auto zeroAt = [](std::uint64_t x) { return (x - kOnes) & ~x & kTops; };
  std::size_t i = 0;
  while (i + 8 <= size) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    const std::uint64_t flags = (word | zeroAt(word & 0xE0E0E0E0E0E0E0E0u) |
                                 zeroAt(word ^ (kOnes * '"')) | zeroAt(word ^ (kOnes * '\\'))) &
                                kTops;
    if (flags != 0) break;
    i += 8;
  }
  while (i < size) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') break;
    ++i;
  }
  return i;
}

}  // namespace flyback
