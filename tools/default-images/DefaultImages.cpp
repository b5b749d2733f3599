#include "default-images/DefaultImages.h"

#include "config/BuiltInImages.h"
#include "config/CodedDefaults.h"
#include "config/DeviceIds.h"
#include "config/FireKeyBlockFields.h"
#include "config/FunctionCode.h"
#include "config/MenuTag.h"
#include "config/PatchLedBlockFields.h"
#include "config/SectionChecksum.h"
#include "macros/ScriptScan.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

// What the built-in images hold
// =============================
//
// Every image starts as the coded defaults of its chip's LED type (7721B: MCU LED strip with
// the V-Ezod package; 7723B: RGB LED with the RGB package), so the bytes nobody states - the
// ten basic colours, the eight CPI colours, the profile keys - are the ones a repaired section
// gets. Over that go the vendor bytes both chips ship with, the USB identity 1209:0001, the
// fire-key block of the chip, an empty macro directory, 0xFF in the reserved block and in the
// unmapped bytes 380-483, a patch program with its header, and ten fire macros.
//
// The three 7721B images are the same: profile 1 (colour 1, red), MCU LED mode 1 "DPI", CPI
// level 2 (1600), button flash on; the strip at step 3, full light, eight LEDs. The 7723B
// images share the vendor section and profiles 1 and 3, and are three starting points, all
// with button flash on:
//   image 1  office: profile 1 (colour 1, red), LED mode 5 "DPI Color", CPI level 2 (1600);
//   image 2  gaming: profile 2 (colour 1, red), LED mode 3 "Fixed Color", CPI level 3 (2400),
//            gun parameters on (0x0F, 0, 32-byte fire-macro records) as the gaming page sets
//            them;
//   image 3  high resolution: profile 3 (colour 5, blue), LED mode 2 "Breath in turn", CPI
//            level 4 (3200), and key 12 of the gaming profile plays gun 1 ("AKM", fire-macro
//            record 0: code 0B 00 01 00).
// Their fire macros differ by the CPI they start at: a recoil pull is tuned in counts at 1600
// CPI, and a player who keeps the same in-game turn per hand movement at a higher CPI needs
// proportionally more counts for the same correction, so each image scales the movements by
// (its starting CPI) / 1600.

namespace gm::defaults {

namespace {

struct ByteRun {
    std::size_t offset; // image offset
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> ascii(std::string_view text) {
    return {text.begin(), text.end()};
}

std::ptrdiff_t at(std::size_t offset) {
    return static_cast<std::ptrdiff_t>(offset);
}

void apply(ConfigImage& image, const std::vector<ByteRun>& runs) {
    for (const ByteRun& run : runs)
        std::copy(run.bytes.begin(), run.bytes.end(), image.begin() + at(run.offset));
}

std::uint8_t high(unsigned value) {
    return static_cast<std::uint8_t>((value >> 8) & 0xFF);
}
std::uint8_t low(unsigned value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

// ---------------------------------------------------------------------------------------------
// Vendor section

constexpr std::size_t kComboKeyBytes = layout::kComboKeyCount * layout::kFunctionCodeLength;

// Combo key 2 switches the LED mode (0E 00 00 00); combo key 4 is the extended profile code
// 07 D1 ..: profile 2 with return-to-zero and change-colour, the user colour (F), and the
// chip's offset. All other combo keys are off.
std::vector<std::uint8_t> comboKeys(std::uint8_t profileOffset) {
    std::vector<std::uint8_t> keys(kComboKeyBytes, 0x00);
    const std::array<std::uint8_t, 4> ledMode = {0x0E, 0x00, 0x00, 0x00};
    const std::array<std::uint8_t, 4> gamingProfile = {0x07, 0xD1, 0xF0, profileOffset};
    std::copy(ledMode.begin(), ledMode.end(), keys.begin() + 4 * 1);
    std::copy(gamingProfile.begin(), gamingProfile.end(), keys.begin() + 4 * 3);
    return keys;
}

const std::vector<std::uint8_t> kSensorRegisters = {
    0x20, 0x35, 0x29, 0x10, 0x30, 0x1A, 0x00, 0x00, 0x45, 0x02, 0xEF, 0x10, 0xEF, 0x10, 0xEF, 0x10,
    0xFF, 0x10, 0x50, 0x03, 0x01, 0x02, 0x48, 0x96, 0xFA, 0x20, 0x1E, 0x02, 0x01, 0x20, 0x00};

const std::vector<ByteRun>& vendorRuns(ChipVariant chip) {
    static const std::vector<ByteRun> k7721B = {
        {4, {0xBF, 0x1F, 0x7F, 0x4F, 0xAF}}, // Option0, Option4, Option5, Option6, Option7
        {9, kSensorRegisters},
        {40, {0x06, 0x87}},                   // LEDInit0, LEDInit1
        {42, {0xFE}},                         // LEDModeMask: MCU LED modes 1-7
        {43, {0x05, 0x63, 0x98, 0xBA, 0x00}}, // six levels: 800 1600 2400 3200 4800 6400
        {48, {0x00, 0x00, 0x00, 0xFF, 0x00, 0x64, 0x00, 0x64, 0x08}}, // breathing, step time
        {111, ascii("HID Gaming Mouse")},
        {layout::kComboKeysOffset, comboKeys(0x18)},
    };
    static const std::vector<ByteRun> k7723B = {
        {4, {0xBF, 0xFF, 0x7F, 0xFF, 0xAF}},
        {9, kSensorRegisters},
        {40, {0x1C, 0x1A}},
        {42, {0x3F}}, // RGB modes 0-5
        {43, {0x05, 0x63, 0x98, 0xBA, 0x0A}},
        {48, {0x01, 0x00, 0x80, 0x00, 0x00, 0x64, 0x01, 0x2C, 0x08}},
        {111, ascii("HID Gaming Mouse")},
        {layout::kComboKeysOffset, comboKeys(0x20)},
    };
    return chip == ChipVariant::Chip7721B ? k7721B : k7723B;
}

// ---------------------------------------------------------------------------------------------
// User section and profiles

// User-section bytes 0-6: ProfileByte, LEDTypeMode, CurrentCPI, ButtonEffect, GunParams 0-2.
// The gun offsets (bytes 7-26) are zero in every image.
using UserHead = std::array<std::uint8_t, 7>;

struct ImagePlan {
    UserHead user;
    bool gunOnGamingKey12 = false;
};

const ImagePlan& planFor(ChipVariant chip, int number) {
    static const ImagePlan k7721B = {{0x00, 0x81, 0x01, 0x01, 0x00, 0x00, 0x00}, false};
    static const std::array<ImagePlan, kBuiltInImageCount> k7723B = {{
        {{0x00, 0x05, 0x01, 0x01, 0x00, 0x00, 0x00}, false},
        {{0x01, 0x03, 0x02, 0x01, 0x0F, 0x00, 0x20}, false},
        {{0x42, 0x02, 0x03, 0x01, 0x00, 0x00, 0x00}, true},
    }};
    if (chip == ChipVariant::Chip7721B)
        return k7721B;
    const int index = number >= 1 && number <= kBuiltInImageCount ? number - 1 : 0;
    return k7723B[static_cast<std::size_t>(index)];
}

// Gun 1 ("AKM"): fire-macro record 0, one record, no combo mask.
constexpr std::array<std::uint8_t, 4> kGun1Code = {0x0B, 0x00, 0x01, 0x00};
constexpr std::size_t kGamingProfile = 1; // index of profile 2

// ---------------------------------------------------------------------------------------------
// Fire-key block

const std::vector<std::uint8_t>& fireKeyBlock(ChipVariant chip) {
    // Vendor and product code generic (FF FF), three fire keys (repeat - 1, interval in ms),
    // and the image marker.
    static const std::vector<std::uint8_t> k7721B = {0xFF, 0xFF, 0x02, 0x00, 0x3C, 0x04,
                                                     0x00, 0x3C, 0x07, 0x00, 0x3C, 0xE0};
    static const std::vector<std::uint8_t> k7723B = {0xFF, 0xFF, 0x01, 0x00, 0x3C, 0x02,
                                                     0x00, 0x3C, 0x04, 0x00, 0x3C, 0xE0};
    return chip == ChipVariant::Chip7721B ? k7721B : k7723B;
}

// ---------------------------------------------------------------------------------------------
// Patch program
//
// The mouse MCU is 8051-compatible. Where the firmware places the patch in code memory is its
// own business, so the program uses only relative jumps and PC-relative table reads and runs
// at any address. Two entry points, two bytes apart:
//
//   +00  80 02        SJMP  reportHook       entry 0: called for every motion report
//   +02  80 01        SJMP  cpiRegister      entry 1: A = CPI value index -> sensor register
//   +04  22           reportHook: RET        reports go out unchanged
//   +05  B4 0C 00     cpiRegister: CJNE A,#12,+0   carry := (A < 12)
//   +08  40 02        JC    inRange
//   +0A  74 0B        MOV   A,#11            an index past the table reads its last entry
//   +0C  04           inRange: INC A         MOVC adds the PC of the RET below: skip it
//   +0D  83           MOVC  A,@A+PC
//   +0E  22           RET
//   +0F  table        resolution register value (CPI / 100 - 1) of each CPI value index:
//                     200 400 600 800 1000 1200 1600 2000 2400 3200 4800 6400
//   +1B  00 ...       NOP filler up to the declared program length
//
// The rest of the patch-code area (7721B: 48 bytes after the 736-byte program) is 0xFF, as
// erased memory reads.
constexpr std::uint8_t kPatchFiller = 0x00; // 8051 NOP
constexpr std::uint8_t kErased = 0xFF;

const std::vector<std::uint8_t> kPatchCode = {
    0x80, 0x02,                                     // SJMP reportHook
    0x80, 0x01,                                     // SJMP cpiRegister
    0x22,                                           // reportHook: RET
    0xB4, 0x0C, 0x00,                               // cpiRegister: CJNE A,#12,+0
    0x40, 0x02,                                     // JC inRange
    0x74, 0x0B,                                     // MOV A,#11
    0x04,                                           // inRange: INC A
    0x83,                                           // MOVC A,@A+PC
    0x22,                                           // RET
    0x01, 0x03, 0x05, 0x07, 0x09, 0x0B, 0x0F, 0x13, // 200 ... 1600 CPI
    0x17, 0x1F, 0x2F, 0x3F,                         // 2400 ... 6400 CPI
};

// ---------------------------------------------------------------------------------------------
// Fire macros
//
// Each record plays one gun's recoil control: a repeated block of one shot - press the left
// button, hold it 10 ms, release, pull the pointer (down and a little sideways), wait until the
// next shot - that runs while the gun key is held or for a fixed number of shots:
//
//   FD n  A1  FE 00 0A  21  04 x y  FE h l  FC  00          (15 bytes)
//
// The gun page edits the shot count (FD n), the pull (04 x y) and the wait that follows the
// pull (FE h l) in place. Records 0-4 are guns 1-5; guns 6 and 7 play records 5-6 and 7-9 in
// turn, a gentle first stage followed by stronger ones as the muzzle climbs.

constexpr std::uint16_t kTriggerHoldMs = 10;
constexpr unsigned kTunedCpi = 1600;
constexpr unsigned kCpiValues[] = {200,  400,  600,  800,  1000, 1200,
                                   1600, 2000, 2400, 3200, 4800, 6400};

struct RecoilStep {
    std::uint8_t shots; // 0: while the gun key is held
    int x;              // counts per shot at 1600 CPI; positive right
    int y;              // positive down
    std::uint16_t waitMs;
};

constexpr std::array<RecoilStep, layout::kFireMacroCount> kRecoilSteps = {{
    {0, -1, 6, 90}, // gun 1 AKM: strong climb, drifts right; 100 ms a shot
    {3, 1, 4, 65},  // gun 2 M16A4: three-round burst
    {0, 1, 4, 76},  // gun 3 M416: steady, drifts left; 86 ms a shot
    {0, -1, 3, 80}, // gun 4 UMP9: light
    {0, -1, 5, 86}, // gun 5 SCAR-L
    {5, 1, 3, 76},  // gun 6 (5.56 mm), stage 1: first five shots
    {0, 1, 5, 76},  // gun 6, stage 2: sustained
    {3, -1, 5, 90}, // gun 7 (7.62 mm), stage 1: first three shots
    {7, -1, 7, 90}, // gun 7, stage 2: next seven
    {0, -2, 8, 90}, // gun 7, stage 3: sustained
}};

// The CPI of the level the image starts at.
unsigned startingCpi(const ConfigImage& image) {
    constexpr std::size_t kCpiValuesOffset = 44; // one 4-bit index per level, low nibble first
    constexpr std::size_t kCurrentCpiOffset = 166;
    const std::size_t level = image[kCurrentCpiOffset] & 0x07u;
    const std::uint8_t pair = image[kCpiValuesOffset + level / 2];
    const unsigned index = level % 2 == 0 ? pair & 0x0Fu : static_cast<unsigned>(pair >> 4);
    return index < std::size(kCpiValues) ? kCpiValues[index] : kTunedCpi;
}

// value * cpi / 1600, rounded half away from zero, as a signed byte.
std::uint8_t scaledCounts(int value, unsigned cpi) {
    const long product = static_cast<long>(value) * static_cast<long>(cpi);
    const long half = static_cast<long>(kTunedCpi / 2);
    long counts = (std::labs(product) + half) / static_cast<long>(kTunedCpi);
    counts = std::min(counts, 127L);
    if (product < 0)
        counts = -counts;
    return static_cast<std::uint8_t>(counts & 0xFF);
}

std::vector<std::uint8_t> fireMacroScript(const RecoilStep& step, unsigned cpi) {
    using namespace script;
    std::vector<std::uint8_t> bytes;
    const auto add = [&bytes](std::initializer_list<std::uint8_t> event) {
        bytes.insert(bytes.end(), event);
    };
    add({kRepeatStart, step.shots});
    add({press(kLeftButton)});
    add({kWait, high(kTriggerHoldMs), low(kTriggerHoldMs)});
    add({kLeftButton});
    add({kMove, scaledCounts(step.x, cpi), scaledCounts(step.y, cpi)});
    add({kWait, high(step.waitMs), low(step.waitMs)});
    add({kRepeatEnd});
    add({kEnd});
    return bytes;
}

// "Macro1" .. "Macro10" as 16-bit characters, high byte first, zero padded.
FireMacroHeader fireMacroHeader(std::size_t record) {
    FireMacroHeader header{};
    const std::string name = "Macro" + std::to_string(record + 1);
    for (std::size_t i = 0; i < name.size() && 2 * i + 1 < header.size(); ++i)
        header[2 * i + 1] = static_cast<std::uint8_t>(name[i]);
    return header;
}

void placeFireMacros(ConfigImage& image, const SectionTable& table) {
    const auto area = image.begin() + at(table.fireMacroArea.offset);
    std::fill_n(area, table.fireMacroArea.length, std::uint8_t{0x00});
    const unsigned cpi = startingCpi(image);
    for (std::size_t r = 0; r < layout::kFireMacroCount; ++r) {
        if (table.hasFireMacroHeaders) {
            const FireMacroHeader header = fireMacroHeader(r);
            std::copy(header.begin(), header.end(), area + at(r * header.size()));
        }
        const std::vector<std::uint8_t> script = fireMacroScript(kRecoilSteps[r], cpi);
        const std::size_t length = std::min(script.size(), table.fireMacroRecordLength);
        std::copy_n(script.begin(), length,
                    area + at(table.fireMacroRecordsStart + r * table.fireMacroRecordLength));
    }
}

// ---------------------------------------------------------------------------------------------
// Patch-LED block and patch-code area

// MCU LED strip of the 7721B images: step 3, full light, eight LEDs (13 - 8 = 5), bytes 2-6
// zero, then the section checksum. The 7723B drives RGB LEDs and leaves the section erased.
const std::vector<std::uint8_t> kMcuLed7721B = {0x03, 0x85, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

void placePatch(ConfigImage& image, const SectionTable& table) {
    const std::vector<std::uint8_t> code = patch::program(table.chip);
    const auto area = image.begin() + at(table.patchCodeArea.offset);
    std::fill_n(area, table.patchCodeArea.length, kErased);
    std::copy(code.begin(), code.end(), area);

    // The header the engineer page would write for this program, then the MCU LED section.
    PatchLedBlock block{};
    block.fill(kErased);
    storeField(block, patchled::kPatchLength, static_cast<std::uint16_t>(code.size()));
    CheckEEPatchCodeSection(block, code);
    if (table.chip == ChipVariant::Chip7721B) {
        std::copy(kMcuLed7721B.begin(), kMcuLed7721B.end(),
                  block.begin() + at(patchled::kMCULedSection.offset));
        TLCheckMCULEDSection(block);
    }
    std::copy(block.begin(), block.end(), image.begin() + at(layout::kPatchLedBlock.offset));
}

void updateSectionChecksums(ConfigImage& image) {
    const std::span<std::uint8_t> bytes(image);
    updateChecksum(bytes.subspan(layout::kVendorSection.offset, layout::kVendorSection.length));
    updateChecksum(bytes.subspan(layout::kUserSection.offset, layout::kUserSection.length));
    for (const Region& profile : layout::kProfileSections)
        updateChecksum(bytes.subspan(profile.offset, profile.length));
}

} // namespace

namespace patch {

std::vector<std::uint8_t> program(ChipVariant chip) {
    std::vector<std::uint8_t> bytes(programLength(chip), kPatchFiller);
    std::copy(kPatchCode.begin(), kPatchCode.end(), bytes.begin());
    return bytes;
}

} // namespace patch

ConfigImage buildBuiltInImage(ChipVariant chip, int number) {
    const SectionTable table = SectionTable::forChip(chip);
    const bool is7721B = chip == ChipVariant::Chip7721B;
    DefaultsContext context;
    context.ledType = is7721B ? LedType::MCULED : LedType::RGB;
    context.package = is7721B ? PackageSelection::VEzodLed : PackageSelection::RgbLed;
    context.vendorId = kDefaultVendorId;
    context.productId = kDefaultProductId;

    // Coded sections, an empty macro directory, 0xFF everywhere else.
    ConfigImage image = buildCodedDefaultImage(context);
    apply(image, vendorRuns(chip));

    const ImagePlan& plan = planFor(chip, number);
    std::copy(plan.user.begin(), plan.user.end(), image.begin() + at(layout::kUserSection.offset));
    std::fill(image.begin() + at(layout::kUserSection.offset + plan.user.size()),
              image.begin() + at(layout::kUserSection.end() - 1), std::uint8_t{0x00});
    // Key 3 of every profile is the rapid-fire key; it carries fire key 1's settings from the
    // chip's fire-key block, so it is named "Fire Key1" from the start.
    const std::vector<std::uint8_t>& fireKeySettings = fireKeyBlock(chip);
    FireKeyBlock block{};
    std::copy(fireKeySettings.begin(), fireKeySettings.end(), block.begin());
    const FireKeySetting fireKey1{fireKeyRepeatCount(fieldValue(block, firekey::kRepeat[0])),
                                  fieldValue(block, firekey::kInterval[0]), false};
    const auto fireCode = parseFunctionCode(fireKeyCode(fireKey1));
    for (const Region& profile : layout::kProfileSections) {
        const std::size_t key3 = profile.offset + 2 * layout::kFunctionCodeLength;
        std::copy(fireCode->begin(), fireCode->end(), image.begin() + at(key3));
    }
    if (plan.gunOnGamingKey12) {
        const std::size_t key12 = layout::kProfileSections[kGamingProfile].offset +
                                  (layout::kKeysPerProfile - 1) * layout::kFunctionCodeLength;
        std::copy(kGun1Code.begin(), kGun1Code.end(), image.begin() + at(key12));
    }
    updateSectionChecksums(image);

    const std::vector<std::uint8_t>& fireKeys = fireKeyBlock(chip);
    std::copy(fireKeys.begin(), fireKeys.end(), image.begin() + at(layout::kFireKeyBlock.offset));

    placePatch(image, table);
    placeFireMacros(image, table);
    return image;
}

std::vector<std::uint8_t> buildDefaultMacroLibrary() {
    // A slot is in use when its first two name bytes are not both zero: all zero is an empty
    // library, and each unused slot's script is the empty script.
    return std::vector<std::uint8_t>(library::kFileLength, 0x00);
}

std::vector<GeneratedFile> buildAllResources() {
    std::vector<GeneratedFile> files;
    for (const ChipVariant chip : {ChipVariant::Chip7721B, ChipVariant::Chip7723B}) {
        for (int number = 1; number <= kBuiltInImageCount; ++number) {
            const ConfigImage image = buildBuiltInImage(chip, number);
            files.push_back({builtInImageName(chip, number), {image.begin(), image.end()}});
        }
    }
    files.push_back({std::string(library::kDefaultResource), buildDefaultMacroLibrary()});
    return files;
}

} // namespace gm::defaults
