#pragma once

#include "config/WorkingCopies.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace gm {

class DeviceLink;
struct DeviceSession;
struct MouseConfig;
struct SectionTable;

// A patch-code file: file byte k holds image byte 1008 + k. The first 16 bytes are the
// PatchLedBlock (PatchHeader, then the MCULedSection), the rest the patch code over the chip's
// PatchCodeArea (784 bytes on the 7721B, 512 on the 7723B). Bytes beyond that are ignored.
namespace patchfile {
inline constexpr std::size_t kBlockLength = layout::kPatchLedBlock.length;
} // namespace patchfile

// The file length that fills both copies exactly.
[[nodiscard]] std::size_t patchFileLength(const SectionTable& table);

struct [[nodiscard]] PatchFileRead {
    std::string error;          // the file could not be read: the copies are unchanged
    std::size_t bytesTaken = 0; // file bytes copied into the copies
    std::size_t fullLength = 0; // the length that fills both copies
    // For the user: why nothing was taken, or how much of the area a short file left as it was.
    std::string message;
    bool ok() const { return error.empty(); }
    bool shortFile() const { return ok() && bytesTaken < fullLength; }
};

// File bytes into the PatchLedBlock copy and the PatchCodeArea copy. A short file fills only
// the bytes it has; the rest of both copies keeps its previous contents.
PatchFileRead takePatchCodeBytes(std::span<const std::uint8_t> fileBytes, WorkingCopies& copies);
// The same from a file. Only a plain file is read (a pipe or a device at the path is refused
// without being opened), and no more of it than the copies take.
PatchFileRead readPatchCodeFile(const std::filesystem::path& file, WorkingCopies& copies);

// Completes the PatchHeader (bytes 0, 1, 4, 5 fixed; the checksum over the patch code; the
// length as read), then writes the 16-byte PatchLedBlock at 1008 and the whole PatchCodeArea at
// 1024. The MCULedSection goes as read, its checksum not recomputed. The image keeps the bytes
// sent. True when both command frames went out. The busy popup is left shown.
bool writePatchCode(DeviceLink& link, MouseConfig& config);

// Btn_PatchCodeClick after its file dialog: the file's bytes into the copies, both writes under
// the busy popup, then the mouse restarts and is read again (which shows the new checksum).
// An unreadable file changes nothing and sends nothing. Nothing happens without a mouse.
PatchFileRead Btn_PatchCodeClick(DeviceSession& session, const std::filesystem::path& file);

// The two steps of the Update page: "Load BIN" reads a file into the copies and keeps its bytes
// (nothing is sent); "Program" writes them and restarts the mouse. Opening the page again
// forgets the file.
class PatchCodeUpdate {
public:
    // Btn_LoadBINClick after its file dialog. A file that cannot be read leaves nothing loaded.
    PatchFileRead Btn_LoadBINClick(const std::filesystem::path& file, MouseConfig& config);
    // Btn_ProgramClick: nothing without a loaded file or without a mouse (false). Otherwise the
    // polling stops, the pages are covered, the loaded bytes are written under the busy popup
    // and the mouse restarts.
    bool Btn_ProgramClick(DeviceSession& session);
    // The page was opened: the file is forgotten.
    void forget();

    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }

private:
    bool m_loaded = false;
    std::filesystem::path m_file;
    // What the file put into the copies, put back before "Program" in case a read replaced them.
    PatchLedBlock m_block{};
    std::vector<std::uint8_t> m_code;
};

} // namespace gm
