// The macro page's PC library: naming (new, rename, the name rules), deleting, importing and
// exporting single macros and whole libraries, a damaged library file, and the stop mode, each
// checked in the library file's bytes.
#include "MacroPageRig.h"

#include <gtest/gtest.h>

namespace gm::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kRecord = 272;
constexpr std::size_t kLibrary = 27200;

Bytes nameBytes(const std::string& ascii) {
    Bytes name(16, 0);
    for (std::size_t i = 0; i < ascii.size() && i < 8; ++i)
        name[2 * i + 1] = static_cast<std::uint8_t>(ascii[i]);
    return name;
}

Bytes nameOf(const Bytes& library, std::size_t slot) {
    const Bytes record = slotOf(library, slot);
    return Bytes(record.begin(), record.begin() + 16);
}

QStringList listed(const MacroRig& macro) {
    QStringList names;
    const QListWidget* list = macro.list("LB_PCMacroName");
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

TEST(MacroPageLibrary, NamesFollowTheirRules) {
    struct Case {
        QString typed;
        QStringList listed;
        const char* message; // part of the message shown, or null
    };
    const Case cases[] = {
        {"Hello", {"Hello"}, nullptr},
        // The field takes eight characters; a name of eight fills all 16 name bytes.
        {"ABCDEFGHIJ", {"ABCDEFGH"}, nullptr},
        {"", {}, "needs a name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        MacroRig macro;
        macro.newMacro(c.typed);
        EXPECT_EQ(listed(macro), c.listed);
        if (c.message) {
            ASSERT_EQ(macro.rig.messages.size(), 1u);
            EXPECT_NE(macro.rig.messages[0].find(c.message), std::string::npos);
        } else {
            EXPECT_TRUE(macro.rig.messages.empty());
            EXPECT_EQ(nameOf(fileBytes(macro.libraryFile()), 0),
                      nameBytes(c.listed[0].toStdString()));
        }
    }

    // A name already listed: "This macro already exists", for a new macro and a rename.
    MacroRig macro;
    macro.newMacro("One");
    macro.newMacro("Two");
    macro.newMacro("One");
    EXPECT_EQ(macro.rig.messages, std::vector<std::string>{"This macro already exists"});
    macro.clickRow("LB_PCMacroName", 1, Qt::RightButton);
    EXPECT_FALSE(macro.rig.find("Pnl_PCMacro")->isHidden());
    click(macro.rig.find("Btn_NewName"));
    macro.answerDialog("TForm3", {{"Edt_MacroName", "One"}});
    EXPECT_EQ(macro.rig.messages.size(), 2u);
    click(macro.rig.find("Btn_NewName"));
    macro.answerDialog("TForm3", {{"Edt_MacroName", "Three"}});
    EXPECT_EQ(listed(macro), (QStringList{"One", "Three"}));
    EXPECT_EQ(nameOf(fileBytes(macro.libraryFile()), 1), nameBytes("Three"));
}

TEST(MacroPageLibrary, DeletingMovesTheLaterMacrosUp) {
    MacroRig macro;
    for (const char* name : {"A", "B", "C"})
        macro.newMacro(name);
    macro.clickRow("LB_PCMacroName", 0);
    click(macro.rig.find("btn_Delete"));
    EXPECT_EQ(listed(macro), (QStringList{"B", "C"}));
    EXPECT_EQ(macro.list("LB_PCMacroName")->currentRow(), 0);
    const Bytes library = fileBytes(macro.libraryFile());
    ASSERT_EQ(library.size(), kLibrary);
    EXPECT_EQ(nameOf(library, 0), nameBytes("B"));
    EXPECT_EQ(nameOf(library, 1), nameBytes("C"));
    EXPECT_EQ(slotOf(library, 2), Bytes(kRecord, 0));
}

TEST(MacroPageLibrary, ImportAndExport) {
    MacroRig macro;
    const Bytes imported = record("Imp", {0xA1, 0x21, 0x00});
    macro.importRecord(imported, "one.bin");
    EXPECT_EQ(listed(macro), QStringList{"Imp"});
    EXPECT_EQ(slotOf(fileBytes(macro.libraryFile()), 0), imported);
    EXPECT_EQ(macro.list("LB_macro")->count(), 2); // the opened macro: a left click

    // Export One and Export All: the chosen name with ".bin" appended.
    const std::filesystem::path one = macro.rig.data.path() / "out-one";
    macro.rig.chosenFile = QString::fromStdString(one.string());
    click(macro.rig.find("Btn_ExportOne"));
    EXPECT_EQ(fileBytes(one.string() + ".bin"), imported);
    const std::filesystem::path all = macro.rig.data.path() / "out-all";
    macro.rig.chosenFile = QString::fromStdString(all.string());
    click(macro.rig.find("Btn_Export"));
    EXPECT_EQ(fileBytes(all.string() + ".bin"), fileBytes(macro.libraryFile()));

    // Import One of the same name again: refused, nothing new listed.
    macro.importRecord(imported, "again.bin");
    EXPECT_EQ(macro.rig.messages, std::vector<std::string>{"This macro already exists"});
    EXPECT_EQ(listed(macro), QStringList{"Imp"});

    // Import All of a whole library replaces the list.
    Bytes library(kLibrary, 0);
    const Bytes first = record("X1", {0x82, 0x04, 0x02, 0x04, 0x00});
    const Bytes second = record("X2", {0xA2, 0x22, 0x00});
    std::copy(first.begin(), first.end(), library.begin());
    std::copy(second.begin(), second.end(), library.begin() + kRecord);
    writeFile(macro.rig.data.path() / "lib.bin", library);
    macro.rig.chosenFile = QString::fromStdString((macro.rig.data.path() / "lib.bin").string());
    click(macro.rig.find("Btn_Import"));
    EXPECT_EQ(listed(macro), (QStringList{"X1", "X2"}));
    EXPECT_EQ(fileBytes(macro.libraryFile()), library);
}

// Files of the wrong size are refused with a message; the library and its file stay as they
// were.
TEST(MacroPageLibrary, FilesOfTheWrongSizeChangeNothing) {
    struct Case {
        const char* button;
        std::size_t size;
    };
    const Case cases[] = {
        {"Btn_ImportOne", kRecord - 1}, {"Btn_ImportOne", 0},         {"Btn_Import", kRecord},
        {"Btn_Import", kLibrary - 1},   {"Btn_Import", kLibrary + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " " << c.size);
        MacroRig macro;
        macro.newMacro("Keep");
        const Bytes before = fileBytes(macro.libraryFile());
        Bytes content(c.size, 0);
        if (c.size >= 2)
            content[1] = 'Z'; // a name, were it taken
        writeFile(macro.rig.data.path() / "odd.bin", content);
        macro.rig.chosenFile = QString::fromStdString((macro.rig.data.path() / "odd.bin").string());
        click(macro.rig.find(c.button));
        ASSERT_EQ(macro.rig.messages.size(), 1u);
        EXPECT_NE(macro.rig.messages[0].find("Nothing was imported"), std::string::npos);
        EXPECT_EQ(listed(macro), QStringList{"Keep"});
        EXPECT_EQ(fileBytes(macro.libraryFile()), before);
    }
}

// A damaged library file is kept: the window says so at start, changes stay in memory, and the
// file is replaced only when the user says yes.
TEST(MacroPageLibrary, ADamagedLibraryFileIsReplacedOnlyWhenAsked) {
    const Bytes damaged(100, 0x5A);
    MacroRig macro([&damaged](MacroRig& before) { writeFile(before.libraryFile(), damaged); });
    ASSERT_EQ(macro.rig.messages.size(), 1u);
    EXPECT_NE(macro.rig.messages[0].find("100 bytes"), std::string::npos);

    macro.newMacro("First");
    EXPECT_EQ(macro.replaceQuestions, 1);
    EXPECT_EQ(fileBytes(macro.libraryFile()), damaged);
    EXPECT_EQ(listed(macro), QStringList{"First"});

    macro.replaceAnswer = true;
    macro.newMacro("Second");
    EXPECT_EQ(macro.replaceQuestions, 2);
    const Bytes library = fileBytes(macro.libraryFile());
    ASSERT_EQ(library.size(), kLibrary);
    EXPECT_EQ(nameOf(library, 0), nameBytes("First"));
    EXPECT_EQ(nameOf(library, 1), nameBytes("Second"));
}

TEST(MacroPageLibrary, StopModeRewritesTheStoredScript) {
    MacroRig macro;
    macro.importRecord(record("Stop", {0x82, 0x04, 0x02, 0x04, 0x00}), "stop.bin");
    const auto stored = [&macro] {
        const Bytes record = slotOf(fileBytes(macro.libraryFile()), 0);
        return Bytes(record.begin() + 16, record.begin() + 26);
    };
    EXPECT_EQ(stored(), (Bytes{0x82, 0x04, 0x02, 0x04, 0x00, 0, 0, 0, 0, 0}));

    click(macro.rig.find("lbl_ReleaseStopEnter"));
    EXPECT_EQ(stored(), (Bytes{0xFD, 0x00, 0x82, 0x04, 0x02, 0x04, 0xFC, 0x00, 0, 0}));
    click(macro.rig.find("Img_ReleaseStopCount"));
    EXPECT_EQ(stored(), (Bytes{0xFD, 0x01, 0x82, 0x04, 0x02, 0x04, 0xFC, 0x00, 0, 0}));
    auto* count = macro.rig.find<QLineEdit>("Edt_StopCount");
    EXPECT_FALSE(count->isReadOnly());
    count->clear();
    QTest::keyClicks(count, "300"); // above 254: kept at 254
    EXPECT_EQ(count->text(), "254");
    EXPECT_EQ(stored(), (Bytes{0xFD, 0xFE, 0x82, 0x04, 0x02, 0x04, 0xFC, 0x00, 0, 0}));
    click(macro.rig.find("lbl_ReleaseStopEnter"));
    EXPECT_TRUE(count->isReadOnly());
    EXPECT_EQ(stored(), (Bytes{0xFD, 0x00, 0x82, 0x04, 0x02, 0x04, 0xFC, 0x00, 0, 0}));
}

} // namespace
} // namespace gm::test
