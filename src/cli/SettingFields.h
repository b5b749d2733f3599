#pragma once

#include "config/FunctionCodeName.h"
#include "config/MouseConfig.h"
#include "config/SectionField.h"
#include "config/VendorSectionFields.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm::cli {

// The named fields of the vendor and user sections as the command line reads and sets them, in
// the units a user thinks in: CPI levels in CPI, the report rate in Hz, colours as #rrggbb,
// option bits by their item names, registers in hex.
enum class SettingKind : std::uint8_t {
    UsbId,         // UsbVendorId, UsbProductId: four hex digits
    Option,        // an option bit field by item name
    ReportRate,    // RepRate in Hz; a change restarts the mouse
    HexByte,       // sensor registers, LEDInit0/1: two hex digits
    LedModeMask,   // two hex digits; a mask without the current mode moves the mode
    LevelCount,    // CPISteps as the number of levels, 1..8
    CpiLevel,      // CPI1..CPI8: a CPI value of the table; the current level is re-applied
    Word,          // Lower, Upper, LowerTime, UpperTime: 0..65535
    DecimalByte,   // StepTime: 0..255
    Colour,        // Col1..Col10, CPICol1..CPICol8: #rrggbb
    Text,          // USBDesc: at most 16 printable ASCII characters
    ComboKey,      // ComboKey1..ComboKey9: read only (their function code and name)
    Profile,       // ProfileByte bits 3-0 as profile 1..3, set as the profile buttons do
    ProfileColour, // ProfileByte bits 7-4: Col1..Col10 or "specified"
    LedType,       // LEDTypeMode's LED type: read only (a type change resets the mouse)
    LedMode,       // LEDTypeMode's mode of the current type, by name or code
    LedCount,      // LEDTypeMode's LED count, NT only: 1..8
    CurrentCpi,    // CurrentCPI as level 1..8
    ButtonFlash,   // ButtonEffect bit 0: off, on
    GunParams,     // read only: written by every profile change
    GunOffset,     // XOffset1..10, YOffset1..10: -128..127
};

struct SettingField {
    std::string name;
    SettingKind kind = SettingKind::HexByte;
    bool userSection = false;
    // Which field: the option, the byte, word or colour field, or the level / number (1-based).
    const OptionField* option = nullptr;
    ByteField<VendorSection> byte{};
    WordField<VendorSection> word{};
    ColourField<VendorSection> colour{};
    std::size_t number = 0;
    bool yAxis = false; // GunOffset: YOffset
};

// Every field, vendor section first, in image order.
[[nodiscard]] std::span<const SettingField> settingFields();
[[nodiscard]] const SettingField* findSettingField(std::string_view name); // case ignored
[[nodiscard]] std::vector<std::string> settingFieldNames();

// What a field takes, for help texts and refusals ("125, 250, 500 or 1000 (Hz)").
[[nodiscard]] std::string allowedValues(const SettingField& field);
[[nodiscard]] bool isReadOnly(const SettingField& field);

// A value as typed, checked against what the field can hold. `number` is the item, index,
// count, level or byte the field stores it as; `colour` and `text` for those kinds; LedMode
// keeps the typed text, which is resolved against the LED type once the mouse has been read.
struct SettingValue {
    int number = 0;
    ColourTriple colour{};
    std::string text;
};
struct [[nodiscard]] SettingParse {
    SettingValue value;
    std::string error; // one line with the allowed values; empty when the value fits
    [[nodiscard]] bool ok() const { return error.empty(); }
};
[[nodiscard]] SettingParse parseSettingValue(const SettingField& field, std::string_view text);

// The field's value in the working copies, as `get` prints it and `set` takes it.
[[nodiscard]] std::string settingText(const SettingField& field, const MouseConfig& config,
                                      const NamingContext& naming);

// --- LED modes --------------------------------------------------------------------------------
// The modes of the mouse's LED type go by their names (names from `text`, the first language's)
// or their codes.

// The list position of the type's mode named (case and blanks ignored) or numbered by `text`;
// nothing when the type has no such mode.
[[nodiscard]] std::optional<int> ledModePosition(LedType type, std::string_view text,
                                                 const LanguageText& names);
// The type's mode names in list order, "LED Off, Random, ...".
[[nodiscard]] std::string ledModeNames(LedType type, const LanguageText& names);
// The LEDModeMask bits the type has modes for.
[[nodiscard]] std::uint8_t ledModeBits(LedType type);

} // namespace gm::cli
