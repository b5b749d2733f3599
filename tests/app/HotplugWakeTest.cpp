#include "app/HotplugWake.h"

#include "WindowRig.h"
#include "device/Discovery.h"
#include "platform/hotplug/HotplugSource.h"

#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace gm {
namespace {

using test::WindowRig;

// A hotplug source on a pipe: each byte written is one event, 'a' an added interface, 'r' a
// removed one, anything else an event that changes no interface.
class PipeSource final : public HotplugSource {
public:
    PipeSource() {
        if (pipe2(m_fds, O_NONBLOCK | O_CLOEXEC) != 0)
            m_fds[0] = m_fds[1] = -1;
    }
    ~PipeSource() override {
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
    void send(const std::string& events) {
        EXPECT_EQ(write(m_fds[1], events.data(), events.size()),
                  static_cast<ssize_t>(events.size()));
    }

    int fd() const override { return m_fds[0]; }
    int takeEvents() override {
        char events[64];
        const ssize_t got = read(m_fds[0], events, sizeof events);
        int changes = 0;
        for (ssize_t i = 0; i < got; ++i)
            changes += events[i] == 'a' || events[i] == 'r' ? 1 : 0;
        ++takes;
        return changes;
    }

    int takes = 0;

private:
    int m_fds[2] = {-1, -1};
};

// Lets the event loop see the pipe and run the zero-length settle timer.
void processEvents() {
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
}

struct HotplugRig {
    explicit HotplugRig(bool plugged) : rig(plugged) {
        rig.start();
        wake = new HotplugWake(*rig.window, &source, 0);
        rig.tick(); // the first search, as DevTimerFirst runs it
    }
    WindowRig rig;
    PipeSource source;
    HotplugWake* wake = nullptr;
};

TEST(HotplugWake, APlugInEventRunsTheSearchThatReadsTheMouse) {
    HotplugRig hot(false);
    hot.rig.takeFramesSent();
    hot.rig.mouse->plugIn();

    hot.source.send("a");
    processEvents();
    EXPECT_EQ(hot.source.takes, 1);
    EXPECT_EQ(hot.rig.window->uiState(), WindowState::Ready);
    EXPECT_FALSE(hot.rig.takeFramesSent().empty());
}

TEST(HotplugWake, APullOutEventShowsTheNoDeviceStateOnce) {
    HotplugRig hot(true);
    ASSERT_EQ(hot.rig.window->uiState(), WindowState::Ready);
    hot.rig.mouse->pullOut();

    hot.source.send("rr"); // the mouse's two interfaces
    processEvents();
    EXPECT_EQ(hot.rig.window->uiState(), WindowState::NoDevice);
    EXPECT_EQ(hot.rig.messages.size(), 1U);
}

TEST(HotplugWake, EventsThatChangeNoInterfaceRunNoSearch) {
    HotplugRig hot(false);
    hot.rig.mouse->plugIn();

    hot.source.send("cc");
    processEvents();
    EXPECT_EQ(hot.source.takes, 1);
    EXPECT_EQ(hot.rig.window->uiState(), WindowState::NoDevice);
    EXPECT_TRUE(hot.rig.takeFramesSent().empty());
}

TEST(HotplugWake, EventsWhileTheSearchIsSwitchedOffRunNoSearch) {
    HotplugRig hot(false);
    hot.rig.window->discovery()->setTimers(false, false); // as during a restart's wait
    hot.rig.mouse->plugIn();

    hot.source.send("a");
    processEvents();
    EXPECT_EQ(hot.rig.window->uiState(), WindowState::NoDevice);
    EXPECT_TRUE(hot.rig.takeFramesSent().empty());
}

// Without events the window counts every 50 ms until the first read; with them the first search
// runs once and DevTimer's 3.5 s stand guard.
TEST(HotplugWake, EventsReplaceTheFastCountWithTheSlowOne) {
    struct Case {
        bool watched;
        bool firstRepeats;
        bool slowActive;
    };
    for (const Case c : {Case{false, true, false}, Case{true, false, true}}) {
        WindowRig rig(false);
        rig.start();
        if (c.watched)
            new HotplugWake(*rig.window);
        auto* first = rig.find<QTimer>("DevTimerFirst");
        auto* slow = rig.find<QTimer>("DevTimer");
        EXPECT_TRUE(first->isActive()) << c.watched;
        EXPECT_EQ(first->interval(), 50);
        EXPECT_EQ(!first->isSingleShot(), c.firstRepeats) << c.watched;
        EXPECT_EQ(slow->isActive(), c.slowActive) << c.watched;
        EXPECT_EQ(slow->interval(), 3500);
    }
}

} // namespace
} // namespace gm
