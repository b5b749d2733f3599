/*
 * Builds, once and in a fixed order, the table of every engineer-page control: the engineer tab's
 * option groups and edits, then the operator tab, then the gun offsets. Each field names its
 * control, label, caption, group box, kind and byte offset. showEngineerField turns a field and
 * the config's working copies into the text or combo item to display. writeEngineerField checks
 * and clamps typed input, hands it to a FieldWriter and reports any text the clamp changed.
 * Lookups by group or by control scan the static table and return pointers into it.
 */
#include "shell/EngineerFields.h"

#include "config/FieldWriteText.h"
#include "config/FireKeyBlockFields.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace gm {

namespace {

using Kind = EngineerFieldKind;

// Caption-table rows of the operator controls.
constexpr int kRowVID = 64;
constexpr int kRowPID = 66;
constexpr int kRowUSBDesc = 68;
// Colour n's R, G and B labels are rows 70 + 3(n-1) through that number plus 2; for example,
// colour 3 takes rows 76, 77 and 78.
constexpr int kRowFirstColourLabel = 70; // "Color1 R:" .. "Color10 B:", three rows a colour
constexpr int kRowButtonFlash = 120;
constexpr int kRowButtonFlashItems = 121; // "Off", "On"
// These eleven items occupy rows 126 to 136, ending just before kRowRepRate at 137.
constexpr int kRowFirstColourItem = 126;  // "Color 1" .. "Color 10", then "Fixed Color"
constexpr int kColourItems = 11;
constexpr int kRowRepRate = 137;
constexpr int kRowSensorRotation = 138;
constexpr int kRowVendorID = 139;
constexpr int kRowProductID = 140;
constexpr int kRowProfile = 141;
constexpr int kRowProfileItems = 142; // "Office Mode", "Gaming Mode", "Profile 3"
constexpr int kRowProfileColour = 145;
// The four breath edits take rows 102 to 105 and the step delay takes row 106, as addEngineerTab
// counts them.
constexpr int kRowFirstBreathLabel = 102; // "LED Lower:" .. "Step Delay:"

constexpr std::size_t kGunOffsets = user::kGunOffsetCount;

// fixed() gives a caption with row -1 and literal text; row() gives a caption-table row number
// with no text.
EngineerCaption fixed(std::string_view text) {
    return {-1, text};
}
EngineerCaption row(int number) {
    return {number, {}};
}

std::vector<EngineerCaption> fixedItems(const std::vector<std::string_view>& texts) {
    std::vector<EngineerCaption> items;
    for (const std::string_view text : texts)
        items.push_back(fixed(text));
    return items;
}

// Gives rows first through first + count - 1; for example, rowItems(121, 2) gives rows 121 and
// 122.
std::vector<EngineerCaption> rowItems(int first, int count) {
    std::vector<EngineerCaption> items;
    for (int i = 0; i < count; ++i)
        items.push_back(row(first + i));
    return items;
}

struct OptionRow {
    const OptionField* field;
    std::string_view caption;
    std::vector<std::string_view> items;
};

// The option groups of the engineer tab, captioned as the firmware's XDATA addresses of the
// bytes. RepRate and SensorRotation are edited on the operator tab.
struct OptionGroup {
    std::string_view name;
    std::vector<OptionRow> rows;
};

// Built once, on the first call, as a function-local static. The order of groups and rows here is
// the order their fields take in engineerFields().
const std::vector<OptionGroup>& optionGroups() {
    static const std::vector<OptionGroup> groups = {
        {"gbOption0",
         {{&vendor::kICType, "IC Type:", {"7720", "7720", "7721", "7722/7721"}},
          {&vendor::kSensorEnhance, "Sensor enhance:", {"Disable", "Enable"}}}},
        {"gbOption4",
         {{&vendor::kPackage, "LED Type:", {"V-Ezod LED", "RGB LED"}},
          {&vendor::kKbdType, "KeyMatrix Tyep:", {"IO", "Multi Key"}},
          {&vendor::kCPIIndication, "CPI Indication:", {"No Indication", "Fade ", "Flash"}},
          {&vendor::kCPISet,
           "CPI Set:",
           {"800,1200,1600,2400", "600,1200,2400,4800", "1000,2400,3200,6000",
            "400,800,1600,2400"}},
          {&vendor::kCPILevel, "CPI Level:", {"1st", "4th", "3rd", "2nd"}}}},
        {"gbOption5",
         {{&vendor::kCPIPrescaleSel, "CPI Pre-scale Sel:", {"1.00x", "1.12x", "1.25x", "1.33x"}},
          {&vendor::kFireKeyFreq, "Fire Key  Freq:", {"Random", "3Hz", "4Hz", "5Hz"}},
          {&vendor::kFireKeyCount,
           "Frie Key Count:",
           {"Continue", "4 times", "3 times", "2 times"}}}},
        {"gbOption6",
         {{&vendor::kLEDCtrl0, "LED ctrl0:", {"open drain", "drive high"}},
          {&vendor::kLEDCtrl1, "LED ctrl1:", {"high active", "low active"}},
          {&vendor::kLEDModeFuse,
           "LED Mode:",
           {"1/F3(ZK LED)", "2/F2(ZK LED)", "5/F1(ZK LED)", "4/2(28s Sync LED)"}},
          {&vendor::kComboKeyTime, "Combo Key Time:", {"2s", "3s"}},
          {&vendor::kUSBCDR, "USB CDR Sel:", {"CDR2", "CDR1"}},
          {&vendor::kSensorSleep, "Sensor Sleep:", {"Enable", "Disable"}},
          {&vendor::kLEDPower, "Usb Msc Mode:", {"drive high", "open drain"}}}},
        {"gbOption7",
         {{&vendor::kEFTrelyNAK, "EFT-rely NAK:", {"Disable", "Enable"}},
          {&vendor::kEFTrelug, "EFT-relug:", {"Disable", "Enable"}},
          {&vendor::kKeepProfileInfo, "Keep profile Info:", {"Disable", "Enable"}},
          {&vendor::kProfileLEDFlash, "Profile LED Flash:", {"Disable", "Enable"}}}},
    };
    return groups;
}

// The control and label names come from the option's name with the prefixes "cb_" and "lbl_", and
// the offset comes from the option's bit field.
EngineerField optionField(const OptionField& option, std::string group, EngineerCaption caption,
                          std::vector<EngineerCaption> items) {
    EngineerField field;
    field.control = "cb_" + std::string(option.name);
    field.label = "lbl_" + std::string(option.name);
    field.caption = caption;
    field.group = std::move(group);
    field.kind = Kind::Option;
    field.offset = option.bits.offset;
    field.option = option;
    field.items = std::move(items);
    return field;
}

// Sets only the members that every field has; callers fill in channel, axis, number or items
// afterwards where the kind needs them.
EngineerField editField(std::string control, std::string label, EngineerCaption caption,
                        std::string group, Kind kind, std::size_t offset) {
    EngineerField field;
    field.control = std::move(control);
    field.label = std::move(label);
    field.caption = caption;
    field.group = std::move(group);
    field.kind = kind;
    field.offset = offset;
    return field;
}

void addEngineerTab(std::vector<EngineerField>& fields) {
    for (const OptionGroup& group : optionGroups())
        for (const OptionRow& option : group.rows)
            fields.push_back(optionField(*option.field, std::string(group.name),
                                         fixed(option.caption), fixedItems(option.items)));
    // Adds one hex-byte edit per sensor register, all in one group box, each keyed by the
    // register's name.
    for (const SensorRegister& reg : vendor::kSensorRegisters) {
        // The label's text is the register's name.
        fields.push_back(editField("edt_" + std::string(reg.name), "lbl_" + std::string(reg.name),
                                   fixed(reg.name), "gbSensorLiftOff", Kind::HexByte,
                                   reg.field.offset));
    }
    fields.push_back(editField("edt_LEDInit0", "lbl_LEDInit0", fixed("LED Init0:"), "gb_LEDInit",
                               Kind::HexByte, vendor::kLEDInit0.offset));
    fields.push_back(editField("edt_LEDInit1", "lbl_LEDInit1", fixed("LED Init1:"), "gb_LEDInit",
                               Kind::HexByte, vendor::kLEDInit1.offset));
    // Lower, Upper and their two times are 16-bit decimal words, while the step delay after them
    // is a single decimal byte.
    const std::array<std::pair<const char*, std::size_t>, 4> breath{{
        {"Lower", vendor::kLower.offset},
        {"Upper", vendor::kUpper.offset},
        {"LowerTime", vendor::kLowerTime.offset},
        {"UpperTime", vendor::kUpperTime.offset},
    }};
    int breathRow = kRowFirstBreathLabel;
    for (const auto& [name, offset] : breath)
        fields.push_back(editField(std::string("edt_") + name, std::string("lbl_") + name,
                                   row(breathRow++), "gbLEDBreath", Kind::DecimalWord, offset));
    // After the four post-increments, breathRow here is kRowFirstBreathLabel + 4, which is row
    // 106.
    fields.push_back(editField("edt_StepTime", "lbl_StepTime", row(breathRow), "gbLEDBreath",
                               Kind::DecimalByte, vendor::kStepTime.offset));
}

// caption must point at three captions, in R, G, B order. The three fields share the colour's
// offset and differ only by channel, and showEngineerField reads the byte at offset plus the
// channel's value.
void addColourChannels(std::vector<EngineerField>& fields, const std::string& stem,
                       std::size_t offset, const std::string& group, EngineerCaption caption[3]) {
    constexpr std::array<std::pair<char, ColourChannel>, 3> kChannels{{
        {'R', ColourChannel::Red},
        {'G', ColourChannel::Green},
        {'B', ColourChannel::Blue},
    }};
    for (std::size_t c = 0; c < kChannels.size(); ++c) {
        EngineerField field =
            editField("edt_" + stem + kChannels[c].first, "lbl_" + stem + kChannels[c].first,
                      caption[c], group, Kind::ColourChannel, offset);
        field.channel = kChannels[c].second;
        fields.push_back(std::move(field));
    }
}

void addOperatorTab(std::vector<EngineerField>& fields) {
    const std::string tab = "ts_Operator";
    // RepRate and SensorRotation are option fields placed in the operator tab rather than in an
    // engineer-tab group box.
    fields.push_back(optionField(vendor::kRepRate, tab, row(kRowRepRate),
                                 fixedItems({"125Hz", "250Hz", "500Hz", "1000Hz"})));
    fields.push_back(optionField(vendor::kSensorRotation, tab, row(kRowSensorRotation),
                                 fixedItems({"270°", "180°", "90°", "0 °"})));
    fields.push_back(editField("edt_VendorID", "lbl_VendorID", row(kRowVendorID), tab,
                               Kind::FactoryCode, firekey::kVendorCode.offset));
    fields.push_back(editField("edt_ProductID", "lbl_ProductID", row(kRowProductID), tab,
                               Kind::FactoryCode, firekey::kProductCode.offset));
    // These read-only copies of the two codes have no label or caption. They are shown, but
    // writeEngineerField sends nothing for FactoryCodeShown fields.
    fields.push_back(editField("edt_VendorID_Rd", "", {}, tab, Kind::FactoryCodeShown,
                               firekey::kVendorCode.offset));
    fields.push_back(editField("edt_ProductID_Rd", "", {}, tab, Kind::FactoryCodeShown,
                               firekey::kProductCode.offset));
    EngineerField flash = editField("cb_BtnEFT", "lbl_BtnEFT", row(kRowButtonFlash), tab,
                                    Kind::ButtonFlash, user::kButtonEffect.offset);
    // The two items are Off and On, from rows 121 and 122.
    flash.items = rowItems(kRowButtonFlashItems, 2);
    fields.push_back(std::move(flash));
    // Profile and profile colour both edit the one profile byte; showEngineerField decodes that
    // byte into the profile index and the colour item.
    EngineerField profile = editField("cb_Profile", "lbl_Profile", row(kRowProfile), tab,
                                      Kind::Profile, user::kProfileByte.offset);
    profile.items = rowItems(kRowProfileItems, user::kProfileCount);
    fields.push_back(std::move(profile));
    EngineerField colour = editField("cb_ProfileColor", "lbl_ProfileColor", row(kRowProfileColour),
                                     tab, Kind::ProfileColour, user::kProfileByte.offset);
    colour.items = rowItems(kRowFirstColourItem, kColourItems);
    fields.push_back(std::move(colour));

    for (std::size_t n = 1; n <= vendor::kCPICol.size(); ++n) {
        // The CPI colours have no caption-table rows: a row reads "CPI<n> R:", "G:", "B:".
        static const std::array<std::string, vendor::kCPILevelCount> levels = [] {
            std::array<std::string, vendor::kCPILevelCount> all;
            for (std::size_t level = 0; level < all.size(); ++level)
                all[level] = "CPI" + std::to_string(level + 1) + " R:";
            return all;
        }();
        EngineerCaption captions[3] = {fixed(levels[n - 1]), fixed("G:"), fixed("B:")};
        addColourChannels(fields, "CPI" + std::to_string(n), vendor::kCPICol[n - 1].offset,
                          "gbCPIColor", captions);
    }
    for (std::size_t n = 1; n <= vendor::kCol.size(); ++n) {
        // Colour 2 starts at 70 + 3 = 73, so its R, G and B captions are rows 73, 74 and 75.
        const int first = kRowFirstColourLabel + 3 * static_cast<int>(n - 1);
        EngineerCaption captions[3] = {row(first), row(first + 1), row(first + 2)};
        addColourChannels(fields, "Col" + std::to_string(n), vendor::kCol[n - 1].offset,
                          "gbLEDColor", captions);
    }
    fields.push_back(editField("edt_VID", "lbl_VID", row(kRowVID), "gbUSBDesc", Kind::UsbId,
                               vendor::kUsbVendorId.offset));
    fields.push_back(editField("edt_PID", "lbl_PID", row(kRowPID), "gbUSBDesc", Kind::UsbId,
                               vendor::kUsbProductId.offset));
    fields.push_back(editField("edt_USBDesc", "lbl_USBDesc", row(kRowUSBDesc), "gbUSBDesc",
                               Kind::UsbDesc, vendor::kUSBDesc.offset));
}

void addGunTab(std::vector<EngineerField>& fields) {
    // X captions fill the first half of the array and Y captions the second, so
    // captions[kGunOffsets] is "Y1:".
    static const std::array<std::string, 2 * kGunOffsets> captions = [] {
        std::array<std::string, 2 * kGunOffsets> all;
        for (std::size_t n = 1; n <= kGunOffsets; ++n) {
            all[n - 1] = "X" + std::to_string(n) + ":";
            all[kGunOffsets + n - 1] = "Y" + std::to_string(n) + ":";
        }
        return all;
    }();
    for (const GunAxis axis : {GunAxis::X, GunAxis::Y}) {
        const bool x = axis == GunAxis::X;
        for (std::size_t n = 1; n <= kGunOffsets; ++n) {
            // Names run XOffset1 onward, then YOffset1 onward. The axis and number stored on the
            // field are what writeGunOffset uses to address the offset.
            const std::string name = std::string(x ? "XOffset" : "YOffset") + std::to_string(n);
            const auto& offsets = x ? user::kXOffset : user::kYOffset;
            EngineerField field = editField("edt_" + name, "lbl_" + name,
                                            fixed(captions[(x ? 0 : kGunOffsets) + n - 1]),
                                            "gbXYOffset", Kind::GunOffset, offsets[n - 1].offset);
            field.axis = axis;
            field.number = n;
            fields.push_back(std::move(field));
        }
    }
}

// The call order fixes the table's order (engineer tab, operator tab, gun tab), and
// engineerFieldsOf keeps that order within a group.
std::vector<EngineerField> buildFields() {
    std::vector<EngineerField> fields;
    addEngineerTab(fields);
    addOperatorTab(fields);
    addGunTab(fields);
    return fields;
}

std::string decimalText(long value) {
    return std::to_string(value);
}

// Decimal edits hold digits only (a gun offset may start with '-').
bool isDigits(std::string_view text) {
    // An empty string passes, because all_of over no characters is true.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
bool isHexDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    });
}

// Records the clamped text only when it differs from what was typed, so that the edit can be
// corrected. The result is left at its default.
template <typename T> EngineerFieldWrite clamped(const EditValue<T>& edit, std::string_view typed) {
    EngineerFieldWrite write;
    if (edit.text != typed)
        write.correctedText = edit.text;
    return write;
}

} // namespace

// --- the rows ---------------------------------------------------------------------------------

bool EngineerField::isCombo() const {
    // These are the four kinds shown as a combo list.
    return kind == Kind::Option || kind == Kind::ButtonFlash || kind == Kind::Profile ||
           kind == Kind::ProfileColour;
}

// Gives the most characters an edit takes: 3 digits for a byte up to 255, 5 for a word up to
// 65535, 4 hex digits for a USB ID, and 4 for a gun offset including its sign. A value of 0 means
// acceptsText applies no length check.
int EngineerField::maxLength() const {
    switch (kind) {
    case Kind::HexByte:
        return 2;
    case Kind::DecimalByte:
    case Kind::ColourChannel:
    case Kind::FactoryCode:
    case Kind::FactoryCodeShown:
        return 3;
    case Kind::DecimalWord:
        return 5;
    case Kind::UsbId:
        return 4;
    case Kind::UsbDesc:
        return static_cast<int>(vendor::kUSBDesc.length);
    case Kind::GunOffset:
        return 4;
    default:
        return 0;
    }
}

bool EngineerField::acceptsText(std::string_view text) const {
    // Length is checked before content, so "1234" in a DecimalByte edit fails on length alone.
    if (maxLength() > 0 && text.size() > static_cast<std::size_t>(maxLength()))
        return false;
    switch (kind) {
    case Kind::HexByte:
    case Kind::UsbId:
        return isHexDigits(text);
    case Kind::GunOffset:
        // One leading '-' is allowed and the rest must be digits: "-12" passes while "--1" and
        // "1-2" fail. A lone "-" passes, since it leaves an empty string of digits.
        return isDigits(!text.empty() && text.front() == '-' ? text.substr(1) : text);
    case Kind::UsbDesc:
        // One byte per character, printable ASCII.
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    default:
        // Other edits take decimal digits only; kinds that are not edits accept any text.
        return isEdit() ? isDigits(text) : true;
    }
}

std::span<const EngineerField> engineerFields() {
    // Built on the first call and kept for the program's whole run, so the pointers that
    // engineerFieldsOf and engineerField return stay valid.
    static const std::vector<EngineerField> fields = buildFields();
    return fields;
}

// Returns the fields of one group box in table order; an unknown group gives an empty vector.
std::vector<const EngineerField*> engineerFieldsOf(std::string_view group) {
    std::vector<const EngineerField*> rows;
    for (const EngineerField& field : engineerFields())
        if (field.group == group)
            rows.push_back(&field);
    return rows;
}

// Returns the first field whose control name matches, or null when none does.
const EngineerField* engineerField(std::string_view control) {
    for (const EngineerField& field : engineerFields())
        if (field.control == control)
            return &field;
    return nullptr;
}

// --- showing ----------------------------------------------------------------------------------

EngineerFieldView showEngineerField(const EngineerField& field, const MouseConfig& config) {
    const WorkingCopies& copies = config.copies;
    EngineerFieldView view;
    switch (field.kind) {
    case Kind::Option: {
        // The LED Type and KeyMatrix options follow the configured LED type when it is known: RGB
        // shows item 1 and any other known type shows item 0. Only an Unknown type falls back to
        // the stored bits.
        const LedType type = config.defaults.ledType;
        const bool followsType = field.option.name == vendor::kPackage.name ||
                                 field.option.name == vendor::kKbdType.name;
        if (followsType && type != LedType::Unknown)
            view.item = type == LedType::RGB ? 1 : 0;
        else
            view.item = optionItem(copies.vendor, field.option);
        break;
    }
    case Kind::HexByte:
        view.text = hexByteText(copies.vendor[field.offset]);
        break;
    case Kind::DecimalByte:
        view.text = decimalText(copies.vendor[field.offset]);
        break;
    case Kind::DecimalWord:
        view.text = decimalText(fieldValue(copies.vendor, WordField<VendorSection>{field.offset}));
        break;
    case Kind::ColourChannel:
        // The channel's value is added to the colour's base offset to pick the R, G or B byte.
        view.text =
            decimalText(copies.vendor[field.offset + static_cast<std::size_t>(field.channel)]);
        break;
    case Kind::UsbId:
        view.text = hexWordText(fieldValue(copies.vendor, WordField<VendorSection>{field.offset}));
        break;
    case Kind::UsbDesc:
        view.text = fieldValue(copies.vendor, vendor::kUSBDesc);
        break;
    case Kind::GunOffset:
        // The edit, which allows a leading '-', shows gunOffsetValue's reading of the stored user
        // byte.
        view.text = decimalText(gunOffsetValue(copies.user[field.offset]));
        break;
    case Kind::FactoryCode:
    case Kind::FactoryCodeShown:
        // The editable field and the shown-only field both read the same fire-key byte.
        view.text = decimalText(copies.fireKeys[field.offset]);
        break;
    case Kind::ButtonFlash:
        view.item = buttonFlashItem(copies.user[field.offset]);
        break;
    case Kind::Profile: {
        const int profile = decodeProfileByte(copies.user[field.offset]).profile;
        // A decoded profile number past the last profile shows kNoItem rather than an index beyond
        // the combo's list.
        view.item = profile < user::kProfileCount ? profile : kNoItem;
        break;
    }
    case Kind::ProfileColour:
        view.item = decodeProfileByte(copies.user[field.offset]).colourItem;
        break;
    }
    return view;
}

// --- writing ----------------------------------------------------------------------------------

EngineerFieldWrite writeEngineerField(const EngineerField& field, FieldWriter& writer,
                                      const WorkingCopies& copies,
                                      const EngineerFieldInput& input) {
    EngineerFieldWrite write;
    // Only edits are text-checked here; combo kinds skip the check and use input.item or
    // input.profile instead.
    if (field.isEdit() && !field.acceptsText(input.text))
        return write; // nothing a user could type into this edit: refused, nothing sent
    switch (field.kind) {
    case Kind::Option:
        // An option writes the chosen combo index through writeOption.
        write.result = writer.writeOption(field.option, input.item);
        break;
    case Kind::HexByte:
    case Kind::DecimalByte:
    case Kind::ColourChannel: {
        const EditValue<std::uint8_t> edit = field.kind == Kind::HexByte
                                                 ? clampHexByteEdit(input.text)
                                                 : clampDecimalByteEdit(input.text);
        // write is replaced by the result of clamped(), so correctedText is set when the clamp
        // changed the text. A byte is sent only if the clamp produced a value.
        write = clamped(edit, input.text);
        if (!edit.value)
            break;
        // A colour channel goes through writeColourChannel with the colour's base offset and
        // channel; hex and decimal bytes are written at the field's own offset.
        write.result = field.kind == Kind::ColourChannel
                           ? writer.writeColourChannel(ColourField<VendorSection>{field.offset},
                                                       field.channel, *edit.value)
                           : writer.writeByte(ByteField<VendorSection>{field.offset}, *edit.value);
        break;
    }
    case Kind::DecimalWord: {
        const EditValue<std::uint16_t> edit = clampDecimalWordEdit(input.text);
        write = clamped(edit, input.text);
        if (edit.value)
            write.result = writer.writeWord(WordField<VendorSection>{field.offset}, *edit.value);
        break;
    }
    case Kind::UsbId:
        // The USB ID and description hand the raw text to the writer with no clamp here, so no
        // correctedText is ever set for them.
        write.result = writer.writeUsbId(WordField<VendorSection>{field.offset}, input.text);
        break;
    case Kind::UsbDesc:
        write.result = writer.writeUSBDesc(input.text);
        break;
    case Kind::GunOffset: {
        // A gun offset is clamped to a signed byte and written by axis and number rather than by
        // byte offset.
        const EditValue<std::int8_t> edit = clampGunOffsetEdit(input.text);
        write = clamped(edit, input.text);
        if (edit.value)
            write.result = writer.writeGunOffset(field.axis, field.number, *edit.value);
        break;
    }
    case Kind::FactoryCode: {
        const EditValue<std::uint8_t> edit = clampDecimalByteEdit(input.text);
        write = clamped(edit, input.text);
        if (!edit.value)
            break;
        // The block carries both codes; the other one is what the program holds.
        const bool vendorCode = field.offset == firekey::kVendorCode.offset;
        const std::uint8_t vendorValue =
            vendorCode ? *edit.value : fieldValue(copies.fireKeys, firekey::kVendorCode);
        const std::uint8_t productValue =
            vendorCode ? fieldValue(copies.fireKeys, firekey::kProductCode) : *edit.value;
        write.result = writer.writeFactoryCodes(vendorValue, productValue);
        break;
    }
    case Kind::FactoryCodeShown:
        // A shown-only field gives an empty write even for accepted text.
        break;
    case Kind::ButtonFlash:
        write.result = writer.writeButtonFlash(input.item);
        break;
    case Kind::Profile:
    case Kind::ProfileColour:
        // Profile and profile colour both write the selection formed from input.profile; when
        // engineerProfileSelection forms none, nothing is sent.
        if (const std::optional<ProfileSelection> selection =
                engineerProfileSelection(input.profile))
            write.result = writer.writeProfileSelection(*selection);
        break;
    }
    return write;
}

} // namespace gm
