/*
 * Describes every configuration field the get and set commands know by name, and converts between
 * its stored form and command-line text. buildFields makes the table once, in the order the help
 * and the JSON list it, each entry naming its kind and the vendor- or user-section field it reads.
 * settingText renders a field from a MouseConfig. parseSettingValue turns typed text into a
 * SettingParse holding a number, colour or string, or else an error naming the allowed values. The
 * LED-mode helpers at the end resolve modes against a given LED type.
 */
#include "cli/SettingFields.h"

#include "config/FieldWriteText.h"
#include "config/LightingModel.h"
#include "config/UserSectionFields.h"
#include "skin/AsciiCase.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>

namespace gm::cli {
namespace {

// The item names of each option field, in item order (the engineer page's combo items). ICType
// has two items named "7720", so its items go by their stored values.
const std::map<std::string_view, std::vector<std::string_view>>& optionItemNames() {
    // A name's position in its list is the item number: parseChoice returns it and settingText
    // looks it up, so reordering a list changes what is stored. An option field missing from this
    // map has no choices, so every value is refused and its allowed values are empty.
    static const std::map<std::string_view, std::vector<std::string_view>> names = {
        {"ICType", {"0", "1", "2", "3"}},
        {"SensorEnhance", {"Disable", "Enable"}},
        {"Package", {"V-Ezod LED", "RGB LED"}},
        {"KbdType", {"IO", "Multi Key"}},
        {"CPIIndication", {"No Indication", "Fade", "Flash"}},
        {"CPISet",
         {"800,1200,1600,2400", "600,1200,2400,4800", "1000,2400,3200,6000", "400,800,1600,2400"}},
        {"CPILevel", {"1st", "4th", "3rd", "2nd"}},
        {"SensorRotation", {"270", "180", "90", "0"}},
        {"CPIPrescaleSel", {"1.00x", "1.12x", "1.25x", "1.33x"}},
        {"FireKeyFreq", {"Random", "3Hz", "4Hz", "5Hz"}},
        {"FireKeyCount", {"Continue", "4 times", "3 times", "2 times"}},
        {"LEDCtrl0", {"open drain", "drive high"}},
        {"LEDCtrl1", {"high active", "low active"}},
        {"LEDModeFuse", {"1/F3(ZK LED)", "2/F2(ZK LED)", "5/F1(ZK LED)", "4/2(28s Sync LED)"}},
        {"ComboKeyTime", {"2s", "3s"}},
        {"USBCDR", {"CDR2", "CDR1"}},
        {"SensorSleep", {"Enable", "Disable"}},
        {"LEDPower", {"drive high", "open drain"}},
        {"EFTrelyNAK", {"Disable", "Enable"}},
        {"EFTrelug", {"Disable", "Enable"}},
        {"KeepProfileInfo", {"Disable", "Enable"}},
        {"ProfileLEDFlash", {"Disable", "Enable"}},
    };
    return names;
}

// Indexed by the report-rate option's item number: item 2 is 500 Hz.
constexpr std::array<int, 4> kReportRatesHz = {125, 250, 500, 1000};

// Letter case, blanks and a degree sign do not matter in item names.
std::string normalised(std::string_view text) {
    // When the degree sign starts at i, ++i steps onto its second byte and the loop's own
    // increment steps past it. So "90°" equals "90", and "Multi Key" equals "multikey".
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i).starts_with("\xC2\xB0")) { // the degree sign in UTF-8
            ++i;
            continue;
        }
        if (text[i] != ' ' && text[i] != '\t')
            result += toLowerAscii(text[i]);
    }
    return result;
}

// Joins as "a, b or c"; a single choice stands alone, and no choices give an empty string.
std::string joinedChoices(const std::vector<std::string>& choices) {
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0)
            text += i + 1 == choices.size() ? " or " : ", ";
        text += choices[i];
    }
    return text;
}

// In base 16 a leading 0x or 0X is removed first, since from_chars does not accept it; "0x1F" and
// "1F" both give 31. The whole text must be digits with an optional leading minus, so "+5", " 5"
// and "5 " are refused.
std::optional<long long> parseInteger(std::string_view text, int base = 10) {
    if (base == 16 && (text.starts_with("0x") || text.starts_with("0X")))
        text.remove_prefix(2);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Two upper-case digits of the low byte only: 0x1A5 gives "A5".
std::string hex2(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", value & 0xFFu);
    return text;
}

// Lower-case #rrggbb, the same form the Colour parser accepts.
std::string colourText(ColourTriple colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

// add returns a reference to the field just pushed, and each use ends before the next add, since a
// later push_back may move the vector's storage. Vendor-section fields come first, then those
// flagged as user-section.
std::vector<SettingField> buildFields() {
    std::vector<SettingField> fields;
    const auto add = [&](std::string name, SettingKind kind, bool user = false) -> SettingField& {
        SettingField field;
        field.name = std::move(name);
        field.kind = kind;
        field.userSection = user;
        fields.push_back(std::move(field));
        return fields.back();
    };
    add("UsbVendorId", SettingKind::UsbId).word = vendor::kUsbVendorId;
    add("UsbProductId", SettingKind::UsbId).word = vendor::kUsbProductId;
    for (const OptionField& option : vendor::kOptionFields) {
        // The report-rate option is picked out by name so it gets parsing in Hz and the restart
        // note after set.
        const bool rate = option.name == vendor::kRepRate.name;
        add(std::string(option.name), rate ? SettingKind::ReportRate : SettingKind::Option).option =
            &option;
    }
    for (const SensorRegister& reg : vendor::kSensorRegisters)
        add(std::string(reg.name), SettingKind::HexByte).byte = reg.field;
    add("LEDInit0", SettingKind::HexByte).byte = vendor::kLEDInit0;
    add("LEDInit1", SettingKind::HexByte).byte = vendor::kLEDInit1;
    add("LEDModeMask", SettingKind::LedModeMask).byte = vendor::kLEDModeMask;
    add("CPISteps", SettingKind::LevelCount).byte = vendor::kCPISteps;
    // CPI levels are numbered from 1 in both the name and number, CPI1 upward to kCPILevelCount.
    for (std::size_t level = 1; level <= vendor::kCPILevelCount; ++level)
        add("CPI" + std::to_string(level), SettingKind::CpiLevel).number = level;
    add("Lower", SettingKind::Word).word = vendor::kLower;
    add("Upper", SettingKind::Word).word = vendor::kUpper;
    add("LowerTime", SettingKind::Word).word = vendor::kLowerTime;
    add("UpperTime", SettingKind::Word).word = vendor::kUpperTime;
    add("StepTime", SettingKind::DecimalByte).byte = vendor::kStepTime;
    // Colour fields keep both their field and a 1-based number; the CPICol fields are numbered
    // separately from 1.
    for (std::size_t i = 0; i < vendor::kCol.size(); ++i) {
        SettingField& field = add("Col" + std::to_string(i + 1), SettingKind::Colour);
        field.colour = vendor::kCol[i];
        field.number = i + 1;
    }
    for (std::size_t i = 0; i < vendor::kCPICol.size(); ++i) {
        SettingField& field = add("CPICol" + std::to_string(i + 1), SettingKind::Colour);
        field.colour = vendor::kCPICol[i];
        field.number = i + 1;
    }
    add("USBDesc", SettingKind::Text);
    // number selects one of the last function-code slots, as settingText computes.
    for (std::size_t n = 1; n <= layout::kComboKeyCount; ++n)
        add("ComboKey" + std::to_string(n), SettingKind::ComboKey).number = n;

    add("Profile", SettingKind::Profile, true);
    add("ProfileColor", SettingKind::ProfileColour, true);
    add("LEDType", SettingKind::LedType, true);
    add("LEDMode", SettingKind::LedMode, true);
    add("LEDCount", SettingKind::LedCount, true);
    add("CurrentCPI", SettingKind::CurrentCpi, true);
    add("ButtonFlash", SettingKind::ButtonFlash, true);
    add("GunParams", SettingKind::GunParams, true);
    // All XOffset fields come before all YOffset fields; yAxis and number pick the offset field in
    // settingText.
    for (bool y : {false, true}) {
        for (std::size_t n = 1; n <= user::kGunOffsetCount; ++n) {
            SettingField& field =
                add((y ? "YOffset" : "XOffset") + std::to_string(n), SettingKind::GunOffset, true);
            field.number = n;
            field.yAxis = y;
        }
    }
    return fields;
}

// Copies the option's item names; the result is empty when optionItemNames has no entry for the
// option.
std::vector<std::string> optionChoices(const SettingField& field) {
    std::vector<std::string> choices;
    const auto found = optionItemNames().find(field.option->name);
    if (found == optionItemNames().end())
        return choices;
    for (std::string_view name : found->second)
        choices.emplace_back(name);
    return choices;
}

// The CPI values in table order, so a choice's position is its index in kCPIValueTable.
std::vector<std::string> cpiChoices() {
    std::vector<std::string> choices;
    for (int cpi : vendor::kCPIValueTable)
        choices.push_back(std::to_string(cpi));
    return choices;
}

// A value-less result with the error, for example "CPISteps cannot hold '9'; it takes the number
// of CPI levels, 1..8".
SettingParse refuse(const SettingField& field, std::string_view text) {
    return {{},
            field.name + " cannot hold '" + std::string(text) + "'; it takes " +
                allowedValues(field)};
}

// The number must parse entirely in the given base and lie within min..max inclusive; it comes
// back as the int value. For a HexByte field, "ff" gives 255 and "100" is refused.
SettingParse parseInRange(const SettingField& field, std::string_view text, long long min,
                          long long max, int base = 10) {
    const auto number = parseInteger(text, base);
    if (!number || *number < min || *number > max)
        return refuse(field, text);
    return {{static_cast<int>(*number), {}, {}}, {}};
}

// Compares the normalised text with each normalised choice and returns firstNumber plus the first
// equal choice's position.
SettingParse parseChoice(const SettingField& field, std::string_view text,
                         const std::vector<std::string>& choices, int firstNumber = 0) {
    const std::string wanted = normalised(text);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (normalised(choices[i]) == wanted)
            return {{firstNumber + static_cast<int>(i), {}, {}}, {}};
    }
    return refuse(field, text);
}

// The English caption of the row with that code, or "code N" when the LED type has no such row.
std::string ledModeText(LedType type, std::uint8_t code, const LanguageText& names) {
    for (const LedModeRow& row : ledModeRows(type)) {
        if (row.code == code)
            return ledModeName(row, names, CaptionColumn::English);
    }
    return "code " + std::to_string(code);
}

} // namespace

// Built on first use and returned as a span of the same vector each time, so pointers from
// findSettingField stay valid for the whole run.
std::span<const SettingField> settingFields() {
    static const std::vector<SettingField> fields = buildFields();
    return fields;
}

// ASCII letter case is ignored: "cpi1" finds CPI1, and the first match in table order wins.
const SettingField* findSettingField(std::string_view name) {
    for (const SettingField& field : settingFields()) {
        if (equalsIgnoringAsciiCase(field.name, name))
            return &field;
    }
    return nullptr;
}

std::vector<std::string> settingFieldNames() {
    std::vector<std::string> names;
    for (const SettingField& field : settingFields())
        names.push_back(field.name);
    return names;
}

// These three kinds are the ones parseSettingValue refuses whatever the text.
bool isReadOnly(const SettingField& field) {
    return field.kind == SettingKind::ComboKey || field.kind == SettingKind::LedType ||
           field.kind == SettingKind::GunParams;
}

// The texts appear in the help's field list and at the end of every refusal, so each reads after
// "it takes"; the read-only ones also follow "NAME is".
std::string allowedValues(const SettingField& field) {
    switch (field.kind) {
    case SettingKind::UsbId:
        return "four hex digits, 0000..FFFF";
    case SettingKind::Option:
        return joinedChoices(optionChoices(field));
    case SettingKind::ReportRate:
        return "125, 250, 500 or 1000 (Hz)";
    case SettingKind::HexByte:
    case SettingKind::LedModeMask:
        return "two hex digits, 00..FF";
    case SettingKind::LevelCount:
        return "the number of CPI levels, 1..8";
    case SettingKind::CpiLevel:
        return joinedChoices(cpiChoices()) + " (CPI)";
    case SettingKind::Word:
        return "0..65535";
    case SettingKind::DecimalByte:
        return "0..255";
    case SettingKind::Colour:
        return "a colour #rrggbb";
    case SettingKind::Text:
        return "at most 16 printable ASCII characters";
    case SettingKind::ComboKey:
        return "read only (its function code and name; remap changes the keys)";
    case SettingKind::Profile:
        return "1, 2 or 3";
    case SettingKind::ProfileColour:
        return "Col1..Col10 or specified";
    case SettingKind::LedType:
        return "read only (a new LED type resets the whole configuration)";
    case SettingKind::LedMode:
        return "a mode of the LED type (get LEDType) by name or code, enabled in "
               "LEDModeMask; a name it lacks lists its modes";
    case SettingKind::LedCount:
        return "1..8 (NT LEDs only)";
    case SettingKind::CurrentCpi:
        return "a level 1..8 within the number of levels (CPISteps)";
    case SettingKind::ButtonFlash:
        return "off or on";
    case SettingKind::GunParams:
        return "read only (every profile change writes it)";
    case SettingKind::GunOffset:
        return "-128..127";
    }
    return {};
}

// A result carries either a value or an error, never both; read-only kinds always give the error.
SettingParse parseSettingValue(const SettingField& field, std::string_view text) {
    switch (field.kind) {
    case SettingKind::UsbId:
        if (const auto id = parseUsbIdEdit(text))
            return {{*id, {}, {}}, {}};
        return refuse(field, text);
    case SettingKind::Option:
        return parseChoice(field, text, optionChoices(field));
    // The value is the rate's position in kReportRatesHz, not the rate: "500Hz" loses its "hz" and
    // gives item 2, and a rate not in the table is refused.
    case SettingKind::ReportRate: {
        std::string_view hz = text;
        if (normalised(hz).ends_with("hz"))
            hz.remove_suffix(2);
        for (std::size_t i = 0; i < kReportRatesHz.size(); ++i) {
            // Text that is not a number gives nullopt, which compares unequal to every rate.
            if (parseInteger(hz) == kReportRatesHz[i])
                return {{static_cast<int>(i), {}, {}}, {}};
        }
        return refuse(field, text);
    }
    case SettingKind::HexByte:
    case SettingKind::LedModeMask:
        return parseInRange(field, text, 0, 0xFF, 16);
    case SettingKind::LevelCount:
        return parseInRange(field, text, 1, static_cast<long long>(vendor::kCPILevelCount));
    case SettingKind::CpiLevel:
        return parseChoice(field, text, cpiChoices());
    case SettingKind::Word:
        return parseInRange(field, text, 0, 0xFFFF);
    case SettingKind::DecimalByte:
        return parseInRange(field, text, 0, 0xFF);
    // Only '#' followed by six hex digits is accepted. A 0x right after the '#' is refused
    // separately, because parseInteger would strip it and accept "#0x12ab". "#ff8000" gives red
    // 255, green 128, blue 0.
    case SettingKind::Colour: {
        if (text.size() != 7 || text[0] != '#')
            return refuse(field, text);
        const auto value = parseInteger(text.substr(1), 16);
        if (!value || text.substr(1).starts_with("0x") || text.substr(1).starts_with("0X"))
            return refuse(field, text);
        const auto rgb = static_cast<std::uint32_t>(*value);
        return {{0,
                 {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                  static_cast<std::uint8_t>(rgb)},
                 {}},
                {}};
    }
    // Only printable ASCII from blank to tilde is taken, no longer than the USBDesc field; an
    // empty text is accepted.
    case SettingKind::Text: {
        const bool printable =
            std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
        if (text.size() > vendor::kUSBDesc.length || !printable)
            return refuse(field, text);
        return {{0, {}, std::string(text)}, {}};
    }
    case SettingKind::Profile:
        return parseInRange(field, text, 1, user::kProfileCount);
    // Col1 to Col<kProfileColourCount> take items 0 upward, and "specified" takes the next item.
    case SettingKind::ProfileColour: {
        std::vector<std::string> choices;
        for (int i = 1; i <= user::kProfileColourCount; ++i)
            choices.push_back("Col" + std::to_string(i));
        choices.emplace_back("specified");
        return parseChoice(field, text, choices);
    }
    // Only an empty mode is refused here; the name or code is kept as text, because which modes
    // exist depends on the LED type, which ledModePosition takes.
    case SettingKind::LedMode:
        if (text.empty())
            return refuse(field, text);
        return {{0, {}, std::string(text)}, {}};
    case SettingKind::LedCount:
        return parseInRange(field, text, 1, 8);
    case SettingKind::CurrentCpi:
        return parseInRange(field, text, 1, static_cast<long long>(vendor::kCPILevelCount));
    case SettingKind::ButtonFlash:
        return parseChoice(field, text, {"off", "on"});
    case SettingKind::GunOffset:
        return parseInRange(field, text, -128, 127);
    case SettingKind::ComboKey:
    case SettingKind::LedType:
    case SettingKind::GunParams:
        // The message reads "NAME is read only (…)", using the allowedValues text.
        return {{}, field.name + " is " + allowedValues(field)};
    }
    return refuse(field, text);
}

// Renders a field as get prints it, from the configuration's copies of the vendor and user
// sections.
std::string settingText(const SettingField& field, const MouseConfig& config,
                        const NamingContext& naming) {
    const VendorSection& vs = config.copies.vendor;
    const UserSection& us = config.copies.user;
    // Decoded on every call, although only the LED kinds use it.
    const LEDTypeModeValue led = decodeLEDTypeMode(fieldValue(us, user::kLEDTypeMode));
    switch (field.kind) {
    case SettingKind::UsbId:
        return hexWordText(fieldValue(vs, field.word));
    case SettingKind::Option: {
        const std::vector<std::string> choices = optionChoices(field);
        // A negative item, or one past the option's names, shows as "?".
        const int item = optionItem(vs, *field.option);
        return item >= 0 && static_cast<std::size_t>(item) < choices.size()
                   ? choices[static_cast<std::size_t>(item)]
                   : std::string("?");
    }
    case SettingKind::ReportRate:
        // The modulo keeps the index inside the four rates whatever item is stored.
        return std::to_string(
            kReportRatesHz[static_cast<std::size_t>(optionItem(vs, *field.option)) % 4]);
    case SettingKind::HexByte:
    case SettingKind::LedModeMask:
        return hex2(fieldValue(vs, field.byte));
    case SettingKind::LevelCount:
        // The byte holds the level count minus one, so a stored 3 shows as 4.
        return std::to_string(fieldValue(vs, field.byte) + 1);
    case SettingKind::CpiLevel: {
        const int item = cpiLevelItem(vs, field.number);
        // A level that has no item shows as "hidden"; otherwise its item is shown as that CPI
        // value.
        return item == kNoItem
                   ? std::string("hidden")
                   : std::to_string(vendor::kCPIValueTable[static_cast<std::size_t>(item)]);
    }
    case SettingKind::Word:
        return std::to_string(fieldValue(vs, field.word));
    case SettingKind::DecimalByte:
        return std::to_string(fieldValue(vs, field.byte));
    case SettingKind::Colour:
        return colourText(fieldValue(vs, field.colour));
    case SettingKind::Text:
        return fieldValue(vs, vendor::kUSBDesc);
    case SettingKind::ComboKey: {
        // Combo keys occupy the last kComboKeyCount of the kFunctionCodeSlots slots, so ComboKey1
        // is at index kFunctionCodeSlots - kComboKeyCount. A code without a name prints alone;
        // otherwise it prints as "code (name)".
        const std::string& code =
            config.functionCodes[kFunctionCodeSlots - layout::kComboKeyCount + field.number - 1];
        const std::string name = FunctionCodeName(code, naming).name;
        return name.empty() ? code : code + " (" + name + ")";
    }
    case SettingKind::Profile:
        // Profile and current CPI are stored from 0 and shown from 1.
        return std::to_string(fieldValue(us, user::kProfile) + 1);
    case SettingKind::ProfileColour: {
        // The colour item sits in the profile byte. The specified-colour item shows as
        // "specified", no item shows as "?", and item 0 shows as Col1.
        const int item = decodeProfileByte(fieldValue(us, user::kProfileByte)).colourItem;
        if (item == user::kSpecifiedColourItem)
            return "specified";
        return item == kNoItem ? std::string("?") : "Col" + std::to_string(item + 1);
    }
    case SettingKind::LedType:
        return std::string(ledTypeText(led.type));
    case SettingKind::LedMode:
        return ledModeText(led.type, led.modeCode, naming.text);
    case SettingKind::LedCount:
        // Only NT LEDs have a count; every other type shows "-".
        return led.type == LedType::NT ? std::to_string(led.ledCount) : std::string("-");
    case SettingKind::CurrentCpi:
        return std::to_string(fieldValue(us, user::kCurrentCPI) + 1);
    case SettingKind::ButtonFlash:
        // Any button-effect item other than 1 shows as "off".
        return buttonFlashItem(fieldValue(us, user::kButtonEffect)) == 1 ? "on" : "off";
    case SettingKind::GunParams: {
        std::string text;
        // The gun parameter bytes, in kGunParams order, as upper-case hex separated by blanks.
        for (const auto& byte : user::kGunParams)
            text += (text.empty() ? "" : " ") + hex2(fieldValue(us, byte));
        return text;
    }
    case SettingKind::GunOffset: {
        const auto offsetField =
            gunOffsetField(field.yAxis ? GunAxis::Y : GunAxis::X, field.number);
        // An axis and number with no offset field show "?".
        return offsetField ? std::to_string(gunOffsetValue(fieldValue(us, *offsetField))) : "?";
    }
    }
    return {};
}

// Returns the row's position in ledModeRows(type), not its code. Each row in turn is compared by
// normalised English name and, when the text is a decimal number, by code, and the first row
// matching either way wins. So "3" finds the row with code 3, and a name or number the type lacks
// gives nullopt.
std::optional<int> ledModePosition(LedType type, std::string_view text, const LanguageText& names) {
    const std::string wanted = normalised(text);
    const auto number = parseInteger(text);
    const auto rows = ledModeRows(type);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (normalised(ledModeName(rows[i], names, CaptionColumn::English)) == wanted ||
            (number && *number == rows[i].code))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

// The English names of the type's modes, joined with commas.
std::string ledModeNames(LedType type, const LanguageText& names) {
    std::string list;
    for (const LedModeRow& row : ledModeRows(type))
        list += (list.empty() ? "" : ", ") + ledModeName(row, names, CaptionColumn::English);
    return list;
}

// ORs together the mask bit of each of the type's modes: rows with bits 0 and 2 give 0x05, and
// rows sharing a bit set it once.
std::uint8_t ledModeBits(LedType type) {
    std::uint8_t bits = 0;
    for (const LedModeRow& row : ledModeRows(type))
        bits = static_cast<std::uint8_t>(bits | (1u << row.maskBit));
    return bits;
}

} // namespace gm::cli
