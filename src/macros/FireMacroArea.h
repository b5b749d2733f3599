#pragma once

#include "config/SectionTable.h"
#include "config/WorkingCopies.h"
#include "macros/FireMacroCodec.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace gm {

// A fire-macro file, imported on the engineer page: ten records of 24 bytes, record r at 24·r.
// Each fills the script part (the first 24 bytes) of fire-macro record r, whatever the chip's
// record length.
namespace firemacrofile {
inline constexpr std::size_t kRecordLength = kFireScriptBytes;
inline constexpr std::size_t kRecordCount = layout::kFireMacroCount;
inline constexpr std::size_t kFileLength = kRecordCount * kRecordLength;
static_assert(kFileLength == 240);
} // namespace firemacrofile

// The FireMacroArea in the chip's layout, built from the working copies: all zero, then record
// r at the records' start + record length·r and, on the 7723B, name field r at 16·r. Bytes a
// working copy lacks (a buffer not sized for the chip) stay zero; nothing lands outside the area.
[[nodiscard]] std::vector<std::uint8_t> buildFireArea(const WorkingCopies& copies,
                                                      const SectionTable& table);

struct [[nodiscard]] FireMacroImport {
    std::string error;               // empty on success; the file could not be read
    std::size_t bytesTaken = 0;      // file bytes copied into the records (at most 240)
    Region area;                     // where the area goes in the mouse (WriteMemory)
    std::vector<std::uint8_t> bytes; // the rebuilt area, also the working copy's fireArea
    bool ok() const { return error.empty(); }
};

// Takes the records of a fire-macro file into the working copies and rebuilds the area to be
// written to the mouse. Bytes a short file lacks keep the records' old bytes.
FireMacroImport importFireMacros(std::span<const std::uint8_t> fileBytes, WorkingCopies& copies,
                                 const SectionTable& table);
// The same from a file; an unreadable file changes nothing.
FireMacroImport importFireMacroFile(const std::filesystem::path& file, WorkingCopies& copies,
                                    const SectionTable& table);

} // namespace gm
