/*
 * Drives Discovery through its ticks against a simulated mouse and checks, in order, what it asks
 * of the window: the steps of a whole-image read, the disconnected state or a message.
 * DiscoveryRig wraps the simulated backend in FlickeringBackend so consecutive enumerations can be
 * made to disagree, builds a DeviceLink on it and starts watching. Frames and virtual-time waits
 * come from the SimRig, so each test can see what reached the mouse and how long each pause
 * lasted. The cases cover chip admission, unstable counts, other devices coming and going, nested
 * ticks, the arrival pause, restarts, lost frames and the second id slot.
 */
#include "device/Discovery.h"

#include "support/SimRig.h"

#include <functional>
#include <gtest/gtest.h>

namespace gm {
namespace {

using test::SimRig;

// Records what the discovery asked of the window, in order.
class RecordingHost final : public DeviceView {
public:
    void ShowDisconnected() override { events.push_back("disconnected"); }
    void showMessage(std::string_view key) override { events.push_back(std::string(key)); }
    void RefreshErrorAP() override { events.push_back("error-state"); }
    // Records nothing; it only runs onPump, which tests use to re-enter tick or to sample the
    // waits at each pump.
    void pumpEvents() override {
        if (onPump)
            onPump();
    }
    void setBulkTransfer(bool on) override { events.push_back(on ? "bulk-on" : "bulk-off"); }
    void ShowDisableAll() override { events.push_back("disable-all"); }
    void HideDisableAll() override { events.push_back("enable-all"); }
    void refreshPcMacroNames() override { events.push_back("pc-macro-names"); }
    void RefreshUI(const ExtractReport&) override { events.push_back("refresh-ui"); }
    void ShowCurrentProfilePage() override { events.push_back("profile-page"); }

    // Returns the events so far and leaves the list empty.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }
    std::vector<std::string> events;
    std::function<void()> onPump;
};

// The window's steps of one whole-image read.
const std::vector<std::string> kWholeRead = {"bulk-on",    "disable-all",  "pc-macro-names",
                                             "refresh-ui", "profile-page", "enable-all",
                                             "bulk-off"};

// head is taken by value and returned with tail appended; the caller's vectors stay unchanged.
std::vector<std::string> concat(std::vector<std::string> head,
                                const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Lists one phantom interface more on the calls the test picks, to make counts disagree.
class FlickeringBackend final : public HidBackend {
public:
    explicit FlickeringBackend(HidBackend& inner) : m_inner(inner) {}
    std::vector<HidInterfaceInfo> enumerate() override {
        auto list = m_inner.enumerate();
        // The phantom goes after the real list. The call index advances only on calls made while
        // flicker is set, so indices run on across ticks.
        if (flicker && flicker(m_calls++))
            list.push_back({"phantom", 1, 1, 0, 0});
        return list;
    }
    HidOpenResult open(const std::string& path) override { return m_inner.open(path); }
    std::function<bool(int call)> flicker;

private:
    HidBackend& m_inner;
    int m_calls = 0;
};

// Only the first slot holds ids; the second stays default.
constexpr IdTable kIds{IdSlot{kDefaultVendorId, kDefaultProductId}, IdSlot{}};

struct DiscoveryRig {
    // Members are built in declaration order, so discovery, built last, gets a link, config and
    // host that already exist. This link runs over the flickering backend, not over the SimRig's
    // own link.
    explicit DiscoveryRig(std::uint8_t identity = SimulatedMouse::kChipIdentity7721B,
                          IcConfigType admission = IcConfigType::Only7721B)
        : sim(identity), flickering(sim.backend), link(flickering, sim.time, sim.busy),
          discovery(link, config, sim.time, sim.busy, host, admission, kIds) {
        // After startWatching the fast timer is on, as the first test checks before any tick.
        discovery.startWatching();
    }

    // Drains the frame log and reports whether a whole-image read command went out, so a second
    // call sees only later frames.
    bool sawWholeImageRead() {
        for (const std::string& frame : sim.takeFrames())
            if (frame.starts_with("40 09 00 00 08 00"))
                return true;
        return false;
    }

    SimRig sim;
    FlickeringBackend flickering;
    DeviceLink link;
    MouseConfig config;
    RecordingHost host;
    Discovery discovery;
};

TEST(Discovery, FirstTickFindsIdentifiesAndReadsTheMouse) {
    DiscoveryRig rig;
    EXPECT_TRUE(rig.discovery.fastTimerEnabled());
    rig.discovery.tick();
    EXPECT_EQ(rig.host.takeEvents(), kWholeRead);
    EXPECT_TRUE(rig.link.isOpen());
    EXPECT_EQ(rig.config.ChipModel(), "7721B");
    EXPECT_EQ(rig.config.image, rig.sim.mouse.memory());
    EXPECT_EQ(rig.config.functionCodes[0], "01010000");
    // Once the mouse has been read, the fast timer stops and the slow one takes over.
    EXPECT_FALSE(rig.discovery.fastTimerEnabled());
    EXPECT_TRUE(rig.discovery.slowTimerEnabled());
    EXPECT_EQ(rig.discovery.lastCount(), 2); // the mouse's two interfaces

    // Nothing changed: the next tick does nothing.
    rig.sim.takeFrames();
    // An unchanged interface count leaves this tick silent: no window calls and no frames.
    rig.discovery.tick();
    EXPECT_TRUE(rig.host.events.empty());
    EXPECT_TRUE(rig.sim.takeFrames().empty());
}

TEST(Discovery, ChipAdmissionFollowsTheLayout) {
    struct Case {
        std::uint8_t identity;
        IcConfigType admission;
        const char* model; // empty: rejected
    };
    const Case cases[] = {
        {0x3F, IcConfigType::Only7721B, ""},      {0x40, IcConfigType::Only7723B, ""},
        {0x3F, IcConfigType::BothChips, "7723B"}, {0x40, IcConfigType::BothChips, "7721B"},
        {0x40, IcConfigType::Only7721B, "7721B"}, {0x00, IcConfigType::Only7723B, "7723B"},
    };
    for (const Case& c : cases) {
        // A fresh rig for each chip identity and admission; an empty model means the chip was
        // refused.
        DiscoveryRig rig(c.identity, c.admission);
        rig.discovery.tick();
        const std::string label =
            std::to_string(c.identity) + "/" + std::to_string(static_cast<int>(c.admission));
        EXPECT_EQ(rig.config.ChipModel(), c.model) << label;
        if (std::string(c.model).empty()) {
            // A refused chip shows only message Str100. The link stays open and nothing is read,
            // yet the timers switch to slow as they do for an accepted chip.
            EXPECT_EQ(rig.host.events, std::vector<std::string>{"Str100"}) << label;
            EXPECT_FALSE(rig.sawWholeImageRead()) << label;
            EXPECT_TRUE(rig.link.isOpen()) << label; // stays open, nothing read
        } else {
            EXPECT_TRUE(rig.sawWholeImageRead()) << label;
        }
        EXPECT_FALSE(rig.discovery.fastTimerEnabled()) << label;
        EXPECT_TRUE(rig.discovery.slowTimerEnabled()) << label;
    }
}

TEST(Discovery, AnswerWithoutMarkerShowsTheErrorState) {
    DiscoveryRig rig;
    rig.sim.mouse.setChipIdMarkerMissing(true);
    rig.discovery.tick();
    // An answer without its marker shows Str100 and then the error state, reads nothing and,
    // unlike a refused chip, keeps the fast timer on.
    EXPECT_EQ(rig.host.events, (std::vector<std::string>{"Str100", "error-state"}));
    EXPECT_FALSE(rig.sawWholeImageRead());
    EXPECT_TRUE(rig.discovery.fastTimerEnabled()); // keeps looking fast
}

TEST(Discovery, UnstableCountsDoNothing) {
    DiscoveryRig rig;
    // The two counts of passes 1-4 disagree; only the fifth agrees.
    rig.flickering.flicker = [](int call) { return call < 8 && call % 2 == 1; };
    rig.discovery.tick();
    EXPECT_TRUE(rig.host.events.empty());
    // With no agreeing counts in this tick, nothing is opened and the recorded count stays 0.
    EXPECT_EQ(rig.discovery.lastCount(), 0);
    EXPECT_FALSE(rig.link.isOpen());

    // Two agreeing passes are enough.
    rig.flickering.flicker = [](int call) { return call >= 10 && call < 16 && call % 2 == 1; };
    rig.discovery.tick();
    EXPECT_EQ(rig.host.takeEvents(), kWholeRead);
}

TEST(Discovery, OtherDevicesComingAndGoingKeepTheMouse) {
    DiscoveryRig rig;
    rig.discovery.tick();
    rig.host.takeEvents();

    // Another device arrives: the mouse is searched and read again.
    const int keyboard = rig.sim.mouse.addOtherInterface(0x046D, 0xC31C, 8, 8);
    // The extra interface raises the count from 2 to 3, and this is treated as an arrival, so the
    // whole read runs again.
    rig.discovery.tick();
    EXPECT_EQ(rig.host.takeEvents(), kWholeRead);
    EXPECT_EQ(rig.discovery.lastCount(), 3);

    // It leaves while the mouse stays: no message, the mouse stays open.
    rig.sim.takeFrames();
    rig.sim.mouse.removeOtherInterface(keyboard);
    // The count falling back to 2 while the mouse is still listed leaves the link open, and the
    // setting write below still goes through.
    rig.discovery.tick();
    EXPECT_TRUE(rig.host.events.empty());
    EXPECT_TRUE(rig.link.isOpen());
    EXPECT_EQ(rig.discovery.lastCount(), 2);
    EXPECT_TRUE(rig.link.WriteSettingByte(4, 0xBF));

    // The mouse itself leaves: message and forgotten.
    rig.sim.mouse.pullOut();
    // Losing the mouse shows disconnected, forgets the link (vendor id 0) and resets the count to
    // 0.
    rig.discovery.tick();
    EXPECT_EQ(rig.host.takeEvents(), std::vector<std::string>{"disconnected"});
    EXPECT_FALSE(rig.link.isOpen());
    EXPECT_EQ(rig.link.vendorId(), 0);
    EXPECT_EQ(rig.discovery.lastCount(), 0);
}

TEST(Discovery, StartWithoutMouseThenPlugIn) {
    DiscoveryRig rig;
    rig.sim.mouse.pullOut();
    rig.sim.mouse.addOtherInterface(0x046D, 0xC31C, 0, 8);
    // Only an unrelated interface is listed, so the tick shows disconnected and the fast timer
    // keeps running.
    rig.discovery.tick();
    EXPECT_EQ(rig.host.takeEvents(), std::vector<std::string>{"disconnected"});
    EXPECT_TRUE(rig.discovery.fastTimerEnabled());

    rig.sim.mouse.plugIn();
    rig.discovery.tick();
    EXPECT_EQ(rig.host.takeEvents(), kWholeRead);
    EXPECT_EQ(rig.config.image, rig.sim.mouse.memory());
}

TEST(Discovery, ATickDuringATickReturnsAtOnce) {
    DiscoveryRig rig;
    int nested = 0;
    // The re-entered tick returns without work, so the window sees one whole read, not two.
    rig.host.onPump = [&] {
        ++nested;
        rig.discovery.tick(); // the arrival pause pumps events
    };
    rig.discovery.tick();
    EXPECT_GT(nested, 0);
    EXPECT_EQ(rig.host.takeEvents(), kWholeRead);
}

// An arrival gives the new interface 21 steps of 1 ms, the window processing its events after
// each, before the mouse is opened.
TEST(Discovery, AnArrivalWaitsTwentyOneMillisecondStepsPumpingAfterEach) {
    DiscoveryRig rig;
    std::vector<std::size_t> waitsAtEachPump;
    // Records how many waits had happened at each pump. The pump after step n seeing n waits puts
    // each pump right after its own 1 ms wait.
    rig.host.onPump = [&] { waitsAtEachPump.push_back(rig.sim.time.waits().size()); };
    rig.discovery.tick();
    const auto waits = rig.sim.time.waits();
    ASSERT_GE(waits.size(), 21u);
    EXPECT_EQ(std::vector<std::int64_t>(waits.begin(), waits.begin() + 21),
              std::vector<std::int64_t>(21, 1000));
    ASSERT_GE(waitsAtEachPump.size(), 21u);
    for (std::size_t step = 0; step < 21; ++step)
        EXPECT_EQ(waitsAtEachPump[step], step + 1) << "the pump after step " << step + 1;
    const auto frames = rig.sim.takeFrames();
    ASSERT_FALSE(frames.empty());
    // The chip query, command 0x0D, is the first frame sent after the pause.
    EXPECT_EQ(frames.front(), "40 0D 00 00 00 00 00 00") << "then the chip is asked";
}

TEST(Discovery, RestartDeviceFindsAndReadsTheMouseAgain) {
    DiscoveryRig rig;
    rig.discovery.tick();
    rig.host.takeEvents();
    rig.sim.takeFrames();
    rig.sim.time.clearWaits();

    rig.discovery.RestartDevice();
    const auto frames = rig.sim.takeFrames();
    ASSERT_FALSE(frames.empty());
    // RestartDevice sends command 0x0E before anything else.
    EXPECT_EQ(frames[0], "40 0E 00 00 00 00 00 00");
    const auto waits = rig.sim.time.waits();
    ASSERT_GE(waits.size(), 52u);
    // Then one 500'000 µs wait, and 51 waits of 100'000 µs among the first 52.
    EXPECT_EQ(waits[0], 500'000);
    EXPECT_EQ(std::count(waits.begin(), waits.begin() + 52, 100'000), 51);
    // The window sees the mouse go and then a full read when it returns; the link ends open and
    // the slow timer on.
    EXPECT_EQ(rig.host.takeEvents(), concat({"disconnected"}, kWholeRead));
    EXPECT_TRUE(rig.link.isOpen());
    EXPECT_TRUE(rig.discovery.slowTimerEnabled());
}

TEST(Discovery, AMouseThatComesBackLateAfterARestartIsStillFound) {
    DiscoveryRig rig;
    rig.discovery.tick();
    // The mouse stays away 60 s, longer than RestartDevice waits, so it returns with the link
    // closed.
    rig.sim.mouse.setRestartDelay(std::chrono::seconds(60));
    rig.discovery.RestartDevice();
    EXPECT_FALSE(rig.link.isOpen());
    EXPECT_TRUE(rig.discovery.slowTimerEnabled()); // the search goes on
    rig.host.takeEvents();

    rig.discovery.tick(); // the mouse's interfaces are gone
    EXPECT_EQ(rig.host.takeEvents(), std::vector<std::string>{"disconnected"});
    // Advances virtual time past the delay; the next tick then finds the returning mouse and reads
    // it.
    rig.sim.time.sleepMilliseconds(60'000);
    rig.discovery.tick();
    EXPECT_EQ(rig.host.takeEvents(), kWholeRead);
    EXPECT_TRUE(rig.link.isOpen());
}

TEST(Discovery, ReadReportsLostFrames) {
    DiscoveryRig rig;
    rig.discovery.tick();
    EXPECT_TRUE(rig.discovery.imageReadComplete());
    rig.sim.takeFrames();
    rig.sim.mouse.failFrame(100); // one answer of the image read is lost
    // A lost answer makes Btn_Read return false and clears imageReadComplete; the repeat read
    // succeeds.
    EXPECT_FALSE(rig.discovery.Btn_Read());
    EXPECT_FALSE(rig.discovery.imageReadComplete());
    EXPECT_TRUE(rig.discovery.Btn_Read());
}

TEST(Discovery, ReFindDevWithoutMouseShowsDisconnected) {
    DiscoveryRig rig;
    rig.discovery.tick();
    rig.host.takeEvents();
    rig.sim.mouse.pullOut();
    // ReFindDev shows disconnected but leaves lastCount at 2, the value the earlier tick recorded.
    rig.discovery.ReFindDev();
    EXPECT_EQ(rig.host.takeEvents(), std::vector<std::string>{"disconnected"});
    EXPECT_EQ(rig.discovery.lastCount(), 2); // not changed by ReFindDev
}

TEST(Discovery, SecondIdSlotIsSearchedWhenTheFirstMisses) {
    SimRig sim(SimulatedMouse::kChipIdentity7721B);
    MouseConfig config;
    RecordingHost host;
    const IdTable ids{IdSlot{0x1111, 0x2222}, IdSlot{kDefaultVendorId, kDefaultProductId}};
    // Built on the SimRig's own link without startWatching, with a first slot whose ids match
    // nothing; the tick still finds the mouse through the second slot.
    Discovery discovery(sim.link, config, sim.time, sim.busy, host, IcConfigType::BothChips, ids);
    discovery.tick();
    EXPECT_TRUE(sim.link.isOpen());
    EXPECT_EQ(host.events, kWholeRead);
}

} // namespace
} // namespace gm
