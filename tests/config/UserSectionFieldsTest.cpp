/*
 * Tests the codecs for single bytes of the user section: the LED type and mode byte, the profile
 * and colour byte, the button-effect byte, the five bytes an engineer-page profile change writes,
 * and the signed gun offsets with their places in the image. Decoders turn a stored byte into a
 * value struct. Encoders go back and return an empty optional when a setting has no stored form,
 * so most tests check both directions and a round trip.
 */
#include "config/UserSectionFields.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

// --- LEDTypeMode --------------------------------------------------------------------------------

TEST(UserFieldsLEDTypeMode, DecodesTypeModeAndNTCount) {
    struct Case {
        std::uint8_t stored;
        LEDTypeModeValue decoded;
    };
    // The cases show the layout. The low nibble is the mode. With bit 7 clear, bit 6 set means
    // Sync and bit 6 clear means RGB. With bit 7 set, bits 6-4 hold the NT LED count minus one,
    // and zero there means MCULED. For example, in 0xA4 bits 6-4 are 2, which gives NT with 3 LEDs
    // and mode 4.
    const Case cases[] = {
        {0x05, {LedType::RGB, 5, 0}},    {0x3F, {LedType::RGB, 15, 0}}, // bits 5-4 do not matter
        {0x42, {LedType::Sync, 2, 0}},   {0x84, {LedType::MCULED, 4, 0}},
        {0x80, {LedType::MCULED, 0, 0}}, // NT with one LED reads back as MCULED
        {0x95, {LedType::NT, 5, 2}},     {0xA4, {LedType::NT, 4, 3}},
        {0xC0, {LedType::NT, 0, 5}},     {0xF1, {LedType::NT, 1, 8}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeLEDTypeMode(c.stored), c.decoded) << int{c.stored};
}

TEST(UserFieldsLEDTypeMode, EveryValidSettingEncodesAndReadsBack) {
    struct TypeModes {
        LedType type;
        std::vector<std::uint8_t> modes;
    };
    const TypeModes types[] = {{LedType::RGB, {0, 1, 2, 3, 4, 5, 6}},
                               {LedType::Sync, {0, 1, 2}},
                               {LedType::MCULED, {1, 2, 3, 4, 5, 6, 7}},
                               {LedType::NT, {0, 1, 2, 4, 5}}};
    for (const TypeModes& t : types) {
        // Only NT carries a LED count; every other type encodes with count 0.
        const std::uint8_t maxCount = t.type == LedType::NT ? 8 : 0;
        for (const std::uint8_t mode : t.modes) {
            // NT counts start at 2 because a one-LED NT setting is stored as 0x80, which decodes
            // as MCULED and could not round-trip.
            for (std::uint8_t count = t.type == LedType::NT ? 2 : 0; count <= maxCount; ++count) {
                const LEDTypeModeValue value{t.type, mode, count};
                const std::optional<std::uint8_t> stored = encodeLEDTypeMode(value);
                ASSERT_TRUE(stored) << ledTypeText(t.type) << " mode " << int{mode};
                EXPECT_EQ(decodeLEDTypeMode(*stored), value) << int{*stored};
            }
        }
    }
}

TEST(UserFieldsLEDTypeMode, EncodesTheWrittenValues) {
    EXPECT_EQ(encodeLEDTypeMode({LedType::Sync, 1, 0}), 0x41);
    EXPECT_EQ(encodeLEDTypeMode({LedType::NT, 4, 3}), 0xA4);
    EXPECT_EQ(encodeLEDTypeMode({LedType::MCULED, 7, 0}), 0x87);
    // NT with one LED and mode "Off" is written as 0x80 and comes back as MCULED.
    EXPECT_EQ(encodeLEDTypeMode({LedType::NT, 0, 1}), 0x80);
    EXPECT_EQ(decodeLEDTypeMode(0x80).type, LedType::MCULED);
}

TEST(UserFieldsLEDTypeMode, SettingsWithoutAStoredFormEncodeToNothing) {
    // Each entry sits just outside an accepted range: RGB modes 0-6, Sync 0-2, MCULED 1-7, NT
    // modes 0-2 and 4-5, NT counts of 0 or 9, and Unknown has no stored form at all.
    const LEDTypeModeValue invalid[] = {
        {LedType::RGB, 7, 0},    {LedType::Sync, 3, 0}, {LedType::MCULED, 0, 0},
        {LedType::MCULED, 8, 0}, {LedType::NT, 3, 2},   {LedType::NT, 6, 2},
        {LedType::NT, 1, 0},     {LedType::NT, 1, 9},   {LedType::Unknown, 0, 0},
    };
    for (const LEDTypeModeValue& value : invalid)
        EXPECT_FALSE(encodeLEDTypeMode(value))
            << ledTypeText(value.type) << " mode " << int{value.modeCode} << " count "
            << int{value.ledCount};
}

// --- ProfileByte --------------------------------------------------------------------------------

TEST(UserFieldsProfileByte, DecodesProfileAndColourItem) {
    // The low nibble is the profile and the high nibble the colour item; nibble 0xF stands for
    // item 10, while 0xA and 0xE have no item.
    EXPECT_EQ(decodeProfileByte(0x21), (ProfileByteValue{1, 2}));
    EXPECT_EQ(decodeProfileByte(0x92), (ProfileByteValue{2, 9}));
    EXPECT_EQ(decodeProfileByte(0xF0), (ProfileByteValue{0, 10})); // the specified colour
    EXPECT_EQ(decodeProfileByte(0xA1), (ProfileByteValue{1, kNoItem}));
    EXPECT_EQ(decodeProfileByte(0xE1), (ProfileByteValue{1, kNoItem}));
}

TEST(UserFieldsProfileByte, EncodesColourTimes16PlusProfile) {
    // Profiles 0-2 and colour items 0-10 are accepted; item 10 is written as nibble 0xF, so
    // profile 2 with item 10 gives 0xF2.
    EXPECT_EQ(encodeProfileByte(0, 0), 0x00);
    EXPECT_EQ(encodeProfileByte(1, 9), 0x91);
    EXPECT_EQ(encodeProfileByte(2, 10), 0xF2);
    EXPECT_FALSE(encodeProfileByte(3, 0));
    EXPECT_FALSE(encodeProfileByte(-1, 0));
    EXPECT_FALSE(encodeProfileByte(0, 11));
    EXPECT_FALSE(encodeProfileByte(0, kNoItem));
}

// --- ButtonEffect and the engineer page's profile change ----------------------------------------

TEST(UserFieldsButtonEffect, FlashSwitchShowsBitZero) {
    // Bit 0 is the flash item, and values of 4 and above also show the gun key, so 5 means flash
    // plus gun key.
    const std::pair<std::uint8_t, int> cases[] = {{0, 0}, {1, 1}, {4, 0}, {5, 1}};
    for (const auto& [stored, item] : cases) {
        EXPECT_EQ(buttonFlashItem(stored), item) << int{stored};
        EXPECT_EQ(gunKeyShown(stored), stored >= 4) << int{stored};
    }
}

TEST(UserFieldsProfileSelection, EngineerChangeBuildsTheFiveBytes) {
    struct Case {
        const char* what;
        EngineerProfileChange change;
        ProfileSelection bytes;
    };
    // In these cases the last byte equals encodeProfileByte(profile, colourItem). Only profile 1
    // fills the three middle bytes, with 0x0F, 0 and the low byte of the last field (0x118 gives
    // 0x18). The first byte is 0 when the fourth field is false; otherwise it is the flash item,
    // plus 4 when the profile is 1 and the fifth field is true.
    const Case cases[] = {
        {"office, flash on", {0, 3, 1, true, true, 0x118}, {1, {0, 0, 0}, 0x30}},
        {"office, no button effect", {0, 3, 1, false, true, 0x118}, {0, {0, 0, 0}, 0x30}},
        {"third, specified colour", {2, 10, 0, true, false, 0}, {0, {0, 0, 0}, 0xF2}},
        {"gaming, flash + gun key", {1, 0, 1, true, true, 0x118}, {5, {0x0F, 0, 0x18}, 0x01}},
        {"gaming, gun key alone", {1, 0, 0, true, true, 0x0FF}, {4, {0x0F, 0, 0xFF}, 0x01}},
        {"gaming, no gun display", {1, 0, 1, true, false, 0x020}, {1, {0x0F, 0, 0x20}, 0x01}},
        {"gaming, no button effect", {1, 0, 1, false, true, 0x020}, {0, {0x0F, 0, 0x20}, 0x01}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engineerProfileSelection(c.change), c.bytes) << c.what;

    // Any field out of range yields no selection at all instead of a partly built one.
    EXPECT_FALSE(engineerProfileSelection({.profile = 3}));
    EXPECT_FALSE(engineerProfileSelection({.colourItem = kNoItem}));
    EXPECT_FALSE(engineerProfileSelection({.buttonFlashItem = 2}));
}

// --- gun offsets --------------------------------------------------------------------------------

TEST(UserFieldsGunOffsets, SignedBytesAndTheirImageOffsets) {
    const std::pair<std::uint8_t, int> values[] = {
        {0x00, 0}, {0x7F, 127}, {0x80, -128}, {0xFF, -1}, {0xC8, -56}};
    // Offsets are two's-complement bytes, so 0xC8 reads as 200 - 256 = -56 and encodes back to
    // 0xC8.
    for (const auto& [stored, value] : values) {
        EXPECT_EQ(gunOffsetValue(stored), value);
        EXPECT_EQ(gunOffsetByte(static_cast<std::int8_t>(value)), stored);
    }
    // X offsets 1-10 sit at image bytes 171-180 and Y offsets 1-10 follow at 181-190; indexes 0
    // and 11 have no field.
    EXPECT_EQ(imageOffset(*gunOffsetField(GunAxis::X, 1)), 171u);
    EXPECT_EQ(imageOffset(*gunOffsetField(GunAxis::X, 10)), 180u);
    EXPECT_EQ(imageOffset(*gunOffsetField(GunAxis::Y, 1)), 181u);
    EXPECT_EQ(imageOffset(*gunOffsetField(GunAxis::Y, 10)), 190u);
    EXPECT_FALSE(gunOffsetField(GunAxis::X, 0));
    EXPECT_FALSE(gunOffsetField(GunAxis::Y, 11));
}

} // namespace
} // namespace gm
