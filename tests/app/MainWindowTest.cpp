// The main window run offscreen against the simulated mouse: start-up, the window states, the
// navigation bar, the status keys and the access gesture.
#include "WindowRig.h"
#include "device/Discovery.h"
#include "files/ConfigFile.h"
#include "widgets/SkinImages.h"
#include "widgets/SkinPicture.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace gm::test {
namespace {

// The exact text the window reports when a search finds no mouse; tests compare the whole messages
// list, so any change to this wording fails them.
const std::string kDisconnectedMessage =
    "Wait for reloading\nPlease check your device is attached to USB port";
const std::string kNoDeviceMessage = "Not find the specified device";

// Tries a tiled SkinPicture under the name first, comparing its rendered tiles with the tiled skin
// image; otherwise it compares a QLabel's pixmap, with both sides converted to ARGB32 so a format
// difference alone cannot make equal pictures unequal. Returns false when no label of that name
// exists.
bool showsPicture(const WindowRig& rig, const QString& label, const char* picture) {
    if (const auto* tiled = rig.find<SkinPicture>(label))
        return tiled->tiles().toImage() == TiledPicture(skinImage(picture)).toImage();
    const auto* image = rig.find<QLabel>(label);
    return image && image->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) ==
                        skinImage(picture).convertToFormat(QImage::Format_ARGB32);
}

// True only when all five overlays Disable_All_1 to Disable_All_5 are not hidden; isHidden, not
// isVisible, is used so the check also holds before the window is shown.
bool overlaysShown(const WindowRig& rig) {
    bool all = true;
    for (int n = 1; n <= 5; ++n)
        all = all && !rig.find(QString("Disable_All_%1").arg(n))->isHidden();
    return all;
}

// Returns the number of the one page among gbPage1 to gbPage7 that is not hidden, 0 if none is,
// and -1 once a second one shows: pages 1 and 3 both shown give 1, then -1.
int shownPage(const WindowRig& rig) {
    int shown = 0;
    for (int page = 1; page <= 7; ++page) {
        if (!rig.find(QString("gbPage%1").arg(page))->isHidden())
            shown = shown == 0 ? page : -1; // exactly one page may show
    }
    return shown;
}

// Before its first search the window is Starting, with the overlays up and the 50 ms DevTimerFirst
// running; one tick moves it through Busy to Ready and hands the search to the 3.5 s DevTimer.
TEST(MainWindow, StartWithTheMouseEndsReady) {
    WindowRig rig;
    MainWindow& window = rig.start();
    std::vector<WindowState> states;
    // Connected after start, so only the states the tick passes through are recorded; Starting is
    // checked directly instead.
    QObject::connect(&window, &MainWindow::uiStateChanged,
                     [&states](WindowState state) { states.push_back(state); });
    EXPECT_EQ(window.uiState(), WindowState::Starting);
    EXPECT_TRUE(overlaysShown(rig));
    EXPECT_TRUE(rig.find<QTimer>("DevTimerFirst")->isActive());
    EXPECT_EQ(rig.find<QTimer>("DevTimerFirst")->interval(), 50);

    // Runs the first search, as DevTimerFirst would.
    rig.tick();

    EXPECT_EQ(states, (std::vector{WindowState::Busy, WindowState::Ready}));
    EXPECT_FALSE(overlaysShown(rig));
    EXPECT_EQ(window.chipModel(), "7721B");
    EXPECT_FALSE(window.errorState());
    EXPECT_FALSE(rig.find<QTimer>("DevTimerFirst")->isActive());
    EXPECT_TRUE(rig.find<QTimer>("DevTimer")->isActive());
    EXPECT_EQ(rig.find<QTimer>("DevTimer")->interval(), 3500);
    EXPECT_EQ(shownPage(rig), 1);
    EXPECT_TRUE(rig.messages.empty());
    EXPECT_TRUE(rig.errors.empty());
    // The window takes the background's shape: the cut corner is outside, the middle inside.
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    // A point well inside the background, which must belong to the window's shape.
    EXPECT_TRUE(window.mask().contains(QPoint(515, 331)));
}

// Checks every background pixel: one equal to MainWindow::kColourKey must lie outside the mask,
// every other pixel inside it.
TEST(MainWindow, TheShapeIsEveryBackgroundPixelOutsideTheColourKey) {
    WindowRig rig;
    const MainWindow& window = rig.start();
    const QImage background = skinImage("L1_BackGround").convertToFormat(QImage::Format_ARGB32);
    const QRegion shape = window.mask();
    // The shape must span the whole background, or the pixel loop below would not cover it.
    ASSERT_EQ(shape.boundingRect().size(), background.size());
    int wrong = 0;
    int keyed = 0;
    for (int y = 0; y < background.height(); ++y) {
        for (int x = 0; x < background.width(); ++x) {
            const bool cutOut = background.pixel(x, y) == MainWindow::kColourKey;
            keyed += cutOut ? 1 : 0;
            // containment equal to cutOut means the mask and the pixel disagree, so each such
            // pixel counts as wrong.
            wrong += shape.contains(QPoint(x, y)) == cutOut ? 1 : 0;
        }
    }
    // At least one keyed pixel, so the check cannot pass on a background with nothing to cut out.
    EXPECT_GT(keyed, 0);
    EXPECT_EQ(wrong, 0);
}

// With no mouse but another device present, the search reports the disconnected message, and each
// page or file button answers only with kNoDeviceMessage.
TEST(MainWindow, StartWithoutTheMouseSaysSoAndPageButtonsAnswerStr022) {
    WindowRig rig(false);
    rig.mouse->addOtherInterface(0x04D9, 0x1702, 0, 8); // a keyboard: the count rises from 0
    MainWindow& window = rig.start();
    rig.tick();

    EXPECT_EQ(rig.messages, std::vector{kDisconnectedMessage});
    EXPECT_EQ(window.uiState(), WindowState::NoDevice);
    EXPECT_TRUE(window.errorState());
    EXPECT_TRUE(overlaysShown(rig));

    // Messages are cleared before each click so every button's answer is checked on its own.
    for (const char* button :
         {"Btn_Main_1", "Btn_Switch_2", "Btn_Adv_3", "Btn_Breath_4", "Btn_Macro_5", "Btn_Update_1",
          "Btn_Save_2", "Btn_Load_3", "Btn_Confirm1_4"}) {
        rig.messages.clear();
        click(rig.find(button));
        EXPECT_EQ(rig.messages, std::vector{kNoDeviceMessage}) << button;
    }
    // None of the refused buttons may send a frame.
    EXPECT_TRUE(rig.takeFramesSent().empty());
}

// Drawing nothing, the overlay still lies over the page's content: a click there reaches it,
// not the key under it, until a read hides it.
TEST(MainWindow, TheOverlayTakesTheClicksOnThePageUntilARead) {
    WindowRig rig;
    MainWindow& window = rig.start();
    // Shown so that childAt works from real geometry.
    window.show();
    QWidget* key = rig.find("Key1");
    // The key's centre in window coordinates, the point a click on it would hit.
    const QPoint onKey = key->mapTo(&window, key->rect().center());
    // Before a read, the overlay is the widget at that point.
    EXPECT_EQ(window.childAt(onKey), rig.find("Disable_All_1"));

    rig.tick();
    EXPECT_EQ(window.uiState(), WindowState::Ready);
    EXPECT_EQ(window.childAt(onKey), key);
}

// After leaving page 1, pulling the mouse out must reset the window: page 1, the first profile's
// radio and the default pictures, with the link closed and no chip model.
TEST(MainWindow, PullingTheMouseOutGoesToTheNoDeviceState) {
    WindowRig rig;
    MainWindow& window = rig.start();
    rig.tick();
    // Btn_Adv_1 shows page 2, so the reset to page 1 below is observable.
    click(rig.find("Btn_Adv_1"));
    ASSERT_EQ(shownPage(rig), 2);

    rig.mouse->pullOut();
    rig.tick();

    EXPECT_EQ(rig.messages, std::vector{kDisconnectedMessage});
    EXPECT_EQ(window.uiState(), WindowState::NoDevice);
    EXPECT_TRUE(overlaysShown(rig));
    EXPECT_EQ(window.chipModel(), "");
    EXPECT_FALSE(window.link().isOpen());
    EXPECT_EQ(shownPage(rig), 1);
    EXPECT_TRUE(rig.find<QRadioButton>("rb_1")->isChecked());
    EXPECT_TRUE(showsPicture(rig, "Img_Main_4", "SetS_03"));
    EXPECT_TRUE(showsPicture(rig, "Img_Adv_1", "SetS_01"));
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    // Installs itself on the widget so every event reaches eventFilter first.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false lets the paint go on; the filter only counts.
        return false;
    }
};

// The page's child widgets from the bottom of the stack up, by name.
std::vector<QString> stackOf(const QWidget* page) {
    // children() keeps the stacking order, bottom first, so widget children in order give the
    // stack; non-widget children are skipped.
    std::vector<QString> names;
    for (const QObject* child : page->children()) {
        if (child->isWidgetType())
            names.push_back(child->objectName());
    }
    return names;
}

long stackPlace(const std::vector<QString>& stack, const QString& name) {
    // An absent name yields the stack's size, one past every real place.
    return std::find(stack.begin(), stack.end(), name) - stack.begin();
}

// Toggling the overlays must not repaint the background under them, nor change the page's
// stacking.
TEST(MainWindow, ShowingOrHidingTheOverlaysRepaintsNothingAndKeepsThemJustUnderTheBar) {
    WindowRig rig;
    MainWindow& window = rig.start();
    rig.tick();
    window.show();
    // Several passes let posted paints and deferred events run before counting.
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    // Shown once before the counter and the snapshot, so both measure only the toggles that
    // follow.
    window.ShowDisableAll();
    settle();
    QWidget* page = rig.find("gbPage1");
    PaintCounter background(rig.find("Img_Base_1"));
    const std::vector<QString> stacked = stackOf(page);

    window.ShowDisableAll();
    settle();
    window.HideDisableAll();
    settle();
    EXPECT_FALSE(rig.find("Disable_All_1")->isVisible());
    window.ShowDisableAll();
    settle();

    EXPECT_TRUE(rig.find("Disable_All_1")->isVisible());
    // Img_Base_1 received no paint during the three toggles.
    EXPECT_EQ(background.count, 0);
    EXPECT_EQ(stackOf(page), stacked);

    // Content raised over the overlay goes back under it; the bar stays above both.
    QWidget* content = rig.find("Key1");
    // Climbs to the page's direct child holding Key1, since raise and the stack compare siblings
    // only.
    while (content->parentWidget() != page)
        content = content->parentWidget();
    // Puts that content on top, above both overlay and bar, so the next ShowDisableAll has to
    // restack it.
    content->raise();
    window.ShowDisableAll();
    const std::vector<QString> restacked = stackOf(page);
    EXPECT_LT(stackPlace(restacked, content->objectName()), stackPlace(restacked, "Disable_All_1"));
    EXPECT_LT(stackPlace(restacked, "Disable_All_1"), stackPlace(restacked, "Btn_Main_1"));
    // Btn_Main_1 is present in the stack, not the one-past-the-end place of a missing name.
    EXPECT_LT(stackPlace(restacked, "Btn_Main_1"), static_cast<long>(restacked.size()));
}

// One profile button: the button clicked, the radio it must check, the image that must show
// SetS_03, and the frames it must send.
struct ProfileCase {
    const char* button;
    const char* radio;
    const char* image;
    std::vector<std::string> frames;
};

TEST(MainWindow, ProfileButtonsSelectTheProfileInTheMouse) {
    const ProfileCase cases[] = {
        {"Btn_Switch_1",
         "rb_2",
         "Img_Switch_4",
         {"40 05 00 A7 00 00 00 01", "40 05 00 A8 0F 00 00 01", "40 05 00 A9 00 00 00 01",
          "40 05 00 AA 18 00 00 01", "40 05 00 A4 F1 00 00 01", "40 05 00 BF C0 00 00 01"}},
        {"Btn_Fixed_3",
         "rb_3",
         "Img_Fixed_1",
         {"40 05 00 A7 00 00 00 01", "40 05 00 A8 00 00 00 01", "40 05 00 A9 00 00 00 01",
          "40 05 00 AA 00 00 00 01", "40 05 00 A4 02 00 00 01", "40 05 00 BF DE 00 00 01"}},
        {"Btn_Main_5",
         "rb_1",
         "Img_Main_2",
         {"40 05 00 A7 00 00 00 01", "40 05 00 A8 00 00 00 01", "40 05 00 A9 00 00 00 01",
          "40 05 00 AA 00 00 00 01", "40 05 00 A4 00 00 00 01", "40 05 00 BF D8 00 00 01"}},
    };
    WindowRig rig;
    rig.start();
    rig.tick();
    // Leaving page 1 first shows that each profile button returns to page 1 and resets
    // Img_Breath_2 to SetS_01.
    click(rig.find("Btn_Breath_2"));
    for (const ProfileCase& c : cases) {
        // Discards earlier frames so only this click's frames are compared.
        rig.takeFramesSent();
        click(rig.find(c.button));
        EXPECT_EQ(rig.takeFramesSent(), c.frames) << c.button;
        EXPECT_TRUE(rig.find<QRadioButton>(c.radio)->isChecked()) << c.button;
        EXPECT_EQ(shownPage(rig), 1) << c.button;
        EXPECT_TRUE(showsPicture(rig, c.image, "SetS_03")) << c.button;
        EXPECT_TRUE(showsPicture(rig, "Img_Breath_2", "SetS_01")) << c.button;
        EXPECT_TRUE(showsPicture(rig, "Img_P1", "L1_Back1")) << c.button;
    }
    // The last case selects the first profile; the mouse's byte 164 ends at 0.
    EXPECT_EQ(rig.mouse->memory()[164], 0x00);
}

// The engineer page is built when it first opens; its detection boxes then show what the
// mouse's keys did. Opens it once and goes on to `next` (an engineer page button).
void openEngineerPageOnce(WindowRig& rig, const char* next) {
    // The first click builds the page; the second moves on to `next`.
    click(rig.find("Btn_Engineer_1"));
    click(rig.find(next));
}

// A Cpi key press checks cb_CPITest at once; the display follows only after the refresh scheduled
// 200 ms after the release.
TEST(MainWindow, CpiKeyChecksItsBoxThenTheDisplayFollowsTheMouse) {
    WindowRig rig;
    MainWindow& window = rig.start();
    rig.tick();
    ASSERT_EQ(window.currentCpiLevel(), 1);
    openEngineerPageOnce(rig, "Btn_Main_6");
    const auto* check = rig.find<QCheckBox>("cb_CPITest");
    // Drops the frames sent so far, so only those caused by the key are compared.
    rig.takeFramesSent();

    ASSERT_TRUE(rig.mouse->pressKey(MouseKey::Cpi));
    rig.deliverStatusReports();
    EXPECT_TRUE(check->isChecked());
    // The two reads the window sends after each status event.
    const std::vector<std::string> postEventReads = {"40 06 00 16 00 01 00 00",
                                                     "40 06 00 18 00 01 00 00"};
    EXPECT_EQ(rig.takeFramesSent(), postEventReads);

    ASSERT_TRUE(rig.mouse->releaseKeys());
    rig.deliverStatusReports();
    EXPECT_TRUE(check->isChecked()); // until the refresh 200 ms after the release
    EXPECT_TRUE(rig.takeFramesSent().empty());
    // runNext runs the pending refresh and returns its delay, which must be 200.
    EXPECT_EQ(rig.scheduler.runNext(), 200);

    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(window.currentCpiLevel(), 2);
    EXPECT_TRUE(rig.find<QRadioButton>("rb_DPI3")->isChecked());
    EXPECT_TRUE(showsPicture(rig, "Img_DPI3", "CbS_E"));
    EXPECT_TRUE(showsPicture(rig, "Img_DPI2", "CbS_D"));
    // The refresh sends one frame of its own before the post-event reads repeat.
    std::vector<std::string> expected = {"40 09 00 A6 00 01 00 00"};
    expected.insert(expected.end(), postEventReads.begin(), postEventReads.end());
    EXPECT_EQ(rig.takeFramesSent(), expected);
}

// The engineer page is built when it first opens: a key the mouse reported before that is
// still ticked there, and its key buttons carry the profiles' function names at once.
TEST(MainWindow, TheEngineerPageBuiltLateShowsWhatHappenedBefore) {
    WindowRig rig;
    rig.start();
    rig.tick();
    // The engineer page does not exist until first opened.
    EXPECT_EQ(rig.window->findChild<QWidget*>("cb_CPITest"), nullptr);
    ASSERT_TRUE(rig.mouse->pressKey(MouseKey::Cpi));
    rig.deliverStatusReports();
    click(rig.find("Btn_Engineer_1"));
    EXPECT_TRUE(rig.find<QCheckBox>("cb_CPITest")->isChecked());
    // The key buttons already carry the profile's function name when the page is built.
    EXPECT_EQ(rig.find("btn_Key101")->property("text").toString(), "Left Button");
}

// A profile key press switches the shown profile to the next one without sending any write to the
// mouse.
TEST(MainWindow, ProfileKeyShowsTheProfilePageWithoutWriting) {
    WindowRig rig;
    rig.start();
    rig.tick();
    openEngineerPageOnce(rig, "Btn_Macro_6");
    ASSERT_EQ(shownPage(rig), 4);
    rig.takeFramesSent();

    ASSERT_TRUE(rig.mouse->pressKey(MouseKey::Profile)); // profile 1 -> profile 2
    rig.deliverStatusReports();
    EXPECT_TRUE(rig.find<QCheckBox>("cb_ProfileTest")->isChecked());
    ASSERT_TRUE(rig.mouse->releaseKeys());
    rig.deliverStatusReports();
    rig.scheduler.runNext();

    EXPECT_EQ(shownPage(rig), 1);
    EXPECT_TRUE(rig.find<QRadioButton>("rb_2")->isChecked());
    EXPECT_TRUE(showsPicture(rig, "Img_Switch_3", "SetS_03"));
    EXPECT_TRUE(showsPicture(rig, "Img_Macro_1", "SetS_01"));
    EXPECT_FALSE(rig.find<QCheckBox>("cb_ProfileTest")->isChecked());
    const std::vector<std::string> frames = rig.takeFramesSent();
    EXPECT_EQ(frames.size(), 5u); // post-event reads twice, the profile byte read
    // No frame may start with 40 05, the start of every frame the profile buttons send above.
    for (const std::string& frame : frames)
        EXPECT_NE(frame.substr(0, 5), "40 05") << frame;
}

TEST(MainWindow, LeavingAButtonKeepsOnlyTheCurrentPageSelected) {
    WindowRig rig;
    rig.start();
    rig.tick();
    click(rig.find("Btn_Adv_1"));
    // Sends enter or leave events straight to the label, without a real pointer.
    const auto hover = [&rig](const char* name, bool enter) {
        QWidget* label = rig.find(name);
        if (enter) {
            QEnterEvent event(QPointF(1, 1), QPointF(1, 1), label->mapToGlobal(QPointF(1, 1)));
            QCoreApplication::sendEvent(label, &event);
        } else {
            QEvent event(QEvent::Leave);
            QCoreApplication::sendEvent(label, &event);
        }
    };
    // Hovering shows SetS_02; leaving restores SetS_01 on a button whose page is not shown and
    // SetS_03 on the one whose page is.
    hover("Btn_Main_1", true);
    EXPECT_TRUE(showsPicture(rig, "Img_Main_1", "SetS_02"));
    hover("Btn_Main_1", false);
    EXPECT_TRUE(showsPicture(rig, "Img_Main_1", "SetS_01"));
    hover("Btn_Adv_1", true);
    EXPECT_TRUE(showsPicture(rig, "Img_Adv_1", "SetS_02"));
    hover("Btn_Adv_1", false);
    EXPECT_TRUE(showsPicture(rig, "Img_Adv_1", "SetS_03"));
    EXPECT_EQ(rig.find<QLabel>("Btn_Adv_1")->text(), "Advanced");
}

TEST(MainWindow, AccessGestureAsksForTheCodeOnEveryFifthDoubleClick) {
    WindowRig rig;
    rig.start();
    rig.passwordAnswer = "wrong";
    // With a wrong answer, the prompt comes only on the fifth and the tenth double-click.
    const int promptsAfter[] = {0, 0, 0, 0, 1, 1, 1, 1, 1, 2};
    for (int knock = 0; knock < 10; ++knock) {
        doubleClick(rig.find("Img_Base_6"));
        EXPECT_EQ(rig.passwordPrompts, promptsAfter[knock]) << "double-click " << knock + 1;
    }
    // The right code at the fifteenth unlocks; the banner's next double-click locks again
    // without asking.
    rig.passwordAnswer = "RurevorIR";
    // Double-clicks eleven to fifteen bring the third prompt, answered correctly.
    for (int knock = 0; knock < 5; ++knock)
        doubleClick(rig.find("Img_Base_6"));
    EXPECT_EQ(rig.passwordPrompts, 3);
    // Without a ticked search there is no mouse and the engineer page would not open.
    rig.tick(); // a mouse, so that the engineer page opens
    click(rig.find("Btn_Engineer_1"));
    // A double-click on the engineer page's banner locks again; the prompt count stays 3.
    doubleClick(rig.find("Img_Logo4"));
    EXPECT_EQ(rig.passwordPrompts, 3);
}

TEST(MainWindow, SaveWritesTheMouseImageUnderTheNameWithBin) {
    WindowRig rig;
    rig.start();
    rig.tick();
    // Chosen without an extension; the window adds .bin itself.
    rig.chosenFile = QString::fromStdString((rig.data / "profile").string());
    click(rig.find("Btn_Save_1"));

    std::ifstream file(rig.data / "profile.bin", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    const ConfigImage memory = rig.mouse->memory();
    ASSERT_EQ(bytes.size(), memory.size());
    // Bytes read as char are compared as unsigned so values above 0x7F match.
    EXPECT_TRUE(std::equal(memory.begin(), memory.end(), bytes.begin(), [](std::uint8_t a, char b) {
        return a == static_cast<std::uint8_t>(b);
    }));
    EXPECT_TRUE(rig.messages.empty());
}

TEST(MainWindow, SaveAfterAReadThatLostFramesSavesNothingAndSaysSo) {
    WindowRig rig;
    rig.start();
    rig.tick();
    rig.chosenFile = QString::fromStdString((rig.data / "profile").string());
    rig.takeFramesSent();
    // A frame of the read that precedes the save fails, so the save must stop.
    rig.mouse->failFrame(40); // an answer of the read before the save
    click(rig.find("Btn_Save_1"));
    // No file is left behind after the failed read.
    EXPECT_FALSE(std::filesystem::exists(rig.data / "profile.bin"));
    EXPECT_EQ(rig.messages, std::vector<std::string>{kReadFailedNothingSaved});
}

// A status report and a search tick that arrive while the profile button writes wait for its
// five bytes and their checksum; the button's clicks that come meanwhile are held back as well.
TEST(MainWindow, WorkArrivingDuringAWriteWaitsForItsEnd) {
    WindowRig rig;
    MainWindow& window = rig.start();
    rig.tick();
    openEngineerPageOnce(rig, "Btn_Main_6");
    rig.takeFramesSent();
    // Queued now, handled by the first event pump inside the button's writes.
    window.deliverStatusEvent(1);
    // A search tick queued the same way, to run inside the write's event pumping.
    QMetaObject::invokeMethod(
        &window, [&] { window.devTimerTick(); }, Qt::QueuedConnection);
    // Its writes pump events, but the queued status and tick must wait until all six frames are
    // sent.
    click(rig.find("Btn_Switch_1"));
    EXPECT_EQ(rig.takeFramesSent(),
              (std::vector<std::string>{"40 05 00 A7 00 00 00 01", "40 05 00 A8 0F 00 00 01",
                                        "40 05 00 A9 00 00 00 01", "40 05 00 AA 18 00 00 01",
                                        "40 05 00 A4 F1 00 00 01", "40 05 00 BF C0 00 00 01"}));
    // The status event has not been handled yet.
    EXPECT_FALSE(rig.find<QCheckBox>("cb_CPITest")->isChecked());

    // Once control is back, the held work runs: the box is checked and the post-event reads go
    // out.
    QCoreApplication::processEvents(); // back at the top of the event loop
    EXPECT_TRUE(rig.find<QCheckBox>("cb_CPITest")->isChecked());
    EXPECT_EQ(rig.takeFramesSent(),
              (std::vector<std::string>{"40 06 00 16 00 01 00 00", "40 06 00 18 00 01 00 00"}));
}

TEST(MainWindow, LoadRefusesAFileWithoutTheMarker) {
    WindowRig rig;
    rig.start();
    rig.tick();
    {
        std::ofstream file(rig.data / "bad.bin", std::ios::binary);
        // 2048 zero bytes, a file of plausible size but without the marker.
        file << std::string(2048, '\0');
    }
    rig.chosenFile = QString::fromStdString((rig.data / "bad.bin").string());
    rig.takeFramesSent();
    click(rig.find("Btn_Load_2"));
    EXPECT_EQ(rig.messages, std::vector<std::string>{"Loading .bin is error!"});
    // A refused file sends nothing and leaves no bulk transfer running.
    EXPECT_TRUE(rig.takeFramesSent().empty());
    EXPECT_FALSE(rig.window->bulkTransfer());
}

TEST(MainWindow, LoadWritesTheFileThenTheMouseRestartsAndIsReadAgain) {
    WindowRig rig;
    MainWindow& window = rig.start();
    rig.tick();
    ConfigImage image = rig.mouse->memory();
    // Flipping one byte breaks that section's checksum; the load must still write the file
    // unchanged.
    image[200] ^= 0xFF; // a profile byte: that section's checksum now fails
    {
        std::ofstream file(rig.data / "good.bin", std::ios::binary);
        file.write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
    }
    rig.chosenFile = QString::fromStdString((rig.data / "good.bin").string());
    rig.takeFramesSent();
    click(rig.find("Btn_Load_1"));

    const std::vector<std::string> frames = rig.takeFramesSent();
    ASSERT_FALSE(frames.empty());
    // The first frame sent by the load.
    EXPECT_EQ(frames.front(), "40 07 00 00 08 00 00 00");
    // This frame must appear somewhere among those the load sends.
    EXPECT_NE(std::find(frames.begin(), frames.end(), "40 0E 00 00 00 00 00 00"), frames.end());
    EXPECT_EQ(rig.mouse->memory(), image); // as loaded, the failing checksum included
    // The restart makes the mouse vanish briefly, which shows the disconnected message once.
    EXPECT_EQ(rig.messages, std::vector{kDisconnectedMessage}); // the restart's message
    // After the restart the mouse is read again, ending Ready with no bulk transfer left.
    EXPECT_EQ(window.uiState(), WindowState::Ready);
    EXPECT_FALSE(window.bulkTransfer());
}

} // namespace
} // namespace gm::test
