// Line editing on the macro page: the line menu's edit, delete and insert on a library macro,
// checked in the stored script; the dialogs' field limits; a press without its release; an
// edit that would outgrow the macro's store.
#include "MacroPageRig.h"

#include <QComboBox>
#include <functional>
#include <gtest/gtest.h>

namespace gm::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Press A, wait 50, release A, wait 50, move by 5, -5 (plays once).
const Bytes kScript = {0x82, 0x04, 0xFE, 0x00, 0x32, 0x02, 0x04,
                       0xFE, 0x00, 0x32, 0x04, 0x05, 0xFB, 0x00};

// Takes slot 0 of the library file and skips the record's 16 name bytes, so the result is the
// first `bytes` bytes of the stored script, including any zeros after its end byte.
Bytes stored(const MacroRig& macro, std::size_t bytes) {
    const Bytes record = slotOf(fileBytes(macro.libraryFile()), 0);
    return Bytes(record.begin() + 16, record.begin() + 16 + static_cast<long>(bytes));
}

// Opens the line menu on `row` and clicks `item`.
void lineMenu(MacroRig& macro, int row, const char* item) {
    // A right click on a row opens the line menu panel. The assertion stops the case before
    // clicking an item that the hidden panel would not take.
    macro.clickRow("LB_macro", row, Qt::RightButton);
    ASSERT_FALSE(macro.rig.find("Pnl_DevContent")->isHidden());
    click(macro.rig.find(item));
}

// The insert panel on `row`: item `choice` of CB_Insert, fields typed, then OK.
void insert(MacroRig& macro, int row, int choice,
            std::initializer_list<std::pair<const char*, const char*>> fields) {
    lineMenu(macro, row, "Btn_Insert");
    // Sets the insert kind before any fields are typed, because the fields filled in depend on the
    // index chosen here.
    macro.rig.find<QComboBox>("CB_Insert")->setCurrentIndex(choice);
    for (const auto& [name, typed] : fields) {
        auto* edit = macro.rig.find<QLineEdit>(name);
        // Clears the field first, so the typed text replaces what was there instead of being added
        // after it.
        edit->clear();
        QTest::keyClicks(edit, typed);
    }
    click(macro.rig.find("Btn_OK"));
}

TEST(MacroPageEditing, EditsReachTheLibraryFile) {
    struct Case {
        const char* name;
        std::function<void(MacroRig&)> edit;
        Bytes script;
    };
    // kScript lists as five rows: 0 press A, 1 delay 50, 2 release A, 3 delay 50, 4 move. The
    // expected bytes follow from this. A delay of 250 is FE 00 FA, high byte first. A move of -1,
    // 127 is 04 FF 7F. Deleting a press or its release removes both 82 04 and 02 04, so four zero
    // bytes follow the end byte. Deleting one delay drops its three bytes.
    const Case cases[] = {
        {"delay",
         [](MacroRig& m) {
             lineMenu(m, 1, "Btn_Edit");
             m.answerDialog("TForm5", {{"Edt_EditTime", "250"}});
         },
         {0x82, 0x04, 0xFE, 0x00, 0xFA, 0x02, 0x04, 0xFE, 0x00, 0x32, 0x04, 0x05, 0xFB, 0x00}},
        {"key",
         [](MacroRig& m) {
             lineMenu(m, 0, "Btn_Edit");
             // The key field is given a real key press rather than typed text. Pressing B changes
             // the key byte from 04 to 05, and the dialog is then confirmed with no fields.
             auto* dialog = m.rig.window->findChild<MacroValueDialog*>("TForm4");
             ASSERT_NE(dialog, nullptr);
             QTest::keyClick(dialog->findChild<QLineEdit*>("Edt_EditKey"), Qt::Key_B);
             m.answerDialog("TForm4", {});
         },
         {0x82, 0x05, 0xFE, 0x00, 0x32, 0x02, 0x04, 0xFE, 0x00, 0x32, 0x04, 0x05, 0xFB, 0x00}},
        {"move",
         [](MacroRig& m) {
             lineMenu(m, 4, "Btn_Edit");
             m.answerDialog("TForm6", {{"Edt_EditX", "-1"}, {"Edt_EditY", "127"}});
         },
         {0x82, 0x04, 0xFE, 0x00, 0x32, 0x02, 0x04, 0xFE, 0x00, 0x32, 0x04, 0xFF, 0x7F, 0x00}},
        {"press with its release",
         [](MacroRig& m) { lineMenu(m, 0, "Btn_Del"); },
         {0xFE, 0x00, 0x32, 0xFE, 0x00, 0x32, 0x04, 0x05, 0xFB, 0x00, 0, 0, 0, 0}},
        {"release with its press",
         [](MacroRig& m) { lineMenu(m, 2, "Btn_Del"); },
         {0xFE, 0x00, 0x32, 0xFE, 0x00, 0x32, 0x04, 0x05, 0xFB, 0x00, 0, 0, 0, 0}},
        {"a delay",
         [](MacroRig& m) { lineMenu(m, 3, "Btn_Del"); },
         {0x82, 0x04, 0xFE, 0x00, 0x32, 0x02, 0x04, 0x04, 0x05, 0xFB, 0x00, 0, 0, 0}},
        {"delay after the last line",
         [](MacroRig& m) {
             // Inserting after row 4 puts FE 00 28 (a delay of 40) between the move and the 00 end
             // byte.
             insert(m, 4, 1, {{"Edt_InsertDelay", "40"}});
         },
         {0x82, 0x04, 0xFE, 0x00, 0x32, 0x02, 0x04, 0xFE, 0x00, 0x32, 0x04, 0x05, 0xFB, 0xFE, 0x00,
          0x28, 0x00}},
        {"move before the first line",
         [](MacroRig& m) {
             insert(m, 0, 4, {{"edt_XAxisValue", "-1"}, {"edt_YAxisValue", "127"}});
         },
         {0x04, 0xFF, 0x7F, 0x82, 0x04, 0xFE, 0x00, 0x32, 0x02, 0x04, 0xFE, 0x00, 0x32, 0x04, 0x05,
          0xFB, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MacroRig macro;
        // Each case imports a fresh copy of kScript, so no edit carries over to the next case.
        macro.importRecord(record("Edit", kScript), "edit.bin");
        ASSERT_EQ(macro.list("LB_macro")->count(), 5);
        c.edit(macro);
        // Only as many bytes as the expected script are compared. Its zero tail therefore checks
        // that the bytes freed by a delete are cleared.
        EXPECT_EQ(stored(macro, c.script.size()), c.script);
        EXPECT_TRUE(macro.rig.messages.empty());
        // After each case the insert panel must be closed again.
        EXPECT_TRUE(macro.rig.find("Gb_Insert")->isHidden());
    }
}

TEST(MacroPageEditing, DialogFieldsStayInRange) {
    struct Case {
        int row;
        const char* dialog;
        const char* field;
        const char* typed;
        const char* shown;
    };
    // Each case types into an empty field and checks what the field shows. 70000 is held at 65535
    // and 0 is raised to 1. A non-digit is dropped, so 12a3 shows 123. X and Y are held within
    // -128 to 127. A lone minus sign stays as a partial entry.
    const Case cases[] = {
        {1, "TForm5", "Edt_EditTime", "70000", "65535"}, {1, "TForm5", "Edt_EditTime", "0", "1"},
        {1, "TForm5", "Edt_EditTime", "12a3", "123"},    {4, "TForm6", "Edt_EditX", "200", "127"},
        {4, "TForm6", "Edt_EditY", "-300", "-128"},      {4, "TForm6", "Edt_EditX", "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.typed);
        MacroRig macro;
        macro.importRecord(record("Range", kScript), "range.bin");
        const Bytes before = fileBytes(macro.libraryFile());
        lineMenu(macro, c.row, "Btn_Edit");
        auto* dialog = macro.rig.window->findChild<MacroValueDialog*>(c.dialog);
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>(c.field);
        EXPECT_TRUE(edit->text().isEmpty());
        QTest::keyClicks(edit, c.typed);
        EXPECT_EQ(edit->text(), c.shown);
        // "Clear" empties the field; the close button leaves without a change.
        click(dialog->findChild<QWidget*>("IB_Cancel"));
        EXPECT_TRUE(edit->text().isEmpty());
        macro.answerDialog(c.dialog, {}, "IB_Close");
        // Leaving through the close button must leave the library file byte for byte as it was.
        EXPECT_EQ(fileBytes(macro.libraryFile()), before);
    }
}

TEST(MacroPageEditing, AReleaseWithoutItsPressIsAContentError) {
    MacroRig macro;
    // This script lists as two rows: a delay of 10 (FE 00 0A), then a release of A (02 04) with no
    // press before it.
    macro.importRecord(record("Lone", {0xFE, 0x00, 0x0A, 0x02, 0x04, 0x00}), "lone.bin");
    const Bytes before = fileBytes(macro.libraryFile());
    lineMenu(macro, 1, "Btn_Del");
    EXPECT_EQ(macro.rig.messages, std::vector<std::string>{"Macro Content Error"});
    EXPECT_EQ(macro.list("LB_macro")->count(), 2);
    EXPECT_EQ(fileBytes(macro.libraryFile()), before);
}

// 254 script bytes and an end byte fill all but one byte of the store: a delay does not fit.
TEST(MacroPageEditing, AnEditThatDoesNotFitIsNotKept) {
    Bytes script;
    // 127 releases take 254 bytes, and the end byte makes 255 of the 256 script bytes. A delay
    // needs three bytes, so it cannot fit.
    for (int i = 0; i < 127; ++i)
        script.insert(script.end(), {0x02, 0x04});
    script.push_back(0x00);
    MacroRig macro;
    macro.importRecord(record("Long", script), "long.bin");
    const Bytes before = fileBytes(macro.libraryFile());
    // Insert kind 0 with a delay field. The file and the 127 rows must stay unchanged, and only
    // the "was not kept" message appears.
    insert(macro, 0, 0, {{"Edt_InsertDelay", "9"}});
    ASSERT_EQ(macro.rig.messages.size(), 1u);
    EXPECT_NE(macro.rig.messages[0].find("was not kept"), std::string::npos);
    EXPECT_EQ(fileBytes(macro.libraryFile()), before);
    EXPECT_EQ(macro.list("LB_macro")->count(), 127);
}

// The mouse's macros are shown, not edited: no line menu, no delay or stop choices.
TEST(MacroPageEditing, TheMouseMacrosAreNotEdited) {
    // putReload writes one macro into the mouse's memory before the window reads it. Row 0 of
    // LB_MacroName then opens that device macro.
    MacroRig macro(putReload);
    macro.clickRow("LB_MacroName", 0);
    ASSERT_GT(macro.list("LB_macro")->count(), 0);
    EXPECT_FALSE(macro.rig.find("Gb_Delay")->isEnabled());
    macro.clickRow("LB_macro", 0, Qt::RightButton);
    // A right click on a device macro's line leaves the line menu hidden.
    EXPECT_TRUE(macro.rig.find("Pnl_DevContent")->isHidden());
}

} // namespace
} // namespace gm::test
