#pragma once

#include "config/SectionTable.h"
#include "config/WorkingCopies.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace gm {

// Field descriptors over the working copies. Each is tagged with the working-copy type it
// belongs to, so a user-section field cannot be applied to the vendor section by mistake.
// Offsets are section offsets (index into the working copy); imageOffset() adds the section's
// place in the image. Numbers of two bytes are big-endian; bit 0 is the least significant.

// The item index of a combo box that has no selection.
inline constexpr int kNoItem = -1;

template <typename S> inline constexpr std::size_t kSectionLength = std::tuple_size_v<S>;

// One unsigned byte.
template <typename S> struct ByteField {
    using Section = S;
    std::size_t offset = 0;
    static constexpr std::size_t width() { return 1; }
};

// Bits high..low of one byte, read as an unsigned number (bits 5-4 = 2: bit 5 set, bit 4 clear).
template <typename S> struct BitField {
    using Section = S;
    std::size_t offset = 0;
    unsigned high = 0;
    unsigned low = 0;
    static constexpr std::size_t width() { return 1; }
    constexpr unsigned bitCount() const { return high - low + 1; }
    constexpr std::uint8_t maxValue() const {
        return static_cast<std::uint8_t>((1u << bitCount()) - 1u);
    }
    constexpr std::uint8_t mask() const { return static_cast<std::uint8_t>(maxValue() << low); }
};

// Two bytes, high byte at the lower offset.
template <typename S> struct WordField {
    using Section = S;
    std::size_t offset = 0;
    static constexpr std::size_t width() { return 2; }
};

// Three bytes: red, green, blue.
template <typename S> struct ColourField {
    using Section = S;
    std::size_t offset = 0;
    static constexpr std::size_t width() { return 3; }
};

// Single-byte characters; 0x00 after the last one, no terminator when all bytes are used.
template <typename S> struct TextField {
    using Section = S;
    std::size_t offset = 0;
    std::size_t length = 0;
    constexpr std::size_t width() const { return length; }
};

template <typename Field> constexpr bool fitsSection(const Field& field) {
    return field.width() > 0 &&
           field.offset + field.width() <= kSectionLength<typename Field::Section>;
}

template <typename Field> constexpr bool isValidBitField(const Field& field) {
    return field.low <= field.high && field.high < 8 && fitsSection(field);
}

// Where each working copy sits in the image.
template <typename S> struct SectionPlacement;
template <> struct SectionPlacement<VendorSection> {
    static constexpr Region region = layout::kVendorSection;
};
template <> struct SectionPlacement<UserSection> {
    static constexpr Region region = layout::kUserSection;
};
template <> struct SectionPlacement<FireKeyBlock> {
    static constexpr Region region = layout::kFireKeyBlock;
};
template <> struct SectionPlacement<PatchLedBlock> {
    static constexpr Region region = layout::kPatchLedBlock;
};

template <typename Field> constexpr std::size_t imageOffset(const Field& field) {
    return SectionPlacement<typename Field::Section>::region.offset + field.offset;
}

// A colour as the image holds it. The screen shows it as blue*65536 + green*256 + red.
struct ColourTriple {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const ColourTriple&) const = default;
};

enum class ColourChannel : std::uint8_t { Red = 0, Green = 1, Blue = 2 };

constexpr std::uint32_t screenColour(ColourTriple colour) {
    return static_cast<std::uint32_t>(colour.blue) << 16 |
           static_cast<std::uint32_t>(colour.green) << 8 | colour.red;
}

// Bits above the 24 colour bits are ignored.
constexpr ColourTriple colourFromScreen(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
            static_cast<std::uint8_t>((value >> 16) & 0xFF)};
}

// --- accessors -------------------------------------------------------------------------------
// The section type is deduced from both arguments, so they must agree.

template <typename S> constexpr std::uint8_t fieldValue(const S& section, ByteField<S> field) {
    return section[field.offset];
}

template <typename S>
constexpr void storeField(S& section, ByteField<S> field, std::uint8_t value) {
    section[field.offset] = value;
}

template <typename S> constexpr std::uint8_t fieldValue(const S& section, BitField<S> field) {
    return static_cast<std::uint8_t>((section[field.offset] & field.mask()) >> field.low);
}

// Keeps every other bit of the byte; a value wider than the field is cut to its width.
template <typename S> constexpr void storeField(S& section, BitField<S> field, std::uint8_t value) {
    const auto bits = static_cast<std::uint8_t>((value & field.maxValue()) << field.low);
    section[field.offset] =
        static_cast<std::uint8_t>((section[field.offset] & ~field.mask()) | bits);
}

template <typename S> constexpr std::uint16_t fieldValue(const S& section, WordField<S> field) {
    return static_cast<std::uint16_t>(section[field.offset] << 8 | section[field.offset + 1]);
}

template <typename S>
constexpr void storeField(S& section, WordField<S> field, std::uint16_t value) {
    section[field.offset] = static_cast<std::uint8_t>(value >> 8);
    section[field.offset + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

template <typename S> constexpr ColourTriple fieldValue(const S& section, ColourField<S> field) {
    return {section[field.offset], section[field.offset + 1], section[field.offset + 2]};
}

template <typename S>
constexpr void storeField(S& section, ColourField<S> field, ColourTriple colour) {
    section[field.offset] = colour.red;
    section[field.offset + 1] = colour.green;
    section[field.offset + 2] = colour.blue;
}

// The characters up to the first 0x00.
template <typename S> std::string fieldValue(const S& section, TextField<S> field) {
    std::string text;
    for (std::size_t i = 0; i < field.length && section[field.offset + i] != 0; ++i)
        text += static_cast<char>(section[field.offset + i]);
    return text;
}

// Zeroes the field, then copies at most `length` characters in.
template <typename S>
constexpr void storeField(S& section, TextField<S> field, std::string_view text) {
    for (std::size_t i = 0; i < field.length; ++i)
        section[field.offset + i] =
            i < text.size() ? static_cast<std::uint8_t>(text[i]) : std::uint8_t{0};
}

} // namespace gm
