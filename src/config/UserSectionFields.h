#pragma once

#include "config/CodedDefaults.h"
#include "config/SectionField.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace gm {

// The user section: 28 bytes at image offset 164. Field offsets are section offsets;
// imageOffset() gives the image offset every WriteSetting of the section uses.
namespace user {

// Bits 3-0 the current profile (0 office, 1 gaming, 2 third), bits 7-4 its colour.
inline constexpr ByteField<UserSection> kProfileByte{0};
inline constexpr BitField<UserSection> kProfile{0, 3, 0};
inline constexpr BitField<UserSection> kProfileColour{0, 7, 4};

// LED type in bits 7-6 (and 5-4), the mode code in bits 3-0, and for NT the LED count - 1 in
// bits 6-4; see decodeLEDTypeMode.
inline constexpr ByteField<UserSection> kLEDTypeMode{1};
inline constexpr BitField<UserSection> kLEDModeCode{1, 3, 0};
inline constexpr BitField<UserSection> kNTLedCountLess1{1, 6, 4};

// Index of the CPI level the mouse works at, 0-7.
inline constexpr ByteField<UserSection> kCurrentCPI{2};

// Bit 0 button flash, bit 2 gun key shown (gaming profile only); the other bits are 0.
inline constexpr ByteField<UserSection> kButtonEffect{3};
inline constexpr BitField<UserSection> kButtonFlash{3, 0, 0};
inline constexpr BitField<UserSection> kGunKeyShown{3, 2, 2};

// 0x0F / 0x00 / the fire-macro record size while the gaming profile is current, else zeros.
inline constexpr std::array<ByteField<UserSection>, 3> kGunParams{{{4}, {5}, {6}}};

// XOffset1..10 and YOffset1..10: signed (two's complement) bytes.
inline constexpr std::size_t kGunOffsetCount = 10;
inline constexpr std::array<ByteField<UserSection>, kGunOffsetCount> kXOffset{
    {{7}, {8}, {9}, {10}, {11}, {12}, {13}, {14}, {15}, {16}}};
inline constexpr std::array<ByteField<UserSection>, kGunOffsetCount> kYOffset{
    {{17}, {18}, {19}, {20}, {21}, {22}, {23}, {24}, {25}, {26}}};

inline constexpr ByteField<UserSection> kChecksum{27};

inline constexpr int kGamingProfile = 1;
inline constexpr int kProfileCount = 3;
// cb_ProfileColor: items 0-9 are Col1..Col10 and store their index; item 10, the specified
// colour, stores 15.
inline constexpr int kProfileColourCount = 10;
inline constexpr int kSpecifiedColourItem = 10;
inline constexpr std::uint8_t kSpecifiedColourCode = 15;
inline constexpr std::uint8_t kGunParams0Gaming = 0x0F;

// Which offset pairs (1-based first pair, count) each of the seven guns uses.
struct GunOffsetPairs {
    std::size_t first = 0;
    std::size_t count = 0;
};
inline constexpr std::array<GunOffsetPairs, 7> kGunOffsetPairs{
    {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {8, 3}}};

} // namespace user

// --- ProfileByte -----------------------------------------------------------------------------

struct ProfileByteValue {
    int profile = 0;    // bits 3-0 as stored
    int colourItem = 0; // cb_ProfileColor item; kNoItem for the codes 10-14
    bool operator==(const ProfileByteValue&) const = default;
};

ProfileByteValue decodeProfileByte(std::uint8_t value);
// Empty unless profile is 0-2 and colourItem 0-10.
std::optional<std::uint8_t> encodeProfileByte(int profile, int colourItem);

// --- LEDTypeMode -----------------------------------------------------------------------------

struct LEDTypeModeValue {
    LedType type = LedType::Unknown;
    std::uint8_t modeCode = 0;
    std::uint8_t ledCount = 0; // NT only, 1-8; 0 for the other types
    bool operator==(const LEDTypeModeValue&) const = default;
};

// NT with one LED stores the same byte as MCULED and decodes as MCULED.
LEDTypeModeValue decodeLEDTypeMode(std::uint8_t value);
// RGB: mode 0-6; Sync: 0x40 + mode 0-2; NT: 0x80 + 16 (count - 1) + mode 0, 1, 2, 4 or 5 with
// count 1-8; MCULED: 0x80 + mode 1-7. Empty for anything else.
std::optional<std::uint8_t> encodeLEDTypeMode(const LEDTypeModeValue& value);

// --- ButtonEffect, GunParams and the profile selection ---------------------------------------

// The button-flash switch item: bit 0, so 4 shows as off and 5 as on.
constexpr int buttonFlashItem(std::uint8_t buttonEffect) {
    return buttonEffect & 0x01;
}
constexpr bool gunKeyShown(std::uint8_t buttonEffect) {
    return (buttonEffect & 0x04) != 0;
}

// GunParams bytes 0-2: 0x0F, 0, byte2 while the gaming profile is current, else all 0.
std::array<std::uint8_t, 3> gunParamsFor(bool gaming, std::uint8_t byte2);

// The bytes a profile change writes, each with its own WriteSetting in the order
// ButtonEffect (167), GunParams (168, 169, 170), ProfileByte (164).
struct ProfileSelection {
    std::uint8_t buttonEffect = 0;
    std::array<std::uint8_t, 3> gunParams{};
    std::uint8_t profileByte = 0;
    bool operator==(const ProfileSelection&) const = default;
};

// What the engineer page's profile and profile-colour combos have when either changes.
struct EngineerProfileChange {
    int profile = 0;          // cb_Profile item
    int colourItem = 0;       // cb_ProfileColor item
    int buttonFlashItem = 0;  // cb_BtnEFT item (0 off, 1 on)
    bool beEnable = false;    // layout switch BE_Enable
    bool gdEnable = false;    // layout switch GD_Enable
    std::uint16_t offSet = 0; // edt_OffSet (0-0xFFF); its low 8 bits become GunParams byte 2
};

// Empty when an item is out of range.
std::optional<ProfileSelection> engineerProfileSelection(const EngineerProfileChange& change);

// --- gun offsets -----------------------------------------------------------------------------

enum class GunAxis : std::uint8_t { X, Y };

// The field of XOffset/YOffset `number` (1-10); empty for another number.
std::optional<ByteField<UserSection>> gunOffsetField(GunAxis axis, std::size_t number);

constexpr int gunOffsetValue(std::uint8_t stored) {
    return static_cast<std::int8_t>(stored);
}
constexpr std::uint8_t gunOffsetByte(std::int8_t value) {
    return static_cast<std::uint8_t>(value);
}

// --- compile-time checks of the layout -------------------------------------------------------

static_assert(imageOffset(user::kProfileByte) == 164);
static_assert(imageOffset(user::kXOffset[0]) == 171 && imageOffset(user::kYOffset[0]) == 181);
static_assert(user::kYOffset.back().offset + 1 == user::kChecksum.offset);
static_assert(user::kChecksum.offset + 1 == layout::kUserSection.length);
static_assert(isValidBitField(user::kProfileColour) && isValidBitField(user::kNTLedCountLess1));
// Every user-section byte is reachable by WriteSetting's one-byte offset.
static_assert(layout::kUserSection.end() <= 256);

} // namespace gm
