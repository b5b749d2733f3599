/*
 * SectionChecksum derives the last byte from the others, hasValidChecksum compares the stored last
 * byte with it, and updateChecksum writes it back.
 */
#include "config/SectionChecksum.h"

#include <numeric>

namespace gm {

std::uint8_t SectionChecksum(std::span<const std::uint8_t> section) {
    if (section.empty())
        return kChecksumXor;
    // The last byte is left out, so the stored checksum never feeds into itself: {0x10, 0x20, x}
    // gives 0x30 ^ 0x5A = 0x6A.
    const unsigned sum = std::accumulate(section.begin(), section.end() - 1, 0u);
    return static_cast<std::uint8_t>((sum & 0xFFu) ^ kChecksumXor);
}

bool hasValidChecksum(std::span<const std::uint8_t> section) {
    return !section.empty() && section.back() == SectionChecksum(section);
}

void updateChecksum(std::span<std::uint8_t> section) {
    if (!section.empty())
        section.back() = SectionChecksum(section);
}

} // namespace gm
