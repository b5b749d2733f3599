/*
 * Turns the lighting controls of both pages into field writes on the working copy and the mouse.
 * Each public method first returns Suppressed while the shared bulk-transfer flag is set, then
 * derives the byte to store from the working copy's LED type, LEDTypeMode and mode mask, and hands
 * it to the FieldWriter. Methods that send more than one frame merge the results with `combined`,
 * so the first result that is not Sent is what the caller gets. applyMCULed alone shows the busy
 * popup and also writes the two XDATA bytes directly through the link.
 */
#include "operations/Lighting.h"

#include "config/PatchLedBlockFields.h"
#include "config/UserSectionFields.h"
#include "config/VendorSectionFields.h"
#include "device/DeviceLink.h"
#include "device/Pacer.h"

#include <algorithm>
#include <array>

namespace gm {

namespace {

// Keeps the first result unless it is Sent, so the earliest failure or refusal wins: (Sent,
// SendFailed) gives SendFailed, and (Rejected, Sent) gives Rejected.
constexpr FieldWriteResult combined(FieldWriteResult first, FieldWriteResult second) {
    return first == FieldWriteResult::Sent ? second : first;
}

} // namespace

// The flag is held by reference, so each call sees the flag's current value rather than its value
// at construction.
LightingWriter::LightingWriter(MouseConfig& config, DeviceLink& link, BusyIndicator& busy,
                               const bool& bulkTransfer)
    : m_config(config), m_link(link), m_busy(busy), m_bulkTransfer(bulkTransfer),
      m_writer(link, config.copies, bulkTransfer) {}

LedType LightingWriter::ledType() const {
    return ledTypeOfByte(ledTypeMode());
}

std::uint8_t LightingWriter::ledTypeMode() const {
    return fieldValue(m_config.copies.user, user::kLEDTypeMode);
}

// Interprets the stored mask through the current type, so the same mask byte can give different
// ticks after a type change.
ModeChecks LightingWriter::modeChecks() const {
    return modeChecksOfMask(ledType(), fieldValue(m_config.copies.vendor, vendor::kLEDModeMask));
}

std::optional<int> LightingWriter::selectedListPosition() const {
    return ledModeListPosition(ledType(), fieldValue(m_config.copies.user, user::kLEDModeCode));
}

FieldWriteResult LightingWriter::writeLEDTypeModeByte(std::uint8_t value) {
    return m_writer.writeByte(user::kLEDTypeMode, value);
}

// --- modes -----------------------------------------------------------------------------------

FieldWriteResult LightingWriter::chooseModeRadio(int radio) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // A radio number the type does not map to yields no byte, and nothing is written.
    const std::optional<std::uint8_t> value = ledTypeModeOfRadio(ledTypeMode(), radio);
    if (!value)
        return FieldWriteResult::Rejected;
    return writeLEDTypeModeByte(*value);
}

FieldWriteResult LightingWriter::chooseModeListPosition(int position) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    const LedType type = ledType();
    // A disabled entry is refused before any byte is computed, so a position whose mode is
    // switched off is never written.
    if (!modeEnabled(type, modeChecks(), position))
        return FieldWriteResult::Rejected; // a "------" entry
    const std::optional<std::uint8_t> value =
        ledTypeModeOfListPosition(type, position, ntLedCountItem(ledTypeMode()));
    if (!value)
        return FieldWriteResult::Rejected;
    return writeLEDTypeModeByte(*value);
}

FieldWriteResult LightingWriter::chooseNtLedCount(int countItem) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // A stored mode code the type does not list gives no position, and the count change is then
    // refused along with every non-NT type.
    const std::optional<int> position = selectedListPosition();
    if (ledType() != LedType::NT || !position)
        return FieldWriteResult::Rejected;
    const std::optional<std::uint8_t> value =
        ledTypeModeOfListPosition(LedType::NT, *position, countItem);
    if (!value)
        return FieldWriteResult::Rejected;
    return writeLEDTypeModeByte(*value);
}

ModeChecksWrite LightingWriter::setModeChecks(const ModeChecks& checks) {
    ModeChecksWrite write;
    // Under bulk transfer the edit stays default and `mode` stays empty, so the caller sees only a
    // suppressed mask.
    if (m_bulkTransfer) {
        write.mask = FieldWriteResult::Suppressed;
        return write;
    }
    const LedType type = ledType();
    // The edit is computed against the position stored before the mask changes, which is how it
    // knows whether the selection was switched off.
    write.edit = editModeMask(type, checks, selectedListPosition());
    write.mask = m_writer.writeByte(vendor::kLEDModeMask, write.edit.mask);
    // The mask goes out first, so the follow-up mode write passes the enabled check in
    // chooseModeListPosition against the new mask.
    if (write.edit.moved)
        write.mode = chooseModeListPosition(*write.edit.selected);
    return write;
}

LedTypeChange LightingWriter::changeLedType(LedType type, int countItem) {
    LedTypeChange change;
    const std::optional<std::uint8_t> mode =
        ledTypeModeOfListPosition(type, defaultModeListPosition(type), countItem);
    // An unusable type or count leaves both results Rejected and changes neither the defaults nor
    // the copies.
    if (!mode)
        return change;
    // The defaults are set before the bulk check, so the type change sticks even when nothing is
    // sent.
    m_config.defaults.ledType = type;
    m_config.defaults.package =
        type == LedType::RGB ? PackageSelection::RgbLed : PackageSelection::VEzodLed;
    if (m_bulkTransfer) {
        change.mask = change.mode = FieldWriteResult::Suppressed;
        return change;
    }
    change.mask =
        m_writer.writeByte(vendor::kLEDModeMask, modeMaskOfChecks(type, allModesChecked(type)));
    change.mode = writeLEDTypeModeByte(*mode);
    return change;
}

// --- speed -----------------------------------------------------------------------------------

FieldWriteResult LightingWriter::selectSpeedLevel(int level) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    const std::optional<std::uint8_t> stepTime = stepTimeOfSpeedLevel(level);
    if (!stepTime)
        return FieldWriteResult::Rejected;
    // Read before the write, because the write changes the working copy that this value is
    // compared with.
    const std::uint8_t shown = fieldValue(m_config.copies.vendor, vendor::kStepTime);
    const FieldWriteResult first = m_writer.writeByte(vendor::kStepTime, *stepTime);
    // An unchanged value means the edit box shows no change, so the second send is skipped and
    // only one frame goes out.
    if (*stepTime == shown)
        return first;
    // edt_StepTime takes the new value, and its change handler sends it again.
    return combined(first, m_writer.writeByte(vendor::kStepTime, *stepTime));
}

EditWrite<std::uint8_t> LightingWriter::typeStepTime(std::string_view text) {
    // The result starts Rejected, so an empty or non-numeric text, whose edit carries no value,
    // reports Rejected while the edit still gives the text to show.
    EditWrite<std::uint8_t> write{clampDecimalByteEdit(text), FieldWriteResult::Rejected};
    if (m_bulkTransfer)
        write.result = FieldWriteResult::Suppressed;
    else if (write.edit.value)
        write.result = m_writer.writeByte(vendor::kStepTime, *write.edit.value);
    return write;
}

EditWrite<std::uint16_t> LightingWriter::typeBreathingValue(WordField<VendorSection> field,
                                                            std::string_view text) {
    EditWrite<std::uint16_t> write{clampDecimalWordEdit(text), FieldWriteResult::Rejected};
    // Only these four words are accepted by offset; any other field keeps the result Rejected
    // while the clamped text is still returned.
    const bool breathing = std::ranges::any_of(
        std::array{vendor::kLower, vendor::kUpper, vendor::kLowerTime, vendor::kUpperTime},
        [&field](WordField<VendorSection> known) { return known.offset == field.offset; });
    if (m_bulkTransfer)
        write.result = FieldWriteResult::Suppressed;
    else if (breathing && write.edit.value)
        write.result = m_writer.writeWord(field, *write.edit.value);
    return write;
}

// --- MCU LED strip ---------------------------------------------------------------------------

FieldWriteResult LightingWriter::applyMCULed(const MCULedSettings& settings) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // The settings are tried on a copy, so invalid settings are refused without touching the
    // working copy's block.
    PatchLedBlock probe = m_config.copies.patchLed;
    if (ledType() != LedType::MCULED || !applyMCULedSettings(probe, settings))
        return FieldWriteResult::Rejected;
    m_busy.show();
    FieldWriteResult result = m_writer.writeMCULedSettings(settings);
    // The XDATA bytes are still attempted after a failed block write, since the working copy may
    // already hold the new bytes; a Rejected or Suppressed result skips them.
    if (result == FieldWriteResult::Sent || result == FieldWriteResult::SendFailed) {
        const PatchLedBlock& block = m_config.copies.patchLed;
        const bool step =
            m_link.WriteXData(kMCULedStepXData, fieldValue(block, patchled::kMCULedStep));
        const bool control =
            m_link.WriteXData(kMCULedControlXData, fieldValue(block, patchled::kMCULedControl));
        // Only a Sent result is downgraded; an earlier SendFailed stays as it is.
        if (result == FieldWriteResult::Sent && !(step && control))
            result = FieldWriteResult::SendFailed;
    }
    m_busy.hide();
    return result;
}

MCULedSettings LightingWriter::mcuLedItems(const MCULedSettings& current) const {
    const PatchLedBlock& block = m_config.copies.patchLed;
    MCULedSettings items = current;
    // A stored step byte with no item returns kNoItem, and the caller's current item is kept.
    if (const int step = mcuLedStepItem(fieldValue(block, patchled::kMCULedStep)); step != kNoItem)
        items.stepItem = step;
    const std::uint8_t control = fieldValue(block, patchled::kMCULedControl);
    // The light item is always replaced, unlike the step and count items.
    items.lightItem = mcuLedLightItem(control);
    if (const int count = mcuLedCountItem(control); count != kNoItem)
        items.countItem = count;
    return items;
}

// --- colours ---------------------------------------------------------------------------------

FieldWriteResult LightingWriter::pickColour(std::size_t n, ColourTriple colour) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    // n counts from 1, so n = 1 selects kCol[0]; 0 or a value above the table size is refused.
    if (n < 1 || n > vendor::kCol.size())
        return FieldWriteResult::Rejected;
    const ColourField<VendorSection> field = vendor::kCol[n - 1];
    const ColourTriple shown = fieldValue(m_config.copies.vendor, field);
    // Starts at Sent so the first channel write's result becomes the running result.
    FieldWriteResult result = FieldWriteResult::Sent;
    const auto channel = [&](ColourChannel which, std::uint8_t before, std::uint8_t after) {
        // Only changed channels are sent; for example, red 10 to 20 with green and blue unchanged
        // sends one channel frame, then the whole colour.
        if (before != after)
            result = combined(result, m_writer.writeColourChannel(field, which, after));
    };
    channel(ColourChannel::Red, shown.red, colour.red);
    channel(ColourChannel::Green, shown.green, colour.green);
    channel(ColourChannel::Blue, shown.blue, colour.blue);
    // The whole colour is always sent, even when no channel changed.
    return combined(result, m_writer.writeColour(field, colour));
}

EditWrite<std::uint8_t> LightingWriter::typeColourChannel(std::size_t n, ColourChannel channel,
                                                          std::string_view text) {
    EditWrite<std::uint8_t> write{clampDecimalByteEdit(text), FieldWriteResult::Rejected};
    if (m_bulkTransfer)
        write.result = FieldWriteResult::Suppressed;
    else if (n >= 1 && n <= vendor::kCol.size() && write.edit.value)
        write.result = m_writer.writeColourChannel(vendor::kCol[n - 1], channel, *write.edit.value);
    return write;
}

} // namespace gm
