/*
 * Reads the program's fixed-size data files, opening a path only after std::filesystem::status
 * reports a regular file, and sorts each outcome into a DataFileState. DataFileGuard::load must
 * come before save. It records the path and, from DataFileRead::damaged, whether saves are
 * blocked. save refuses while blocked and otherwise writes atomically to the recorded path.
 * replaceDamaged clears the block before it saves. A guard that was never loaded has an empty
 * path, so save reports that there is no data folder.
 */
#include "files/DataFolderFile.h"

#include "files/AtomicFile.h"
#include "files/DataFolder.h"

#include <system_error>

namespace gm {

FileReadResult readPlainFilePrefix(const std::filesystem::path& file, std::size_t maxBytes) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // status follows symbolic links, so a link to a regular file is read. Any other type, or a
    // status error, is refused without opening the path.
    if (status.type() == std::filesystem::file_type::regular)
        return readFilePrefix(file, maxBytes);
    FileReadResult refused;
    refused.error = file.string() + ": " + (error ? error.message() : "not a plain file");
    return refused;
}

DataFileRead readDataFile(const std::filesystem::path& file, std::size_t size) {
    DataFileRead read;
    // An empty path is what DataFolder returns when the environment names no data folder.
    if (file.empty()) {
        read.state = DataFileState::Unreadable;
        read.message = kNoDataFolderMessage;
        return read;
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // This is tested before `error`, so a missing file always counts as Missing. That outcome is
    // not damage, and the first save creates the file.
    if (status.type() == std::filesystem::file_type::not_found) {
        read.state = DataFileState::Missing;
        return read;
    }
    if (error) {
        read.state = DataFileState::Unreadable;
        read.message = file.string() + ": " + error.message();
        return read;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        read.state = DataFileState::Unreadable;
        read.message = file.string() + ": not a plain file; it is kept unchanged";
        return read;
    }
    // One byte more than expected tells a longer file from a whole one.
    FileReadResult bytes = readFilePrefix(file, size + 1);
    if (!bytes.ok()) {
        read.state = DataFileState::Unreadable;
        read.message = bytes.error + "; the file is kept unchanged";
        return read;
    }
    // With size 100, a 150-byte file yields 101 bytes and reads "more than 100 bytes". A 60-byte
    // file reads "60 bytes".
    if (bytes.bytes.size() != size) {
        read.state = DataFileState::WrongSize;
        read.message = file.string() + ": " +
                       (bytes.bytes.size() > size ? "more than " + std::to_string(size)
                                                  : std::to_string(bytes.bytes.size())) +
                       " bytes where " + std::to_string(size) +
                       " were expected; the file is kept unchanged";
        return read;
    }
    read.state = DataFileState::Loaded;
    read.bytes = std::move(bytes.bytes);
    return read;
}

DataFileRead DataFileGuard::load(const std::filesystem::path& file, std::size_t size) {
    m_file = file;
    DataFileRead read = readDataFile(file, size);
    // Only WrongSize and Unreadable block. Loaded and Missing leave saves open.
    m_blocked = read.damaged();
    return read;
}

DataFileSave DataFileGuard::save(std::span<const std::uint8_t> bytes) const {
    DataFileSave save;
    if (m_blocked) {
        save.status = DataFileSave::Status::Blocked;
        save.message = m_file.string() + ": the file was damaged when it was read and is kept; "
                                         "changes stay in memory until it is replaced";
        return save;
    }
    // The status stays at its default, Failed.
    if (m_file.empty()) {
        save.message = kNoDataFolderMessage;
        return save;
    }
    save.message = writeFileAtomically(m_file, bytes);
    save.status = save.message.empty() ? DataFileSave::Status::Saved : DataFileSave::Status::Failed;
    return save;
}

DataFileSave DataFileGuard::replaceDamaged(std::span<const std::uint8_t> bytes) {
    // The block stays lifted for every later save until the next load.
    m_blocked = false;
    return save(bytes);
}

} // namespace gm
