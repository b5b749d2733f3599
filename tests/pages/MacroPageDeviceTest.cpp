// The mouse's macros on the macro page: a library macro added (the frames and the block the mouse
// holds, the key menus' list at once, a key playing it), refusals (same name, no room, a full
// directory), deletion with the keys re-pointed, the block exported and imported, and the mouse
// pulled out in the middle of a write.
#include "MacroPageRig.h"

#include <gtest/gtest.h>

namespace gm::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kBlock = 496;

QStringList rows(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// A library record named `name` whose script is `pairs` presses and releases of A.
Bytes pairsRecord(const std::string& name, int pairs) {
    Bytes script;
    for (int i = 0; i < pairs; ++i)
        script.insert(script.end(), {0x82, 0x04, 0x02, 0x04});
    script.push_back(0x00);
    return record(name, script);
}

std::size_t firstFreeOffset(const MacroRig& macro) {
    const auto entries = macro.page->directory().entries();
    std::size_t used = 0;
    for (const DeviceMacroEntry& entry : entries)
        used += entry.length;
    return used;
}

TEST(MacroPageDevice, AddedMacroReachesTheMouseAndTheKeyMenu) {
    MacroRig macro(putReload);
    ASSERT_EQ(rows(macro.list("LB_MacroName")), QStringList{"Reload"});
    const std::size_t at = firstFreeOffset(macro);
    const Bytes script = {0x82, 0x04, 0xFE, 0x00, 0x32, 0x02, 0x04, 0x00};
    macro.importRecord(record("Hello", script), "hello.bin");
    const Bytes before = blockOf(macro.rig.mouse->memory());
    macro.rig.takeFramesSent();

    click(macro.rig.find("Btn_Add_Mouse"));

    const ConfigImage memory = macro.rig.mouse->memory();
    std::vector<std::string> expected = memoryWriteFrames(memory, 192, 147);
    const std::vector<std::string> block = blockFrames(memory);
    expected.insert(expected.end(), block.begin(), block.end());
    EXPECT_EQ(macro.rig.takeFramesSent(), expected);
    // The block: "Reload" where it was, then the name and the script, zero after them.
    Bytes golden(before.begin(), before.begin() + static_cast<long>(at));
    const Bytes name = {0, 'H', 0, 'e', 0, 'l', 0, 'l', 0, 'o', 0, 0, 0, 0, 0, 0};
    golden.insert(golden.end(), name.begin(), name.end());
    golden.insert(golden.end(), script.begin(), script.end());
    golden.resize(512, 0);
    EXPECT_EQ(blockOf(memory), golden);
    EXPECT_EQ(rows(macro.list("LB_MacroName")), (QStringList{"Reload", "Hello"}));
    EXPECT_EQ(rows(macro.list("LB_Name")), (QStringList{"Reload", "Hello"}));
    EXPECT_TRUE(macro.rig.messages.empty());

    // Key 6 of profile 1 plays it: 10 hh ll 00, hh ll the address of its first script byte.
    click(macro.rig.find("Btn_Main_1"));
    chooseFromMenu(macro.rig, 6, {"Key_Macro"}, nullptr);
    auto* menu = macro.list("LB_Name");
    emit menu->itemClicked(menu->item(1));
    const std::size_t address = kBlock + at + 16;
    char code[9];
    std::snprintf(code, sizeof code, "10%04X00", static_cast<unsigned>(address));
    EXPECT_EQ(macro.rig.window->config().functionCodes[6 - 1], code);
    const ConfigImage assigned = macro.rig.mouse->memory();
    EXPECT_EQ((Bytes{assigned[212], assigned[213], assigned[214], assigned[215]}),
              (Bytes{0x10, static_cast<std::uint8_t>(address >> 8),
                     static_cast<std::uint8_t>(address & 0xFF), 0x00}));
    EXPECT_EQ(macro.rig.find<QLabel>("Key6")->text(), "Hello");
}

TEST(MacroPageDevice, AddingIsRefusedWithTheBlockUnchanged) {
    struct Case {
        Bytes first;         // added first
        Bytes second;        // then refused; empty: the first again
        const char* message; // part of the message
    };
    const Case cases[] = {
        {pairsRecord("Same", 1), {}, "already exists"},
        // Two macros of 249 script bytes do not fit 512 bytes together.
        {pairsRecord("Big1", 62), pairsRecord("Big2", 62), "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        MacroRig macro;
        macro.importRecord(c.first, "first.bin");
        click(macro.rig.find("Btn_Add_Mouse"));
        if (c.second.empty())
            macro.clickRow("LB_PCMacroName", 0);
        else
            macro.importRecord(c.second, "second.bin");
        const Bytes before = blockOf(macro.rig.mouse->memory());
        macro.rig.takeFramesSent();
        click(macro.rig.find("Btn_Add_Mouse"));
        EXPECT_TRUE(macro.rig.takeFramesSent().empty());
        EXPECT_EQ(blockOf(macro.rig.mouse->memory()), before);
        EXPECT_EQ(macro.list("LB_MacroName")->count(), 1);
        ASSERT_EQ(macro.rig.messages.size(), 1u);
        EXPECT_NE(macro.rig.messages[0].find(c.message), std::string::npos);
    }
}

TEST(MacroPageDevice, AFullDirectoryIsSaid) {
    MacroRig macro;
    Bytes library(27200, 0);
    for (int i = 0; i < 16; ++i) {
        const Bytes one = record("M" + std::to_string(i), {0xA1, 0x21, 0x00});
        std::copy(one.begin(), one.end(), library.begin() + 272 * i);
    }
    writeFile(macro.rig.data.path() / "fifteen.bin", library);
    macro.rig.chosenFile = QString::fromStdString((macro.rig.data.path() / "fifteen.bin").string());
    click(macro.rig.find("Btn_Import"));
    for (int i = 0; i < 15; ++i) {
        macro.clickRow("LB_PCMacroName", i);
        click(macro.rig.find("Btn_Add_Mouse"));
    }
    EXPECT_EQ(macro.list("LB_MacroName")->count(), 15);
    EXPECT_TRUE(macro.rig.messages.empty());
    macro.rig.takeFramesSent();
    macro.clickRow("LB_PCMacroName", 15);
    click(macro.rig.find("Btn_Add_Mouse"));
    EXPECT_TRUE(macro.rig.takeFramesSent().empty());
    ASSERT_EQ(macro.rig.messages.size(), 1u);
    EXPECT_NE(macro.rig.messages[0].find("15 macros"), std::string::npos);
}

// Deleting "Reload" moves "Hello" to the start of the block; the key that played "Hello" follows
// it, and the mouse gets the profiles and the block.
TEST(MacroPageDevice, DeletingRepointsTheKeys) {
    MacroRig macro(putReload);
    macro.importRecord(record("Hello", {0xA1, 0x21, 0x00}), "hello.bin");
    click(macro.rig.find("Btn_Add_Mouse"));
    click(macro.rig.find("Btn_Main_1"));
    chooseFromMenu(macro.rig, 6, {"Key_Macro"}, nullptr);
    auto* menu = macro.list("LB_Name");
    emit menu->itemClicked(menu->item(1));
    click(macro.rig.find("Btn_Macro_1"));
    macro.rig.takeFramesSent();

    macro.clickRow("LB_MacroName", 0, Qt::RightButton);
    EXPECT_FALSE(macro.rig.find("Pnl_DevMacro")->isHidden());
    click(macro.rig.find("Btn_DelMacro"));

    const ConfigImage memory = macro.rig.mouse->memory();
    std::vector<std::string> expected = commitFrames(memory);
    const std::vector<std::string> block = blockFrames(memory);
    expected.insert(expected.end(), block.begin(), block.end());
    EXPECT_EQ(macro.rig.takeFramesSent(), expected);
    EXPECT_EQ(macro.rig.window->config().functionCodes[6 - 1], "10020000");
    EXPECT_EQ((Bytes{memory[212], memory[213], memory[214], memory[215]}),
              (Bytes{0x10, 0x02, 0x00, 0x00}));
    Bytes golden = {0, 'H', 0, 'e', 0, 'l', 0, 'l', 0, 'o', 0, 0, 0, 0, 0, 0, 0xA1, 0x21, 0x00};
    golden.resize(512, 0);
    EXPECT_EQ(blockOf(memory), golden);
    EXPECT_EQ(rows(macro.list("LB_MacroName")), QStringList{"Hello"});
    EXPECT_EQ(rows(macro.list("LB_Name")), QStringList{"Hello"});
    EXPECT_TRUE(profileChecksumsHold(memory));
}

TEST(MacroPageDevice, BlockExportAndImport) {
    MacroRig macro;
    const std::filesystem::path exported = macro.rig.data.path() / "block";
    macro.rig.chosenFile = QString::fromStdString(exported.string());
    click(macro.rig.find("Btn_DevExport"));
    EXPECT_EQ(fileBytes(exported.string() + ".bin"), blockOf(macro.rig.mouse->memory()));

    // A file shorter than a block: refused, nothing sent.
    const Bytes before = blockOf(macro.rig.mouse->memory());
    writeFile(macro.rig.data.path() / "short.bin", Bytes(511, 0));
    macro.rig.chosenFile = QString::fromStdString((macro.rig.data.path() / "short.bin").string());
    macro.rig.takeFramesSent();
    click(macro.rig.find("Btn_DevImport"));
    EXPECT_TRUE(macro.rig.takeFramesSent().empty());
    EXPECT_EQ(blockOf(macro.rig.mouse->memory()), before);
    ASSERT_EQ(macro.rig.messages.size(), 1u);
    EXPECT_NE(macro.rig.messages[0].find("were not changed"), std::string::npos);

    // A block of one macro: both halves go to the mouse as they are.
    Bytes golden = {0, 'I', 0, 'm', 0, 'p', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xA1, 0x21, 0x00};
    golden.resize(512, 0);
    writeFile(macro.rig.data.path() / "one.bin", golden);
    macro.rig.chosenFile = QString::fromStdString((macro.rig.data.path() / "one.bin").string());
    click(macro.rig.find("Btn_DevImport"));
    const ConfigImage memory = macro.rig.mouse->memory();
    EXPECT_EQ(macro.rig.takeFramesSent(), blockFrames(memory));
    EXPECT_EQ(blockOf(memory), golden);
    EXPECT_EQ(rows(macro.list("LB_MacroName")), QStringList{"Imp"});
    EXPECT_EQ(rows(macro.list("LB_Name")), QStringList{"Imp"});
}

// The mouse pulled out in the middle of the block's first half: the user is told, the library
// file is as it was, and nothing hangs.
TEST(MacroPageDevice, MousePulledOutDuringTheBlockWrite) {
    MacroRig macro;
    macro.importRecord(record("Gone", {0xA1, 0x21, 0x00}), "gone.bin");
    const Bytes library = fileBytes(macro.libraryFile());
    macro.rig.takeFramesSent();
    macro.rig.mouse->pullOutAtFrame(30); // after the 22 profile frames, inside the block
    click(macro.rig.find("Btn_Add_Mouse"));
    ASSERT_EQ(macro.rig.messages.size(), 1u);
    EXPECT_NE(macro.rig.messages[0].find("went away"), std::string::npos);
    EXPECT_EQ(fileBytes(macro.libraryFile()), library);
    EXPECT_EQ(macro.rig.window->uiState(), WindowState::Ready); // the busy popup is gone
}

} // namespace
} // namespace gm::test
