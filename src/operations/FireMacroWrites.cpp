/*
 * Sends what the gun page edits to the mouse. ConfirmGun puts a gun code into profile 2's slot for
 * the chosen key and rebuilds the fire-macro area in the working copies. Unless a bulk transfer is
 * running, it then sends the colours, the user section, and the profiles, fire block and area.
 * ImportGunMacroFile loads a gun-macro file into the area and writes it with one WriteMemory.
 * Btn_ImportGunMacroClick wraps that import with the poll timers and the busy popup.
 */
#include "operations/FireMacroWrites.h"

#include "config/MouseConfig.h"
#include "device/DeviceLink.h"
#include "device/Discovery.h"
#include "macros/FireMacroArea.h"
#include "operations/DeviceSession.h"
#include "operations/FieldWriter.h"
#include "operations/KeyAssignment.h"
#include "operations/ProfileCommit.h"

namespace gm {

namespace {

// The gun page is reached from the profile 2 page only: only there does Confirm assign.
constexpr int kGunProfile = 2;

// Only Sent counts as delivered; every other FieldWriteResult reads as not sent.
bool sentOf(FieldWriteResult result) {
    return result == FieldWriteResult::Sent;
}

} // namespace

GunConfirmOutcome ConfirmGun(DeviceLink& link, MouseConfig& config, const bool& bulkTransfer,
                             const GunConfirmRequest& request) {
    GunConfirmOutcome outcome;
    // An unparseable gun code leaves outcome.code empty. That skips the slot assignment but not
    // the area rebuild or the writes.
    if (const std::optional<FunctionCodeBytes> code = gunCode(request.code))
        outcome.code = functionCodeText(*code);
    if (!outcome.code.empty() && request.shownProfile == kGunProfile) {
        const std::optional<int> slot = profileKeySlot(kGunProfile, request.key);
        if (slot && StoreFunctionCode(config, *slot, outcome.code))
            outcome.slot = slot;
    }

    WorkingCopies& copies = config.copies;
    // The area is rebuilt before the bulkTransfer check, so the program's copy is current even
    // when nothing goes out.
    copies.fireArea = buildFireArea(copies, config.table);
    if (bulkTransfer)
        return outcome;

    FieldWriter writer(link, copies, bulkTransfer);
    bool sent = true;
    // Each write sits left of &&, so a failed step never stops the later ones. sent stays true
    // only if all three report success.
    sent = sentOf(writer.writeColours(vendor::kCol)) && sent;
    sent = sentOf(writer.writeUserSection()) && sent;
    const std::vector<std::uint8_t> area = copies.fireArea;
    sent = CommitProfilesFireBlockAndArea(link, copies, config.table.fireMacroArea, area) && sent;
    outcome.sent = sent;
    return outcome;
}

GunMacroImport ImportGunMacroFile(DeviceLink& link, MouseConfig& config,
                                  const std::filesystem::path& file) {
    GunMacroImport result;
    const FireMacroImport import = importFireMacroFile(file, config.copies, config.table);
    // On a read failure only the error is returned: bytesTaken stays 0 and sent stays false.
    if (!import.ok()) {
        result.error = import.error;
        return result;
    }
    result.bytesTaken = import.bytesTaken;
    result.sent = link.WriteMemory(static_cast<std::uint16_t>(import.area.offset), import.bytes);
    return result;
}

GunMacroImport Btn_ImportGunMacroClick(DeviceSession& session, const std::filesystem::path& file) {
    // Without an open link the result is default-constructed, so its error is empty and ok() is
    // true with nothing sent.
    if (!session.link.isOpen())
        return {};
    Discovery& discovery = session.discovery;
    // Keeps the fast timer as it is and turns the other timer off while the import runs.
    // Afterwards the fast timer is off and the other one is on.
    discovery.setTimers(discovery.fastTimerEnabled(), false);
    session.busy.show();
    GunMacroImport import = ImportGunMacroFile(session.link, session.config, file);
    session.busy.hide();
    discovery.setTimers(false, true);
    return import;
}

} // namespace gm
