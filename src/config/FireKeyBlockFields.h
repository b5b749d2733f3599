#pragma once

#include "config/SectionField.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace gm {

// The FireKeyBlock: 12 bytes at image offset 484, no checksum, always written whole.
namespace firekey {

// Which mouse model among those that share this program; 255 is the generic code.
inline constexpr ByteField<FireKeyBlock> kVendorCode{0};
inline constexpr ByteField<FireKeyBlock> kProductCode{1};
inline constexpr std::uint8_t kGenericCode = 255;

// Fire keys 1-3: repeat count - 1, then the interval in milliseconds.
inline constexpr std::size_t kFireKeyCount = 3;
inline constexpr std::array<ByteField<FireKeyBlock>, kFireKeyCount> kRepeat{{{2}, {5}, {8}}};
inline constexpr std::array<WordField<FireKeyBlock>, kFireKeyCount> kInterval{{{3}, {6}, {9}}};

// Not interpreted by the pages; see layout::kImageMarker.
inline constexpr ByteField<FireKeyBlock> kMarker{11};

} // namespace firekey

constexpr int fireKeyRepeatCount(std::uint8_t stored) {
    return stored + 1;
}
// Empty unless the count is 1-256.
constexpr std::optional<std::uint8_t> fireKeyRepeatStored(int count) {
    if (count < 1 || count > 256)
        return std::nullopt;
    return static_cast<std::uint8_t>(count - 1);
}

static_assert(imageOffset(firekey::kRepeat[0]) == 486 && imageOffset(firekey::kInterval[2]) == 493);
static_assert(imageOffset(firekey::kMarker) == layout::kImageMarkerOffset);
static_assert(firekey::kInterval.back().offset + 2 == firekey::kMarker.offset);
static_assert(fitsSection(firekey::kMarker));

} // namespace gm
