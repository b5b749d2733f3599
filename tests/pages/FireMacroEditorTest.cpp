// The fire-macro editor of the gun page, behind the access code: the record list, the line
// list with its delete and insert, the fire recorder, and what each leaves in the record.
#include "pages/FireMacroEditor.h"

#include "GunRig.h"
#include "pages/InputCaptureSession.h"
#include "platform/capture/ScriptedCapture.h"

#include <QComboBox>
#include <QListWidget>

namespace gm::test {
namespace {

// Drives the fire-macro editor of the gun page through a WindowRig, checking both the editor's
// line list and the bytes of the record in the program's working copies. The rig answers the code
// prompt and the base image is double-clicked to unlock. List rows are clicked with mouse events
// sent straight to the list's viewport. The recorder reads from a ScriptedCapture whose queue the
// test fills and then flushes with readPending, so every recorded event is handled synchronously.
// padded extends an expected byte list with zeros to kRecordLength, because records are always
// compared at full length.
constexpr const char* kEditorControls[] = {"Btn_FireStart", "Img_FireStart", "LB_FireMacroName",
                                           "LB_FireMacro",  "GB_FireDelay",  "Img_FireDelay"};

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

// Sets the answer before the knocks, because one of the double-clicks raises the prompt and takes
// the answer then; the tests expect the editor controls to be visible after these five
// double-clicks.
void unlock(WindowRig& rig) {
    rig.passwordAnswer = "RurevorIR";
    for (int knock = 0; knock < 5; ++knock)
        doubleClick(rig.find("Img_Base_6"));
}

// Dereferences without a check, so the editor must already exist as a child of the window.
FireMacroEditor& editor(WindowRig& rig) {
    return *rig.window->findChild<FireMacroEditor*>();
}

void mouseOn(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const QPointF point(at);
    // The buttons state holds the button only on a press, since no button is still down once it is
    // released.
    QMouseEvent event(type, point, widget->mapToGlobal(point), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers synchronously, so the widget has handled the event by the time this
    // returns.
    QCoreApplication::sendEvent(widget, &event);
}

// A click on list row `row`, with the left or the right button.
void clickRow(WindowRig& rig, const char* list, int row, Qt::MouseButton button) {
    auto* widget = rig.find<QListWidget>(list);
    const QRect rect = widget->visualItemRect(widget->item(row));
    // A QListWidget takes mouse input on its viewport, so press and release go there, at the
    // centre of the row's rectangle.
    mouseOn(widget->viewport(), QEvent::MouseButtonPress, button, rect.center());
    mouseOn(widget->viewport(), QEvent::MouseButtonRelease, button, rect.center());
}

// The recording input of the editor, played by the test.
std::shared_ptr<ScriptedCapture::State> scriptInput(WindowRig& rig) {
    auto state = std::make_shared<ScriptedCapture::State>();
    // Starting a recording then builds a ScriptedCapture over this shared state; the test keeps
    // the same state to queue events and to read flags such as running.
    editor(rig).capture().setFactory([state] { return std::make_unique<ScriptedCapture>(state); });
    return state;
}

void play(WindowRig& rig, ScriptedCapture::State& input, std::initializer_list<InputEvent> events) {
    input.waiting.insert(input.waiting.end(), events);
    // Reading at once means the events are processed before play returns, without an event loop.
    editor(rig).capture().readPending();
}

Bytes record(WindowRig& rig, std::size_t r) {
    // Reads the working copy, not the simulated mouse's memory, so it shows edits made before
    // Confirm.
    return rig.window->config().copies.fireMacros[r];
}

Bytes padded(Bytes bytes) {
    // For example, a 12-byte list becomes kRecordLength bytes, with zeros after the twelfth.
    bytes.resize(kRecordLength, 0);
    return bytes;
}

// Record 1 of the built-in image, as it opens.
const Lines kRecord1 = {
    "00",   "7 FD03", "1 LeftKey CODE:00A1", "0 10", "2 LeftKey CODE:0021", "3 040104",
    "0 65", "8 FC"};

TEST(FireMacroEditor, ShowsOnlyWhileTheCodeIsEnteredAndHidesOnConfirmAndCancel) {
    const GunDisplay layout;
    WindowRig rig;
    openGunPage(rig);
    for (const char* name : kEditorControls)
        EXPECT_TRUE(rig.find(name)->isHidden()) << name;
    unlock(rig);
    for (const char* name : kEditorControls)
        EXPECT_FALSE(rig.find(name)->isHidden()) << name;
    // Ten records are listed; row 6 is labelled with its record number 7.
    EXPECT_EQ(rig.find<QListWidget>("LB_FireMacroName")->count(), 10);
    EXPECT_EQ(rig.find<QListWidget>("LB_FireMacroName")->item(6)->text(), "7 5.56mm Fire");

    click(rig.find("Btn_FireExit"));
    for (const char* name : kEditorControls)
        EXPECT_TRUE(rig.find(name)->isHidden()) << name;
    // The next double-click locks again without asking.
    chooseFromMenu(rig, 3, {}, "Key_FireMacro");
    doubleClick(rig.find("Img_Base_6"));
    // The count stays at 1, so only the unlock asked for the code.
    EXPECT_EQ(rig.passwordPrompts, 1);
    for (const char* name : kEditorControls)
        EXPECT_TRUE(rig.find(name)->isHidden()) << name;
}

TEST(FireMacroEditor, ARecordOpensAsItsLinesAndAnEmptyOneAsNothing) {
    const GunDisplay layout;
    WindowRig rig;
    // Record 4 is seeded all zero in the mouse before the page opens, so it reads back as no
    // lines.
    seedMouse(rig, kFireRecords + 4 * kRecordLength, Bytes(kRecordLength, 0));
    openGunPage(rig);
    unlock(rig);
    clickRow(rig, "LB_FireMacroName", 1, Qt::LeftButton);
    EXPECT_EQ(editor(rig).lines().lines(), kRecord1);
    // The model holds eight lines but the widget shows seven rows; as the insert test shows, row r
    // is line r + 1.
    EXPECT_EQ(rig.find<QListWidget>("LB_FireMacro")->count(), 7);
    clickRow(rig, "LB_FireMacroName", 4, Qt::LeftButton);
    EXPECT_TRUE(editor(rig).lines().lines().empty());
    EXPECT_EQ(rig.find<QListWidget>("LB_FireMacro")->count(), 0);
}

TEST(FireMacroEditor, DeletingALineRewritesTheRecordAndTheColumn) {
    const GunDisplay layout;
    WindowRig rig;
    openGunPage(rig);
    unlock(rig);
    // Gun 2's column shows record 1, so the column's X and Y can be checked after the delete.
    click(rig.find("Btn_Fire2"));
    clickRow(rig, "LB_FireMacroName", 1, Qt::LeftButton);
    clickRow(rig, "LB_FireMacro", 4, Qt::RightButton);
    EXPECT_FALSE(rig.find("Pnl_DevFireContent")->isHidden());
    click(rig.find("Btn_FireDel"));
    EXPECT_TRUE(rig.find("Pnl_DevFireContent")->isHidden());
    EXPECT_EQ(record(rig, 1),
              padded({0xFD, 0x03, 0xA1, 0xFE, 0x00, 0x0A, 0x21, 0xFE, 0x00, 0x41, 0xFC, 0x00}));
    // The move is gone from gun 2's column.
    EXPECT_EQ(shown(rig, "Edt_FireX1"), "0");
    EXPECT_EQ(shown(rig, "Edt_FireY1"), "0");

    // A press goes with its release; the delays stay.
    clickRow(rig, "LB_FireMacro", 1, Qt::RightButton);
    click(rig.find("Btn_FireDel"));
    EXPECT_EQ(editor(rig).lines().lines(), (Lines{"00", "7 FD03", "0 10", "0 65", "8 FC"}));
    EXPECT_EQ(record(rig, 1), padded({0xFD, 0x03, 0xFE, 0x00, 0x0A, 0xFE, 0x00, 0x41, 0xFC}));
    EXPECT_TRUE(rig.messages.empty());
}

TEST(FireMacroEditor, AReleaseWithoutItsPressIsRefusedWithTheMessage) {
    const GunDisplay layout;
    WindowRig rig;
    // A release byte 0x21 between two delays, with no press 0xA1 before it.
    const Bytes lone = padded({0xFE, 0x00, 0x05, 0x21, 0xFE, 0x00, 0x05, 0x00});
    seedMouse(rig, kFireRecords, lone);
    openGunPage(rig);
    unlock(rig);
    clickRow(rig, "LB_FireMacroName", 0, Qt::LeftButton);
    clickRow(rig, "LB_FireMacro", 1, Qt::RightButton);
    click(rig.find("Btn_FireDel"));
    EXPECT_EQ(rig.messages, std::vector<std::string>{"Macro Content Error"});
    // The refused delete leaves the record byte for byte as seeded.
    EXPECT_EQ(record(rig, 0), lone);
}

TEST(FireMacroEditor, InsertPutsTheChosenLineBesideTheRowAndRefusesAScriptTooLong) {
    const GunDisplay layout;
    WindowRig rig;
    openGunPage(rig);
    unlock(rig);
    clickRow(rig, "LB_FireMacroName", 1, Qt::LeftButton);
    clickRow(rig, "LB_FireMacro", 0, Qt::RightButton);
    click(rig.find("Btn_FireInsert"));
    // While inserting, the insert group replaces the delay group and record switching is disabled.
    EXPECT_FALSE(rig.find("Gb_InsertFire")->isHidden());
    EXPECT_TRUE(rig.find("GB_FireDelay")->isHidden());
    EXPECT_FALSE(rig.find("LB_FireMacroName")->isEnabled());
    rig.find<QComboBox>("CB_InsertFire")->setCurrentIndex(2); // X/Y in front
    type(rig, "edt_FireXAxisValue", "-200");
    // -200 is below the signed byte range, so it shows as -128 and is written as 0x80.
    EXPECT_EQ(shown(rig, "edt_FireXAxisValue"), "-128");
    type(rig, "edt_FireYAxisValue", "2");
    click(rig.find("Btn_FireOK"));
    EXPECT_TRUE(rig.find("Gb_InsertFire")->isHidden());
    EXPECT_FALSE(rig.find("GB_FireDelay")->isHidden());
    // Inserting in front of row 0 puts the new line at index 1, before "7 FD03", and bytes 04 80
    // 02 at the record's start.
    EXPECT_EQ(editor(rig).lines().lines()[1], "3 048002");
    EXPECT_EQ(editor(rig).lines().selectedRow(), 0);
    const Bytes afterMove = padded({0x04, 0x80, 0x02, 0xFD, 0x03, 0xA1, 0xFE, 0x00, 0x0A, 0x21,
                                    0x04, 0x01, 0x04, 0xFE, 0x00, 0x41, 0xFC, 0x00});
    EXPECT_EQ(record(rig, 1), afterMove);

    // Delays after the last row until the script fills 24 bytes; the next one is refused.
    const auto insertDelayBehindLast = [&rig] {
        // The last row is count − 1; combo index 1 inserts a delay, here 7.
        const int last = rig.find<QListWidget>("LB_FireMacro")->count() - 1;
        clickRow(rig, "LB_FireMacro", last, Qt::RightButton);
        click(rig.find("Btn_FireInsert"));
        rig.find<QComboBox>("CB_InsertFire")->setCurrentIndex(1);
        type(rig, "Edt_InsertFireDelay", "7");
        click(rig.find("Btn_FireOK"));
    };
    // After the move, record 1 holds 17 event bytes. Each delay adds three, so two delays make 23,
    // and a third would need 26 of the 24.
    insertDelayBehindLast();
    insertDelayBehindLast();
    EXPECT_TRUE(rig.messages.empty());
    const Bytes full = record(rig, 1);
    EXPECT_EQ(full[23], 0x00); // 23 event bytes and the end byte
    const Lines before = editor(rig).lines().lines();
    insertDelayBehindLast();
    EXPECT_EQ(rig.messages,
              std::vector<std::string>{"The line does not fit: a fire macro holds 24 bytes."});
    EXPECT_EQ(record(rig, 1), full);
    EXPECT_EQ(editor(rig).lines().lines(), before);
    // Cancel after a refusal closes the insert group and keeps the lines from before the refused
    // try.
    click(rig.find("Btn_FireCancel"));
    EXPECT_TRUE(rig.find("Gb_InsertFire")->isHidden());
    EXPECT_EQ(editor(rig).lines().lines(), before);
}

TEST(FireMacroEditor, RepeatLinesAndCancelRestoreTheRecordAsItWas) {
    const GunDisplay layout;
    WindowRig rig;
    openGunPage(rig);
    unlock(rig);
    clickRow(rig, "LB_FireMacroName", 1, Qt::LeftButton);
    clickRow(rig, "LB_FireMacro", 2, Qt::RightButton);
    click(rig.find("Btn_FireInsert"));
    rig.find<QComboBox>("CB_InsertFire")->setCurrentIndex(4); // start repeat in front
    EXPECT_FALSE(rig.find("edt_FireRepeat")->isHidden());
    type(rig, "edt_FireRepeat", "300");
    // 300 is above the repeat range and clamps to 255.
    EXPECT_EQ(shown(rig, "edt_FireRepeat"), "255");
    click(rig.find("Btn_FireCancel"));
    // Cancel leaves the lines as they opened and keeps row 2 selected.
    EXPECT_EQ(editor(rig).lines().lines(), kRecord1);
    EXPECT_EQ(editor(rig).lines().selectedRow(), 2);

    clickRow(rig, "LB_FireMacro", 2, Qt::RightButton);
    click(rig.find("Btn_FireInsert"));
    rig.find<QComboBox>("CB_InsertFire")->setCurrentIndex(4);
    type(rig, "edt_FireRepeat", "10");
    click(rig.find("Btn_FireOK"));
    // The new line lands at index 3, in front of the delay; in the record, FD 0A goes before FE 00
    // 0A.
    EXPECT_EQ(editor(rig).lines().lines()[3], "7 FD0A");
    EXPECT_EQ(record(rig, 1), padded({0xFD, 0x03, 0xA1, 0xFD, 0x0A, 0xFE, 0x00, 0x0A, 0x21, 0x04,
                                      0x01, 0x04, 0xFE, 0x00, 0x41, 0xFC}));
}

TEST(FireMacroEditor, TheRecorderTakesTheLeftButtonOnlyAndNotTheClickOnStop) {
    const GunDisplay layout;
    WindowRig rig;
    openGunPage(rig);
    unlock(rig);
    const auto input = scriptInput(rig);
    clickRow(rig, "LB_FireMacroName", 0, Qt::LeftButton);
    click(rig.find("Btn_FireStart"));
    EXPECT_EQ(rig.find<QLabel>("Btn_FireStart")->text(), "Stop");
    EXPECT_FALSE(rig.find("GB_FireDelay")->isEnabled());
    EXPECT_FALSE(rig.find("LB_FireMacroName")->isEnabled());
    // Starting clears record 0 to zeros before any event arrives.
    EXPECT_EQ(record(rig, 0), Bytes(kRecordLength, 0));

    // Key A and the right button are not recorded. The delays come from the timestamps: 1040 −
    // 1000 = 40 (0x28), 1100 − 1040 = 60 (0x3C), 1130 − 1100 = 30 (0x1E).
    play(rig, *input,
         {buttonDown(MouseButton::Left, 1000), keyDown(0x41, 1010), keyUp(0x41, 1020),
          buttonUp(MouseButton::Left, 1040), buttonDown(MouseButton::Right, 1050),
          buttonUp(MouseButton::Right, 1060), buttonDown(MouseButton::Left, 1100),
          buttonUp(MouseButton::Left, 1130)});
    // The left click after entering Stop is the one that presses Stop, and it must not show up in
    // the lines.
    enter(rig.find("Btn_FireStart"));
    play(rig, *input, {buttonDown(MouseButton::Left, 1500), buttonUp(MouseButton::Left, 1520)});
    click(rig.find("Btn_FireStart"));
    leave(rig.find("Btn_FireStart"));

    EXPECT_FALSE(input->running);
    EXPECT_EQ(rig.find<QLabel>("Btn_FireStart")->text(), "Record");
    EXPECT_TRUE(rig.find("GB_FireDelay")->isEnabled());
    EXPECT_EQ(editor(rig).lines().lines(),
              (Lines{"10", "1 LeftKey CODE:00A1", "0 40", "2 LeftKey CODE:0021", "0 60",
                     "1 LeftKey CODE:00A1", "0 30", "2 LeftKey CODE:0021"}));
    EXPECT_EQ(record(rig, 0), padded({0xA1, 0xFE, 0x00, 0x28, 0x21, 0xFE, 0x00, 0x3C, 0xA1, 0xFE,
                                      0x00, 0x1E, 0x21, 0x00}));
}

TEST(FireMacroEditor, TheRecorderStopsBeforeTheScriptOutgrowsTheRecord) {
    const GunDisplay layout;
    WindowRig rig;
    openGunPage(rig);
    unlock(rig);
    const auto input = scriptInput(rig);
    // The no-delay mode lights its LED and dims the record-delay LED.
    click(rig.find("IB_FireNoDelay"));
    EXPECT_TRUE(showsPicture(rig, "LED_FireNoDelay", "RdS_E"));
    EXPECT_TRUE(showsPicture(rig, "LED_FireRecDelay", "RdS_D"));
    clickRow(rig, "LB_FireMacroName", 3, Qt::LeftButton);
    click(rig.find("Btn_FireStart"));
    // Recording stops by itself before 30 clicks, and the loop ends once running drops.
    for (std::uint32_t i = 0; i < 30 && input->running; ++i)
        play(rig, *input,
             {buttonDown(MouseButton::Left, 100 * i), buttonUp(MouseButton::Left, 100 * i + 50)});
    EXPECT_FALSE(editor(rig).recording());
    EXPECT_FALSE(input->running);
    const Bytes bytes = record(rig, 3);
    ASSERT_EQ(bytes.size(), kRecordLength);
    // Eleven clicks and the end byte: every press has its release.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0xA1), 11);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0x21), 11);
    EXPECT_EQ(bytes[22], 0x00);
}

TEST(FireMacroEditor, ARecordingThatCannotReadInputDoesNotStart) {
    const GunDisplay layout;
    WindowRig rig;
    openGunPage(rig);
    unlock(rig);
    const auto input = scriptInput(rig);
    // The scripted capture refuses to start, so the recording never begins.
    input->refuseStart = true;
    clickRow(rig, "LB_FireMacroName", 1, Qt::LeftButton);
    const Bytes before = record(rig, 1);
    click(rig.find("Btn_FireStart"));
    EXPECT_FALSE(editor(rig).recording());
    EXPECT_EQ(rig.find<QLabel>("Btn_FireStart")->text(), "Record");
    // Unlike a recording that starts, a refused start does not clear the record.
    EXPECT_EQ(record(rig, 1), before);
    EXPECT_EQ(editor(rig).lines().lines(), kRecord1);
    EXPECT_EQ(rig.messages.size(), 1u);
}

} // namespace
} // namespace gm::test
