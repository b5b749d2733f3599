/*
 * Tests fire-key editing. It covers how typed repeat and interval text is clamped, refused or
 * kept, and how values read from the mouse are held to range. It also checks how four-byte codes
 * starting 06 decode into repeat, interval and continuous. Other tests check that SettingFireKey
 * rewrites every profile slot of a changed key together with the fire-key block, and that the
 * shown profiles' slots decide what the controls display. Out-of-range settings and bulk transfer
 * leave the config and the mouse untouched.
 */
#include "operations/FireKeyEditing.h"

#include "config/FireKeyBlockFields.h"
#include "operations/KeyAssignmentRig.h"
#include "shell/PageNaming.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

using test::Frames;
using test::PageRig;

using Codes = std::map<int, std::string>;

TEST(FireKeyEdits, RepeatAndIntervalAreClampedOrRefusedNeverSentRaw) {
    struct Case {
        const char* editor;
        EditValue<int> (*rule)(std::string_view);
        const char* typed;
        std::optional<int> sent;
        const char* shows;
    };
    // The changed rules refuse text they cannot read and keep in-range text as typed, so "07"
    // stays "07". They clamp values that are too large, even past int's range, to 15 or 4094. A
    // repeat of 0 is refused while an interval of 0 becomes 1. The left rules replace empty or
    // too-small text: repeat falls back to 2 and interval to 1.
    const Case cases[] = {
        {"repeat changed", repeatEditChanged, "20", 15, "15"},
        {"repeat changed", repeatEditChanged, "15", 15, "15"},
        {"repeat changed", repeatEditChanged, "3", 3, "3"},
        {"repeat changed", repeatEditChanged, "1", 1, "1"},
        {"repeat changed", repeatEditChanged, "07", 7, "07"},
        {"repeat changed", repeatEditChanged, "0", std::nullopt, "0"},
        {"repeat changed", repeatEditChanged, "", std::nullopt, ""},
        {"repeat changed", repeatEditChanged, "a", std::nullopt, "a"},
        {"repeat changed", repeatEditChanged, "1x", std::nullopt, "1x"},
        {"repeat changed", repeatEditChanged, "-3", std::nullopt, "-3"},
        {"repeat changed", repeatEditChanged, "99999999999999999999", 15, "15"},
        {"repeat left", repeatEditLeft, "", 2, "2"},
        {"repeat left", repeatEditLeft, "1", 2, "2"},
        {"repeat left", repeatEditLeft, "0", 2, "2"},
        {"repeat left", repeatEditLeft, "7", 7, "7"},
        {"repeat left", repeatEditLeft, "20", 15, "15"},
        {"repeat left", repeatEditLeft, "x", std::nullopt, "x"},
        {"interval changed", intervalEditChanged, "0", 1, "1"},
        {"interval changed", intervalEditChanged, "000", 1, "1"},
        {"interval changed", intervalEditChanged, "9999", 4094, "4094"},
        {"interval changed", intervalEditChanged, "4094", 4094, "4094"},
        {"interval changed", intervalEditChanged, "4095", 4094, "4094"},
        {"interval changed", intervalEditChanged, "60", 60, "60"},
        {"interval changed", intervalEditChanged, "", std::nullopt, ""},
        {"interval changed", intervalEditChanged, "6a", std::nullopt, "6a"},
        {"interval changed", intervalEditChanged, "99999999999999999999", 4094, "4094"},
        {"interval left", intervalEditLeft, "", 1, "1"},
        {"interval left", intervalEditLeft, "0", 1, "1"},
        {"interval left", intervalEditLeft, "250", 250, "250"},
    };
    for (const Case& c : cases) {
        // Each rule returns both the value to send, if any, and the text the editor shows.
        const EditValue<int> result = c.rule(c.typed);
        EXPECT_EQ(result.value, c.sent) << c.editor << " \"" << c.typed << '"';
        EXPECT_EQ(result.text, c.shows) << c.editor << " \"" << c.typed << '"';
    }
}

TEST(FireKeyEdits, ValuesReadFromTheMouseAreHeldToTheEditorsRange) {
    struct Case {
        FireKeySetting read;
        FireKeySetting held;
    };
    // Repeat is held to 1–15 and interval to 0–4094: 256 and 16 become 15, 0 becomes 1, 0xFFFF and
    // 4095 become 4094, and -1 becomes 0. Continuous passes through.
    const Case cases[] = {
        {{256, 0xFFFF, true}, {15, 4094, true}},
        {{16, 4095, false}, {15, 4094, false}},
        {{0, -1, false}, {1, 0, false}},
        {{7, 300, true}, {7, 300, true}},
    };
    for (const Case& c : cases) {
        const FireKeySetting held = heldToFireKeyRange(c.read);
        EXPECT_EQ(held.repeat, c.held.repeat) << c.read.repeat;
        EXPECT_EQ(held.interval, c.held.interval) << c.read.interval;
        EXPECT_EQ(held.continuous, c.held.continuous);
    }
}

TEST(FireKeyEdits, CodesAndNames) {
    const LanguageText english = test::englishTexts();
    // Slot names come from the language text: Str231 maps to fire key index 0 and Str233 to 2. Any
    // other name, or an empty one, gives nullopt.
    EXPECT_EQ(fireKeyOfSlotName(english("Str231"), english), 0u);
    EXPECT_EQ(fireKeyOfSlotName(english("Str233"), english), 2u);
    EXPECT_EQ(fireKeyOfSlotName("Left", english), std::nullopt);
    EXPECT_EQ(fireKeyOfSlotName("", english), std::nullopt);

    struct Case {
        const char* code;
        std::optional<FireKeySetting> setting;
    };
    // A code is 06, then a byte with bit 7 for continuous and repeat − 1 in bits 0–3, then the
    // interval high byte first. So 14 gives repeat 5, 9E gives continuous and repeat 15, and FFFE
    // is 65534, with no clamping. A code that starts 05 or has only four digits decodes to
    // nothing.
    const Case cases[] = {
        {"0614FFFE", FireKeySetting{5, 0xFFFE, false}},
        {"069E0001", FireKeySetting{15, 1, true}},
        {"06100000", FireKeySetting{1, 0, false}},
        {"05140064", std::nullopt},
        {"0614", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<FireKeySetting> got = fireKeySettingOfCode(c.code);
        ASSERT_EQ(got.has_value(), c.setting.has_value()) << c.code;
        if (got) {
            EXPECT_EQ(got->repeat, c.setting->repeat) << c.code;
            EXPECT_EQ(got->interval, c.setting->interval) << c.code;
            EXPECT_EQ(got->continuous, c.setting->continuous) << c.code;
        }
    }
}

// Fire key 1 at 2 x 60 ms, fire key 2 at 3 x 60 ms, fire key 3 at 8 x 200 ms.
struct FireRig : PageRig {
    explicit FireRig(const Codes& codes) : PageRig(codes) {
        FireKeyBlock& block = config.copies.fireKeys;
        // Only index 1's repeat and interval are stored; naming.fireKeys is then rebuilt from the
        // edited block.
        storeField(block, firekey::kRepeat[1], 2);
        storeField(block, firekey::kInterval[1], 60);
        naming.fireKeys = fireKeySettingsOf(block);
    }
    // Decoded afresh from the working copy on each call, so it reflects any commit made since.
    FireKeySettings settings() const { return fireKeySettingsOf(config.copies.fireKeys); }
};

// 0612003C decodes to repeat 3 at 60 ms and 0611003C to repeat 2 at 60 ms. 0692003C is the same as
// 0612003C but continuous.
const Codes kFireSlots{
    {5, "0612003C"},  // profile 1: fire key 2
    {8, "0611003C"},  // profile 1: fire key 1
    {17, "0692003C"}, // profile 2: fire key 2, continuous
    {30, "0612003C"}, // profile 3: fire key 2
    {40, "0612003C"}, // combo key 4: the same code, but no profile slot
};

TEST(SettingFireKey, RecodesEverySlotOfTheChangedKeyAndWritesTheBlock) {
    FireRig rig(kFireSlots);
    FireKeySettings settings = rig.settings();
    // Fire key 2 (index 1) becomes 5 × 100 ms, which is code 06140064.
    settings[1] = {5, 100, false};

    const FireKeyCommit commit =
        SettingFireKey(rig.config, rig.sim.link, false, settings, rig.names(), rig.naming.text);

    EXPECT_TRUE(commit.stored);
    EXPECT_TRUE(commit.committed);
    // All four profile slots holding a fire-key code are listed, slot 8 included, even though its
    // code comes out the same; slot 40 is not a profile slot and is left alone.
    EXPECT_EQ(commit.recodedSlots, (std::vector<int>{5, 8, 17, 30}));
    for (int slot : {5, 17, 30})
        EXPECT_EQ(rig.code(slot), "06140064") << slot;
    EXPECT_EQ(rig.code(8), "0611003C");
    EXPECT_EQ(rig.code(40), "0612003C");
    EXPECT_EQ(rig.code(3), "06120010"); // a fire-key code of no fire key's settings

    // The block: codes 484 and 485 kept, then R - 1 and T of each key, then the marker.
    const std::vector<std::uint8_t> block{0xFF, 0xFF, 0x01, 0x00, 0x3C, 0x04,
                                          0x00, 0x64, 0x07, 0x00, 0xC8, 0xE0};
    // Per key: 01 00 3C is repeat 2 at 60, 04 00 64 is repeat 5 at 100, and 07 00 C8 is repeat 8
    // at 200.
    EXPECT_EQ(rig.memory(484, 12), block);
    const Frames frames = rig.sim.takeFrames();
    // The first 22 frames rewrite the function codes: a header plus 21 seven-byte frames for 0x93
    // = 147 bytes at 0xC0 = 192. The next 3 write the 12-byte block at 484, and the last 7 address
    // the user section at 0xA4 = 164.
    ASSERT_EQ(frames.size(), 22u + 3u + 5u + 2u);
    EXPECT_EQ(frames[0], "40 07 00 C0 00 93 00 00");
    const Frames blockFrames(frames.begin() + 22, frames.begin() + 25);
    EXPECT_EQ(blockFrames, (Frames{"40 07 01 E4 00 0C 00 00", "41 FF FF 01 00 3C 04 00",
                                   "41 64 07 00 C8 E0 04 00"}));
    EXPECT_EQ(frames[25], "40 06 00 A4 00 1C 00 00");
    EXPECT_EQ(frames[30], "40 05 00 A4 0F 00 00 01");
    // The last two frames set user byte 164 to 0x0F and then to the working copy's user[0].
    EXPECT_EQ(frames[31], "40 05 00 A4 " + hexText(rig.config.copies.user[0], 2) + " 00 00 01");
    // The mouse holds the new codes with sound profile checksums.
    EXPECT_EQ(rig.memory(192 + 4 * 4, 4), (std::vector<std::uint8_t>{0x06, 0x14, 0x00, 0x64}));
    EXPECT_EQ(rig.memory(192 + 49 + 4 * 4, 4), (std::vector<std::uint8_t>{0x06, 0x14, 0x00, 0x64}));
}

TEST(SettingFireKey, ContinuousAndTheRepeatLimitTakeBit7AndBits0To3) {
    FireRig rig(kFireSlots);
    FireKeySettings settings = rig.settings();
    settings[1] = {15, 4094, true};
    const FireKeyCommit commit =
        SettingFireKey(rig.config, rig.sim.link, false, settings, rig.names(), rig.naming.text);
    EXPECT_TRUE(commit.committed);
    // 0x9E is bit 7 for continuous plus 14 = 15 − 1, and 0x0FFE = 4094.
    EXPECT_EQ(rig.code(5), "069E0FFE");
    EXPECT_EQ(rig.code(17), "069E0FFE");
    // Fire key 2's block bytes start at 489 (484 + 2 + 3): repeat − 1 = 14, then 4094 high byte
    // first.
    EXPECT_EQ(rig.memory(489, 3), (std::vector<std::uint8_t>{14, 0x0F, 0xFE}));
}

TEST(SettingFireKey, OutOfRangeOrBulkTransferStoresAndSendsNothing) {
    struct Case {
        const char* what;
        FireKeySetting key2;
        bool bulk;
    };
    // Refused: a repeat of 0, 16 or 20 and an interval of 4095 or -1. Bulk transfer blocks even a
    // valid 5 × 100.
    const Case cases[] = {
        {"repeat 0", {0, 100, false}, false},   {"repeat 16", {16, 100, false}, false},
        {"repeat 20", {20, 100, false}, false}, {"interval 4095", {5, 4095, false}, false},
        {"interval -1", {5, -1, false}, false}, {"bulk transfer", {5, 100, false}, true},
    };
    for (const Case& c : cases) {
        // Each case builds a fresh rig, so the snapshot is a clean starting state and one case
        // cannot leak into the next.
        FireRig rig(kFireSlots);
        const MouseConfig before = rig.config;
        FireKeySettings settings = rig.settings();
        settings[1] = c.key2;
        const FireKeyCommit commit = SettingFireKey(rig.config, rig.sim.link, c.bulk, settings,
                                                    rig.names(), rig.naming.text);
        EXPECT_FALSE(commit.stored) << c.what;
        EXPECT_FALSE(commit.committed) << c.what;
        EXPECT_TRUE(rig.sim.takeFrames().empty()) << c.what;
        EXPECT_EQ(rig.config.copies.fireKeys, before.copies.fireKeys) << c.what;
        EXPECT_EQ(rig.config.functionCodes, before.functionCodes) << c.what;
        EXPECT_EQ(rig.config.image, before.image) << c.what;
    }
}

TEST(RefreshFireKey, TheLastSlotOfTheShownProfilesDecides) {
    // Slot 8 (profile 1, fire key 1) and slot 17 (profile 2, fire key 2) are continuous; slot 30
    // (profile 3, fire key 1) is not.
    FireRig rig({{5, "0612003C"}, {8, "0691003C"}, {17, "0692003C"}, {30, "0611003C"}});
    const std::array<int, 1> profile1{0};
    const FireKeyShown first =
        fireKeysOfSlots(rig.config.functionCodes, rig.names(), profile1, rig.naming.text);
    ASSERT_TRUE(first[0] && first[1]);
    EXPECT_TRUE(first[0]->continuous);
    EXPECT_EQ(first[0]->repeat, 2);
    EXPECT_FALSE(first[1]->continuous);
    EXPECT_EQ(first[1]->repeat, 3);
    EXPECT_EQ(first[1]->interval, 60);
    EXPECT_FALSE(first[2]); // no slot of fire key 3: its controls stay as they are

    // Profiles are read in the order given, and a later slot overwrites an earlier one for the
    // same key.
    const std::array<int, 3> all{0, 1, 2};
    const FireKeyShown every =
        fireKeysOfSlots(rig.config.functionCodes, rig.names(), all, rig.naming.text);
    ASSERT_TRUE(every[0] && every[1]);
    EXPECT_FALSE(every[0]->continuous); // profile 3's key comes last
    EXPECT_TRUE(every[1]->continuous);  // profile 2's key comes after profile 1's

    // Profile indices outside 0–2 are skipped, so no key is found.
    const std::array<int, 2> bad{-1, 3};
    const FireKeyShown none =
        fireKeysOfSlots(rig.config.functionCodes, rig.names(), bad, rig.naming.text);
    EXPECT_FALSE(none[0] || none[1] || none[2]);
}

} // namespace
} // namespace gm
