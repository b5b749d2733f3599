#pragma once

#include "config/MouseConfig.h"
#include "config/UserSectionFields.h"
#include "config/VendorSectionFields.h"
#include "operations/FieldWriter.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

// The engineer page's plain field controls as one table: each row names the control and its
// label, the group box that holds it, the field it shows and how it is edited. The page builds
// its controls from the rows, fills them from the working copies after every read and sends each
// change through the row's write. Controls with more behaviour (key tables, combo keys, CPI
// levels, LED modes, fire keys) are not rows.

enum class EngineerFieldKind : std::uint8_t {
    Option,           // combo box of an option bit field; the option byte goes out whole
    HexByte,          // vendor byte as two hex digits (sensor registers, LEDInit0, LEDInit1)
    DecimalByte,      // vendor byte in decimal, 0-255 (StepTime)
    DecimalWord,      // vendor 16-bit number in decimal (Lower, Upper, LowerTime, UpperTime)
    ColourChannel,    // one channel of a vendor colour in decimal (Col1..10, CPICol1..8)
    UsbId,            // UsbVendorId / UsbProductId as four hex digits
    UsbDesc,          // the USB product string, at most 16 characters
    GunOffset,        // XOffset / YOffset n as a signed decimal number
    FactoryCode,      // FireKeyBlock vendor or product code in decimal, 0-255
    FactoryCodeShown, // the hidden read-back copies of the two codes: shown, never written
    ButtonFlash,      // cb_BtnEFT: ButtonEffect bit 0
    Profile,          // cb_Profile: the current profile
    ProfileColour,    // cb_ProfileColor: the current profile's colour
};

// A caption: a row of the built-in caption table (in the column the system locale chooses), or
// a fixed text when row is negative.
struct EngineerCaption {
    int row = -1;
    std::string_view text;
};

struct EngineerField {
    std::string control; // objectName of the editor
    std::string label;   // objectName of its label ("" for none)
    EngineerCaption caption;
    std::string group; // objectName of the group box, or of the tab for ungrouped controls
    EngineerFieldKind kind = EngineerFieldKind::HexByte;
    std::size_t offset = 0; // section offset of the field (vendor, user or FireKeyBlock)
    OptionField option{};   // Option
    ColourChannel channel = ColourChannel::Red;
    GunAxis axis = GunAxis::X;
    std::size_t number = 0;             // gun offset number 1-10
    std::vector<EngineerCaption> items; // combo items, in item order
    [[nodiscard]] bool isCombo() const;
    [[nodiscard]] bool isEdit() const { return !isCombo(); }
    // Longest text the edit takes (0 for combos).
    [[nodiscard]] int maxLength() const;
    // Whether a typed character may stand in the edit (digits, hex digits, a leading '-').
    [[nodiscard]] bool acceptsText(std::string_view text) const;
};

// Every row, in the order the page lays them out within each group.
[[nodiscard]] std::span<const EngineerField> engineerFields();
// The rows of one group, in order.
[[nodiscard]] std::vector<const EngineerField*> engineerFieldsOf(std::string_view group);
[[nodiscard]] const EngineerField* engineerField(std::string_view control);

// What a control shows: the combo item (kNoItem: none), or the edit's text.
struct EngineerFieldView {
    int item = kNoItem;
    std::string text;
    bool operator==(const EngineerFieldView&) const = default;
};

// The field from the working copies. LED package and key matrix follow the LED type the user
// section gives (RGB shows "RGB LED" / "Multi Key", the other types "V-Ezod LED" / "IO"); the
// byte decides only while the type is unknown.
[[nodiscard]] EngineerFieldView showEngineerField(const EngineerField& field,
                                                  const MouseConfig& config);

// What the control now holds: the combo item, or the edit's text. A profile or profile-colour
// change also needs the other controls of the profile change.
struct EngineerFieldInput {
    int item = kNoItem;
    std::string_view text;
    EngineerProfileChange profile{};
};

struct EngineerFieldWrite {
    FieldWriteResult result = FieldWriteResult::Rejected;
    // The text the edit must show instead of what was typed (a value brought into range).
    std::optional<std::string> correctedText;
};

// Brings the value into range, stores it and sends it with the field's frames. An edit that
// holds no number of its kind sends nothing (Rejected); "-" alone in a gun offset waits for the
// rest of the number.
EngineerFieldWrite writeEngineerField(const EngineerField& field, FieldWriter& writer,
                                      const WorkingCopies& copies, const EngineerFieldInput& input);

} // namespace gm
