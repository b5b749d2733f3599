// The long transfers: work that arrives in their middle (a status report, a timer tick, a
// scheduled refresh) waits for their end, so every transfer reaches the mouse whole; and a mouse
// pulled out or a frame lost during one of them ends in the states the search gives, never in a
// crash or a hang.

#include "device/Discovery.h"
#include "device/LinkWorkQueue.h"
#include "device/StatusEventHandler.h"
#include "device/VirtualTime.h"
#include "device/sim/SimulatedBackend.h"
#include "device/sim/SimulatedMouse.h"
#include "operations/DeviceMacroTransfer.h"
#include "operations/ProfileCommit.h"
#include "support/SimRig.h"
#include "support/StatusDoubles.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gm {
namespace {

using test::ManualScheduler;
using test::patternImage;
using test::RecordingStatusView;

TEST(LinkWorkQueue, RunsAtOnceOutsideATransferAndInOrderAfterIt) {
    LinkWorkQueue queue;
    int wakeUps = 0;
    queue.setWakeUp([&] { ++wakeUps; });
    std::vector<int> ran;

    queue.runOrDefer([&] { ran.push_back(1); });
    EXPECT_EQ(ran, std::vector<int>{1});

    {
        LinkWorkQueue::PumpScope pump(queue);
        queue.runOrDefer([&] { ran.push_back(2); });
        {
            LinkWorkQueue::PumpScope nested(queue);
            queue.runOrDefer([&] {
                ran.push_back(3);
                queue.runOrDefer([&] { ran.push_back(5); }); // queued behind 4
            });
        }
        queue.runOrDefer([&] { ran.push_back(4); });
        queue.runWaiting(); // still inside the transfer: nothing runs
        EXPECT_EQ(ran, std::vector<int>{1});
    }
    EXPECT_GT(wakeUps, 0);
    EXPECT_EQ(queue.waiting(), 3u);
    queue.runWaiting();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(queue.waiting(), 0u);
}

// A busy popup that processes events at one of its appearances, as the real one does between
// frames; the test decides what those events are.
class PumpingBusy final : public BusyIndicator {
public:
    void show() override { pumpIfDue(); }
    void hide() override {}

    // The popup's appearance number `atShow` from now on (counted from 1) delivers `events`.
    void arm(int atShow, std::function<void()> events) {
        m_shows = 0;
        m_pumpAtShow = atShow;
        m_events = std::move(events);
    }

    LinkWorkQueue* queue = nullptr;

private:
    void pumpIfDue() {
        if (++m_shows != m_pumpAtShow || !queue || !m_events)
            return;
        LinkWorkQueue::PumpScope pump(*queue);
        m_events();
    }
    int m_shows = 0;
    int m_pumpAtShow = -1;
    std::function<void()> m_events;
};

// Records the window states the search asks for.
class StateView final : public DeviceView {
public:
    void ShowDisconnected() override { events.push_back("disconnected"); }
    void showMessage(std::string_view key) override { events.push_back(std::string(key)); }
    void RefreshErrorAP() override { events.push_back("error-state"); }
    void ShowCurrentProfilePage() override { events.push_back("ready"); }
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

// A simulated 7721B with a link, the status handling and the device search, all paced on
// virtual time.
struct IsolationRig {
    IsolationRig()
        : mouse(time, patternImage(), SimulatedMouse::kChipIdentity7721B), backend(mouse),
          link(backend, time, busy), handler(link, statusView, scheduler),
          discovery(link, config, time, busy, view, IcConfigType::Only7721B,
                    IdTable{IdSlot{kDefaultVendorId, kDefaultProductId}, IdSlot{}}) {
        busy.queue = &link.workQueue();
        discovery.startWatching();
        discovery.tick(); // found and read
        EXPECT_TRUE(link.isOpen());
        mouse.clearFrameLog();
        view.events.clear();
    }

    std::vector<LoggedFrame> takeFrames() {
        auto frames = mouse.frameLog();
        mouse.clearFrameLog();
        return frames;
    }

    VirtualTime time;
    SimulatedMouse mouse;
    SimulatedBackend backend;
    PumpingBusy busy;
    DeviceLink link;
    RecordingStatusView statusView;
    ManualScheduler scheduler;
    StatusEventHandler handler;
    MouseConfig config;
    StateView view;
    Discovery discovery;
};

struct LongTransfer {
    const char* name;
    std::function<void(IsolationRig&)> run;
};

ConfigImage invertedImage() {
    ConfigImage image = patternImage();
    for (std::uint8_t& byte : image)
        byte = static_cast<std::uint8_t>(~byte);
    return image;
}

const std::vector<LongTransfer>& longTransfers() {
    static const std::vector<LongTransfer> transfers = {
        {"whole-image read", [](IsolationRig& rig) { rig.discovery.Btn_Read(); }},
        {"whole-image write", [](IsolationRig& rig) { rig.link.WriteMemory(0, invertedImage()); }},
        {"profile commit", [](IsolationRig& rig) { CommitProfiles(rig.link, rig.config.copies); }},
        {"chunked vendor write",
         [](IsolationRig& rig) {
             const ConfigImage image = invertedImage();
             rig.link.WriteMemoryChunked(0, std::span(image).first(layout::kVendorSection.length));
         }},
        {"macro block write",
         [](IsolationRig& rig) {
             Macro7790Block block{};
             for (std::size_t i = 0; i < block.size(); ++i)
                 block[i] = static_cast<std::uint8_t>(i * 5 + 1);
             WriteMacroBlock(rig.link, block);
         }},
    };
    return transfers;
}

// The status events the pump delivers: a CPI key press and its release, and a device search
// tick; then the release's 200 ms refresh comes due in the middle of the next transfer.
TEST(TransferIsolation, WorkArrivingMidTransferWaitsAndThenRunsInOrder) {
    for (const LongTransfer& transfer : longTransfers()) {
        SCOPED_TRACE(transfer.name);
        IsolationRig quiet;
        transfer.run(quiet);
        const std::vector<LoggedFrame> whole = quiet.takeFrames();
        const ConfigImage memoryAfter = quiet.mouse.memory();
        ASSERT_GT(whole.size(), 4u);

        IsolationRig rig;
        rig.busy.arm(2, [&] {
            rig.handler.onStatusEvent(1);
            rig.discovery.tick();
            rig.handler.onStatusEvent(0);
        });
        transfer.run(rig);
        EXPECT_EQ(rig.takeFrames(), whole) << "the transfer was interrupted";
        EXPECT_EQ(rig.mouse.memory(), memoryAfter);
        EXPECT_EQ(rig.link.workQueue().waiting(), 3u);
        EXPECT_TRUE(rig.statusView.events.empty());

        rig.link.workQueue().runWaiting(); // back at the top of the event loop
        EXPECT_EQ(rig.statusView.events, std::vector<std::string>{"check 1"});
        const auto postEventReads = rig.takeFrames();
        ASSERT_EQ(postEventReads.size(), 4u); // the press's two one-byte reads
        EXPECT_EQ(postEventReads[0].bytes, (Frame{0x40, 0x06, 0x00, 0x16, 0x00, 0x01, 0, 0}));
        ASSERT_EQ(rig.scheduler.tasks.size(), 1u); // the release's refresh, 200 ms later

        // The refresh comes due during another transfer: it waits too.
        rig.busy.arm(4, [&] { rig.scheduler.runNext(); });
        transfer.run(rig);
        EXPECT_EQ(rig.takeFrames(), whole);
        rig.link.workQueue().runWaiting();
        EXPECT_EQ(rig.statusView.events.size(), 3u); // check, level, clear
        EXPECT_EQ(rig.takeFrames().front().bytes,
                  (Frame{0x40, 0x09, 0x00, 0xA6, 0x00, 0x01, 0, 0}));
    }
}

struct Fault {
    const char* name;
    bool pullOut; // else the frame is lost
    // Which frame of the transfer, from its frame count.
    std::size_t (*frame)(std::size_t count);
};

const Fault kFaults[] = {
    {"pulled out at the first frame", true, [](std::size_t) { return std::size_t{0}; }},
    {"pulled out at a middle frame", true, [](std::size_t n) { return n / 2; }},
    {"pulled out at the last frame", true, [](std::size_t n) { return n - 1; }},
    {"one frame lost", false, [](std::size_t n) { return n / 2; }},
};

TEST(TransferFaults, EveryLongTransferSurvivesAPullOutOrALostFrame) {
    for (const LongTransfer& transfer : longTransfers()) {
        IsolationRig quiet;
        transfer.run(quiet);
        const std::size_t frameCount = quiet.takeFrames().size();
        for (const Fault& fault : kFaults) {
            SCOPED_TRACE(std::string(transfer.name) + ", " + fault.name);
            IsolationRig rig;
            const std::size_t at = fault.frame(frameCount);
            if (fault.pullOut)
                rig.mouse.pullOutAtFrame(at);
            else
                rig.mouse.failFrame(at);
            transfer.run(rig); // returns: nothing waits for an answer that never comes
            if (std::string(transfer.name) == "whole-image read") {
                EXPECT_FALSE(rig.discovery.imageReadComplete());
            }
            rig.view.takeEvents();

            rig.discovery.tick();
            if (fault.pullOut) {
                EXPECT_EQ(rig.view.takeEvents(), std::vector<std::string>{"disconnected"});
                EXPECT_FALSE(rig.link.isOpen());
                rig.mouse.plugIn();
                rig.discovery.tick();
            }
            // The mouse is read again on its next arrival (or is still there untouched).
            const std::vector<std::string> expected =
                fault.pullOut ? std::vector<std::string>{"ready"} : std::vector<std::string>{};
            EXPECT_EQ(rig.view.takeEvents(), expected);
            EXPECT_TRUE(rig.link.isOpen());
            EXPECT_TRUE(rig.discovery.Btn_Read());
            EXPECT_EQ(rig.config.image, rig.mouse.memory());
        }
    }
}

} // namespace
} // namespace gm
