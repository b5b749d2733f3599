#pragma once

#include "config/SectionField.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gm {

// How a combo box's item index maps to the bits it stores.
enum class ItemCoding : std::uint8_t {
    Index,           // stored = item
    IndexPlusOne,    // stored = item + 1; stored 0 and 1 both show item 0
    ThreeMinusIndex, // stored = 3 - item
    PrescaleOrder,   // items 0, 1, 2, 3 store 3, 1, 2, 0
};

// A bit field of an option byte, edited by the combo box cb_<name>.
struct OptionField {
    std::string_view name;
    BitField<VendorSection> bits;
    ItemCoding coding = ItemCoding::Index;
};

struct SensorRegister {
    std::string_view name; // the edit is edt_<name>, its label lbl_<name>
    ByteField<VendorSection> field;
};

// The vendor section: 164 bytes at image offset 0, so section and image offsets are equal.
namespace vendor {

inline constexpr WordField<VendorSection> kUsbVendorId{0};
inline constexpr WordField<VendorSection> kUsbProductId{2};

// The option bytes; the firmware keeps them at XDATA 0x70E0, 0x70E4..0x70E7.
inline constexpr ByteField<VendorSection> kOption0{4};
inline constexpr ByteField<VendorSection> kOption4{5};
inline constexpr ByteField<VendorSection> kOption5{6};
inline constexpr ByteField<VendorSection> kOption6{7};
inline constexpr ByteField<VendorSection> kOption7{8};

// Option0 bits 2-0 and Option7 bits 7-4 belong to no field and keep their read values.
inline constexpr OptionField kICType{"ICType", {4, 7, 6}};
inline constexpr OptionField kRepRate{"RepRate", {4, 5, 4}}; // 125, 250, 500, 1000 Hz
inline constexpr OptionField kSensorEnhance{"SensorEnhance", {4, 3, 3}};

inline constexpr OptionField kPackage{"Package", {5, 7, 7}}; // V-Ezod LED, RGB LED
inline constexpr OptionField kKbdType{"KbdType", {5, 6, 6}};
inline constexpr OptionField kCPIIndication{"CPIIndication", {5, 5, 4}, ItemCoding::IndexPlusOne};
inline constexpr OptionField kCPISet{"CPISet", {5, 3, 2}, ItemCoding::ThreeMinusIndex};
inline constexpr OptionField kCPILevel{"CPILevel", {5, 1, 0}};

inline constexpr OptionField kSensorRotation{"SensorRotation", {6, 7, 6}};
inline constexpr OptionField kCPIPrescaleSel{
    "CPIPrescaleSel", {6, 5, 4}, ItemCoding::PrescaleOrder};
inline constexpr OptionField kFireKeyFreq{"FireKeyFreq", {6, 3, 2}};
inline constexpr OptionField kFireKeyCount{"FireKeyCount", {6, 1, 0}};

inline constexpr OptionField kLEDCtrl0{"LEDCtrl0", {7, 7, 7}};
inline constexpr OptionField kLEDCtrl1{"LEDCtrl1", {7, 6, 6}};
inline constexpr OptionField kLEDModeFuse{"LEDModeFuse", {7, 5, 4}};
inline constexpr OptionField kComboKeyTime{"ComboKeyTime", {7, 3, 3}};
inline constexpr OptionField kUSBCDR{"USBCDR", {7, 2, 2}};
inline constexpr OptionField kSensorSleep{"SensorSleep", {7, 1, 1}};
inline constexpr OptionField kLEDPower{"LEDPower", {7, 0, 0}};

inline constexpr OptionField kEFTrelyNAK{"EFTrelyNAK", {8, 3, 3}};
inline constexpr OptionField kEFTrelug{"EFTrelug", {8, 2, 2}};
inline constexpr OptionField kKeepProfileInfo{"KeepProfileInfo", {8, 1, 1}};
inline constexpr OptionField kProfileLEDFlash{"ProfileLEDFlash", {8, 0, 0}};

inline constexpr std::array kOptionFields = {
    kICType,   kRepRate,    kSensorEnhance,  kPackage,         kKbdType,         kCPIIndication,
    kCPISet,   kCPILevel,   kSensorRotation, kCPIPrescaleSel,  kFireKeyFreq,     kFireKeyCount,
    kLEDCtrl0, kLEDCtrl1,   kLEDModeFuse,    kComboKeyTime,    kUSBCDR,          kSensorSleep,
    kLEDPower, kEFTrelyNAK, kEFTrelug,       kKeepProfileInfo, kProfileLEDFlash,
};

// Sensor tuning registers, one byte each, shown as two hex digits.
inline constexpr std::array<SensorRegister, 31> kSensorRegisters{{
    {"Avg_lb_lq", {9}},
    {"Avg_hb_lq", {10}},
    {"Avg_tg_lq", {11}},
    {"Avg_lb", {12}},
    {"Avg_hb", {13}},
    {"Avg_tg", {14}},
    {"MiscBitCfg", {15}},
    {"HSqDcrDiv_LSqDcrDiv", {16}},
    {"LfBpsShlThr", {17}},
    {"LfHfsqThr", {18}},
    {"CrpThrGain1Sql", {19}},
    {"CrpThrGain1Sqh", {20}},
    {"CrpThrGain2Sql", {21}},
    {"CrpThrGain2Sqh", {22}},
    {"CrpThrGain4Sql", {23}},
    {"CrpThrGain4Sqh", {24}},
    {"CrpThrGain8Sqx", {25}},
    {"BpGainThr_LandThrWeight", {26}},
    {"CrpCntThr_LftBpsGainThr", {27}},
    {"HsqCorBit_LsqCorBit", {28}},
    {"LftCorBitAvgThr", {29}},
    {"SubpixCorBit_MaxGain", {30}},
    {"MaxShut", {31}},
    {"LandCntThr", {32}},
    {"LiftCntThr", {33}},
    {"CorBitHfsqThr", {34}},
    {"illumXledAvgThr", {35}},
    {"BpHfsqThr", {36}},
    {"HgLsqCorBit_LgLsqCorBit", {37}},
    {"HgLsqThr", {38}},
    {"Misc_G8CorBit", {39}},
}};

inline constexpr ByteField<VendorSection> kLEDInit0{40};
inline constexpr ByteField<VendorSection> kLEDInit1{41};
// One enable bit per LED mode; which bit is which depends on the LED type.
inline constexpr ByteField<VendorSection> kLEDModeMask{42};
// Number of CPI levels minus 1, 0-7.
inline constexpr ByteField<VendorSection> kCPISteps{43};

// One CPIValueTable index per level, two levels a byte: odd level in the low nibble, the
// following even level in the high one. 15 marks a level that is not shown.
inline constexpr std::size_t kCPILevelCount = 8;
inline constexpr Region kCPIValues{44, 4};
inline constexpr std::array<BitField<VendorSection>, kCPILevelCount> kCPIValue{{
    {44, 3, 0},
    {44, 7, 4},
    {45, 3, 0},
    {45, 7, 4},
    {46, 3, 0},
    {46, 7, 4},
    {47, 3, 0},
    {47, 7, 4},
}};
inline constexpr std::uint8_t kHiddenCPILevel = 15;
// The CPI value of each table index; a CPI combo box lists them in this order.
inline constexpr std::array<int, 12> kCPIValueTable = {200,  400,  600,  800,  1000, 1200,
                                                       1600, 2000, 2400, 3200, 4800, 6400};

// Breathing light.
inline constexpr WordField<VendorSection> kLower{48};     // brightness minimum
inline constexpr WordField<VendorSection> kUpper{50};     // brightness maximum
inline constexpr WordField<VendorSection> kLowerTime{52}; // all-off time
inline constexpr WordField<VendorSection> kUpperTime{54}; // all-on time
inline constexpr ByteField<VendorSection> kStepTime{56};

// Col1..Col10, the basic LED colours.
inline constexpr std::array<ColourField<VendorSection>, 10> kCol{
    {{57}, {60}, {63}, {66}, {69}, {72}, {75}, {78}, {81}, {84}}};
// CPICol1..CPICol8, the indicator colour of each CPI level.
inline constexpr std::array<ColourField<VendorSection>, kCPILevelCount> kCPICol{
    {{87}, {90}, {93}, {96}, {99}, {102}, {105}, {108}}};

// The USB product string.
inline constexpr TextField<VendorSection> kUSBDesc{111, 16};

// ComboKey1..ComboKey9: a four-byte function code each.
inline constexpr Region kComboKeys{layout::kComboKeysOffset,
                                   layout::kComboKeyCount* layout::kFunctionCodeLength};

inline constexpr ByteField<VendorSection> kChecksum{163};

} // namespace vendor

// --- combo-box mappings ----------------------------------------------------------------------

// Number of items of the field's combo box.
int optionItemCount(const OptionField& field);
// The bits an item stores; empty for an item the combo box does not have (kNoItem included).
std::optional<std::uint8_t> optionStoredValue(const OptionField& field, int item);
// The item that shows a stored value (only the field's bits of `stored` are looked at).
int optionItemOf(const OptionField& field, std::uint8_t stored);
int optionItem(const VendorSection& section, const OptionField& field);

// The combo item of CPI level 1-8: its table index, or kNoItem for a hidden or unknown index.
int cpiLevelItem(const VendorSection& section, std::size_t level);
// The CPIValues byte that holds `level` (1-8), built from that level's item and its partner's
// (the other level of the byte). An item that is not a table index contributes 15.
std::uint8_t cpiValuesByte(std::size_t level, int item, int partnerItem);
// The level that shares a CPIValues byte with `level` (1-8).
constexpr std::size_t cpiPartnerLevel(std::size_t level) {
    return level % 2 == 1 ? level + 1 : level - 1;
}

// --- compile-time checks of the layout -------------------------------------------------------

namespace vendor::detail {
constexpr bool layoutIsSound() {
    for (const OptionField& option : kOptionFields)
        if (!isValidBitField(option.bits) || option.bits.offset < kOption0.offset ||
            option.bits.offset > kOption7.offset ||
            (option.coding != ItemCoding::Index && option.bits.bitCount() != 2))
            return false;
    for (std::size_t i = 0; i < kSensorRegisters.size(); ++i)
        if (kSensorRegisters[i].field.offset != 9 + i)
            return false;
    for (std::size_t i = 0; i < kCPILevelCount; ++i)
        if (!isValidBitField(kCPIValue[i]) || kCPIValue[i].offset != kCPIValues.offset + i / 2 ||
            kCPIValue[i].low != (i % 2) * 4 || kCPIValue[i].bitCount() != 4)
            return false;
    for (std::size_t i = 0; i < kCol.size(); ++i)
        if (kCol[i].offset != 57 + 3 * i)
            return false;
    for (std::size_t i = 0; i < kCPICol.size(); ++i)
        if (kCPICol[i].offset != 87 + 3 * i)
            return false;
    return true;
}
} // namespace vendor::detail

static_assert(vendor::detail::layoutIsSound());
static_assert(vendor::kOptionFields.size() == 23);
static_assert(vendor::kSensorRegisters.back().field.offset + 1 == vendor::kLEDInit0.offset);
static_assert(vendor::kCPICol.back().offset + 3 == vendor::kUSBDesc.offset);
static_assert(vendor::kUSBDesc.offset + vendor::kUSBDesc.length == vendor::kComboKeys.offset);
static_assert(vendor::kComboKeys.end() == vendor::kChecksum.offset);
static_assert(vendor::kChecksum.offset + 1 == layout::kVendorSection.length);
static_assert(fitsSection(vendor::kUSBDesc) && fitsSection(vendor::kUpperTime));

} // namespace gm
