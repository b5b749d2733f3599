/*
 * Tests how StatusListener behaves as the mouse comes and goes. With no mouse open it must not
 * read at all. After one failed read when the mouse is pulled out, it must wait for a mouse, and
 * it must resume once the link opens it again. CountingBackend wraps the simulated backend and
 * each handle it opens, counting every input read and every failed one without changing any
 * result. Received gathers codes from the listener thread, and eventually polls a condition from
 * the test thread; both give up after ten seconds.
 */
#include "device/StatusListener.h"

#include "config/CodedDefaults.h"
#include "device/DeviceLink.h"
#include "device/VirtualTime.h"
#include "device/sim/SimulatedBackend.h"
#include "device/sim/SimulatedMouse.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace gm {
namespace {

// The simulated machine with every input read counted at the handle.
class CountingBackend final : public HidBackend {
public:
    explicit CountingBackend(HidBackend& inner) : m_inner(inner) {}

    std::vector<HidInterfaceInfo> enumerate() override { return m_inner.enumerate(); }
    // Only successful opens are wrapped; a failed result passes through with its error.
    HidOpenResult open(const std::string& path) override {
        HidOpenResult result = m_inner.open(path);
        if (result.handle)
            result.handle = std::make_unique<Handle>(std::move(result.handle), *this);
        return result;
    }

    // Atomic because the listener thread counts here while the test thread reads.
    std::atomic<int> reads{0};
    std::atomic<int> failedReads{0}; // the handle answered -1: the mouse is gone

private:
    class Handle final : public HidHandle {
    public:
        Handle(std::unique_ptr<HidHandle> inner, CountingBackend& owner)
            : m_inner(std::move(inner)), m_owner(owner) {}
        bool setFeature(std::span<const std::uint8_t> report) override {
            return m_inner->setFeature(report);
        }
        bool getFeature(std::span<std::uint8_t> report) override {
            return m_inner->getFeature(report);
        }
        int readInput(std::span<std::uint8_t> report, int timeoutMs) override {
            // Counted after the inner read returns, so a read still blocked is not yet included.
            const int read = m_inner->readInput(report, timeoutMs);
            ++m_owner.reads;
            if (read < 0)
                ++m_owner.failedReads;
            return read;
        }

    private:
        std::unique_ptr<HidHandle> m_inner;
        CountingBackend& m_owner;
    };

    HidBackend& m_inner;
};

// The event codes the listener handed over, from its thread.
class Received {
public:
    // The sink captures this, so Received must outlive the listener. ListenerRig declares received
    // before listener, so the listener is destroyed first.
    StatusListener::EventSink sink() {
        return [this](std::uint8_t code) {
            std::lock_guard lock(m_mutex);
            m_codes.push_back(code);
            m_arrived.notify_all();
        };
    }
    // The limit only keeps a broken listener from hanging the test.
    std::vector<std::uint8_t> waitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        // Returns whatever has arrived, even fewer than count once the limit passes, so the test's
        // comparison shows the shortfall.
        m_arrived.wait_for(lock, std::chrono::seconds(10), [&] { return m_codes.size() >= count; });
        return m_codes;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<std::uint8_t> m_codes;
};

struct ListenerRig {
    bool open() { return link.OpenMouse(kDefaultVendorId, kDefaultProductId); }

    // Each member below refers to those above it, so this declaration order must be kept.
    VirtualTime time;
    SimulatedMouse mouse{time, buildCodedDefaultImage(DefaultsContext{}),
                         SimulatedMouse::kChipIdentity7721B};
    SimulatedBackend simulated{mouse};
    CountingBackend backend{simulated};
    NoBusyIndicator busy;
    // The VirtualTime also serves as the link's pacer, so the link waits on the same clock as the
    // simulated mouse.
    DeviceLink link{backend, time, busy};
    Received received;
    StatusListener listener{link, received.sink()};
};

// Waits for the listener thread to get somewhere; the limit only keeps a broken listener from
// hanging the test.
bool eventually(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        // Yields instead of sleeping, so the check repeats as soon as the listener thread has run.
        std::this_thread::yield();
    }
    return true;
}

TEST(StatusListenerSleep, WithoutAMouseItReadsNothingUntilOneIsOpened) {
    ListenerRig rig;
    rig.listener.start();
    ASSERT_TRUE(eventually([&] { return rig.listener.waitingForMouse(); }));
    // Waiting for a mouse means no readInput calls at all, not reads that time out.
    EXPECT_EQ(rig.backend.reads, 0);

    ASSERT_TRUE(rig.open());
    rig.mouse.pressKey(MouseKey::Profile);
    rig.mouse.releaseKeys();
    EXPECT_EQ(rig.received.waitFor(2), (std::vector<std::uint8_t>{8, 0}));
    EXPECT_FALSE(rig.listener.waitingForMouse());
}

TEST(StatusListenerSleep, AfterAPullOutItReadsOnceThenSleepsUntilTheMouseIsOpenedAgain) {
    ListenerRig rig;
    ASSERT_TRUE(rig.open());
    rig.listener.start();
    rig.mouse.pressKey(MouseKey::Cpi);
    rig.mouse.releaseKeys();
    ASSERT_EQ(rig.received.waitFor(2).size(), 2U);

    rig.mouse.pullOut();
    ASSERT_TRUE(eventually([&] { return rig.listener.waitingForMouse(); }));
    // Exactly one read fails; after it the listener waits instead of retrying the dead handle.
    EXPECT_EQ(rig.backend.failedReads, 1);

    // The search forgets the mouse, then finds it again.
    rig.link.forget();
    rig.mouse.plugIn();
    ASSERT_TRUE(rig.open());
    rig.mouse.pressKey(MouseKey::CpiUp);
    rig.mouse.releaseKeys();
    // The Cpi press and release (1, 0) stay in the list, and CpiUp adds 2 and 0.
    EXPECT_EQ(rig.received.waitFor(4), (std::vector<std::uint8_t>{1, 0, 2, 0}));
    EXPECT_EQ(rig.backend.failedReads, 1); // the dead handle was not tried again
}

TEST(StatusListenerSleep, StopWakesASleepingListener) {
    ListenerRig rig;
    rig.listener.start();
    ASSERT_TRUE(eventually([&] { return rig.listener.waitingForMouse(); }));
    rig.listener.stop();
    // stop must also end a thread that is waiting for a mouse.
    EXPECT_FALSE(rig.listener.running());
}

} // namespace
} // namespace gm
