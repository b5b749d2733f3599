/*
 * Replays key-combination dialog steps into KeyCombination and checks the text and eight-digit
 * code it builds, both read directly and through confirm(). Each case starts from a fresh object,
 * sending check boxes to setModifier and key presses, with the modifiers held at that moment, to
 * keyPressed. A second test checks that clear() drops the modifiers, the keys and anything there
 * was to confirm.
 */
#include "macros/KeyCombination.h"

#include <gtest/gtest.h>
#include <vector>

namespace gm {
namespace {

constexpr int kVkA = 0x41;
constexpr int kVkB = 0x42;
constexpr int kVkC = 0x43;

// One step of the dialog: a key press (with the modifiers held at that moment) or a check box.
struct Step {
    int vk = 0;
    HeldModifiers held{};
    std::optional<ComboModifier> box{};
    bool checked = false;
};
// Leaves box empty, so the replay loop sends this step to keyPressed.
Step key(int vk, HeldModifiers held = {}) {
    return {vk, held, std::nullopt, false};
}
// The key code and held modifiers are unused for a box step; only the modifier and its checked
// state reach setModifier.
Step box(ComboModifier modifier, bool checked) {
    return {0, {}, modifier, checked};
}

TEST(KeyCombination, TextAndCode) {
    using enum ComboModifier;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        const char* text;
        const char* code;
    };
    // Across these cases the code's second pair is the sum of the checked boxes (Ctrl 1, Shift 2,
    // Alt 4, Win 8, so Ctrl+Win gives 09). The last two pairs follow the first and second key (A
    // 04, B 05, C 06, 00 when absent). The text lists modifiers in a fixed order, whatever order
    // the boxes were checked in.
    const Case cases[] = {
        {"two boxes, two keys",
         {box(Ctrl, true), box(Shift, true), key(kVkA), key(kVkB)},
         "Ctrl+Shift+A+B",
         "02030405"},
        {"a third key starts over",
         {box(Alt, true), key(kVkA), key(kVkB), key(kVkC)},
         "Alt+C",
         "02040600"},
        {"boxes go in front of the keys",
         {key(kVkA), box(Win, true), box(Ctrl, true)},
         "Ctrl+Win+A",
         "02090400"},
        {"unchecking removes the modifier",
         {box(Ctrl, true), key(kVkA), key(kVkB), box(Ctrl, false)},
         "A+B",
         "02000405"},
        {"held modifiers and modifier keys are ignored",
         {key(kVkA, {true, false, false}), key(kVkB, {false, true, false}),
          key(kVkC, {false, false, true}), key(91), key(92), key(17), key(0xA0), key(0xFF),
          key(0x07), key(kVkC)},
         "C",
         "02000600"},
        {"modifiers alone", {box(Shift, true), box(Alt, true)}, "Shift+Alt", "02060000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyCombination combination;
        for (const Step& step : c.steps) {
            if (step.box)
                combination.setModifier(*step.box, step.checked);
            else
                (void)combination.keyPressed(step.vk, step.held);
        }
        EXPECT_EQ(combination.text(), c.text);
        EXPECT_EQ(combination.code(), c.code);
        // confirm() yields nothing when the combination is empty, as the next test shows, and
        // otherwise carries the same text and code as the live getters.
        const auto result = combination.confirm();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->text, c.text);
        EXPECT_EQ(result->code, c.code);
    }
}

TEST(KeyCombination, ClearForgetsEverything) {
    KeyCombination combination;
    EXPECT_FALSE(combination.confirm()); // nothing to confirm yet
    combination.setModifier(ComboModifier::Win, true);
    EXPECT_TRUE(combination.keyPressed(kVkA, {}));
    // keyPressed returns true for an accepted key and false for one pressed while a modifier is
    // held.
    EXPECT_FALSE(combination.keyPressed(kVkB, {true, false, false}));
    combination.clear();
    EXPECT_FALSE(combination.modifier(ComboModifier::Win));
    EXPECT_EQ(combination.text(), "");
    // Even an empty combination keeps its leading 02 pair.
    EXPECT_EQ(combination.code(), "02000000");
    EXPECT_FALSE(combination.confirm());
    EXPECT_TRUE(combination.keyPressed(kVkB, {}));
    EXPECT_EQ(combination.text(), "B"); // B is key 1 again
}

} // namespace
} // namespace gm
