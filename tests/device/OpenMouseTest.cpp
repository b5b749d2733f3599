/*
 * Tests DeviceLink::OpenMouse against FakeMachine, a HidBackend whose interfaces each test lists
 * in nodes. Its open logs every path it is asked for and returns either the node's error or a
 * Handle that logs each feature request into frames. Each test runs OpenMouse and then checks
 * opened and frames, to see which interfaces were tried, in what order, and what the handshake
 * sent. The pacer's waits return at once, so the handshake's delays cost no time.
 */
#include "device/DeviceLink.h"

#include <gtest/gtest.h>
#include <map>

namespace gm {
namespace {

// A machine whose interfaces are listed by the test; it records which paths were opened and
// the frames each handle saw.
class FakeMachine final : public HidBackend {
public:
    // When openError is not None, open fails with it for this path. acceptsFrames is what every
    // feature call on the handle returns, so false lets the open succeed and makes the handshake
    // fail.
    struct Node {
        HidInterfaceInfo info;
        HidOpenError openError = HidOpenError::None;
        bool acceptsFrames = true;
    };

    std::vector<HidInterfaceInfo> enumerate() override {
        std::vector<HidInterfaceInfo> list;
        for (const Node& node : nodes)
            list.push_back(node.info);
        return list;
    }

    // The path is logged before the lookup, so refused and unknown paths also appear in opened.
    // The first node with that path decides, and an unlisted path answers NotFound.
    HidOpenResult open(const std::string& path) override {
        opened.push_back(path);
        for (const Node& node : nodes) {
            if (node.info.path != path)
                continue;
            if (node.openError != HidOpenError::None)
                return {nullptr, node.openError};
            return {std::make_unique<Handle>(*this, path, node.acceptsFrames), HidOpenError::None};
        }
        return {nullptr, HidOpenError::NotFound};
    }

    std::vector<Node> nodes;
    std::vector<std::string> opened;
    std::vector<std::pair<std::string, Frame>> frames; // path, frame (get-feature requests too)

private:
    class Handle final : public HidHandle {
    public:
        Handle(FakeMachine& machine, std::string path, bool accepts)
            : m_machine(machine), m_path(std::move(path)), m_accepts(accepts) {}
        bool setFeature(std::span<const std::uint8_t> report) override {
            record(report);
            return m_accepts;
        }
        bool getFeature(std::span<std::uint8_t> report) override {
            record(report);
            return m_accepts;
        }
        // Input reads never deliver data.
        int readInput(std::span<std::uint8_t>, int) override { return 0; }

    private:
        // Copies at most one Frame and zero-fills the rest. getFeature never writes answers into
        // the buffer, so a get is logged exactly as the link filled it.
        void record(std::span<const std::uint8_t> report) {
            Frame frame{};
            std::copy_n(report.begin(), std::min(report.size(), frame.size()), frame.begin());
            m_machine.frames.emplace_back(m_path, frame);
        }
        FakeMachine& m_machine;
        std::string m_path;
        bool m_accepts;
    };
};

class NullPacer final : public Pacer {
public:
    // The using line keeps Pacer's other waitMicroseconds overloads visible, because this override
    // would otherwise hide them.
    void sleepMilliseconds(int) override {}
    using Pacer::waitMicroseconds;
    void waitMicroseconds(int) override {}
};

constexpr std::uint16_t kVid = 0x1209;
constexpr std::uint16_t kPid = 0x0001;

struct OpenMouseFixture : ::testing::Test {
    FakeMachine machine;
    NullPacer pacer;
    NoBusyIndicator busy;
    DeviceLink link{machine, pacer, busy};
};

TEST_F(OpenMouseFixture, LastMatchingInterfaceWinsAndOthersAreNeverOpened) {
    // Only hidraw1 and hidraw3 pass both the id and feature-length checks, so the other three
    // never appear in opened.
    machine.nodes = {
        {{"/dev/hidraw0", kVid, kPid, 0, 5}},     // the pointer interface: no feature reports
        {{"/dev/hidraw1", kVid, kPid, 8, 8}},     // first match
        {{"/dev/hidraw2", 0x046D, 0xC077, 8, 8}}, // another vendor with 8-byte features
        {{"/dev/hidraw3", kVid, kPid, 8, 9}},     // second match: the one used
        {{"/dev/hidraw4", kVid, kPid, 65, 8}},    // wrong feature length
    };
    ASSERT_TRUE(link.OpenMouse(kVid, kPid));
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(link.inputReportLength(), 9);
    EXPECT_EQ(link.vendorId(), kVid);
    // Each match is opened twice: the exchange handle and the input handle.
    const std::vector<std::string> expectedOpens = {"/dev/hidraw1", "/dev/hidraw1", "/dev/hidraw3",
                                                    "/dev/hidraw3"};
    // hidraw1 is opened and handshaken before hidraw3, so an earlier match is fully tried and then
    // given up for a later one.
    EXPECT_EQ(machine.opened, expectedOpens);

    // The handshake on each match: the identity query, then a data fetch.
    ASSERT_EQ(machine.frames.size(), 4u);
    // frames[0] and frames[1] are hidraw1's handshake.
    EXPECT_EQ(machine.frames[2].first, "/dev/hidraw3");
    EXPECT_EQ(machine.frames[2].second, (Frame{0x40, 0x0D, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(machine.frames[3].second, (Frame{0x41, 0, 0, 0, 0, 0, 0, 0}));

    // Cleared first, so the single frame that remains shows that later traffic reaches only the
    // chosen interface.
    machine.frames.clear();
    link.WriteXData(1, 2);
    ASSERT_EQ(machine.frames.size(), 1u);
    EXPECT_EQ(machine.frames[0].first, "/dev/hidraw3");
}

TEST_F(OpenMouseFixture, ReportsWhyNothingWasOpened) {
    struct Case {
        const char* name;
        std::vector<FakeMachine::Node> nodes;
        HidOpenError error;
        std::string path; // the node the error is about
    };
    // In the last case both nodes refuse with different errors, and the expected error and path
    // are the first node's.
    const std::vector<Case> cases = {
        {"no interfaces", {}, HidOpenError::NotFound, ""},
        {"other devices only",
         {{{"/dev/hidraw0", 0x046D, 0xC077, 8, 8}}},
         HidOpenError::NotFound,
         ""},
        {"no permission",
         {{{"/dev/hidraw0", kVid, kPid, 8, 8}, HidOpenError::PermissionDenied}},
         HidOpenError::PermissionDenied,
         "/dev/hidraw0"},
        {"the first refused node is named",
         {{{"/dev/hidraw4", kVid, kPid, 8, 8}, HidOpenError::PermissionDenied},
          {{"/dev/hidraw7", kVid, kPid, 8, 8}, HidOpenError::Failed}},
         HidOpenError::PermissionDenied,
         "/dev/hidraw4"},
    };
    // The same link runs every case, so each failure must replace the error and path left by the
    // case before.
    for (const Case& c : cases) {
        machine.nodes = c.nodes;
        EXPECT_FALSE(link.OpenMouse(kVid, kPid)) << c.name;
        EXPECT_FALSE(link.isOpen()) << c.name;
        EXPECT_EQ(link.lastOpenError(), c.error) << c.name;
        EXPECT_EQ(link.lastOpenErrorPath(), c.path) << c.name;
    }
}

TEST_F(OpenMouseFixture, FailedHandshakeFindsTheMouseButLeavesTheLinkClosed) {
    machine.nodes = {{{"/dev/hidraw0", kVid, kPid, 8, 8}, HidOpenError::None, false}};
    // True because a matching interface was opened; the refused handshake shows only in isOpen and
    // in the write that fails.
    EXPECT_TRUE(link.OpenMouse(kVid, kPid));
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(link.WriteSettingByte(4, 1));
}

TEST_F(OpenMouseFixture, ForgetClosesEverything) {
    machine.nodes = {{{"/dev/hidraw0", kVid, kPid, 8, 8}}};
    ASSERT_TRUE(link.OpenMouse(kVid, kPid));
    EXPECT_TRUE(link.isOpenedInterfacePresent());
    link.forget();
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.vendorId(), 0);
    EXPECT_EQ(link.productId(), 0);
    EXPECT_FALSE(link.isOpenedInterfacePresent());
    std::array<std::uint8_t, 8> report{};
    EXPECT_EQ(link.readStatusReport(report, 0), -1);
}

} // namespace
} // namespace gm
