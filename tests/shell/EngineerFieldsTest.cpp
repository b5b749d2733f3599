/*
 * Tests the engineer page's field table, which ties each control name to a kind, group and offset
 * in the config's working copies. showEngineerField turns a field into a view holding a combo item
 * or text. writeEngineerField converts user input, sends it through a FieldWriter over the
 * simulated rig's link, and may hand back corrected text. The tests check the table's consistency,
 * what the built-in and pattern images show, how the LED type affects two combos, the frames each
 * write produces, and that nothing is written during a bulk transfer.
 */
#include "shell/EngineerFields.h"

#include "config/BuiltInImages.h"
#include "support/SimRig.h"

#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace gm {
namespace {

// identify runs before the image is set and ExtractSections after it, so the working copies come
// from this image. ExtractSections' result is dropped because the pattern image fails its checks,
// while the copies are still used by the tests.
MouseConfig configOf(ChipVariant chip, const ConfigImage& image) {
    MouseConfig config;
    config.identify(chip);
    config.image = image;
    (void)ExtractSections(config);
    return config;
}

// --- the table itself ------------------------------------------------------------------------

TEST(EngineerFields, EveryControlIsNamedOnceAndEveryComboHasItsItems) {
    // Controls and labels share one set, so a label may not repeat any control name either.
    std::set<std::string> names;
    for (const EngineerField& field : engineerFields()) {
        EXPECT_TRUE(names.insert(field.control).second) << field.control;
        if (!field.label.empty()) {
            EXPECT_TRUE(names.insert(field.label).second) << field.label;
        }
        // engineerFieldsOf selects by group, so a field without one would be missing from every
        // group count below.
        EXPECT_FALSE(field.group.empty()) << field.control;
        if (field.isCombo()) {
            EXPECT_FALSE(field.items.empty()) << field.control;
        }
    }
    // 18 option combos besides RepRate and SensorRotation, 31 registers, 2 LED init, 5 breath
    // values, 24 + 30 colour channels, VID, PID, string, 20 gun offsets.
    EXPECT_EQ(engineerFieldsOf("gbSensorLiftOff").size(), 31u);
    // Counts per group box match the tally in the comment above: 30 LED colour channels, 24 CPI
    // colour channels and 20 gun offsets.
    EXPECT_EQ(engineerFieldsOf("gbLEDColor").size(), 30u);
    EXPECT_EQ(engineerFieldsOf("gbCPIColor").size(), 24u);
    EXPECT_EQ(engineerFieldsOf("gbXYOffset").size(), 20u);
    // The five option boxes hold all option fields but two, RepRate and SensorRotation, so the
    // table has 18 + 2 = 20 option fields.
    std::size_t options = 0;
    for (const char* group : {"gbOption0", "gbOption4", "gbOption5", "gbOption6", "gbOption7"})
        options += engineerFieldsOf(group).size();
    EXPECT_EQ(options, vendor::kOptionFields.size() - 2);
    for (const EngineerField& field : engineerFields()) {
        // Each option combo lists exactly as many items as its option has values, so a shown item
        // index always maps to a real value.
        if (field.kind == EngineerFieldKind::Option) {
            EXPECT_EQ(static_cast<int>(field.items.size()), optionItemCount(field.option))
                << field.control;
        }
    }
}

// --- what the controls show for the built-in images ---------------------------------------------

using Expected = std::map<std::string, EngineerFieldView>;

// A view with combo item i selected and no text.
EngineerFieldView item(int i) {
    return {i, {}};
}
// A view holding only text; kNoItem marks that no combo item is selected.
EngineerFieldView text(const char* t) {
    return {kNoItem, t};
}

// The values of the built-in images as the engineer page must show them.
Expected expected7721B() {
    // Registers and LED init values are shown as two hex digits, the other edits in decimal, and
    // VID and PID as text.
    Expected e{
        // Option0 0xBF, Option4 0x1F, Option5 0x7F, Option6 0x4F, Option7 0xAF.
        {"cb_ICType", item(2)},
        {"cb_RepRate", item(3)},
        {"cb_SensorEnhance", item(1)},
        {"cb_Package", item(0)},
        {"cb_KbdType", item(0)},
        {"cb_CPIIndication", item(0)},
        {"cb_CPISet", item(0)},
        {"cb_CPILevel", item(3)},
        {"cb_SensorRotation", item(1)},
        {"cb_CPIPrescaleSel", item(0)},
        {"cb_FireKeyFreq", item(3)},
        {"cb_FireKeyCount", item(3)},
        {"cb_LEDCtrl0", item(0)},
        {"cb_LEDCtrl1", item(1)},
        {"cb_LEDModeFuse", item(0)},
        {"cb_ComboKeyTime", item(1)},
        {"cb_USBCDR", item(1)},
        {"cb_SensorSleep", item(1)},
        {"cb_LEDPower", item(1)},
        {"cb_EFTrelyNAK", item(1)},
        {"cb_EFTrelug", item(1)},
        {"cb_KeepProfileInfo", item(1)},
        {"cb_ProfileLEDFlash", item(1)},
        {"edt_LEDInit0", text("06")},
        {"edt_LEDInit1", text("87")},
        {"edt_Lower", text("0")},
        {"edt_Upper", text("255")},
        {"edt_LowerTime", text("100")},
        {"edt_UpperTime", text("100")},
        {"edt_StepTime", text("8")},
        {"edt_USBDesc", text("HID Gaming Mouse")},
        {"edt_VendorID", text("255")},
        {"edt_ProductID", text("255")},
        {"edt_VendorID_Rd", text("255")},
    };
    // One value per entry of vendor::kSensorRegisters, in table order. The loop below indexes
    // both, so this array must keep the same count (31) as the table.
    const char* registers[] = {"20", "35", "29", "10", "30", "1A", "00", "00", "45", "02", "EF",
                               "10", "EF", "10", "EF", "10", "FF", "10", "50", "03", "01", "02",
                               "48", "96", "FA", "20", "1E", "02", "01", "20", "00"};
    for (std::size_t i = 0; i < vendor::kSensorRegisters.size(); ++i)
        e["edt_" + std::string(vendor::kSensorRegisters[i].name)] = text(registers[i]);
    return e;
}

// Starts from the 7721B values and overrides only the controls whose bytes differ on this chip's
// images.
Expected expected7723B() {
    Expected e = expected7721B();
    // Option4 0xFF: RGB LED, Multi Key, "Flash"; Option6 0xFF.
    e["cb_Package"] = item(1);
    e["cb_KbdType"] = item(1);
    e["cb_CPIIndication"] = item(2);
    for (const char* name : {"cb_LEDCtrl0", "cb_LEDCtrl1", "cb_ComboKeyTime", "cb_USBCDR",
                             "cb_SensorSleep", "cb_LEDPower"})
        e[name] = item(1);
    e["cb_LEDModeFuse"] = item(3);
    e["edt_LEDInit0"] = text("1C");
    e["edt_LEDInit1"] = text("1A");
    // Values above 255 show that these fields hold two bytes rather than one.
    e["edt_Lower"] = text("256");
    e["edt_Upper"] = text("32768");
    e["edt_UpperTime"] = text("300");
    return e;
}

// The expected values depend only on the chip, so every built-in image of one chip must show the
// same values.
TEST(EngineerFields, TheBuiltInImagesShowTheirValues) {
    for (int n = 1; n <= kBuiltInImageCount; ++n) {
        for (const ChipVariant chip : {ChipVariant::Chip7721B, ChipVariant::Chip7723B}) {
            // The built-in image is dereferenced directly, so image n must exist for both chips.
            const MouseConfig config = configOf(chip, *loadBuiltInImage(chip, n));
            const Expected expected =
                chip == ChipVariant::Chip7721B ? expected7721B() : expected7723B();
            for (const auto& [control, view] : expected) {
                const EngineerField* field = engineerField(control);
                ASSERT_NE(field, nullptr) << control;
                EXPECT_EQ(showEngineerField(*field, config), view)
                    << control << " in image " << n << " of " << chipModelName(chip);
            }
        }
    }
}

TEST(EngineerFields, EveryControlShowsTheBytesAtItsOffset) {
    // A recognisable image: each control's text follows from the image bytes alone.
    ConfigImage image = test::patternImage();
    const MouseConfig config = configOf(ChipVariant::Chip7721B, image);
    // The pattern's checksums are wrong, so compare with the copies the checks left.
    const auto byte = [&](const EngineerField& f, std::size_t at) -> std::uint8_t {
        if (f.kind == EngineerFieldKind::GunOffset)
            return config.copies.user[at];
        if (f.kind == EngineerFieldKind::FactoryCode ||
            f.kind == EngineerFieldKind::FactoryCodeShown)
            return image[484 + at];
        return config.copies.vendor[at];
    };
    // Eight characters are enough for four hex digits and the terminator.
    char hex[8];
    for (const EngineerField& f : engineerFields()) {
        const EngineerFieldView view = showEngineerField(f, config);
        switch (f.kind) {
        case EngineerFieldKind::HexByte:
            // Two uppercase hex digits; a byte of 0x0A must show as "0A".
            std::snprintf(hex, sizeof hex, "%02X", byte(f, f.offset));
            EXPECT_EQ(view.text, hex) << f.control;
            break;
        case EngineerFieldKind::ColourChannel:
            // A colour field covers several bytes, and the channel index picks one of them, shown
            // in decimal.
            EXPECT_EQ(view.text,
                      std::to_string(byte(f, f.offset + static_cast<std::size_t>(f.channel))))
                << f.control;
            break;
        case EngineerFieldKind::UsbId:
            // High byte first: bytes 1A 2B show as "1A2B".
            std::snprintf(hex, sizeof hex, "%02X%02X", byte(f, f.offset), byte(f, f.offset + 1));
            EXPECT_EQ(view.text, hex) << f.control;
            break;
        case EngineerFieldKind::GunOffset:
            // The byte is read as signed, so 0xFF shows as "-1" and 0x80 as "-128".
            EXPECT_EQ(view.text, std::to_string(static_cast<std::int8_t>(byte(f, f.offset))))
                << f.control;
            break;
        case EngineerFieldKind::FactoryCode:
        case EngineerFieldKind::FactoryCodeShown:
        case EngineerFieldKind::DecimalByte:
            EXPECT_EQ(view.text, std::to_string(byte(f, f.offset))) << f.control;
            break;
        case EngineerFieldKind::DecimalWord:
            // Big-endian word: bytes 01 2C show as 300, matching the edt_UpperTime write case
            // below.
            EXPECT_EQ(view.text, std::to_string(byte(f, f.offset) << 8 | byte(f, f.offset + 1)))
                << f.control;
            break;
        default:
            // The combo boxes: an item the box has, or none.
            EXPECT_GE(view.item, kNoItem) << f.control;
            EXPECT_LT(view.item, static_cast<int>(f.items.size())) << f.control;
            break;
        }
    }
}

TEST(EngineerFields, PackageAndKeyMatrixFollowTheLedType) {
    MouseConfig config =
        configOf(ChipVariant::Chip7721B, *loadBuiltInImage(ChipVariant::Chip7721B, 1));
    // Offset 5 is Option4, the byte the cb_KbdType write case sends.
    config.copies.vendor[5] = 0xFF; // the byte says RGB LED and Multi Key
    // With the LED type the config already has, both combos stay at item 0 whatever the byte says.
    EXPECT_EQ(showEngineerField(*engineerField("cb_Package"), config).item, 0); // MCULED
    EXPECT_EQ(showEngineerField(*engineerField("cb_KbdType"), config).item, 0);
    // Once the LED type is Unknown, the package follows the byte instead.
    config.defaults.ledType = LedType::Unknown;
    EXPECT_EQ(showEngineerField(*engineerField("cb_Package"), config).item, 1);
}

// --- writing ------------------------------------------------------------------------------------

struct WriteCase {
    const char* control;
    int item;
    const char* text;
    // The frames expected on the rig as hex strings; an empty list means the input is refused.
    std::vector<std::string> frames;
    // The text the control should be given back when the input was clamped or filled in, for
    // example "300" becoming "255" in a one-byte field.
    std::optional<std::string> corrected;
};

// Makes a failing case print its control, item and text rather than raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.control << " " << c.item << " '" << c.text << "'";
}

class EngineerFieldWriteTest : public ::testing::TestWithParam<WriteCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.open());
        config = configOf(ChipVariant::Chip7721B, *loadBuiltInImage(ChipVariant::Chip7721B, 1));
        // Drops the frames sent while opening the rig, so each case sees only its own.
        rig.takeFrames();
    }
    test::SimRig rig;
    MouseConfig config;
    // False so that writes are sent; the last test covers the true case.
    bool bulkTransfer = false;
    // Declared after rig, config and bulkTransfer so that they exist when it is built; SetUp later
    // assigns config in place.
    FieldWriter writer{rig.link, config.copies, bulkTransfer};
};

TEST_P(EngineerFieldWriteTest, SendsTheFieldsFramesOrNothing) {
    const WriteCase& c = GetParam();
    const EngineerField* field = engineerField(c.control);
    ASSERT_NE(field, nullptr);
    EngineerFieldInput input{c.item, c.text, {}};
    // The profile settings the cb_Profile case sends, including 0x123, whose low byte 23 appears
    // in its frames.
    input.profile = {.profile = 1,
                     .colourItem = 10,
                     .buttonFlashItem = 1,
                     .beEnable = true,
                     .gdEnable = true,
                     .offSet = 0x123};
    const EngineerFieldWrite write = writeEngineerField(*field, writer, config.copies, input);
    EXPECT_EQ(rig.takeFrames(), c.frames);
    EXPECT_EQ(write.correctedText, c.corrected);
    // A write counts as Sent exactly when frames are expected.
    EXPECT_EQ(write.result == FieldWriteResult::Sent, !c.frames.empty());
    if (!c.frames.empty()) {
        // Shown again from the copies, the control holds what was sent.
        const EngineerFieldView view = showEngineerField(*field, config);
        // Read back, an edit shows what was typed or corrected, in uppercase, and hex bytes are
        // padded to two digits ("7" shows as "07"). The USB description is left out because it is
        // not uppercased.
        if (field->isEdit() && field->kind != EngineerFieldKind::UsbDesc) {
            std::string shown = c.corrected.value_or(c.text);
            for (char& ch : shown)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (field->kind == EngineerFieldKind::HexByte && shown.size() < 2)
                shown.insert(0, 2 - shown.size(), '0');
            EXPECT_EQ(view.text, shown);
        }
    }
}

// The frame list for inputs that must be refused without sending anything.
const std::vector<std::string> kNothing;

// A field write is one or more frames "40 05 00 <offset> <up to three data bytes> 00 <count>",
// followed by a one-byte frame at A3 for vendor fields or at BF for user fields (gun offsets,
// cb_BtnEFT), whose value changes with the data. Hex edits accept either case and refuse bad
// digits, too many digits or empty input. Decimal inputs are clamped: "300" becomes "255" in a
// byte and "70000" becomes "65535" in a word. VendorID and ProductID instead rewrite the whole
// fire-key block, with a 40 07 header followed by 41 frames.
INSTANTIATE_TEST_SUITE_P(
    EngineerFields, EngineerFieldWriteTest,
    ::testing::Values(
        WriteCase{"edt_MaxShut",
                  kNoItem,
                  "AB",
                  {"40 05 00 1F AB 00 00 01", "40 05 00 A3 B4 00 00 01"},
                  {}},
        WriteCase{"edt_MaxShut",
                  kNoItem,
                  "ab",
                  {"40 05 00 1F AB 00 00 01", "40 05 00 A3 B4 00 00 01"},
                  {}},
        WriteCase{"edt_MaxShut", kNoItem, "G1", kNothing, {}},
        WriteCase{"edt_MaxShut", kNoItem, "1FF", kNothing, {}},
        WriteCase{"edt_MaxShut", kNoItem, "", kNothing, {}},
        WriteCase{"edt_LEDInit1",
                  kNoItem,
                  "7",
                  {"40 05 00 29 07 00 00 01", "40 05 00 A3 51 00 00 01"},
                  {}},
        WriteCase{"edt_StepTime",
                  kNoItem,
                  "300",
                  {"40 05 00 38 FF 00 00 01", "40 05 00 A3 D8 00 00 01"},
                  "255"},
        WriteCase{"edt_StepTime", kNoItem, "1e", kNothing, {}},
        WriteCase{"edt_Lower",
                  kNoItem,
                  "70000",
                  {"40 05 00 30 FF FF 00 02", "40 05 00 A3 D3 00 00 01"},
                  "65535"},
        WriteCase{"edt_UpperTime",
                  kNoItem,
                  "300",
                  {"40 05 00 36 01 2C 00 02", "40 05 00 A3 0E 00 00 01"},
                  {}},
        WriteCase{"edt_Col3G",
                  kNoItem,
                  "256",
                  {"40 05 00 40 FF 00 00 01", "40 05 00 A3 D1 00 00 01"},
                  "255"},
        WriteCase{
            "edt_CPI2B", kNoItem, "7", {"40 05 00 5C 07 00 00 01", "40 05 00 A3 C8 00 00 01"}, {}},
        WriteCase{"edt_VID", kNoItem, "1A2", kNothing, {}},
        WriteCase{
            "edt_VID", kNoItem, "1A2B", {"40 05 00 00 1A 2B 00 02", "40 05 00 A3 EF 00 00 01"}, {}},
        WriteCase{"edt_PID", kNoItem, "1A2G", kNothing, {}},
        WriteCase{"edt_USBDesc",
                  kNoItem,
                  "Mouse",
                  {"40 05 00 6F 4D 6F 75 03", "40 05 00 72 73 65 00 03", "40 05 00 75 00 00 00 03",
                   "40 05 00 78 00 00 00 03", "40 05 00 7B 00 00 00 03", "40 05 00 7E 00 00 00 01",
                   "40 05 00 A3 79 00 00 01"},
                  {}},
        WriteCase{"edt_XOffset3", kNoItem, "-", kNothing, {}},
        WriteCase{"edt_XOffset3",
                  kNoItem,
                  "-129",
                  {"40 05 00 AD 80 00 00 01", "40 05 00 BF 59 00 00 01"},
                  "-128"},
        WriteCase{"edt_YOffset10",
                  kNoItem,
                  "200",
                  {"40 05 00 BE 7F 00 00 01", "40 05 00 BF 58 00 00 01"},
                  "127"},
        WriteCase{"edt_XOffset1",
                  kNoItem,
                  "",
                  {"40 05 00 AB 00 00 00 01", "40 05 00 BF D9 00 00 01"},
                  "0"},
        WriteCase{"edt_XOffset1", kNoItem, "1-", kNothing, {}},
        // The block with the fire-key parameters as read (7721B: 02 00 3C 04 00 3C 07 00 3C E0).
        WriteCase{"edt_VendorID",
                  kNoItem,
                  "300",
                  {"40 07 01 E4 00 0C 00 00", "41 FF FF 02 00 3C 04 00", "41 3C 07 00 3C E0 04 00"},
                  "255"},
        WriteCase{"edt_ProductID",
                  kNoItem,
                  "7",
                  {"40 07 01 E4 00 0C 00 00", "41 FF 07 02 00 3C 04 00", "41 3C 07 00 3C E0 04 00"},
                  {}},
        WriteCase{"edt_VendorID_Rd", kNoItem, "7", kNothing, {}},
        // Option4 0x1F: the whole byte goes out with only the key matrix changed.
        WriteCase{"cb_KbdType", 1, "", {"40 05 00 05 5F 00 00 01", "40 05 00 A3 91 00 00 01"}, {}},
        WriteCase{
            "cb_CPIIndication", 0, "", {"40 05 00 05 1F 00 00 01", "40 05 00 A3 D1 00 00 01"}, {}},
        WriteCase{"cb_CPISet", 3, "", {"40 05 00 05 13 00 00 01", "40 05 00 A3 25 00 00 01"}, {}},
        WriteCase{
            "cb_CPIPrescaleSel", 3, "", {"40 05 00 06 4F 00 00 01", "40 05 00 A3 01 00 00 01"}, {}},
        WriteCase{"cb_ICType", 4, "", kNothing, {}},
        WriteCase{"cb_BtnEFT", 1, "", {"40 05 00 A7 01 00 00 01", "40 05 00 BF D9 00 00 01"}, {}},
        WriteCase{"cb_BtnEFT", kNoItem, "", kNothing, {}},
        // Gaming profile with both switches: flash + gun key shown, 0F 00 and the offset's low
        // byte, then profile 1 with the specified colour.
        WriteCase{"cb_Profile",
                  1,
                  "",
                  {"40 05 00 A7 05 00 00 01", "40 05 00 A8 0F 00 00 01", "40 05 00 A9 00 00 00 01",
                   "40 05 00 AA 23 00 00 01", "40 05 00 A4 F1 00 00 01", "40 05 00 BF F0 00 00 01"},
                  {}}));

// While a whole image is being transferred, no field write is sent, none reaches the rig, and none
// changes the working copies.
TEST(EngineerFields, NothingIsStoredOrSentWhileAWholeImageIsTransferred) {
    test::SimRig rig;
    ASSERT_TRUE(rig.open());
    MouseConfig config =
        configOf(ChipVariant::Chip7721B, *loadBuiltInImage(ChipVariant::Chip7721B, 1));
    rig.takeFrames();
    // A snapshot of the copies, compared at the end to show that refused writes changed nothing.
    const WorkingCopies before = config.copies;
    bool bulkTransfer = true;
    FieldWriter writer(rig.link, config.copies, bulkTransfer);
    for (const EngineerField& field : engineerFields()) {
        // Item 0 and text "1" are given to every field; the only reason checked here is the bulk
        // transfer flag.
        const EngineerFieldWrite write =
            writeEngineerField(field, writer, config.copies, {0, "1", {}});
        EXPECT_NE(write.result, FieldWriteResult::Sent) << field.control;
    }
    // Besides no Sent result, the rig itself must have seen no frame.
    EXPECT_TRUE(rig.takeFrames().empty());
    EXPECT_EQ(config.copies.vendor, before.vendor);
    EXPECT_EQ(config.copies.user, before.user);
    EXPECT_EQ(config.copies.fireKeys, before.fireKeys);
}

} // namespace
} // namespace gm
