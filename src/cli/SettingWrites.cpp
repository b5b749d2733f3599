/*
 * Turns one checked setting value into the writes the window's controls make, choosing by field
 * kind among FieldWriter, CpiSettings and LightingWriter, all three built over the session's
 * working copies and link for this one call. Values the mouse's current state rules out are
 * returned as refusals before any write. These are an LED mode the type lacks or the mask switches
 * off, mask bits for no mode, a level beyond the level count, a profile without a colour and
 * LEDCount on non-NT LEDs. Write outcomes become one-line messages through outcome, with refused
 * left false, so the caller can tell a failed send from a value that did not fit.
 */
#include "cli/SettingWrites.h"

#include "cli/CliSession.h"
#include "config/FieldWriteText.h"
#include "config/LightingModel.h"
#include "config/UserSectionFields.h"
#include "operations/CpiSettings.h"
#include "operations/FieldWriter.h"
#include "operations/KeyAssignment.h"
#include "operations/Lighting.h"
#include "shell/ProfileButtonWrites.h"

namespace gm::cli {
namespace {

// The command line never transfers a whole image while a field is written.
constexpr bool kNoBulkTransfer = false;

// Sent gives an empty message and SendFailed names the failed frame. Suppressed, Rejected or any
// value outside the switch fall through to the generic line.
std::string outcome(FieldWriteResult result, const SettingField& field) {
    switch (result) {
    case FieldWriteResult::Sent:
        return {};
    case FieldWriteResult::SendFailed:
        return "the mouse did not take " + field.name + " (a frame failed)";
    case FieldWriteResult::Suppressed:
    case FieldWriteResult::Rejected:
        break;
    }
    return field.name + " was not written";
}

// Only the checks made before anything goes out use refusal. sent always reports refused = false,
// even when the write failed.
SettingWriteResult refusal(std::string text) {
    return {std::move(text), true};
}

SettingWriteResult sent(FieldWriteResult result, const SettingField& field) {
    return {outcome(result, field), false};
}

std::string typeName(LedType type) {
    return std::string(ledTypeText(type));
}

// The mode radios and the engineer list choose a mode by its list position, enabled ones only.
SettingWriteResult writeLedMode(LightingWriter& lighting, const SettingField& field,
                                const std::string& typed, const LanguageText& names) {
    // The position lookup takes a name or a code. A position the type lacks is refused with the
    // type's mode list, and one whose mask bit is off is refused too, so chooseModeListPosition
    // only sees enabled modes.
    const LedType type = lighting.ledType();
    const std::optional<int> position = ledModePosition(type, typed, names);
    if (!position)
        return refusal("LEDMode cannot hold '" + typed + "'; the " + typeName(type) +
                       " LEDs have the modes " + ledModeNames(type, names));
    if (!modeEnabled(type, lighting.modeChecks(), *position))
        return refusal("LEDMode '" + typed + "' is switched off in LEDModeMask");
    return sent(lighting.chooseModeListPosition(*position), field);
}

// The engineer page's mode boxes: the mask goes out, then the first enabled mode when the
// current one was switched off.
SettingWriteResult writeModeMask(LightingWriter& lighting, const SettingField& field,
                                 std::uint8_t mask) {
    const LedType type = lighting.ledType();
    const std::uint8_t bits = ledModeBits(type);
    // A mask bit outside the type's mode bits is refused. For example, with mode bits 0x3F, the
    // mask 0x41 leaves 0x40 after masking and is turned away.
    if ((mask & ~bits) != 0)
        return refusal("LEDModeMask " + hexByteText(mask) + " has bits for no mode of the " +
                       typeName(type) + " LEDs; their modes use the bits " + hexByteText(bits));
    // A failed mask write returns before the mode result is looked at. When the current mode
    // stayed enabled, no mode write is made and the result is an empty success.
    const ModeChecksWrite write = lighting.setModeChecks(modeChecksOfMask(type, mask));
    if (std::string error = outcome(write.mask, field); !error.empty())
        return {error, false};
    return write.mode ? sent(*write.mode, field) : SettingWriteResult{};
}

SettingWriteResult writeProfileColour(CliSession& session, FieldWriter& writer,
                                      const SettingField& field, int colourItem) {
    // The change is built from the user section's current profile and button effect, the session's
    // switches and the offset that profile-switch options give after a read. The message shows the
    // profile 1-based, so a stored 0 prints as 1.
    const UserSection& us = session.config().copies.user;
    EngineerProfileChange change;
    change.profile = fieldValue(us, user::kProfile);
    change.colourItem = colourItem;
    change.buttonFlashItem = buttonFlashItem(fieldValue(us, user::kButtonEffect));
    change.beEnable = session.switches().beEnable == 1;
    change.gdEnable = session.switches().gdEnable == 1;
    change.offSet = static_cast<std::uint16_t>(
        profileSwitchOptionsAfterRead(session.config(), session.naming(), {}).offset);
    const std::optional<ProfileSelection> selection = engineerProfileSelection(change);
    if (!selection)
        return refusal("the mouse's current profile (" + std::to_string(change.profile + 1) +
                       ") has no colour to set");
    return sent(writer.writeProfileSelection(*selection), field);
}

} // namespace

SettingWriteResult writeSetting(CliSession& session, const SettingField& field,
                                const SettingValue& value) {
    // The writers are rebuilt on every call with kNoBulkTransfer. byteValue and decimal are
    // prepared up front for the kinds that take the number as a byte or as decimal text.
    MouseConfig& config = session.config();
    const VendorSection& vs = config.copies.vendor;
    const UserSection& us = config.copies.user;
    FieldWriter writer(session.link(), config.copies, kNoBulkTransfer);
    CpiSettings cpi(config.copies, session.link(), kNoBulkTransfer);
    LightingWriter lighting(config, session.link(), session.busy(), kNoBulkTransfer);
    const LanguageText names = CliSession::firstLanguageText();
    const auto byteValue = static_cast<std::uint8_t>(value.number);
    const std::string decimal = std::to_string(value.number);

    switch (field.kind) {
    case SettingKind::UsbId:
        return sent(
            writer.writeUsbId(field.word, hexWordText(static_cast<std::uint16_t>(value.number))),
            field);
    case SettingKind::Option:
        return sent(writer.writeOption(*field.option, value.number), field);
    case SettingKind::ReportRate: {
        // A failed rate write returns before any restart is tried. Only a changed rate asks for
        // the restart, and a mouse that is not found again afterwards is reported as an error, not
        // a refusal.
        const ReportRateChange change = cpi.setReportRate(value.number);
        if (std::string error = outcome(change.write, field); !error.empty())
            return {error, false};
        // A new rate takes effect when the mouse restarts; the same rate does not restart it.
        if (change.restart && !session.restartAndFindAgain())
            return {"the mouse did not come back after its restart", false};
        return {};
    }
    case SettingKind::HexByte:
        return sent(writer.writeByte(field.byte, byteValue), field);
    case SettingKind::DecimalByte:
        return sent(lighting.typeStepTime(decimal).result, field);
    case SettingKind::LedModeMask:
        return writeModeMask(lighting, field, byteValue);
    case SettingKind::LevelCount:
        return sent(cpi.setLevelCount(value.number), field);
    case SettingKind::CpiLevel: {
        // The partner level's value comes from the vendor section, and the level to nudge from the
        // user section, so the current level is applied again after the change.
        const int partner = cpiLevelItem(vs, cpiPartnerLevel(field.number));
        return sent(cpi.setLevelValue(field.number, value.number, partner,
                                      levelNudgeLevel(std::nullopt, us)),
                    field);
    }
    case SettingKind::Word:
        return sent(lighting.typeBreathingValue(field.word, decimal).result, field);
    case SettingKind::Colour:
        // Names starting with CPICol go to the CPI level colours. Every other colour field goes to
        // the lighting colours under the same field number.
        if (field.name.starts_with("CPICol"))
            return sent(cpi.setLevelColour(field.number, value.colour), field);
        return sent(lighting.pickColour(field.number, value.colour), field);
    case SettingKind::Text:
        return sent(writer.writeUSBDesc(value.text), field);
    case SettingKind::Profile: {
        // The selection is built as the profile buttons build it, from the typed profile, the user
        // section's button effect, the session's switches and the table's fire macro record
        // length.
        ProfileButtonContext context;
        context.profile = value.number;
        context.buttonEffectItem = buttonFlashItem(fieldValue(us, user::kButtonEffect));
        context.beEnable = session.switches().beEnable == 1;
        context.gdEnable = session.switches().gdEnable == 1;
        context.fireMacroRecordLength = config.table.fireMacroRecordLength;
        return sent(writer.writeProfileSelection(profileButtonSelection(context)), field);
    }
    case SettingKind::ProfileColour:
        return writeProfileColour(session, writer, field, value.number);
    case SettingKind::LedMode:
        return writeLedMode(lighting, field, value.text, names);
    case SettingKind::LedCount:
        // Only NT LEDs take a count. The typed 1..8 goes out 0-based, so a typed 3 is sent as 2.
        if (lighting.ledType() != LedType::NT)
            return refusal("LEDCount is for NT LEDs only; this mouse has " +
                           typeName(lighting.ledType()) + " LEDs");
        return sent(lighting.chooseNtLedCount(value.number - 1), field);
    case SettingKind::CurrentCpi: {
        // CPISteps stores the level count minus one. A stored 3 gives levels 1..4, so a CurrentCPI
        // of 5 is refused, while 4 is sent as index 3.
        const int levels = fieldValue(vs, vendor::kCPISteps) + 1;
        if (value.number > levels)
            return refusal("CurrentCPI cannot hold '" + decimal +
                           "'; the mouse has CPI levels 1.." + std::to_string(levels));
        return sent(cpi.setCurrentLevel(value.number - 1), field);
    }
    case SettingKind::ButtonFlash:
        return sent(writer.writeButtonFlash(value.number), field);
    case SettingKind::GunOffset:
        // yAxis picks YOffset over XOffset, and the value is narrowed to a signed byte for the
        // -128..127 offset.
        return sent(writer.writeGunOffset(field.yAxis ? GunAxis::Y : GunAxis::X, field.number,
                                          static_cast<std::int8_t>(value.number)),
                    field);
    // The read-only kinds break to the refusal below, as does any kind the switch does not handle.
    case SettingKind::ComboKey:
    case SettingKind::LedType:
    case SettingKind::GunParams:
        break;
    }
    return refusal(field.name + " is read only");
}

} // namespace gm::cli
