// The XInput2 source on a private Xvfb, with input made through the XTest extension as a user's
// devices would make it: raw key and button events become the recorder's lines, the wheel and
// the keyboard's repeats are left out, and the input still reaches the window it was meant for.
#include "platform/capture/XInput2Capture.h"

#include "platform/TestServer.h"
#include "platform/capture/EvdevKeys.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <optional>
#include <poll.h>
#include <string>
#include <vector>

// Xlib last: its macros would rewrite names in the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>
#include <X11/extensions/XTest.h>
// Xlib's None would replace DelayMode::None; the window below uses 0 for it.
#undef None

namespace gm::test {
namespace {

using Lines = std::vector<std::string>;

// Bounds a wait that ends as soon as the server's events arrive; it only runs out on a failure.
constexpr int kEventWaitMs = 10000;

unsigned keycode(unsigned evdev) {
    return evdev + kXKeycodeOffset;
}

class XInput2CaptureTest : public testing::Test {
protected:
    void SetUp() override {
        if (m_server.line().empty())
            GTEST_SKIP() << "Xvfb could not be started";
        m_name = ":" + m_server.line();
        m_sender = XOpenDisplay(m_name.c_str());
        ASSERT_NE(m_sender, nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(m_sender, &event, &error, &major, &minor))
            GTEST_SKIP() << "the X server has no XTest";
    }
    void TearDown() override {
        if (m_sender)
            XCloseDisplay(m_sender);
    }

    // Input through XTest, in order, then made sure the server has taken it.
    void key(unsigned evdev, bool down) {
        XTestFakeKeyEvent(m_sender, keycode(evdev), down ? True : False, CurrentTime);
    }
    void button(unsigned number, bool down) {
        XTestFakeButtonEvent(m_sender, number, down ? True : False, CurrentTime);
    }
    void sync() { XSync(m_sender, False); }

    // Reads the capture until `count` events came (or the wait bound ran out).
    static void receive(XInput2Capture& capture, const std::vector<InputEvent>& received,
                        std::size_t count) {
        while (received.size() < count) {
            pollfd wait{capture.descriptor(), POLLIN, 0};
            if (::poll(&wait, 1, kEventWaitMs) <= 0)
                break;
            capture.readPending();
        }
    }

    TestServer m_server{xvfbArguments()};
    std::string m_name;
    Display* m_sender = nullptr;
};

TEST_F(XInput2CaptureTest, RawKeysAndButtonsBecomeMacroLines) {
    XInput2Capture capture(m_name);
    std::vector<InputEvent> received;
    ASSERT_TRUE(capture.start([&](const InputEvent& event) { received.push_back(event); }))
        << capture.reason();
    EXPECT_TRUE(capture.running());
    EXPECT_TRUE(capture.desktopWide());
    EXPECT_GE(capture.descriptor(), 0);

    // Ctrl+C, Shift+1, the five buttons and a turn of the wheel (buttons 4 and 5).
    key(KEY_LEFTCTRL, true);
    key(KEY_C, true);
    key(KEY_C, false);
    key(KEY_LEFTCTRL, false);
    key(KEY_RIGHTSHIFT, true);
    key(KEY_1, true);
    key(KEY_1, false);
    key(KEY_RIGHTSHIFT, false);
    for (const unsigned number : {1u, 2u, 3u, 4u, 5u, 8u, 9u}) {
        button(number, true);
        button(number, false);
    }
    sync();
    receive(capture, received, 18);
    ASSERT_EQ(received.size(), 18u);

    MacroWorkingList list;
    MacroRecorder recorder(list);
    ASSERT_TRUE(recorder.startNew({DelayMode::None, 1}, 255));
    RecorderFeed feed(recorder);
    for (const InputEvent& event : received)
        (void)feed(event);
    EXPECT_EQ(list.lines(),
              (Lines{"00", "1 Ctrl CODE:8101", "1 C CODE:8206", "2 C CODE:0206", "2 Ctrl CODE:0101",
                     "1 Shift CODE:8102", "1 1 CODE:821E", "2 1 CODE:021E", "2 Shift CODE:0102",
                     "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021", "1 MiddleKey CODE:00A4",
                     "2 MiddleKey CODE:0024", "1 RightKey CODE:00A2", "2 RightKey CODE:0022",
                     "1 Backward CODE:00B0", "2 Backward CODE:0030", "1 Forward CODE:00A8",
                     "2 Forward CODE:0028"}));
}

// Another client's window still gets the key and the click: capturing takes nothing away.
TEST_F(XInput2CaptureTest, InputStillReachesItsWindow) {
    const Window window =
        XCreateSimpleWindow(m_sender, DefaultRootWindow(m_sender), 0, 0, 100, 100, 0, 0, 0);
    XSelectInput(m_sender, window, KeyPressMask | ButtonPressMask);
    XMapWindow(m_sender, window);
    XSync(m_sender, False);
    XSetInputFocus(m_sender, window, RevertToParent, CurrentTime);
    XWarpPointer(m_sender, 0, window, 0, 0, 0, 0, 50, 50);

    XInput2Capture capture(m_name);
    std::vector<InputEvent> received;
    ASSERT_TRUE(capture.start([&](const InputEvent& event) { received.push_back(event); }));
    key(KEY_A, true);
    key(KEY_A, false);
    button(1, true);
    button(1, false);
    sync();
    receive(capture, received, 4);
    EXPECT_EQ(received.size(), 4u);

    std::vector<int> delivered;
    while (XPending(m_sender) > 0) {
        XEvent event;
        XNextEvent(m_sender, &event);
        delivered.push_back(event.type);
    }
    EXPECT_EQ(std::count(delivered.begin(), delivered.end(), KeyPress), 1);
    EXPECT_EQ(std::count(delivered.begin(), delivered.end(), ButtonPress), 1);
    XDestroyWindow(m_sender, window);
}

TEST_F(XInput2CaptureTest, NothingArrivesOnceStopped) {
    XInput2Capture capture(m_name);
    int received = 0;
    ASSERT_TRUE(capture.start([&](const InputEvent&) { ++received; }));
    capture.stop();
    EXPECT_FALSE(capture.running());
    EXPECT_EQ(capture.descriptor(), -1);
    key(KEY_A, true);
    key(KEY_A, false);
    sync();
    capture.readPending();
    EXPECT_EQ(received, 0);
    EXPECT_TRUE(xinput2Available(m_name));
}

TEST(XInput2Capture, NoDisplayIsARefusedStart) {
    XInput2Capture capture(":none");
    EXPECT_FALSE(capture.start([](const InputEvent&) {}));
    EXPECT_FALSE(capture.running());
    EXPECT_FALSE(capture.reason().empty());
    EXPECT_FALSE(xinput2Available(":none"));
}

TEST(XInput2Capture, RawEventsTranslated) {
    struct Case {
        int type;
        int detail;
        int flags;
        std::optional<InputEvent::Kind> kind;
        int virtualKey;
        MouseButton button;
    };
    const int keyA = static_cast<int>(keycode(KEY_A));
    const Case cases[] = {
        {XI_RawKeyPress, keyA, 0, InputEvent::Kind::KeyDown, 'A', MouseButton::Left},
        {XI_RawKeyRelease, keyA, 0, InputEvent::Kind::KeyUp, 'A', MouseButton::Left},
        {XI_RawKeyPress, keyA, XIKeyRepeat, std::nullopt, 0, MouseButton::Left},
        {XI_RawKeyPress, 3, 0, std::nullopt, 0, MouseButton::Left}, // no such keycode
        {XI_RawButtonPress, 1, 0, InputEvent::Kind::ButtonDown, 0, MouseButton::Left},
        {XI_RawButtonRelease, 2, 0, InputEvent::Kind::ButtonUp, 0, MouseButton::Middle},
        {XI_RawButtonPress, 3, 0, InputEvent::Kind::ButtonDown, 0, MouseButton::Right},
        {XI_RawButtonPress, 8, 0, InputEvent::Kind::ButtonDown, 0, MouseButton::Backward},
        {XI_RawButtonPress, 9, 0, InputEvent::Kind::ButtonDown, 0, MouseButton::Forward},
        {XI_RawButtonPress, 4, 0, std::nullopt, 0, MouseButton::Left},
        {XI_RawButtonPress, 7, 0, std::nullopt, 0, MouseButton::Left},
        {XI_RawMotion, 0, 0, std::nullopt, 0, MouseButton::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.detail);
        const std::optional<InputEvent> event =
            rawInputEvent(c.type, c.detail, c.flags, 0x1'0000'0005UL);
        ASSERT_EQ(event.has_value(), c.kind.has_value());
        if (!event)
            continue;
        EXPECT_EQ(event->kind, *c.kind);
        EXPECT_EQ(event->virtualKey, c.virtualKey);
        EXPECT_EQ(event->button, c.button);
        EXPECT_EQ(event->time, 5u); // the server's 32-bit milliseconds
    }
}

} // namespace
} // namespace gm::test
