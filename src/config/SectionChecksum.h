#pragma once

#include <cstdint>
#include <span>

namespace gm {

// The last byte of a checksummed section is (sum of the other bytes, mod 256) XOR 0x5A.
inline constexpr std::uint8_t kChecksumXor = 0x5A;

std::uint8_t SectionChecksum(std::span<const std::uint8_t> section);
bool hasValidChecksum(std::span<const std::uint8_t> section);
void updateChecksum(std::span<std::uint8_t> section);

} // namespace gm
