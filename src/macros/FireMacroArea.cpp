/*
 * Builds the fire-macro area image from the working copies and imports fire-macro files into it.
 * An import copies each 24-byte file record over the start of the matching working record, then
 * rebuilds the whole area from every record (and the name headers where the table has them). The
 * area it returns is therefore the working copies as they now stand.
 */
#include "macros/FireMacroArea.h"

#include "files/DataFolderFile.h"

#include <algorithm>

namespace gm {

namespace {

// Copies as much of `from` as fits at `offset` of `to`.
void place(std::span<const std::uint8_t> from, std::vector<std::uint8_t>& to, std::size_t offset,
           std::size_t length) {
    // A start past the buffer's end copies nothing, so a record placed outside a short area is
    // skipped.
    if (offset >= to.size())
        return;
    // The count is the smallest of source size, slot length and room left: 24 source bytes into a
    // 20-byte slot copy 20.
    const std::size_t count = std::min({from.size(), length, to.size() - offset});
    std::copy_n(from.begin(), count, to.begin() + static_cast<std::ptrdiff_t>(offset));
}

} // namespace

std::vector<std::uint8_t> buildFireArea(const WorkingCopies& copies, const SectionTable& table) {
    std::vector<std::uint8_t> area(table.fireMacroArea.length, 0);
    for (std::size_t r = 0; r < layout::kFireMacroCount; ++r) {
        if (table.hasFireMacroHeaders)
            place(copies.fireMacroHeaders[r], area, r * layout::kFireMacroHeaderLength,
                  layout::kFireMacroHeaderLength);
        place(copies.fireMacros[r], area,
              table.fireMacroRecordsStart + r * table.fireMacroRecordLength,
              table.fireMacroRecordLength);
    }
    return area;
}

FireMacroImport importFireMacros(std::span<const std::uint8_t> fileBytes, WorkingCopies& copies,
                                 const SectionTable& table) {
    FireMacroImport import;
    // Bytes past 240 are dropped first, so a longer file fills the ten records and no more.
    fileBytes = fileBytes.first(std::min(fileBytes.size(), firemacrofile::kFileLength));
    for (std::size_t r = 0; r < firemacrofile::kRecordCount; ++r) {
        const std::size_t start = r * firemacrofile::kRecordLength;
        if (start >= fileBytes.size())
            break;
        std::vector<std::uint8_t>& record = copies.fireMacros[r];
        // A short file's last record takes only the bytes present: a 50-byte file fills records 0
        // and 1 and the first 2 bytes of record 2, and bytesTaken becomes 50.
        const std::size_t count =
            std::min({firemacrofile::kRecordLength, fileBytes.size() - start, record.size()});
        std::copy_n(fileBytes.begin() + static_cast<std::ptrdiff_t>(start), count, record.begin());
        import.bytesTaken += count;
    }
    // The area is rebuilt from every record, not only the imported ones, and the result is stored
    // as the working fireArea and returned.
    copies.fireArea = buildFireArea(copies, table);
    import.area = table.fireMacroArea;
    import.bytes = copies.fireArea;
    return import;
}

FireMacroImport importFireMacroFile(const std::filesystem::path& file, WorkingCopies& copies,
                                    const SectionTable& table) {
    const FileReadResult read = readPlainFilePrefix(file, firemacrofile::kFileLength);
    if (!read.ok()) {
        FireMacroImport refused;
        refused.error = read.error;
        return refused;
    }
    return importFireMacros(read.bytes, copies, table);
}

} // namespace gm
