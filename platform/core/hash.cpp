/*
 * Hashes bytes in shrinking steps: 32-byte stripes over four lanes, then whole words, then single
 * bytes, then a final mix. One offset runs through all three loops, so no byte is read twice.
 * Words use the machine's byte order, so values differ across endianness.
 */
#include "platform/core/hash.h"

#include <cstring>

namespace platform {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

// `bits` must be 1 to 63: 0 would shift by 64, which is undefined.
constexpr std::uint64_t Rotl(std::uint64_t v, int bits) { return (v << bits) | (v >> (64 - bits)); }

std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
  return Rotl(lane + word * kPrime2, 31) * kPrime1;
}

// Every input bit reaches every output bit.
std::uint64_t Avalanche(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h;
}

std::uint64_t Word(const unsigned char* p) {
  std::uint64_t w = 0;
  // Copied because `p` may be unaligned.
  std::memcpy(&w, p, sizeof w);
  return w;
}

}  // namespace

std::uint64_t Hash64(const void* data, std::size_t size, std::uint64_t seed) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t lanes[4] = {seed + kPrime1 + kPrime2, seed + kPrime2, seed, seed - kPrime1};
  std::size_t i = 0;
  // With 45 bytes: one stripe, one word, then five single bytes.
  for (; i + 32 <= size; i += 32) {
    for (std::size_t k = 0; k < 4; ++k) lanes[k] = Round(lanes[k], Word(p + i + 8 * k));
  }
  std::uint64_t h = Rotl(lanes[0], 1) + Rotl(lanes[1], 7) + Rotl(lanes[2], 12) + Rotl(lanes[3], 18);
  h ^= static_cast<std::uint64_t>(size) * kPrime1;
  for (; i + 8 <= size; i += 8) h = Rotl(h ^ Round(0, Word(p + i)), 27) * kPrime1 + kPrime2;
  for (; i < size; ++i) h = Rotl(h ^ (p[i] * kPrime1), 11) * kPrime2;
  return Avalanche(h);
}

}  // namespace platform
