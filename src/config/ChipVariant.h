#pragma once

#include "skin/ProductSwitches.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace gm {

// The two microcontrollers of the mouse family. They share the image layout up to byte 1023
// and differ in the patch-code and fire-macro areas above it.
enum class ChipVariant { Chip7721B, Chip7723B };

// The chip-identity byte of the 7721B is 0x40 or more, that of the 7723B below 0x40.
inline constexpr std::uint8_t kChip7721BIdThreshold = 0x40;

constexpr ChipVariant chipFromIdentity(std::uint8_t identity) {
    return identity >= kChip7721BIdThreshold ? ChipVariant::Chip7721B : ChipVariant::Chip7723B;
}

// The model text the program shows ("7721B", "7723B").
constexpr std::string_view chipModelName(ChipVariant chip) {
    return chip == ChipVariant::Chip7721B ? "7721B" : "7723B";
}

constexpr std::optional<ChipVariant> chipFromModelName(std::string_view name) {
    if (name == "7721B")
        return ChipVariant::Chip7721B;
    if (name == "7723B")
        return ChipVariant::Chip7723B;
    return std::nullopt;
}

// Whether the product (its layout switch IC_Config_Type) admits a chip.
[[nodiscard]] constexpr bool admitsChip(IcConfigType type, ChipVariant chip) {
    switch (chip) {
    case ChipVariant::Chip7721B:
        return type != IcConfigType::Only7723B;
    case ChipVariant::Chip7723B:
        return type != IcConfigType::Only7721B;
    }
    return false;
}

// The chip the product is laid out for: its built-in default image gives the second identity
// slot, and its LED-mode position keys place the LED-mode pictures. Only a 7721B-only product
// uses the 7721B; every other setting uses the 7723B.
[[nodiscard]] constexpr ChipVariant layoutChip(IcConfigType type) {
    return type == IcConfigType::Only7721B ? ChipVariant::Chip7721B : ChipVariant::Chip7723B;
}

} // namespace gm
