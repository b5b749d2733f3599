#include "cli/SettingWrites.h"

#include "cli/CliSession.h"
#include "config/FieldWriteText.h"
#include "config/UserSectionFields.h"
#include "operations/FieldWriter.h"
#include "operations/KeyAssignment.h"
#include "shell/ProfileButtonWrites.h"

namespace gm::cli {
namespace {

// The command line never transfers a whole image while a field is written.
constexpr bool kNoBulkTransfer = false;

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

std::string modeNames(LedType type) {
    std::string names;
    for (const LedModeName& mode : ledModes(type))
        names += (names.empty() ? "" : ", ") + std::string(mode.name);
    return names;
}

// LevelNudge: the mouse takes a new CPI value of its current level only when the level is
// written again, so the level goes out as its neighbour and then as itself.
FieldWriteResult nudgeCurrentLevel(FieldWriter& writer, const UserSection& us) {
    const std::uint8_t stored = fieldValue(us, user::kCurrentCPI);
    const std::uint8_t current = stored < vendor::kCPILevelCount ? stored : 0;
    const auto neighbour = static_cast<std::uint8_t>(current > 0 ? current - 1 : current + 1);
    const FieldWriteResult first = writer.writeByte(user::kCurrentCPI, neighbour);
    const FieldWriteResult second = writer.writeByte(user::kCurrentCPI, current);
    return first != FieldWriteResult::Sent ? first : second;
}

SettingWriteResult refusal(std::string text) {
    return {std::move(text), true};
}

SettingWriteResult sent(FieldWriteResult result, const SettingField& field) {
    return {outcome(result, field), false};
}

SettingWriteResult writeLedMode(FieldWriter& writer, const SettingField& field,
                                const MouseConfig& config, const std::string& typed) {
    const UserSection& us = config.copies.user;
    const LEDTypeModeValue led = decodeLEDTypeMode(fieldValue(us, user::kLEDTypeMode));
    const std::optional<std::uint8_t> code = ledModeNamed(led.type, typed);
    if (!code)
        return refusal("LEDMode cannot hold '" + typed + "'; the " +
                       std::string(ledTypeText(led.type)) + " LEDs have the modes " +
                       modeNames(led.type));
    const std::uint8_t mask = fieldValue(config.copies.vendor, vendor::kLEDModeMask);
    if ((mask & (1u << *code)) == 0)
        return refusal("LEDMode '" + typed + "' is switched off in LEDModeMask (" +
                       hexByteText(mask) + ")");
    LEDTypeModeValue chosen = led;
    chosen.modeCode = *code;
    return sent(writer.writeLEDTypeMode(chosen), field);
}

SettingWriteResult writeModeMask(FieldWriter& writer, const SettingField& field,
                                 const MouseConfig& config, std::uint8_t mask) {
    const LEDTypeModeValue led =
        decodeLEDTypeMode(fieldValue(config.copies.user, user::kLEDTypeMode));
    const std::uint8_t bits = ledModeBits(led.type);
    if ((mask & ~bits) != 0)
        return refusal("LEDModeMask " + hexByteText(mask) + " has bits for no mode of the " +
                       std::string(ledTypeText(led.type)) + " LEDs; their modes use the bits " +
                       hexByteText(bits));
    if (std::string error = outcome(writer.writeByte(vendor::kLEDModeMask, mask), field);
        !error.empty())
        return {error, false};
    if ((mask & (1u << led.modeCode)) != 0)
        return {};
    // The current mode was switched off: the first mode the mask keeps takes its place.
    for (const LedModeName& mode : ledModes(led.type)) {
        if ((mask & (1u << mode.code)) == 0)
            continue;
        LEDTypeModeValue moved = led;
        moved.modeCode = mode.code;
        return sent(writer.writeLEDTypeMode(moved), field);
    }
    return {};
}

ProfileSwitchOptions switchOptions(CliSession& session) {
    return profileSwitchOptionsAfterRead(session.config(), session.naming(), {});
}

} // namespace

SettingWriteResult writeSetting(CliSession& session, const SettingField& field,
                                const SettingValue& value) {
    MouseConfig& config = session.config();
    const VendorSection& vs = config.copies.vendor;
    const UserSection& us = config.copies.user;
    FieldWriter writer(session.link(), config.copies, kNoBulkTransfer);
    const auto byteValue = static_cast<std::uint8_t>(value.number);

    switch (field.kind) {
    case SettingKind::UsbId:
        return sent(
            writer.writeUsbId(field.word, hexWordText(static_cast<std::uint16_t>(value.number))),
            field);
    case SettingKind::Option:
        return sent(writer.writeOption(*field.option, value.number), field);
    case SettingKind::ReportRate: {
        const int before = optionItem(vs, *field.option);
        if (std::string error = outcome(writer.writeOption(*field.option, value.number), field);
            !error.empty())
            return {error, false};
        // A new rate takes effect when the mouse restarts; the same rate does not restart it.
        if (value.number != before && !session.restartAndFindAgain())
            return {"the mouse did not come back after its restart", false};
        return {};
    }
    case SettingKind::HexByte:
    case SettingKind::DecimalByte:
        return sent(writer.writeByte(field.byte, byteValue), field);
    case SettingKind::LedModeMask:
        return writeModeMask(writer, field, config, byteValue);
    case SettingKind::LevelCount:
        return sent(writer.writeByte(field.byte, static_cast<std::uint8_t>(value.number - 1)),
                    field);
    case SettingKind::CpiLevel: {
        const std::size_t partner = cpiPartnerLevel(field.number);
        if (std::string error = outcome(
                writer.writeCPIValue(field.number, value.number, cpiLevelItem(vs, partner)), field);
            !error.empty())
            return {error, false};
        return sent(nudgeCurrentLevel(writer, us), field);
    }
    case SettingKind::Word:
        return sent(writer.writeWord(field.word, static_cast<std::uint16_t>(value.number)), field);
    case SettingKind::Colour:
        return sent(writer.writeColour(field.colour, value.colour), field);
    case SettingKind::Text:
        return sent(writer.writeUSBDesc(value.text), field);
    case SettingKind::Profile: {
        ProfileButtonContext context;
        context.profile = value.number;
        context.buttonEffectItem = buttonFlashItem(fieldValue(us, user::kButtonEffect));
        context.beEnable = session.switches().beEnable == 1;
        context.gdEnable = session.switches().gdEnable == 1;
        context.fireMacroRecordLength = config.table.fireMacroRecordLength;
        return sent(writer.writeProfileSelection(profileButtonSelection(context)), field);
    }
    case SettingKind::ProfileColour: {
        EngineerProfileChange change;
        change.profile = fieldValue(us, user::kProfile);
        change.colourItem = value.number;
        change.buttonFlashItem = buttonFlashItem(fieldValue(us, user::kButtonEffect));
        change.beEnable = session.switches().beEnable == 1;
        change.gdEnable = session.switches().gdEnable == 1;
        change.offSet = static_cast<std::uint16_t>(switchOptions(session).offset);
        const std::optional<ProfileSelection> selection = engineerProfileSelection(change);
        if (!selection)
            return refusal("the mouse's current profile (" + std::to_string(change.profile + 1) +
                           ") has no colour to set");
        return sent(writer.writeProfileSelection(*selection), field);
    }
    case SettingKind::LedMode:
        return writeLedMode(writer, field, config, value.text);
    case SettingKind::LedCount: {
        LEDTypeModeValue led = decodeLEDTypeMode(fieldValue(us, user::kLEDTypeMode));
        if (led.type != LedType::NT)
            return refusal("LEDCount is for NT LEDs only; this mouse has " +
                           std::string(ledTypeText(led.type)) + " LEDs");
        led.ledCount = byteValue;
        return sent(writer.writeLEDTypeMode(led), field);
    }
    case SettingKind::CurrentCpi: {
        const int levels = fieldValue(vs, vendor::kCPISteps) + 1;
        if (value.number > levels)
            return refusal("CurrentCPI cannot hold '" + std::to_string(value.number) +
                           "'; the mouse has CPI levels 1.." + std::to_string(levels));
        return sent(
            writer.writeByte(user::kCurrentCPI, static_cast<std::uint8_t>(value.number - 1)),
            field);
    }
    case SettingKind::ButtonFlash:
        return sent(writer.writeButtonFlash(value.number), field);
    case SettingKind::GunOffset:
        return sent(writer.writeGunOffset(field.yAxis ? GunAxis::Y : GunAxis::X, field.number,
                                          static_cast<std::int8_t>(value.number)),
                    field);
    case SettingKind::ComboKey:
    case SettingKind::LedType:
    case SettingKind::GunParams:
        break;
    }
    return refusal(field.name + " is read only");
}

} // namespace gm::cli
