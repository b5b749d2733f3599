/*
 * Runs the macro page's directory operations against the mouse. Each operation changes the
 * directory and the block's working copy, then `syncImage` copies that working copy into the
 * configuration image, so the image always matches what the directory holds. `WriteMacroBlock`
 * sends the block as two memory writes. An add also stores every profile with a fresh checksum. A
 * delete re-points keys, resends changed combo keys with one vendor checksum, commits the profiles
 * and writes the block. Every sending step runs even after an earlier one failed, and only the
 * combined result is reported.
 */
#include "operations/DeviceMacroTransfer.h"

#include "config/FunctionCode.h"
#include "config/MouseConfig.h"
#include "config/SectionChecksum.h"
#include "device/DeviceLink.h"
#include "operations/ChecksumFollowUp.h"
#include "operations/ProfileCommit.h"

#include <algorithm>

namespace gm {

namespace {

// The second half's device address is `kHalf` bytes past the block's address; with the header's
// numbers, 496 + 256 = 752.
constexpr auto kSecondHalfAddress =
    static_cast<std::uint16_t>(macroblock::kDeviceAddress + macroblock::kHalf);

// Overwrites the image's block range with the whole working copy; it must follow every change to
// `macro7790`, or the image keeps the old macros.
void syncImage(MouseConfig& config) {
    std::copy(config.copies.macro7790.begin(), config.copies.macro7790.end(),
              config.image.begin() + static_cast<long>(layout::kMacro7790Block.offset));
}

} // namespace

bool WriteMacroBlock(DeviceLink& link, const Macro7790Block& block) {
    const std::span<const std::uint8_t> bytes(block);
    // Each half is written in its own statement, so the second half is sent even when the first
    // failed; only the returned value joins them.
    const bool first = link.WriteMemory(macroblock::kDeviceAddress, bytes.first(macroblock::kHalf));
    const bool second = link.WriteMemory(kSecondHalfAddress, bytes.subspan(macroblock::kHalf));
    return first && second;
}

bool SaveMacrosToMouse(DeviceLink& link, WorkingCopies& copies) {
    // One buffer for all profiles. Profile p is copied to `p * kProfileSectionLength` after its
    // checksum is refreshed in the working copy, so a single `WriteMemory` carries all three; for
    // example, profile 1 starts one section length in.
    std::array<std::uint8_t, layout::kAllProfiles.length> staging{};
    for (std::size_t p = 0; p < layout::kProfileCount; ++p) {
        updateChecksum(copies.profiles[p]);
        std::copy(copies.profiles[p].begin(), copies.profiles[p].end(),
                  staging.begin() + static_cast<long>(p * layout::kProfileSectionLength));
    }
    const bool profiles =
        link.WriteMemory(static_cast<std::uint16_t>(layout::kAllProfiles.offset), staging);
    // The block is written whether or not the profile write succeeded.
    const bool block = WriteMacroBlock(link, copies.macro7790);
    return profiles && block;
}

void LoadMacroDirectory(MouseConfig& config, DeviceMacroDirectory& directory) {
    // The directory is read from the working copy and rewrites it with the rebuilt block, so the
    // image sync must come after.
    directory.ReadAndRefreshMacro7790(config.copies.macro7790);
    syncImage(config);
}

AddMacroResult AddMacroToMouse(MouseConfig& config, DeviceMacroDirectory& directory,
                               const MacroNameBytes& name, std::span<const std::uint8_t> script,
                               DeviceLink& link) {
    const AddMacroResult result = directory.addMacro(name, script, config.copies.macro7790);
    // Any result other than Added leaves the image and the mouse untouched.
    if (result != AddMacroResult::Added)
        return result;
    syncImage(config);
    SaveMacrosToMouse(link, config.copies); // failures unreported, as for every write
    return result;
}

DeleteMacroReport DeleteMacroFromMouse(MouseConfig& config, DeviceMacroDirectory& directory,
                                       std::size_t index, DeviceLink& link, bool sendToMouse) {
    DeleteMacroReport report;
    const std::vector<MacroAddressMove> moves =
        directory.deleteMacro(index, config.copies.macro7790);
    // An empty move list means nothing was deleted; the report keeps `deleted` and `sent` false.
    if (moves.empty())
        return report;
    report.deleted = true;
    syncImage(config);
    // Keys are re-pointed in the configuration even when nothing is sent, so a later store carries
    // them.
    report.keys = RepointMacroKeys(config, moves);
    if (!sendToMouse)
        return report;
    bool sent = true;
    // Slots are numbered from 1, hence `slot - 1`. A slot with no offset or no parseable code is
    // skipped without counting as a failure. The write comes first in the `&&`, so it still runs
    // after an earlier failure.
    for (const int slot : report.keys.comboSlots()) {
        const auto offset = functionCodeSlotOffset(slot);
        const auto code =
            parseFunctionCode(config.functionCodes[static_cast<std::size_t>(slot - 1)]);
        if (offset && code)
            sent = link.WriteKeySetting(static_cast<std::uint8_t>(*offset), *code) && sent;
    }
    // The combo keys live in the vendor section: its checksum follows them, once.
    if (!report.keys.comboSlots().empty()) {
        sent = sendSectionChecksum(link, config.copies.vendor) && sent;
        // Mirrors the checksum just sent into the image's last vendor byte, keeping the image
        // equal to the working copy.
        config.image[layout::kVendorSection.end() - 1] = config.copies.vendor.back();
    }
    sent = CommitProfiles(link, config.copies) && sent;
    sent = WriteMacroBlock(link, config.copies.macro7790) && sent;
    report.sent = sent;
    return report;
}

bool ImportMacroBlockToMouse(MouseConfig& config, DeviceMacroDirectory& directory,
                             const Macro7790Block& imported, DeviceLink& link) {
    // The block sent is the one `LoadMacroDirectory` rebuilt from the import, not the raw imported
    // bytes.
    config.copies.macro7790 = imported;
    LoadMacroDirectory(config, directory);
    return WriteMacroBlock(link, config.copies.macro7790);
}

} // namespace gm
