/*
 * Loads patch-code files into the PatchLedBlock and PatchCodeArea working copies and writes them
 * to the mouse. A file is read only up to the length both copies take; a short file fills what it
 * can, and the rest of the copies keeps its previous bytes. writePatchCode completes the header,
 * mirrors both copies into the image and sends two memory writes. The Update page splits this into
 * a load that snapshots the copies and a program step that restores the snapshot, writes it and
 * restarts the mouse.
 */
#include "operations/PatchCode.h"

#include "config/MouseConfig.h"
#include "config/PatchLedBlockFields.h"
#include "device/DeviceLink.h"
#include "device/DeviceView.h"
#include "device/Discovery.h"
#include "files/DataFolderFile.h"
#include "operations/DeviceSession.h"

#include <algorithm>

namespace gm {

namespace {

std::string shortFileMessage(const std::filesystem::path& file, const PatchFileRead& read) {
    return file.string() + ": " + std::to_string(read.bytesTaken) + " of " +
           std::to_string(read.fullLength) +
           " bytes; the rest of the patch area keeps its previous bytes.";
}

template <typename Copy>
void copyToImage(ConfigImage& image, std::size_t offset, const Copy& copy) {
    // The count is clamped to the room left in the image; an offset at or past the end copies
    // nothing.
    const std::size_t count = std::min(copy.size(), image.size() - std::min(offset, image.size()));
    std::copy_n(copy.begin(), count, image.begin() + static_cast<long>(offset));
}

} // namespace

std::size_t patchFileLength(const SectionTable& table) {
    return patchfile::kBlockLength + table.patchCodeArea.length;
}

PatchFileRead takePatchCodeBytes(std::span<const std::uint8_t> fileBytes, WorkingCopies& copies) {
    PatchFileRead read;
    // The full length comes from the copy's current size, not from the section table used by
    // patchFileLength.
    read.fullLength = patchfile::kBlockLength + copies.patchCode.size();
    // A file shorter than the block fills only its first bytes; for a 10-byte file, forBlock is
    // 10, the code span is empty and bytesTaken is 10.
    const std::size_t forBlock = std::min(fileBytes.size(), patchfile::kBlockLength);
    std::copy_n(fileBytes.begin(), forBlock, copies.patchLed.begin());
    const std::span<const std::uint8_t> code = fileBytes.subspan(forBlock);
    const std::size_t forCode = std::min(code.size(), copies.patchCode.size());
    std::copy_n(code.begin(), forCode, copies.patchCode.begin());
    read.bytesTaken = forBlock + forCode;
    return read;
}

PatchFileRead readPatchCodeFile(const std::filesystem::path& file, WorkingCopies& copies) {
    const std::size_t fullLength = patchfile::kBlockLength + copies.patchCode.size();
    const FileReadResult bytes = readPlainFilePrefix(file, fullLength);
    // A failed read returns before takePatchCodeBytes, so neither copy is touched; the error
    // doubles as the message shown.
    if (!bytes.ok()) {
        PatchFileRead refused;
        refused.fullLength = fullLength;
        refused.error = bytes.error;
        refused.message = bytes.error;
        return refused;
    }
    PatchFileRead read = takePatchCodeBytes(bytes.bytes, copies);
    if (read.shortFile())
        read.message = shortFileMessage(file, read);
    return read;
}

bool writePatchCode(DeviceLink& link, MouseConfig& config) {
    WorkingCopies& copies = config.copies;
    // The header is completed first, so the image and the device both get the finished header.
    CheckEEPatchCodeSection(copies.patchLed, copies.patchCode);
    copyToImage(config.image, layout::kPatchLedBlock.offset, copies.patchLed);
    copyToImage(config.image, layout::kPatchCodeOffset, copies.patchCode);
    // Both writes are attempted even if the first fails; the result is true only when both
    // succeed.
    const bool block = link.WriteMemory(static_cast<std::uint16_t>(layout::kPatchLedBlock.offset),
                                        copies.patchLed);
    const bool code =
        link.WriteMemory(static_cast<std::uint16_t>(layout::kPatchCodeOffset), copies.patchCode);
    return block && code;
}

PatchFileRead Btn_PatchCodeClick(DeviceSession& session, const std::filesystem::path& file) {
    if (!session.link.isOpen())
        return {};
    session.busy.show();
    PatchFileRead read = readPatchCodeFile(file, session.config.copies);
    if (!read.ok()) {
        session.busy.hide();
        return read;
    }
    (void)writePatchCode(session.link, session.config); // the re-read shows what the mouse took
    session.busy.hide();
    // Runs only after the busy popup is hidden, on the success path alone.
    session.discovery.RestartDevice();
    return read;
}

// --- the Update page -------------------------------------------------------------------------

PatchFileRead PatchCodeUpdate::Btn_LoadBINClick(const std::filesystem::path& file,
                                                MouseConfig& config) {
    m_file = file;
    // Cleared before reading, so a failed read leaves nothing loaded while m_file already names
    // the new path.
    m_loaded = false;
    PatchFileRead read = readPatchCodeFile(file, config.copies);
    if (!read.ok())
        return read;
    // Snapshots what the file put into the copies, for Btn_ProgramClick to restore.
    m_block = config.copies.patchLed;
    m_code = config.copies.patchCode;
    m_loaded = true;
    return read;
}

bool PatchCodeUpdate::Btn_ProgramClick(DeviceSession& session) {
    if (!m_loaded || !session.link.isOpen())
        return false;
    Discovery& discovery = session.discovery;
    // Keeps the first timer's setting and passes false for the second before anything is written.
    discovery.setTimers(discovery.fastTimerEnabled(), false);
    session.view.ShowDisableAll();
    session.busy.show();
    WorkingCopies& copies = session.config.copies;
    copies.patchLed = m_block;
    // The count is clamped in case the stored code and the current area differ in size; for
    // example, a 512-byte snapshot over a 784-byte area leaves the last 272 bytes as they were.
    std::copy_n(m_code.begin(), std::min(m_code.size(), copies.patchCode.size()),
                copies.patchCode.begin());
    (void)writePatchCode(session.link, session.config);
    session.busy.hide();
    discovery.RestartDevice();
    // Returns true once the writes were attempted; their own success is not reported.
    return true;
}

void PatchCodeUpdate::forget() {
    // m_block is left as is; the cleared flag keeps it from being programmed.
    m_loaded = false;
    m_file.clear();
    m_code.clear();
}

} // namespace gm
