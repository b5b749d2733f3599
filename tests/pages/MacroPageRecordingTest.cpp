// The macro page's recordings driven by a scripted input source: keys and clicks in each delay
// mode saved into the library file, the stop at capacity, the click on "Stop", the ends that
// release held keys (language change, window closing), insert recordings kept or thrown away,
// and a source that cannot start.
#include "MacroPageRig.h"

#include <QComboBox>
#include <QCursor>
#include <QWidget>
#include <gtest/gtest.h>

namespace gm::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kVkShift = 0x10;
constexpr int kVkCtrl = 0x11;
constexpr int kVkA = 0x41;
constexpr int kVkB = 0x42;
constexpr int kVkC = 0x43;

// A library record's 256 script bytes: `script`, zero-filled.
Bytes scriptStore(Bytes script) {
    script.resize(256, 0);
    return script;
}

Bytes storedScript(const MacroRig& macro, std::size_t slot = 0) {
    const Bytes record = slotOf(fileBytes(macro.libraryFile()), slot);
    return record.empty() ? Bytes{} : Bytes(record.begin() + 16, record.end());
}

TEST(MacroPageRecording, KeysAndClicksInEachDelayMode) {
    struct Case {
        const char* delayPicture;
        const char* fixedDelay; // typed into Edt_Delay, or null
        Bytes script;
    };
    // Shift+A, then a right click; "New Macro" chose the until-released stop mode (FD 00 .. FC).
    const Case cases[] = {
        {"LED_NoDelay",
         nullptr,
         {0xFD, 0x00, 0x81, 0x02, 0x82, 0x04, 0x02, 0x04, 0x01, 0x02, 0xA2, 0x22, 0xFC, 0x00}},
        {"LED_DelayTime", "15", {0xFD, 0x00, 0x81, 0x02, 0xFE, 0x00, 0x0F, 0x82, 0x04, 0xFE,
                                 0x00, 0x0F, 0x02, 0x04, 0xFE, 0x00, 0x0F, 0x01, 0x02, 0xFE,
                                 0x00, 0x0F, 0xA2, 0xFE, 0x00, 0x0F, 0x22, 0xFC, 0x00}},
        {"LED_RecDelay", nullptr, {0xFD, 0x00, 0x81, 0x02, 0xFE, 0x00, 0x28, 0x82, 0x04, 0xFE,
                                   0x00, 0x3C, 0x02, 0x04, 0xFE, 0x00, 0x05, 0x01, 0x02, 0xFE,
                                   0x01, 0x2C, 0xA2, 0xFE, 0x00, 0x50, 0x22, 0xFC, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delayPicture);
        MacroRig macro;
        macro.newMacro("Keys");
        click(macro.rig.find(c.delayPicture));
        if (c.fixedDelay) {
            auto* edit = macro.rig.find<QLineEdit>("Edt_Delay");
            edit->clear();
            QTest::keyClicks(edit, c.fixedDelay);
        }
        click(macro.rig.find("Btn_Start"));
        EXPECT_EQ(macro.rig.find<QLabel>("Btn_Start")->text(), "Stop");
        EXPECT_TRUE(macro.input->running);
        macro.play({keyDown(kVkShift, 1000), keyDown(kVkA, 1040), keyDown(kVkA, 1070),
                    keyUp(kVkA, 1100), keyUp(kVkShift, 1105), buttonDown(MouseButton::Right, 1405),
                    buttonUp(MouseButton::Right, 1485)});
        click(macro.rig.find("Btn_Start"));

        EXPECT_FALSE(macro.input->running);
        EXPECT_EQ(macro.rig.find<QLabel>("Btn_Start")->text(), "Record");
        EXPECT_EQ(storedScript(macro), scriptStore(c.script));
        const Bytes record = slotOf(fileBytes(macro.libraryFile()), 0);
        EXPECT_EQ(Bytes(record.begin(), record.begin() + 16),
                  (Bytes{0, 'K', 0, 'e', 0, 'y', 0, 's', 0, 0, 0, 0, 0, 0, 0, 0}));
        const std::size_t delays =
            c.fixedDelay || std::string(c.delayPicture) == "LED_RecDelay" ? 5 : 0;
        EXPECT_EQ(macro.list("LB_macro")->count(), static_cast<int>(6 + delays));
        EXPECT_TRUE(macro.rig.messages.empty());
    }
}

TEST(MacroPageRecording, CapacityStopsTheRecordingWithEveryKeyReleased) {
    MacroRig macro;
    macro.newMacro("Full");
    click(macro.rig.find("LED_NoDelay"));
    click(macro.rig.find("Btn_Start"));
    macro.play({keyDown(kVkShift, 0)});
    for (int i = 0; i < 200 && macro.input->running; ++i) {
        const int key = i % 2 ? kVkB : kVkA;
        macro.play({keyDown(key, 0), keyUp(key, 0)});
    }
    EXPECT_FALSE(macro.input->running);
    ASSERT_EQ(macro.rig.messages.size(), 1u);
    EXPECT_NE(macro.rig.messages[0].find("full"), std::string::npos);
    EXPECT_EQ(macro.rig.find<QLabel>("Btn_Start")->text(), "Record");
    EXPECT_TRUE(macro.list("LB_PCMacroName")->isEnabled());

    // 62 presses with their releases and Shift's release fill the 252 bytes inside the wrap.
    const Bytes script = storedScript(macro);
    ASSERT_EQ(script.size(), 256u);
    EXPECT_EQ(Bytes(script.begin(), script.begin() + 4), (Bytes{0xFD, 0x00, 0x81, 0x02}));
    EXPECT_EQ(Bytes(script.end() - 4, script.end()), (Bytes{0x01, 0x02, 0xFC, 0x00}));
    EXPECT_EQ(std::count(script.begin(), script.end(), 0x82), 62);
}

TEST(MacroPageRecording, TheClickOnAMacroButtonIsNotRecorded) {
    MacroRig macro;
    macro.newMacro("Clicks");
    click(macro.rig.find("LED_NoDelay"));
    QWidget* start = macro.rig.find("Btn_Start");
    click(start);
    enter(start);
    macro.play({buttonDown(MouseButton::Left, 0), buttonUp(MouseButton::Left, 0),
                buttonDown(MouseButton::Middle, 0), buttonUp(MouseButton::Middle, 0)});
    leave(start);
    macro.play({buttonDown(MouseButton::Left, 0), buttonUp(MouseButton::Left, 0)});
    // A click read from the desktop before the button's enter event arrived: the pointer is
    // over the button, so it is not recorded either.
    macro.rig.window->show();
    const QPoint away = QCursor::pos();
    QCursor::setPos(start->mapToGlobal(start->rect().center()));
    macro.play({buttonDown(MouseButton::Left, 0), buttonUp(MouseButton::Left, 0)});
    QCursor::setPos(away);
    click(start);
    EXPECT_EQ(storedScript(macro), scriptStore({0xFD, 0x00, 0xA4, 0x24, 0xA1, 0x21, 0xFC, 0x00}));
}

// Capture ends with the recording on a language change and when the window closes; the keys
// still held get their releases, latest press first, and the library keeps the recording.
TEST(MacroPageRecording, LanguageChangeAndClosingEndTheRecording) {
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing);
        MacroRig macro;
        macro.newMacro("Held");
        click(macro.rig.find("LED_NoDelay"));
        click(macro.rig.find("Btn_Start"));
        macro.play({keyDown(kVkCtrl, 0), keyDown(kVkC, 0)});
        if (closing)
            macro.rig.window->close();
        else
            ASSERT_TRUE(macro.rig.window->applyLayoutAndLanguage(1));
        EXPECT_FALSE(macro.input->running);
        EXPECT_FALSE(macro.page->recorder().Recording());
        EXPECT_EQ(storedScript(macro), scriptStore({0xFD, 0x00, 0x81, 0x01, 0x82, 0x06, 0x02, 0x06,
                                                    0x01, 0x01, 0xFC, 0x00}));
    }
}

TEST(MacroPageRecording, InsertRecordingKeptByOkDroppedByCancel) {
    struct Case {
        const char* button;
        Bytes script;
        int rows;
    };
    const Case cases[] = {
        // B recorded after line 0 (the press of A).
        {"Btn_OK", {0xFD, 0x00, 0x82, 0x04, 0x82, 0x05, 0x02, 0x05, 0x02, 0x04, 0xFC, 0x00}, 4},
        {"Btn_Cancel", {0xFD, 0x00, 0x82, 0x04, 0x02, 0x04, 0xFC, 0x00}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MacroRig macro;
        macro.newMacro("Insert");
        click(macro.rig.find("LED_NoDelay"));
        click(macro.rig.find("Btn_Start"));
        macro.play({keyDown(kVkA, 0), keyUp(kVkA, 0)});
        click(macro.rig.find("Btn_Start"));

        macro.clickRow("LB_macro", 0, Qt::RightButton);
        ASSERT_FALSE(macro.rig.find("Pnl_DevContent")->isHidden());
        click(macro.rig.find("Btn_Insert"));
        EXPECT_FALSE(macro.rig.find("Gb_Insert")->isHidden());
        EXPECT_TRUE(macro.rig.find("Gb_Delay")->isHidden());
        EXPECT_FALSE(macro.rig.find("Btn_Start")->isEnabled());
        macro.rig.find<QComboBox>("CB_Insert")->setCurrentIndex(3); // "Insert Key Back"
        click(macro.rig.find("LED_InsertNoDelay"));
        click(macro.rig.find("Btn_InsertStart"));
        EXPECT_TRUE(macro.input->running);
        EXPECT_FALSE(macro.rig.find("Btn_OK")->isEnabled());
        macro.play({keyDown(kVkB, 0), keyUp(kVkB, 0)});
        click(macro.rig.find("Btn_InsertStart"));
        EXPECT_FALSE(macro.input->running);
        EXPECT_EQ(macro.list("LB_macro")->count(), 4);
        click(macro.rig.find(c.button));

        EXPECT_TRUE(macro.rig.find("Gb_Insert")->isHidden());
        EXPECT_FALSE(macro.rig.find("Gb_Delay")->isHidden());
        EXPECT_TRUE(macro.rig.find("Btn_Start")->isEnabled());
        EXPECT_EQ(storedScript(macro), scriptStore(c.script));
        EXPECT_EQ(macro.list("LB_macro")->count(), c.rows);
    }
}

TEST(MacroPageRecording, ASourceThatCannotStartChangesNothing) {
    MacroRig macro;
    macro.newMacro("Kept");
    click(macro.rig.find("LED_NoDelay"));
    click(macro.rig.find("Btn_Start"));
    macro.play({keyDown(kVkA, 0), keyUp(kVkA, 0)});
    click(macro.rig.find("Btn_Start"));
    const Bytes before = fileBytes(macro.libraryFile());

    macro.input->refuseStart = true;
    click(macro.rig.find("Btn_Start"));
    EXPECT_FALSE(macro.page->recorder().Recording());
    EXPECT_EQ(macro.rig.find<QLabel>("Btn_Start")->text(), "Record");
    ASSERT_EQ(macro.rig.messages.size(), 1u);
    EXPECT_EQ(fileBytes(macro.libraryFile()), before);

    // Without a library macro chosen nothing starts either.
    macro.list("LB_PCMacroName")->clearSelection();
    macro.input->refuseStart = false;
    click(macro.rig.find("Btn_Start"));
    EXPECT_FALSE(macro.input->running);
    EXPECT_EQ(macro.rig.messages.size(), 2u);
}

// Offscreen there is no X server: the page says in one line that only this window's input is
// recorded.
TEST(MacroPageRecording, WindowOnlyCaptureIsSaidOnThePage) {
    MacroRig macro;
    auto* note = macro.rig.find<QLabel>("lbl_CaptureNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(macro.rig.find("gbPage4")));
    EXPECT_TRUE(note->text().contains("this window"));
}

} // namespace
} // namespace gm::test
