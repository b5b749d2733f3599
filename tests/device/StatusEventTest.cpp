/*
 * Tests StatusEventHandler, which turns status codes into view events and device traffic, and
 * StatusListener, which reads those codes on its own thread. StatusRig discards the opening
 * handshake, so each test sees only the frames its codes cause. ManualScheduler holds delayed work
 * until runNext runs it and returns its delay. A nonzero code marks a key pending and shows a
 * check; a release (0) then schedules one 200 ms refresh per pending key. Every code ends with the
 * kPostEventReads exchange, which a pending refresh pushes until after it has run.
 */
#include "device/StatusEventHandler.h"
#include "device/StatusListener.h"
#include "support/SimRig.h"
#include "support/StatusDoubles.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <gtest/gtest.h>
#include <mutex>

namespace gm {
namespace {

using test::ManualScheduler;
using test::RecordingStatusView;
using test::SimRig;

struct StatusRig {
    StatusRig() {
        EXPECT_TRUE(sim.open());
        sim.takeFrames();
    }
    SimRig sim;
    RecordingStatusView view;
    ManualScheduler scheduler;
    StatusEventHandler handler{sim.link, view, scheduler};
};

const std::vector<std::string> kPostEventReads = {"40 06 00 16 00 01 00 00", "<41",
                                                  "40 06 00 18 00 01 00 00", "<41"};

// Cuts each answer frame, marked by a leading '<', to three characters, so "<41 ..." becomes
// "<41". Requests stay whole, and expected lists need not spell out what the simulated mouse
// answers.
std::vector<std::string> shortAnswers(std::vector<std::string> frames) {
    for (std::string& frame : frames)
        if (frame.starts_with("<"))
            frame = frame.substr(0, 3);
    return frames;
}

TEST(StatusEventHandler, CpiKeyChecksThenRefreshesTheLevel200MsAfterRelease) {
    StatusRig rig;
    ASSERT_TRUE(rig.sim.mouse.pressKey(MouseKey::Cpi)); // the firmware steps the level
    // Read after the press so the expected "cpi" event carries the level the firmware stepped to.
    const std::uint8_t level = rig.sim.mouse.memory()[166];
    rig.sim.takeFrames(); // the input report itself
    rig.handler.onStatusEvent(1);
    EXPECT_EQ(rig.view.events, std::vector<std::string>{"check 1"});
    EXPECT_TRUE(rig.handler.pending(StatusEvent::CpiKey));
    EXPECT_EQ(shortAnswers(rig.sim.takeFrames()), kPostEventReads);

    rig.handler.onStatusEvent(0);
    // With a key pending, the release sends nothing yet; its reads follow the refresh.
    EXPECT_TRUE(rig.sim.takeFrames().empty()); // nothing before the 200 ms have passed
    EXPECT_EQ(rig.scheduler.runNext(), 200);
    EXPECT_EQ(rig.view.events,
              (std::vector<std::string>{"check 1", "cpi " + std::to_string(level), "clear 1"}));
    auto frames = shortAnswers(rig.sim.takeFrames());
    // Two frames for the level refresh, then the four frames of the release's reads.
    ASSERT_EQ(frames.size(), 2u + 4u);
    EXPECT_EQ(frames[0], "40 09 00 A6 00 01 00 00");
    EXPECT_EQ(std::vector<std::string>(frames.begin() + 2, frames.end()), kPostEventReads);
    EXPECT_FALSE(rig.handler.pending(StatusEvent::CpiKey));
}

TEST(StatusEventHandler, TwoKeysRefreshCpiFirstThenProfile) {
    StatusRig rig;
    rig.handler.onStatusEvent(8);
    rig.handler.onStatusEvent(1);
    rig.view.events.clear();
    rig.sim.takeFrames();
    rig.handler.onStatusEvent(0);
    // Each pending key gets its own 200 ms task, CPI's first even though the profile code came
    // first. The third runNext finds nothing.
    EXPECT_EQ(rig.scheduler.runNext(), 200);
    EXPECT_EQ(rig.scheduler.runNext(), 200);
    EXPECT_EQ(rig.scheduler.runNext(), -1);
    ASSERT_EQ(rig.view.events.size(), 4u);
    EXPECT_TRUE(rig.view.events[0].starts_with("cpi "));
    EXPECT_EQ(rig.view.events[1], "clear 1");
    EXPECT_TRUE(rig.view.events[2].starts_with("profile "));
    EXPECT_EQ(rig.view.events[3], "clear 8");
    const auto frames = rig.sim.takeFrames();
    // The odd indices are answers and are left unchecked.
    EXPECT_EQ(frames[0], "40 09 00 A6 00 01 00 00");
    EXPECT_EQ(frames[2], "40 09 00 A4 00 01 00 00");
}

TEST(StatusEventHandler, ReleaseWithoutPendingKeysOnlyReads) {
    StatusRig rig;
    // With nothing pending, the release reads at once and schedules no task.
    rig.handler.onStatusEvent(0);
    EXPECT_EQ(rig.scheduler.runNext(), -1);
    EXPECT_TRUE(rig.view.events.empty());
    EXPECT_EQ(shortAnswers(rig.sim.takeFrames()), kPostEventReads);

    // An unknown bit marks nothing pending and shows no event, but the reads still follow.
    rig.handler.onStatusEvent(0x10); // no such key: only the reads
    EXPECT_TRUE(rig.view.events.empty());
    EXPECT_EQ(shortAnswers(rig.sim.takeFrames()), kPostEventReads);
}

TEST(StatusEventHandler, ProfileRefreshWritesNothing) {
    StatusRig rig;
    rig.sim.mouse.pressKey(MouseKey::Profile);
    rig.handler.onStatusEvent(8);
    rig.handler.onStatusEvent(0);
    rig.scheduler.runNext();
    for (const std::string& frame : rig.sim.takeFrames()) {
        EXPECT_FALSE(frame.starts_with("40 05")) << frame;
        EXPECT_FALSE(frame.starts_with("40 07")) << frame;
    }
    // events[0] is the "check 8" shown at the press.
    EXPECT_EQ(rig.view.events[1], "profile 1");
}

// Reports that arrive while a release's refreshes are still running wait for their end.
TEST(StatusEventHandler, ASecondReleaseDuringTheRefreshesOnlyReadsAfterThem) {
    StatusRig rig;
    rig.handler.onStatusEvent(1);
    rig.handler.onStatusEvent(0);
    rig.handler.onStatusEvent(0); // the key bounced
    rig.sim.takeFrames();
    // The bounce adds no task, because a key that was pressed once gets one refresh.
    EXPECT_EQ(rig.scheduler.tasks.size(), 1u);
    EXPECT_EQ(rig.scheduler.runNext(), 200);
    EXPECT_EQ(rig.scheduler.runNext(), -1); // one refresh per release
    EXPECT_EQ(rig.view.events.size(), 3u);  // check, level, clear
    auto frames = shortAnswers(rig.sim.takeFrames());
    ASSERT_EQ(frames.size(), 2u + 4u + 4u); // the level, then each release's reads
    EXPECT_EQ(frames[0], "40 09 00 A6 00 01 00 00");
}

TEST(StatusEventHandler, AKeyPressedDuringTheRefreshesIsRefreshedAtItsOwnRelease) {
    StatusRig rig;
    rig.handler.onStatusEvent(1);
    rig.handler.onStatusEvent(0);
    rig.handler.onStatusEvent(8); // the profile key goes down before the CPI refresh
    // A press that arrives while a refresh is queued is not pending yet; it is checked only after
    // that refresh, as events[2] shows.
    EXPECT_FALSE(rig.handler.pending(StatusEvent::ProfileKey));
    rig.view.events.clear();
    EXPECT_EQ(rig.scheduler.runNext(), 200);
    EXPECT_EQ(rig.scheduler.runNext(), -1); // still held: not refreshed yet
    ASSERT_EQ(rig.view.events.size(), 3u);
    EXPECT_TRUE(rig.view.events[0].starts_with("cpi "));
    EXPECT_EQ(rig.view.events[2], "check 8");
    EXPECT_TRUE(rig.handler.pending(StatusEvent::ProfileKey));

    // The key's own release now schedules its refresh.
    rig.handler.onStatusEvent(0);
    EXPECT_EQ(rig.scheduler.runNext(), 200);
    EXPECT_TRUE(rig.view.events[3].starts_with("profile "));
    EXPECT_EQ(rig.view.events[4], "clear 8");
}

// The listener thread delivers the mouse's reports and ignores other input reports.
TEST(StatusListener, DeliversEventCodesFromTheInputHandle) {
    SimRig sim;
    ASSERT_TRUE(sim.open());
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::uint8_t> codes;
    // The sink runs on the listener thread, so codes is touched only under the mutex, and notify
    // wakes the waiting test.
    StatusListener listener(sim.link, [&](std::uint8_t code) {
        std::lock_guard lock(mutex);
        codes.push_back(code);
        arrived.notify_all();
    });
    listener.start();
    sim.mouse.pressKey(MouseKey::CpiUp);
    sim.mouse.releaseKeys();
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(
            arrived.wait_for(lock, std::chrono::seconds(10), [&] { return codes.size() >= 2; }));
    }
    listener.stop();
    EXPECT_FALSE(listener.running());
    // 2 for the CpiUp press, then 0 for the release.
    EXPECT_EQ(codes, (std::vector<std::uint8_t>{2, 0}));
}

TEST(StatusListener, StopsPromptlyWithoutAMouse) {
    SimRig sim; // never opened: no input handle
    // Any delivered code fails the test, and stop must return even though there is no input handle
    // to read.
    StatusListener listener(sim.link, [](std::uint8_t) { FAIL() << "no report expected"; });
    listener.start();
    listener.stop();
    EXPECT_FALSE(listener.running());
}

} // namespace
} // namespace gm
