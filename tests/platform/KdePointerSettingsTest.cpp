/*
 * Runs the KDE pointer settings on a temporary home holding kcminputrc and kdeglobals, with an
 * announcer that counts calls instead of telling running programs. Speed and precision live in
 * kcminputrc's [Mouse] group; double-click and wheel lines live in kdeglobals' [KDE] group. Tests
 * read the levels, change one, apply them, then compare both files byte for byte and check the
 * announcement count. Other tests cover missing, garbage, locked, read-only and unreadable files,
 * refused settings, a failing announcement, edits made by another program, and symlinks with their
 * modes.
 */
#include "platform/KdePointerSettings.h"

#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace gm {
namespace {

// Each call bumps the shared counter and returns m_error; empty means the announcement succeeded.
class CountingAnnouncer final : public SettingsAnnouncer {
public:
    explicit CountingAnnouncer(int& count, std::string error = {})
        : m_count(count), m_error(std::move(error)) {}
    std::string announceMouseSettingsChanged() override {
        ++m_count;
        return m_error;
    }

private:
    // The fixture's counter, so counts survive when a test replaces the settings object.
    int& m_count;
    std::string m_error;
};

// Comments, other groups, odd spacing and a CRLF line, as hand-edited files have them.
constexpr const char* kInput = "# written by hand\n"
                               "[Keyboard]\n"
                               "RepeatDelay=600\n"
                               "\n"
                               "[Mouse]\n"
                               "cursorTheme = breeze_cursors\r\n"
                               "XLbInptPointerAcceleration =  -0.4\n"
                               "XLbInptAccelProfileFlat=true\n"
                               "\n"
                               "[Libinput][1133][49291][Gaming Mouse]\n"
                               "PointerAcceleration=0.5\n";
// There is no final newline and the interval line is indented; both must survive every edit.
constexpr const char* kGlobals = "[General]\n"
                                 "ColorScheme=BreezeDark\n"
                                 "\n"
                                 "[KDE]\n"
                                 "  DoubleClickInterval=400\n"
                                 "SingleClick=false\n"
                                 "WheelScrollLines=3";

class KdePointer : public testing::Test {
protected:
    // SetUp rewrites both files and builds a fresh settings object; the byte-for-byte test calls
    // it again for each case, while announcements is never reset and keeps counting.
    void SetUp() override {
        write("kcminputrc", kInput);
        write("kdeglobals", kGlobals);
        settings = std::make_unique<KdePointerSettings>(
            home.path(), std::make_unique<CountingAnnouncer>(announcements));
    }
    // Binary mode keeps the CRLF line byte-exact on both write and read.
    void write(const char* name, const std::string& text) const {
        std::ofstream(home / name, std::ios::binary) << text;
    }
    std::string contents(const char* name) const {
        std::ifstream file(home / name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // home is declared before settings, so the folder outlives the settings object that points
    // into it.
    test::TempDir home{"gm-kde"};
    int announcements = 0;
    std::unique_ptr<KdePointerSettings> settings;
};

TEST_F(KdePointer, ReadsBothFiles) {
    const PointerReadResult read = settings->read();
    EXPECT_TRUE(read.error.empty()) << read.error;
    // Worked values: -0.4 gives speed level 4, Flat=true turns precision off, 400 ms gives level 9
    // and 3 lines give level 3.
    EXPECT_EQ(read.levels.speedLevel, 4); // -0.4 is speed value 6
    EXPECT_FALSE(read.levels.enhancePrecision());
    EXPECT_EQ(read.levels.doubleClickLevel, 9); // 400 ms
    EXPECT_EQ(read.levels.wheelLevel, 3);
    EXPECT_EQ(settings->access(PointerSetting::Speed), PointerAccess::ReadWrite);
    EXPECT_EQ(settings->access(PointerSetting::WheelLines), PointerAccess::ReadWrite);
    EXPECT_EQ(settings->access(PointerSetting::ScrollOneScreen), PointerAccess::Unsupported);
}

// Each change rewrites its own value and nothing else of either file.
TEST_F(KdePointer, ChangesKeepTheRestOfTheFilesByteForByte) {
    // Each expected text splices the new value into the original: speed level 10 becomes "0.8",
    // precision replaces "true" after "Flat=" with "false", double-click level 1 becomes 900, and
    // wheel 11 replaces the "3".
    const struct {
        const char* what;
        void (*change)(PointerLevels&);
        std::string input;
        std::string globals;
    } cases[] = {
        {"speed", [](PointerLevels& l) { l.chooseSpeed(10); },
         std::string(kInput).replace(std::string(kInput).find("-0.4"), 4, "0.8"), kGlobals},
        {"precision", [](PointerLevels& l) { l.toggleEnhancePrecision(); },
         std::string(kInput).replace(std::string(kInput).find("Flat=true") + 5, 4, "false"),
         kGlobals},
        {"double-click", [](PointerLevels& l) { l.chooseDoubleClick(1); }, kInput,
         std::string(kGlobals).replace(std::string(kGlobals).find("400"), 3, "900")},
        {"wheel", [](PointerLevels& l) { l.chooseWheel(11); }, kInput,
         std::string(kGlobals).replace(std::string(kGlobals).find("Lines=3") + 6, 1, "11")},
    };
    for (const auto& c : cases) {
        SetUp();
        PointerLevels levels = settings->read().levels;
        c.change(levels);
        const PointerWriteResult result = settings->apply(levels);
        EXPECT_TRUE(result.ok()) << c.what << ": " << result.error;
        EXPECT_EQ(result.written.size(), 1u) << c.what;
        EXPECT_EQ(contents("kcminputrc"), c.input) << c.what;
        EXPECT_EQ(contents("kdeglobals"), c.globals) << c.what;
        EXPECT_EQ(settings->read().levels, levels) << c.what;
    }
    // Each of the four cases wrote once, so four announcements.
    EXPECT_EQ(announcements, 4);
}

TEST_F(KdePointer, ValuesReadAndWrittenBackStayUnchanged) {
    PointerLevels levels = settings->read().levels;
    // Unchanged levels write nothing, leave both files untouched and announce nothing.
    EXPECT_TRUE(settings->apply(levels).written.empty());
    EXPECT_EQ(contents("kcminputrc"), kInput);
    EXPECT_EQ(contents("kdeglobals"), kGlobals);
    EXPECT_EQ(announcements, 0);

    // The wheel change rewrites kdeglobals, yet the 400 ms entry between levels keeps its value
    // and indentation.
    levels.chooseWheel(5); // 400 ms sits between two levels and stays
    ASSERT_TRUE(settings->apply(levels).ok());
    EXPECT_NE(contents("kdeglobals").find("  DoubleClickInterval=400\n"), std::string::npos);
    EXPECT_EQ(contents("kcminputrc"), kInput);
}

// With both files gone, reading is no error and gives the fallbacks; speed level 6 creates
// kcminputrc with only its new group and the value 0, while double-click 7 equals the fallback
// already shown, so kdeglobals is not created.
TEST_F(KdePointer, MissingFilesGiveTheFallbacksAndAreCreatedOnAChange) {
    std::filesystem::remove(home / "kcminputrc");
    std::filesystem::remove(home / "kdeglobals");
    const PointerReadResult read = settings->read();
    EXPECT_TRUE(read.error.empty()) << read.error;
    EXPECT_EQ(read.levels, pointerLevelsOfStored({}));
    PointerLevels levels = read.levels;
    levels.chooseSpeed(6);
    levels.chooseDoubleClick(7); // already shown: not written
    ASSERT_TRUE(settings->apply(levels).ok());
    EXPECT_EQ(contents("kcminputrc"), "[Mouse]\nXLbInptPointerAcceleration=0\n");
    EXPECT_FALSE(std::filesystem::exists(home / "kdeglobals"));
}

// Each unparsable value falls back and is named in the error; applying the levels as read writes
// nothing, so the bad text stays as it was.
TEST_F(KdePointer, GarbageFallsBackIsNamedAndIsNotWritten) {
    const std::string input =
        "[Mouse]\nXLbInptPointerAcceleration=fast\nXLbInptAccelProfileFlat=maybe\n";
    const std::string globals = "[KDE]\nDoubleClickInterval=\nWheelScrollLines=3 lines\n";
    write("kcminputrc", input);
    write("kdeglobals", globals);
    const PointerReadResult read = settings->read();
    EXPECT_EQ(read.levels, pointerLevelsOfStored({}));
    for (const char* key : {"XLbInptPointerAcceleration", "XLbInptAccelProfileFlat",
                            "DoubleClickInterval", "WheelScrollLines"})
        EXPECT_NE(read.error.find(key), std::string::npos) << key << " in " << read.error;
    EXPECT_TRUE(settings->apply(read.levels).written.empty());
    EXPECT_EQ(contents("kcminputrc"), input);
    EXPECT_EQ(contents("kdeglobals"), globals);
}

TEST_F(KdePointer, ImmutableValuesAreReadOnly) {
    // A group-level [$i] makes only double-click read-only, yet the refused change fails the whole
    // apply, so the speed change is not written either.
    write("kdeglobals", "[KDE][$i]\nDoubleClickInterval=400\n");
    PointerLevels levels = settings->read().levels;
    EXPECT_EQ(settings->access(PointerSetting::DoubleClick), PointerAccess::ReadOnly);
    EXPECT_EQ(settings->access(PointerSetting::Speed), PointerAccess::ReadWrite);
    levels.chooseDoubleClick(3);
    levels.chooseSpeed(3);
    const PointerWriteResult result = settings->apply(levels);
    EXPECT_EQ(result.error, "Double-click speed: the desktop's setting is read-only");
    EXPECT_TRUE(result.written.empty());
    EXPECT_EQ(contents("kcminputrc"), kInput);
    EXPECT_EQ(contents("kdeglobals"), "[KDE][$i]\nDoubleClickInterval=400\n");
}

TEST_F(KdePointer, ReadOnlyFileIsNotWritten) {
    // File permissions do not stop root, so this check would not hold there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    // With owner-read only, access reports ReadOnly, apply fails and the file keeps its text.
    std::filesystem::permissions(home / "kdeglobals", std::filesystem::perms::owner_read);
    PointerLevels levels = settings->read().levels;
    EXPECT_EQ(settings->access(PointerSetting::WheelLines), PointerAccess::ReadOnly);
    levels.chooseWheel(7);
    EXPECT_FALSE(settings->apply(levels).ok());
    EXPECT_EQ(contents("kdeglobals"), kGlobals);
}

TEST_F(KdePointer, UnreadableStoreIsAnErrorAndReadOnly) {
    std::filesystem::remove(home / "kdeglobals");
    // A directory in the file's place makes the read error name kdeglobals, reports access as
    // ReadOnly, and leaves double-click at fallback level 7.
    std::filesystem::create_directory(home / "kdeglobals"); // not a file
    const PointerReadResult read = settings->read();
    EXPECT_NE(read.error.find("kdeglobals"), std::string::npos) << read.error;
    EXPECT_EQ(settings->access(PointerSetting::DoubleClick), PointerAccess::ReadOnly);
    EXPECT_EQ(read.levels.doubleClickLevel, 7);
}

// A setting this desktop lacks is refused with an error, and kdeglobals is not touched.
TEST_F(KdePointer, OneScreenAtATimeIsRefused) {
    PointerLevels levels = settings->read().levels;
    levels.toggleScrollOneScreen();
    const PointerWriteResult result = settings->apply(levels);
    EXPECT_EQ(result.error, "Scroll one screen at a time: this desktop has no such setting");
    EXPECT_EQ(contents("kdeglobals"), kGlobals);
}

TEST_F(KdePointer, AFailedAnnouncementIsReportedButTheFileIsSaved) {
    // The replacement announcer fails with "no bus": the file is still written and listed in
    // written, and the error wraps the message.
    settings = std::make_unique<KdePointerSettings>(
        home.path(), std::make_unique<CountingAnnouncer>(announcements, "no bus"));
    PointerLevels levels = settings->read().levels;
    levels.chooseWheel(6);
    const PointerWriteResult result = settings->apply(levels);
    EXPECT_EQ(result.error, "saved, but running applications were not told (no bus)");
    EXPECT_EQ(result.written, std::vector{PointerSetting::WheelLines});
    EXPECT_NE(contents("kdeglobals").find("WheelScrollLines=6"), std::string::npos);
}

// A change another program made after our read is kept.
TEST_F(KdePointer, WritesOntoTheFileAsItIsNow) {
    PointerLevels levels = settings->read().levels;
    // Another program appends a line after our read; apply edits the file as it now is, so that
    // line stays and only the interval changes, to 830 for level 2.
    write("kdeglobals", std::string(kGlobals) + "\nSingleClick=true\n");
    levels.chooseDoubleClick(2);
    ASSERT_TRUE(settings->apply(levels).ok());
    EXPECT_EQ(contents("kdeglobals"),
              "[General]\nColorScheme=BreezeDark\n\n[KDE]\n  DoubleClickInterval=830\n"
              "SingleClick=false\nWheelScrollLines=3\nSingleClick=true\n");
}

// kdeglobals becomes a symlink to a file with mode 0600; after apply the link is still a link, and
// the target holds the new value and keeps its mode.
TEST_F(KdePointer, LinksAndFileModesAreKept) {
    std::filesystem::create_directory(home / "dotfiles");
    std::filesystem::rename(home / "kdeglobals", home / "dotfiles" / "kdeglobals");
    std::filesystem::create_symlink(home / "dotfiles" / "kdeglobals", home / "kdeglobals");
    ::chmod((home / "dotfiles" / "kdeglobals").c_str(), 0600);
    PointerLevels levels = settings->read().levels;
    levels.chooseWheel(4);
    ASSERT_TRUE(settings->apply(levels).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(home / "kdeglobals"));
    EXPECT_NE(contents("kdeglobals").find("WheelScrollLines=4"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(::stat((home / "dotfiles" / "kdeglobals").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

} // namespace
} // namespace gm
