/*
 * Drives FieldWriter against a simulated mouse whose working copies are seeded from the mouse's
 * own memory. Each write is then checked three ways: the exact frames sent, the working-copy bytes
 * and the mouse's bytes. In the frames shown, a "40 05 00" setting carries an image offset, up to
 * three data bytes and their count. Each setting write ends with a frame that rewrites its
 * section's checksum byte: 0xA3 for the vendor section 0–163 and 0xBF for the user section
 * 164–191. Block writes use a "40 07" header with offset and length, followed by "41" data frames.
 */
#include "operations/FieldWriter.h"

#include "config/FieldWriteText.h"
#include "config/FireKeyBlockFields.h"
#include "config/MouseConfig.h"
#include "config/SectionChecksum.h"
#include "support/SimRig.h"

#include <functional>
#include <gtest/gtest.h>

namespace gm {
namespace {

using test::SimRig;

// The working-copy byte that mirrors an image byte.
std::uint8_t copyByte(const WorkingCopies& copies, std::size_t offset) {
    // The vendor copy starts at image offset 0, so its index is the offset itself; the other
    // copies subtract their section's start. An offset that falls in no section fails the test and
    // reads as 0.
    if (offset < layout::kVendorSection.end())
        return copies.vendor[offset];
    if (offset >= layout::kUserSection.offset && offset < layout::kUserSection.end())
        return copies.user[offset - layout::kUserSection.offset];
    if (offset >= layout::kFireKeyBlock.offset && offset < layout::kFireKeyBlock.end())
        return copies.fireKeys[offset - layout::kFireKeyBlock.offset];
    if (offset >= layout::kPatchLedBlock.offset && offset < layout::kPatchLedBlock.end())
        return copies.patchLed[offset - layout::kPatchLedBlock.offset];
    ADD_FAILURE() << "no working copy holds image byte " << offset;
    return 0;
}

// The section starts are written out as numbers here: vendor from 0, user from 164, fire keys from
// 484 and patch LED from 1008. Each copy's own size decides how many bytes it takes.
void seedCopies(WorkingCopies& copies, const ConfigImage& image) {
    std::copy_n(image.begin(), copies.vendor.size(), copies.vendor.begin());
    std::copy_n(image.begin() + 164, copies.user.size(), copies.user.begin());
    std::copy_n(image.begin() + 484, copies.fireKeys.size(), copies.fireKeys.begin());
    std::copy_n(image.begin() + 1008, copies.patchLed.size(), copies.patchLed.begin());
}

class FieldWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.open());
        // Starting with copies equal to the mouse means every checksum the writer recomputes
        // covers bytes the mouse really holds.
        seedCopies(copies, rig.mouse.memory());
        // Opening the rig sends frames of its own; taking them here leaves each test to see only
        // the frames that its own writes send.
        rig.takeFrames();
    }

    // Image bytes from `offset` as the working copy and the mouse hold them.
    std::vector<std::uint8_t> copyBytes(std::size_t offset, std::size_t count) const {
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < count; ++i)
            bytes.push_back(copyByte(copies, offset + i));
        return bytes;
    }
    std::vector<std::uint8_t> mouseBytes(std::size_t offset, std::size_t count) const {
        // Reads the whole simulated memory on each call and slices it, so the result reflects
        // every frame the mouse has accepted so far.
        const ConfigImage memory = rig.mouse.memory();
        return {memory.begin() + static_cast<long>(offset),
                memory.begin() + static_cast<long>(offset + count)};
    }

    SimRig rig;
    WorkingCopies copies;
    bool bulkTransfer = false;
    // Declared after rig, copies and bulkTransfer, so those exist when the writer is built. The
    // bulk-transfer test sets bulkTransfer after construction and expects Suppressed, so the
    // writer reads the flag as it stands at each call.
    FieldWriter writer{rig.link, copies, bulkTransfer};
};

// --- every write form: its exact frames, the section's checksum last, and nothing at all while
// BulkTransfer is set ----------------------------------------------------------------------------

struct WriteCase {
    const char* name;
    std::function<FieldWriteResult(FieldWriter&)> write;
    std::vector<std::string> frames;
    std::size_t offset;              // image offset of the bytes the write leaves ...
    std::vector<std::uint8_t> bytes; // ... in the working copy and in the mouse
};

// Lets gtest name a case by its name in failure output instead of dumping the struct.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

// In each setting frame the fourth byte is the image offset in hex, matching `offset`: 0x1F = 31,
// 0x32 = 50, 0x6F = 111. The last byte counts the data bytes used, so "12 34 00 02" carries two
// bytes, high byte first. A product string takes five three-byte frames plus a one-byte frame at
// 0x7E = 126 for its sixteen bytes. Short strings are zero-padded through all sixteen bytes, and
// "QR" is dropped from an overlong one. Gun offsets -128 and -1 go out as 0x80 and 0xFF at 173 and
// 190.
const WriteCase kWriteCases[] = {
    {"SensorRegisterMaxShut",
     [](FieldWriter& w) { return w.writeByte(vendor::kSensorRegisters[22].field, 0xAB); },
     {"40 05 00 1F AB 00 00 01", "40 05 00 A3 1B 00 00 01"},
     31,
     {0xAB}},
    {"UpperHighByteFirst",
     [](FieldWriter& w) { return w.writeWord(vendor::kUpper, 0x1234); },
     {"40 05 00 32 12 34 00 02", "40 05 00 A3 FE 00 00 01"},
     50,
     {0x12, 0x34}},
    {"ProductIdFromFourHexDigits",
     [](FieldWriter& w) { return w.writeUsbId(vendor::kUsbProductId, "abCD"); },
     {"40 05 00 02 AB CD 00 02", "40 05 00 A3 0F 00 00 01"},
     2,
     {0xAB, 0xCD}},
    {"ColourFromDialogIsOneThreeByteWrite",
     [](FieldWriter& w) {
         // All three channels go out in one frame at 60 (0x3C) with a count of 3.
         return w.writeColour(vendor::kCol[1], {0x11, 0x22, 0x33});
     },
     {"40 05 00 3C 11 22 33 03", "40 05 00 A3 9F 00 00 01"},
     60,
     {0x11, 0x22, 0x33}},
    {"TypedBlueChannelOfCPICol8",
     [](FieldWriter& w) {
         // Only the blue byte at 110 (0x6E) is sent, with a count of 1; the colour's other
         // channels get no frame.
         return w.writeColourChannel(vendor::kCPICol[7], ColourChannel::Blue, 0x44);
     },
     {"40 05 00 6E 44 00 00 01", "40 05 00 A3 79 00 00 01"},
     110,
     {0x44}},
    {"CPILevel7WithHiddenPartner",
     [](FieldWriter& w) { return w.writeCPIValue(7, 2, kNoItem); },
     {"40 05 00 2F F2 00 00 01", "40 05 00 A3 8A 00 00 01"},
     47,
     {0xF2}},
    {"CPILevel2WithItsPartnerInTheLowNibble",
     [](FieldWriter& w) { return w.writeCPIValue(2, 4, 3); },
     {"40 05 00 2C 43 00 00 01", "40 05 00 A3 E7 00 00 01"},
     44,
     {0x43}},
    {"FullProductStringHasNoTerminator",
     [](FieldWriter& w) { return w.writeUSBDesc("HID Gaming Mouse"); },
     {"40 05 00 6F 48 49 44 03", "40 05 00 72 20 47 61 03", "40 05 00 75 6D 69 6E 03",
      "40 05 00 78 67 20 4D 03", "40 05 00 7B 6F 75 73 03", "40 05 00 7E 65 00 00 01",
      "40 05 00 A3 E4 00 00 01"},
     111,
     {'H', 'I', 'D', ' ', 'G', 'a', 'm', 'i', 'n', 'g', ' ', 'M', 'o', 'u', 's', 'e'}},
    {"ShortProductStringIsZeroPadded",
     [](FieldWriter& w) { return w.writeUSBDesc("Mouse"); },
     {"40 05 00 6F 4D 6F 75 03", "40 05 00 72 73 65 00 03", "40 05 00 75 00 00 00 03",
      "40 05 00 78 00 00 00 03", "40 05 00 7B 00 00 00 03", "40 05 00 7E 00 00 00 01",
      "40 05 00 A3 0C 00 00 01"},
     111,
     {'M', 'o', 'u', 's', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"OverlongProductStringKeepsSixteenCharacters",
     [](FieldWriter& w) { return w.writeUSBDesc("ABCDEFGHIJKLMNOPQR"); },
     {"40 05 00 6F 41 42 43 03", "40 05 00 72 44 45 46 03", "40 05 00 75 47 48 49 03",
      "40 05 00 78 4A 4B 4C 03", "40 05 00 7B 4D 4E 4F 03", "40 05 00 7E 50 00 00 01",
      "40 05 00 A3 8F 00 00 01"},
     111,
     {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P'}},
    {"CurrentCPI",
     [](FieldWriter& w) { return w.writeByte(user::kCurrentCPI, 3); },
     {"40 05 00 A6 03 00 00 01", "40 05 00 BF 53 00 00 01"},
     166,
     {0x03}},
    {"LEDTypeModeNTThreeLedsFixed",
     [](FieldWriter& w) {
         // The encoded 0xA4 lands in user byte 165 (0xA5), and the user checksum follows at 0xBF =
         // 191.
         return w.writeLEDTypeMode({LedType::NT, 4, 3});
     },
     {"40 05 00 A5 A4 00 00 01", "40 05 00 BF FC 00 00 01"},
     165,
     {0xA4}},
    {"ButtonFlashOnStoresTheItem",
     [](FieldWriter& w) { return w.writeButtonFlash(1); },
     {"40 05 00 A7 01 00 00 01", "40 05 00 BF 5D 00 00 01"},
     167,
     {0x01}},
    {"XOffset3MinimumAsTwosComplement",
     [](FieldWriter& w) { return w.writeGunOffset(GunAxis::X, 3, -128); },
     {"40 05 00 AD 80 00 00 01", "40 05 00 BF DD 00 00 01"},
     173,
     {0x80}},
    {"YOffset10",
     [](FieldWriter& w) { return w.writeGunOffset(GunAxis::Y, 10, -1); },
     {"40 05 00 BE FF 00 00 01", "40 05 00 BF 5C 00 00 01"},
     190,
     {0xFF}},
    {"GamingProfileSelectionInItsOrder",
     [](FieldWriter& w) {
         // The frames go to 167, 168, 169 and 170 and then to 164 (0xA4), so the byte at the
         // section's start is written last, just before the checksum.
         const auto selection = engineerProfileSelection({.profile = 1,
                                                          .colourItem = 10,
                                                          .buttonFlashItem = 1,
                                                          .beEnable = true,
                                                          .gdEnable = true,
                                                          .offSet = 0x118});
         // If the selection is refused, the case returns Rejected; that fails the Sent expectation
         // instead of dereferencing an empty optional.
         return selection ? w.writeProfileSelection(*selection) : FieldWriteResult::Rejected;
     },
     {"40 05 00 A7 05 00 00 01", "40 05 00 A8 0F 00 00 01", "40 05 00 A9 00 00 00 01",
      "40 05 00 AA 18 00 00 01", "40 05 00 A4 F1 00 00 01", "40 05 00 BF 79 00 00 01"},
     167,
     {0x05, 0x0F, 0x00, 0x18}},
};

// Each entry of kWriteCases runs both tests below, each time on a fresh fixture with its own rig
// and copies.
class FieldWriterForms : public FieldWriterTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(FieldWriterForms, SendsExactlyItsFramesAndStoresTheValue) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(c.write(writer), FieldWriteResult::Sent);
    // takeFrames hands over the frames sent since SetUp and clears them, so the comparison is
    // exact: no extra frame may follow the checksum.
    EXPECT_EQ(rig.takeFrames(), c.frames);
    EXPECT_EQ(copyBytes(c.offset, c.bytes.size()), c.bytes);
    EXPECT_EQ(mouseBytes(c.offset, c.bytes.size()), c.bytes);
    // The checksum that went out counts what the mouse now holds.
    EXPECT_TRUE(hasValidChecksum(mouseBytes(0, 164)));
    EXPECT_TRUE(hasValidChecksum(mouseBytes(164, 28)));
}

TEST_P(FieldWriterForms, WhileBulkTransferNothingIsStoredOrSent) {
    const WorkingCopies before = copies;
    bulkTransfer = true;
    // Suppressed is a result of its own, separate from Rejected; every case here is a valid write
    // that only the bulk-transfer flag holds back.
    EXPECT_EQ(GetParam().write(writer), FieldWriteResult::Suppressed);
    EXPECT_TRUE(rig.takeFrames().empty());
    EXPECT_EQ(copies.vendor, before.vendor);
    EXPECT_EQ(copies.user, before.user);
}

// The lambda turns each case's name into the test's suffix, for example
// All/FieldWriterForms.SendsExactlyItsFramesAndStoresTheValue/CurrentCPI.
INSTANTIATE_TEST_SUITE_P(All, FieldWriterForms, ::testing::ValuesIn(kWriteCases),
                         [](const auto& param) { return std::string(param.param.name); });

// --- option bytes -------------------------------------------------------------------------------

struct OptionWriteCase {
    const OptionField* field;
    std::uint8_t before; // the whole option byte
    // The index of the chosen entry in the option's list, not the bits stored; item 3 of kCPISet
    // stores 0.
    int item;
    std::uint8_t after;
    std::uint8_t checksum; // the vendor checksum that follows it
};

TEST_F(FieldWriterTest, AnOptionChangeSendsTheWholeOptionByte) {
    // Each case presets the whole option byte so the bits outside the field are known. `after` is
    // `before` with only the field's bits replaced: for KbdType, 0x9F becomes 0xDF, which changes
    // just bit 6 (0x40).
    const OptionWriteCase cases[] = {
        // KbdType: CPI indication, set and level bits go out unchanged with it.
        {&vendor::kKbdType, 0x9F, 1, 0xDF, 0xE4},
        // "400,800,1600,2400" (item 3) stores 0 in bits 3-2.
        {&vendor::kCPISet, 0xDF, 3, 0xD3, 0xE8},
        // "No Indication" over a stored 0 writes 1.
        {&vendor::kCPIIndication, 0xC3, 0, 0xD3, 0xE8},
        {&vendor::kCPIPrescaleSel, 0x7F, 3, 0x4F, 0xD8},
        // Option0 bits 2-0 and Option7 bits 7-4 are nobody's and stay as read.
        {&vendor::kRepRate, 0xBD, 0, 0x8D, 0x0A},
        {&vendor::kICType, 0x05, 3, 0xC5, 0xD2},
        {&vendor::kProfileLEDFlash, 0xAF, 0, 0xAE, 0xDD},
        {&vendor::kEFTrelyNAK, 0x50, 1, 0x58, 0x6B},
    };
    for (const OptionWriteCase& c : cases) {
        SCOPED_TRACE(c.field->name);
        const std::size_t offset = c.field->bits.offset;
        // The byte changes in the copy without being sent, which leaves the vendor checksum stale;
        // the writer must recompute it from the whole copy, as the hasValidChecksum check shows.
        copies.vendor[offset] = c.before;
        EXPECT_EQ(writer.writeOption(*c.field, c.item), FieldWriteResult::Sent);
        EXPECT_EQ(copies.vendor[offset], c.after);
        char frame[32];
        // Option offsets index the vendor copy and so stay below 164, which means two hex digits
        // always hold them.
        std::snprintf(frame, sizeof frame, "40 05 00 %02zX %02X 00 00 01", offset, c.after);
        char checksum[32];
        std::snprintf(checksum, sizeof checksum, "40 05 00 A3 %02X 00 00 01", c.checksum);
        EXPECT_EQ(rig.takeFrames(), (std::vector<std::string>{frame, checksum}));
        EXPECT_TRUE(hasValidChecksum(copies.vendor));
    }
}

// --- what is not sent ---------------------------------------------------------------------------

TEST_F(FieldWriterTest, IncompleteEditsAndUnknownItemsStoreAndSendNothing) {
    // Snapshot used to show that none of the refused writes touched the vendor, user or patch LED
    // copies.
    const WorkingCopies before = copies;
    // Refused here: a three-digit, empty or non-hex USB id; item 3 of kCPIIndication or kNoItem;
    // CPI levels 0 and 9; gun offsets 0 and 11; button flash item 2; and MCU step item 8.
    const std::function<FieldWriteResult()> writes[] = {
        [&] { return writer.writeUsbId(vendor::kUsbVendorId, "04D"); }, // third digit typed
        [&] { return writer.writeUsbId(vendor::kUsbVendorId, ""); },
        [&] { return writer.writeUsbId(vendor::kUsbVendorId, "04DX"); },
        [&] { return writer.writeOption(vendor::kCPIIndication, 3); },
        [&] { return writer.writeOption(vendor::kKbdType, kNoItem); },
        [&] { return writer.writeCPIValue(0, 1, 1); },
        [&] { return writer.writeCPIValue(9, 1, 1); },
        [&] { return writer.writeGunOffset(GunAxis::X, 0, 1); },
        [&] { return writer.writeGunOffset(GunAxis::Y, 11, 1); },
        [&] { return writer.writeButtonFlash(2); },
        [&] {
            return writer.writeLEDTypeMode({LedType::NT, 3, 2});
        }, // NT has no mode 3
        [&] { return writer.writeMCULedSettings({.stepItem = 8}); },
    };
    for (std::size_t i = 0; i < std::size(writes); ++i) {
        // Unlike SendFailed, Rejected comes with nothing sent and, as the copy checks after the
        // loop show, nothing stored.
        EXPECT_EQ(writes[i](), FieldWriteResult::Rejected) << i;
        EXPECT_TRUE(rig.takeFrames().empty()) << i;
    }
    EXPECT_EQ(copies.vendor, before.vendor);
    EXPECT_EQ(copies.user, before.user);
    EXPECT_EQ(copies.patchLed, before.patchLed);
}

TEST_F(FieldWriterTest, AFailedSendStillChangesTheWorkingCopy) {
    // After forget() the writes cannot reach the mouse, as both SendFailed results show.
    rig.link.forget();
    EXPECT_EQ(writer.writeByte(vendor::kLEDInit1, 0x5C), FieldWriteResult::SendFailed);
    EXPECT_EQ(writer.writeUSBDesc("X"), FieldWriteResult::SendFailed);
    // The copy keeps the new values, 0x5C at 41 and 'X' at 111, even though the mouse never got
    // them.
    EXPECT_EQ(copies.vendor[41], 0x5C);
    EXPECT_EQ(copies.vendor[111], 'X');
}

// A frame the mouse rejects gets no checksum after it: one counting a byte the mouse does not
// hold would be as stale as none.
TEST_F(FieldWriterTest, ARejectedSettingFrameGetsNoChecksum) {
    struct Case {
        const char* what;
        std::function<FieldWriteResult(FieldWriter&)> write;
        std::size_t failingFrame;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {"vendor byte",
         [](FieldWriter& w) { return w.writeByte(vendor::kLEDInit1, 0x5C); },
         0,
         {"40 05 00 29 5C 00 00 01"}},
        {"user byte",
         [](FieldWriter& w) { return w.writeByte(user::kCurrentCPI, 3); },
         0,
         {"40 05 00 A6 03 00 00 01"}},
        {"product string, its third chunk",
         [](FieldWriter& w) { return w.writeUSBDesc("Mouse"); },
         2,
         {"40 05 00 6F 4D 6F 75 03", "40 05 00 72 73 65 00 03", "40 05 00 75 00 00 00 03",
          "40 05 00 78 00 00 00 03", "40 05 00 7B 00 00 00 03", "40 05 00 7E 00 00 00 01"}},
        {"profile selection, its last byte",
         [](FieldWriter& w) {
             const auto selection = engineerProfileSelection({.profile = 0, .colourItem = 2});
             return selection ? w.writeProfileSelection(*selection) : FieldWriteResult::Rejected;
         },
         4,
         {"40 05 00 A7 00 00 00 01", "40 05 00 A8 00 00 00 01", "40 05 00 A9 00 00 00 01",
          "40 05 00 AA 00 00 00 01", "40 05 00 A4 20 00 00 01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // failFrame takes a zero-based index into this write's frames: 2 is the product string's
        // third chunk and 4 is the selection's fifth frame.
        rig.mouse.failFrame(c.failingFrame);
        EXPECT_EQ(c.write(writer), FieldWriteResult::SendFailed);
        // Frames after the failed one still go out, as the product-string case shows; only the
        // checksum frame is left off.
        EXPECT_EQ(rig.takeFrames(), c.frames);
    }
}

// What a restart does: the whole image read again and its sections checked. A setting written
// before comes back, not the section's defaults.
TEST_F(FieldWriterTest, ASettingSurvivesTheWholeReadAfterIt) {
    struct Case {
        const char* what;
        std::function<FieldWriteResult(FieldWriter&)> write;
        std::size_t offset;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"500 Hz into Option0", [](FieldWriter& w) { return w.writeOption(vendor::kRepRate, 2); },
         4, 0xAF},
        {"current level 4", [](FieldWriter& w) { return w.writeByte(user::kCurrentCPI, 3); }, 166,
         0x03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(copyByte(copies, c.offset), c.value); // else the defaults would look the same
        ASSERT_EQ(c.write(writer), FieldWriteResult::Sent);
        MouseConfig reread;
        reread.identify(ChipVariant::Chip7721B);
        // A fresh MouseConfig identified as a 7721B reads the entire image back, starting at
        // offset 0.
        ASSERT_TRUE(rig.link.ReadMemory(0, reread.image));
        const ExtractReport report = ExtractSections(reread);
        // No repair means both stored checksums matched the bytes read back, so the sections were
        // taken as read, and the written value with them.
        EXPECT_FALSE(report.vendorRepaired);
        EXPECT_FALSE(report.userRepaired);
        EXPECT_EQ(copyByte(reread.copies, c.offset), c.value);
    }
}

// --- profile selection ----------------------------------------------------------------------

TEST_F(FieldWriterTest, LeavingTheGamingProfileWritesZeroGunParamsEvenWhenAlreadyZero) {
    // User bytes 4–6 are image bytes 168–170, so the frames at 0xA8–0xAA must carry zeros even
    // though nothing changes there.
    copies.user[4] = copies.user[5] = copies.user[6] = 0;
    const auto selection = engineerProfileSelection({.profile = 0, .colourItem = 2});
    ASSERT_TRUE(selection);
    EXPECT_EQ(writer.writeProfileSelection(*selection), FieldWriteResult::Sent);
    EXPECT_EQ(rig.takeFrames(),
              (std::vector<std::string>{"40 05 00 A7 00 00 00 01", "40 05 00 A8 00 00 00 01",
                                        "40 05 00 A9 00 00 00 01", "40 05 00 AA 00 00 00 01",
                                        "40 05 00 A4 20 00 00 01", "40 05 00 BF 7C 00 00 01"}));
    // copyBytes(164, 7) reads user[0..6]. user[0] becomes 0x20 from the 0xA4 frame, user[1] and
    // user[2] stay as they were, and user[3] (167) through user[6] are zero.
    EXPECT_EQ(copyBytes(164, 7),
              (std::vector<std::uint8_t>{0x20, copies.user[1], copies.user[2], 0, 0, 0, 0}));
}

// --- whole blocks ---------------------------------------------------------------------------

TEST_F(FieldWriterTest, VendorCode300GoesOutAs255WithTheFireKeysUnchanged) {
    // Decimal text above a byte's range is capped at 255, and the shown text is rewritten to
    // match.
    const EditValue<std::uint8_t> edit = clampDecimalByteEdit("300");
    ASSERT_TRUE(edit.value);
    EXPECT_EQ(edit.text, "255");
    const FireKeyBlock fireKeys = {0x01, 0x02, 0x03, 0x00, 0x64, 0x04,
                                   0x01, 0x2C, 0x05, 0x03, 0xE8, 0xE0};
    copies.fireKeys = fireKeys;

    // Only block bytes 0 and 1 change; the other ten fire-key bytes are resent as they were.
    EXPECT_EQ(writer.writeFactoryCodes(*edit.value, 0x07), FieldWriteResult::Sent);
    FireKeyBlock expected = fireKeys;
    expected[0] = 0xFF;
    expected[1] = 0x07;
    EXPECT_EQ(copies.fireKeys, expected);
    const auto frames = rig.takeFrames();
    ASSERT_EQ(frames.size(), 3u);
    // 0x01E4 = 484 and 0x0C = 12: the header names the block's start and length. It is followed by
    // "41" frames of seven data bytes each, so two frames carry twelve bytes.
    EXPECT_EQ(frames[0], "40 07 01 E4 00 0C 00 00");
    EXPECT_EQ(frames[1], "41 FF 07 03 00 64 04 01");
    EXPECT_EQ(mouseBytes(484, 12), std::vector<std::uint8_t>(expected.begin(), expected.end()));
}

TEST_F(FieldWriterTest, MCULedSettingsGoOutWithAFreshSectionChecksum) {
    // Both halves are preset so that the rebuilt second half, 1016–1023, can be told apart from
    // the header at 1008–1015.
    copies.patchLed = {0x04, 0x00, 0x02, 0xE0, 0x00, 0x1A, 0x12, 0x34,
                       0x05, 0x75, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // Step item "7" (step 0), full light, 13 LEDs (code 0).
    EXPECT_EQ(writer.writeMCULedSettings({.stepItem = 7, .lightItem = 1, .countItem = 9}),
              FieldWriteResult::Sent);
    const auto frames = rig.takeFrames();
    ASSERT_EQ(frames.size(), 4u);
    // 0x03F0 = 1008 and 0x10 = 16: the whole 16-byte block is sent, so three seven-byte data
    // frames follow this header.
    EXPECT_EQ(frames[0], "40 07 03 F0 00 10 00 00");
    EXPECT_EQ(mouseBytes(1016, 8),
              (std::vector<std::uint8_t>{0x00, 0x80, 0, 0, 0, 0, 0, 0x80 ^ 0x5A}));
    EXPECT_EQ(mouseBytes(1008, 8), copyBytes(1008, 8)); // the header goes as it is
}

TEST_F(FieldWriterTest, WholeSectionsGoOutInThreeByteSettingsWithFreshChecksums) {
    // user[2] is changed and the checksum byte user[27] is spoiled, so the writer must compute a
    // fresh checksum before sending.
    copies.user[2] = 5;
    copies.user[27] ^= 0xFF; // stale
    EXPECT_EQ(writer.writeUserSection(), FieldWriteResult::Sent);
    auto frames = rig.takeFrames();
    ASSERT_EQ(frames.size(), 10u); // 28 bytes: nine of three and one of one
    EXPECT_EQ(frames[0].substr(0, 12), "40 05 00 A4 ");
    EXPECT_EQ(frames[9].substr(0, 12), "40 05 00 BF ");
    // substr(21) is the frame's last two characters, the count: the final frame carries only byte
    // 191.
    EXPECT_EQ(frames[9].substr(21), "01");
    EXPECT_TRUE(hasValidChecksum(copies.user));
    EXPECT_EQ(mouseBytes(164, 28), copyBytes(164, 28));

    // The byte is changed without being sent, so only the whole-section write can put it into the
    // mouse.
    copies.vendor[42] = 0x3F;
    EXPECT_EQ(writer.writeVendorSection(), FieldWriteResult::Sent);
    frames = rig.takeFrames();
    ASSERT_EQ(frames.size(), 55u); // 164 bytes: 54 of three and one of two
    EXPECT_EQ(frames[0].substr(0, 12), "40 05 00 00 ");
    // The last frame starts at 0xA2 = 162 and carries two bytes: 162 and the checksum at 163.
    EXPECT_EQ(frames[54].substr(0, 12), "40 05 00 A2 ");
    EXPECT_TRUE(hasValidChecksum(copies.vendor));
    EXPECT_EQ(mouseBytes(0, 164), copyBytes(0, 164));
}

} // namespace
} // namespace gm
