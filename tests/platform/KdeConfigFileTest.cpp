/*
 * Checks the KDE config text editor against whole files: each edit case gives the text before, a
 * group, key and value, and the exact text after setValue. Any change to spacing, line endings,
 * comments or unrelated lines therefore fails the comparison. Other tests cover looking up values
 * and the [$i] marks that lock a key, a group or the whole file.
 */
#include "platform/KdeConfigFile.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

// Every edit checked against the whole file it leaves, byte for byte.
struct EditCase {
    const char* what;
    const char* before;
    const char* group;
    const char* key;
    const char* value;
    const char* after;
};

// The cases cover replacing, filling and appending within a group, creating a group, CRLF and a
// missing final newline. They also cover a group that appears twice, where only the later entry
// changes, and keys that merely look like the target.
const EditCase kEdits[] = {
    {"value replaced, spacing and trailing blanks kept",
     "# mouse\n[Mouse]\ncursorTheme=breeze\nXLbInptPointerAcceleration = -0.4  \n\n[Keyboard]\n"
     "RepeatDelay=600\n",
     "Mouse", "XLbInptPointerAcceleration", "0.2",
     "# mouse\n[Mouse]\ncursorTheme=breeze\nXLbInptPointerAcceleration = 0.2  \n\n[Keyboard]\n"
     "RepeatDelay=600\n"},
    {"empty value filled", "[KDE]\nWheelScrollLines=\n", "KDE", "WheelScrollLines", "5",
     "[KDE]\nWheelScrollLines=5\n"},
    {"CRLF lines stay CRLF", "[KDE]\r\nDoubleClickInterval=400\r\nSingleClick=false\r\n", "KDE",
     "DoubleClickInterval", "830", "[KDE]\r\nDoubleClickInterval=830\r\nSingleClick=false\r\n"},
    {"the last of two entries is the one in force",
     "[KDE]\nWheelScrollLines=3\n[General]\nx=1\n[KDE]\nWheelScrollLines=7\n", "KDE",
     "WheelScrollLines", "2",
     "[KDE]\nWheelScrollLines=3\n[General]\nx=1\n[KDE]\nWheelScrollLines=2\n"},
    {"new key after the group's last entry, before the blank line and the next group's comment",
     "[KDE]\nSingleClick=false\n\n# colours\n[Colors:View]\nBackgroundNormal=1,2,3\n", "KDE",
     "WheelScrollLines", "4",
     "[KDE]\nSingleClick=false\nWheelScrollLines=4\n\n# colours\n[Colors:View]\n"
     "BackgroundNormal=1,2,3\n"},
    {"new key in an empty group", "[KDE]\n[General]\nx=1\n", "KDE", "WheelScrollLines", "4",
     "[KDE]\nWheelScrollLines=4\n[General]\nx=1\n"},
    {"new key at a last line without newline: the file still ends without one",
     "[Mouse]\ncursorSize=24", "Mouse", "XLbInptAccelProfileFlat", "true",
     "[Mouse]\ncursorSize=24\nXLbInptAccelProfileFlat=true"},
    {"new group at the end, after a blank line", "[General]\nx=1\n", "KDE", "DoubleClickInterval",
     "480", "[General]\nx=1\n\n[KDE]\nDoubleClickInterval=480\n"},
    {"new group after a last line without newline, in the file's CRLF", "[General]\r\nx=1", "KDE",
     "DoubleClickInterval", "480", "[General]\r\nx=1\r\n\r\n[KDE]\r\nDoubleClickInterval=480\r\n"},
    {"new group in an empty file", "", "Mouse", "XLbInptPointerAcceleration", "1",
     "[Mouse]\nXLbInptPointerAcceleration=1\n"},
    {"localized and nested look-alikes are other entries",
     "[Mouse][Sub]\nWheelScrollLines=9\n[KDE]\nWheelScrollLines[de]=8\n", "KDE", "WheelScrollLines",
     "3", "[Mouse][Sub]\nWheelScrollLines=9\n[KDE]\nWheelScrollLines[de]=8\nWheelScrollLines=3\n"},
    {"a line without '=' and odd bytes are carried along",
     "[KDE]\ngarbage line \x01\xff\nDoubleClickInterval=1\n", "KDE", "DoubleClickInterval", "2",
     "[KDE]\ngarbage line \x01\xff\nDoubleClickInterval=2\n"},
};

TEST(KdeConfigFile, EditsTouchOnlyTheirValue) {
    for (const EditCase& c : kEdits) {
        KdeConfigFile file(c.before);
        // Parsing alone must give back the input unchanged, and after setValue, value must return
        // what was set.
        EXPECT_EQ(file.text(), c.before) << c.what; // reading alone changes nothing
        file.setValue(c.group, c.key, c.value);
        EXPECT_EQ(file.text(), c.after) << c.what;
        EXPECT_EQ(file.value(c.group, c.key), c.value) << c.what;
    }
}

TEST(KdeConfigFile, Values) {
    // Expected values: spaces around key and value are trimmed to "400"; a commented line is
    // ignored; WheelScrollLines[$e] still counts as the key, giving 5; Name[de] is a localized
    // entry, not Name; Loose comes before any group; x sits in the nested group [Mouse][Sub], not
    // [Mouse].
    const KdeConfigFile file("Loose=1\n[KDE]\n  DoubleClickInterval =  400 \n# WheelScrollLines=9\n"
                             "WheelScrollLines[$e]=5\nName[de]=Maus\n[Mouse][Sub]\nx=2\n");
    EXPECT_EQ(file.value("KDE", "DoubleClickInterval"), "400");
    EXPECT_EQ(file.value("KDE", "WheelScrollLines"), "5");
    EXPECT_EQ(file.value("KDE", "Name"), std::nullopt);
    EXPECT_EQ(file.value("KDE", "Loose"), std::nullopt);
    EXPECT_EQ(file.value("Mouse", "x"), std::nullopt);
    EXPECT_EQ(file.value("Missing", "x"), std::nullopt);
}

// [$i] locks the key when it is on that key, on any header of its group, or on a line before the
// first group; after a group has begun, a [$i] line marks nothing, and a file mark locks even a
// key the file lacks.
TEST(KdeConfigFile, ImmutableMarks) {
    const struct {
        const char* what;
        const char* text;
        bool immutable;
    } cases[] = {
        {"plain", "[KDE]\nWheelScrollLines=3\n", false},
        {"key", "[KDE]\nWheelScrollLines[$i]=3\n", true},
        {"other key", "[KDE]\nSingleClick[$i]=true\nWheelScrollLines=3\n", false},
        {"group", "[KDE][$i]\nWheelScrollLines=3\n", true},
        {"group in a second section", "[KDE]\nx=1\n[KDE][$i]\n", true},
        {"file", "[$i]\n[KDE]\nWheelScrollLines=3\n", true},
        {"[$i] after a group is no file mark", "[General]\n[$i]\n[KDE]\nWheelScrollLines=3\n",
         false},
        {"missing key in a locked file", "[$i]\n", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KdeConfigFile(c.text).isImmutable("KDE", "WheelScrollLines"), c.immutable)
            << c.what;
}

} // namespace
} // namespace gm
