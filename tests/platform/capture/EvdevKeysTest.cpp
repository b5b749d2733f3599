#include "platform/capture/EvdevKeys.h"

#include "config/KeyTable.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <string>

namespace gm {
namespace {

TEST(EvdevKeys, KeysByTheirTableNames) {
    struct Case {
        unsigned code;
        std::string_view name; // empty: no key
    };
    const Case cases[] = {
        {KEY_A, "A"},
        {KEY_Z, "Z"},
        {KEY_1, "1"},
        {KEY_0, "0"},
        {KEY_KP0, "0 (numeric pad)"},
        {KEY_KPENTER, "Enter"},
        {KEY_LEFTCTRL, "Ctrl"},
        {KEY_RIGHTCTRL, "Ctrl"},
        {KEY_LEFTSHIFT, "Shift"},
        {KEY_RIGHTSHIFT, "Shift"},
        {KEY_LEFTALT, "Alt"},
        {KEY_RIGHTALT, "Alt"},
        {KEY_LEFTMETA, "Left Windows"},
        {KEY_RIGHTMETA, "Right Windows"},
        {KEY_SPACE, "Space bar"},
        {KEY_PAGEUP, "Page Up"},
        {KEY_F1, "F1"},
        {KEY_F12, "F12"},
        {KEY_F24, "F24"},
        {KEY_SYSRQ, "Print Screen"},
        {KEY_SEMICOLON, "OEM_1"},
        {KEY_VOLUMEUP, "Volume_Up"},
        {KEY_PLAYPAUSE, "Media_Play_Pause"},
        {KEY_102ND, ""},
        {KEY_CALC, ""}, // Launch_App2: the mouse has no usage for it
        {KEY_RESERVED, ""},
        {KEY_MAX, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const int virtualKey = virtualKeyOfEvdevCode(c.code);
        if (c.name.empty()) {
            EXPECT_EQ(virtualKey, 0);
            continue;
        }
        EXPECT_EQ(KeyIndexName(VirtualKeyToKeyIndex(virtualKey)), c.name);
    }
}

// Every code the table maps lands on a key the key table names with a usage the mouse plays:
// a mapped key is never dropped by the recorder.
TEST(EvdevKeys, EveryMappedKeyHasARow) {
    int mapped = 0;
    for (unsigned code = 0; code <= KEY_MAX; ++code) {
        const int virtualKey = virtualKeyOfEvdevCode(code);
        if (virtualKey == 0)
            continue;
        ++mapped;
        const int index = VirtualKeyToKeyIndex(virtualKey);
        EXPECT_GT(index, 2) << code;
        EXPECT_NE(KeyIndexToUsage(index), 0) << code;
    }
    EXPECT_EQ(mapped, 138);
}

} // namespace
} // namespace gm
