// The key-combination dialog TForm2 opened from the button page's "User-defined" item.
#include "PageRig.h"
#include "pages/QtVirtualKey.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace gm::test {
namespace {

// A null result means the dialog has been destroyed, which the close checks below rely on.
QDialog* openDialog(const WindowRig& rig) {
    return rig.find<QDialog>("TForm2");
}

// Runs any pending DeferredDelete events, so that a dialog closed with deleteLater is really gone
// before openDialog looks for it again.
void closeDeferred() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Slot 17 belongs to profile 2's key 5, twelve slots on from profile 1, just as slot 15 is profile
// 2's key 3.
TEST(KeyCombinationDialog, CheckedModifiersAndTwoKeysBecomeTheKeysCode) {
    WindowRig rig;
    MainWindow& window = startReady(rig);
    click(rig.find("Btn_Switch_1"));
    chooseFromMenu(rig, 5, {}, "Key_Assembly");
    QDialog* dialog = openDialog(rig);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(rig.find("Disable_All_1")->isHidden()); // no cover on profile 2
    EXPECT_EQ(dialog->findChild<QLabel*>("lbl_Assembly")->text(), "Combo Keys");
    EXPECT_EQ(dialog->findChild<QLabel*>("IB_Confirm")->text(), "Confirm");

    dialog->findChild<QCheckBox*>("CB_Ctrl")->setChecked(true);
    dialog->findChild<QCheckBox*>("CB_Shift")->setChecked(true);
    auto* edit = dialog->findChild<QLineEdit*>("Edt_Assembly");
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier); // a held modifier is not a key
    QTest::keyClick(edit, Qt::Key_B);
    EXPECT_EQ(edit->text(), "Ctrl+Shift+A+B");
    // Draining here leaves only the frames sent by Confirm for the comparison at the end.
    rig.takeFramesSent();

    click(dialog->findChild<QWidget*>("IB_Confirm"));
    closeDeferred();

    EXPECT_EQ(openDialog(rig), nullptr);
    EXPECT_EQ(rig.find<QLabel>("Key5")->text(), "Ctrl+Shift+A+B");
    EXPECT_EQ(window.config().functionCodes[17 - 1], "02030405");
    EXPECT_EQ(rig.takeFramesSent(), commitFrames(rig.mouse->memory()));
}

TEST(KeyCombinationDialog, OnProfileOneCoversThePageAndSparesTheOnlyLeftButton) {
    WindowRig rig;
    startReady(rig);
    click(rig.find("Btn_Main_1"));
    rig.takeFramesSent();

    // Key 1 is the only left button, so the "Key_Assembly" item opens no dialog for it.
    chooseFromMenu(rig, 1, {}, "Key_Assembly"); // the only left button
    EXPECT_EQ(openDialog(rig), nullptr);

    chooseFromMenu(rig, 2, {}, "Key_Assembly");
    QDialog* dialog = openDialog(rig);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(rig.find("Disable_All_1")->isHidden());
    QTest::keyClick(dialog->findChild<QLineEdit*>("Edt_Assembly"), Qt::Key_Escape);
    EXPECT_EQ(dialog->findChild<QLineEdit*>("Edt_Assembly")->text(), "Esc"); // a key, not a close
    // Cancel clears the edit but leaves the dialog open; only Close shuts it.
    click(dialog->findChild<QWidget*>("IB_Cancel"));
    EXPECT_EQ(dialog->findChild<QLineEdit*>("Edt_Assembly")->text(), "");

    click(dialog->findChild<QWidget*>("IB_Close"));
    closeDeferred();
    EXPECT_EQ(openDialog(rig), nullptr);
    EXPECT_TRUE(rig.find("Disable_All_1")->isHidden());
    // Closing without Confirm keeps the key's old label and sends no frames.
    EXPECT_EQ(rig.find<QLabel>("Key2")->text(), "Backward");
    EXPECT_TRUE(rig.takeFramesSent().empty());
}

TEST(KeyCombinationDialog, QtKeysMapToTheKeyTablesVirtualKeys) {
    const struct {
        int key;
        bool keypad;
        int virtualKey;
    } cases[] = {{Qt::Key_A, false, 0x41},      {Qt::Key_5, false, 0x35},
                 {Qt::Key_5, true, 0x65},       {Qt::Key_F12, false, 0x7B},
                 {Qt::Key_Minus, false, 0xBD},  {Qt::Key_Minus, true, 0x6D},
                 {Qt::Key_Escape, false, 0x1B}, {Qt::Key_unknown, false, 0}};
    // Digits and minus map to different virtual keys on the keypad, and an unknown key maps to 0.
    for (const auto& c : cases)
        EXPECT_EQ(virtualKeyOfQtKey(c.key, c.keypad), c.virtualKey) << c.key;
}

} // namespace
} // namespace gm::test
