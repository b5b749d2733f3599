/*
 * Drives the XData edit handlers over a SimRig link and checks both the exact command frames sent
 * and the simulated mouse's XData afterwards. SetUp opens the link and drops the frames of
 * opening, so each test starts with an empty frame log; takeFrames both returns and clears that
 * log. The tests cover a byte written then read back, the fixed three-byte change, edits the
 * parsers refuse (which must send nothing), and failures of the command frame, of the answer and
 * of a pulled-out mouse.
 */
#include "operations/XDataAccess.h"

#include "support/SimRig.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

using test::SimRig;

class XDataAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT in SetUp stops the test, so no test body runs on a link that failed to open.
        ASSERT_TRUE(rig.open());
        rig.takeFrames();
    }
    SimRig rig;
};

TEST_F(XDataAccessTest, WriteThenReadOneByte) {
    // The address goes out in bytes 2 and 3 and the value in byte 4 of a single 40 01 frame.
    EXPECT_TRUE(btn_XDataWriteClick(rig.link, "7241", "A5"));
    EXPECT_EQ(rig.takeFrames(), std::vector<std::string>{"40 01 72 41 A5 00 00 00"});
    EXPECT_EQ(rig.mouse.xdata(0x7241), 0xA5);

    EXPECT_EQ(btn_XDataReadClick(rig.link, "7241"), "A5");
    const auto frames = rig.takeFrames();
    // A read exchanges two frames; only the command is pinned here, with the address in bytes 2
    // and 3 and a count of 00 01 in bytes 4 and 5.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], "40 02 72 41 00 01 00 00");
    // Lower-case and short forms are hex numbers too.
    EXPECT_TRUE(btn_XDataWriteClick(rig.link, "7c4", "f"));
    EXPECT_EQ(rig.mouse.xdata(0x07C4), 0x0F);
    EXPECT_EQ(btn_XDataReadClick(rig.link, "07C4"), "0F");
}

TEST_F(XDataAccessTest, ChangedXDataAlwaysWritesTheSameThreeBytes) {
    // Three separate 40 01 writes go out in this order, to 0x7241, 0x7242 and 0x7243.
    btn_ChangeXDataClick(rig.link);
    EXPECT_EQ(rig.takeFrames(),
              (std::vector<std::string>{"40 01 72 41 01 00 00 00", "40 01 72 42 06 00 00 00",
                                        "40 01 72 43 01 00 00 00"}));
    EXPECT_EQ(rig.mouse.xdata(0x7241), 0x01);
    EXPECT_EQ(rig.mouse.xdata(0x7242), 0x06);
    EXPECT_EQ(rig.mouse.xdata(0x7243), 0x01);
}

struct BadEdit {
    const char* address;
    const char* value;
};

TEST_F(XDataAccessTest, EditsThatHoldNoHexNumberOfTheirWidthSendNothing) {
    // Addresses accept one to four hex digits and values one or two. Empty text, five digits,
    // non-hex letters, a space, a sign, three digits and a bare 0x prefix are all refused.
    const BadEdit cases[] = {
        {"", "00"},   {"12345", "00"}, {"G241", "00"}, {"72 4", "00"}, {"-1", "00"},
        {"7241", ""}, {"7241", "100"}, {"7241", "0x"}, {"7241", "-1"},
    };
    for (const BadEdit& c : cases) {
        EXPECT_FALSE(btn_XDataWriteClick(rig.link, c.address, c.value))
            << c.address << " / " << c.value;
        // The parsers must refuse each case too, so the click and the parse functions stay in
        // agreement.
        EXPECT_FALSE(parseXDataAddress(c.address) && parseXDataValue(c.value));
    }
    for (const char* address : {"", "12345", "G241", "0x72"})
        EXPECT_FALSE(btn_XDataReadClick(rig.link, address)) << address;
    // None of the refused edits may reach the link.
    EXPECT_TRUE(rig.takeFrames().empty());
}

TEST_F(XDataAccessTest, AReadWhoseCommandFailsLeavesTheValueAndALostAnswerReadsAsFF) {
    // Failing frame 0 of the next exchange makes the read return nothing at all.
    rig.mouse.failFrame(0); // the command frame
    EXPECT_FALSE(btn_XDataReadClick(rig.link, "7241"));
    rig.takeFrames();

    rig.mouse.failFrame(1); // the answer is lost on the way
    // When only the answer is lost, the read still succeeds and reports FF rather than failing.
    EXPECT_EQ(btn_XDataReadClick(rig.link, "7241"), "FF");

    rig.mouse.pullOut();
    // With the mouse pulled out, the read yields nothing.
    EXPECT_FALSE(btn_XDataReadClick(rig.link, "7241"));
}

} // namespace
} // namespace gm
