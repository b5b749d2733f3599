/*
 * Packs and unpacks the user-section bytes: the profile byte, the LED type/mode byte, the button
 * effect and gun parameters, and finds gun-offset fields. engineerProfileSelection builds on
 * encodeProfileByte and gunParamsFor to give every byte a profile change writes. Encoders return
 * an empty optional for input out of range, while both decoders accept any byte.
 */
#include "config/UserSectionFields.h"

namespace gm {

namespace {

// LEDTypeMode bits 7-6.
constexpr unsigned kTypeRGB = 0;
constexpr unsigned kTypeSync = 1;
constexpr unsigned kTypeMCULEDOrNT = 2; // MCULED when bits 5-4 are 00, NT otherwise
constexpr std::uint8_t kSyncBase = 0x40;
constexpr std::uint8_t kNTBase = 0x80; // also MCULED's
constexpr std::uint8_t kLedCountBits = 0x70;
constexpr std::uint8_t kLowTypeBits = 0x30;
constexpr std::uint8_t kModeBits = 0x0F;
constexpr std::uint8_t kMaxNTLedCount = 8;

// The mode codes each type accepts; Unknown accepts none, so encoding it always fails.
bool isModeOf(LedType type, std::uint8_t mode) {
    switch (type) {
    case LedType::RGB:
        return mode <= 6;
    case LedType::Sync:
        return mode <= 2;
    case LedType::NT:
        return mode <= 2 || mode == 4 || mode == 5;
    case LedType::MCULED:
        return mode >= 1 && mode <= 7;
    case LedType::Unknown:
        break;
    }
    return false;
}

} // namespace

ProfileByteValue decodeProfileByte(std::uint8_t value) {
    ProfileByteValue decoded;
    decoded.profile = value & 0x0F;
    const int colour = value >> 4;
    // Codes 0-9 are item indexes and 15 the specified colour: 0xF1 decodes to profile 1, item 10,
    // and 0xB1 to kNoItem.
    if (colour < user::kProfileColourCount)
        decoded.colourItem = colour;
    else if (colour == user::kSpecifiedColourCode)
        decoded.colourItem = user::kSpecifiedColourItem;
    else
        decoded.colourItem = kNoItem;
    return decoded;
}

std::optional<std::uint8_t> encodeProfileByte(int profile, int colourItem) {
    if (profile < 0 || profile >= user::kProfileCount || colourItem < 0 ||
        colourItem > user::kSpecifiedColourItem)
        return std::nullopt;
    const int colour =
        colourItem == user::kSpecifiedColourItem ? user::kSpecifiedColourCode : colourItem;
    // Profile 1 with item 10 gives 15 * 16 + 1 = 0xF1; with item 3 it gives 0x31.
    return static_cast<std::uint8_t>(colour * 16 + profile);
}

LEDTypeModeValue decodeLEDTypeMode(std::uint8_t value) {
    LEDTypeModeValue decoded;
    decoded.modeCode = value & kModeBits;
    // Bits 7-6 choose the type; type 2 with bits 5-4 clear is MCULED, and every other byte with
    // bit 7 set, type 3 included, is NT.
    const unsigned type = value >> 6;
    if (type == kTypeRGB) {
        decoded.type = LedType::RGB;
    } else if (type == kTypeSync) {
        decoded.type = LedType::Sync;
    } else if (type == kTypeMCULEDOrNT && (value & kLowTypeBits) == 0) {
        decoded.type = LedType::MCULED;
    } else {
        decoded.type = LedType::NT;
        // Bits 6-4 hold the count less one, so 0xA4 decodes to NT, count 3, mode 4.
        decoded.ledCount = static_cast<std::uint8_t>(((value & kLedCountBits) >> 4) + 1);
    }
    return decoded;
}

std::optional<std::uint8_t> encodeLEDTypeMode(const LEDTypeModeValue& value) {
    if (!isModeOf(value.type, value.modeCode))
        return std::nullopt;
    switch (value.type) {
    case LedType::RGB:
        return value.modeCode;
    case LedType::Sync:
        return static_cast<std::uint8_t>(kSyncBase + value.modeCode);
    case LedType::NT:
        if (value.ledCount < 1 || value.ledCount > kMaxNTLedCount)
            return std::nullopt;
        // Count 3, mode 4 gives 0x80 + 32 + 4 = 0xA4, which decodes back to the same value.
        return static_cast<std::uint8_t>(kNTBase + 16 * (value.ledCount - 1) + value.modeCode);
    case LedType::MCULED:
        return static_cast<std::uint8_t>(kNTBase + value.modeCode);
    case LedType::Unknown:
        break;
    }
    return std::nullopt;
}

std::array<std::uint8_t, 3> gunParamsFor(bool gaming, std::uint8_t byte2) {
    if (!gaming)
        return {0, 0, 0};
    return {user::kGunParams0Gaming, 0, byte2};
}

std::optional<ProfileSelection> engineerProfileSelection(const EngineerProfileChange& change) {
    const std::optional<std::uint8_t> profileByte =
        encodeProfileByte(change.profile, change.colourItem);
    if (!profileByte || change.buttonFlashItem < 0 || change.buttonFlashItem > 1)
        return std::nullopt;
    const bool gaming = change.profile == user::kGamingProfile;
    const auto flash = static_cast<std::uint8_t>(change.buttonFlashItem);

    ProfileSelection selection;
    // With BE_Enable off the button effect stays 0; bit 2 is added only for the gaming profile
    // with GD_Enable on, so flash 1 there gives 0x05.
    if (change.beEnable)
        selection.buttonEffect = gaming && change.gdEnable
                                     ? static_cast<std::uint8_t>(flash | user::kGunKeyShown.mask())
                                     : flash;
    // Only the low byte of edt_OffSet is kept, so 0x1A3 becomes 0xA3; profiles other than gaming
    // get three zeros.
    selection.gunParams = gunParamsFor(gaming, static_cast<std::uint8_t>(change.offSet & 0xFF));
    selection.profileByte = *profileByte;
    return selection;
}

std::optional<ByteField<UserSection>> gunOffsetField(GunAxis axis, std::size_t number) {
    if (number < 1 || number > user::kGunOffsetCount)
        return std::nullopt;
    // number is 1-based, so XOffset1 is kXOffset[0], at section offset 7.
    return (axis == GunAxis::X ? user::kXOffset : user::kYOffset)[number - 1];
}

} // namespace gm
