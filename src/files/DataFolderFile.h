#pragma once

#include "files/AtomicFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace gm {

// How reading one of the program's own fixed-size files went.
enum class DataFileState {
    NotLoaded,  // nothing read yet
    Loaded,     // the file had exactly its size
    Missing,    // there is no such file
    WrongSize,  // the file has another size; it is kept as it is
    Unreadable, // the file is there but cannot be read, or is no plain file; kept as it is
};

struct [[nodiscard]] DataFileRead {
    DataFileState state = DataFileState::NotLoaded;
    std::vector<std::uint8_t> bytes; // Loaded only: exactly the expected size
    std::string message;             // for the user; empty when Loaded or Missing
    bool damaged() const {
        return state == DataFileState::WrongSize || state == DataFileState::Unreadable;
    }
};

// Reads at most maxBytes from the start of a plain file; anything else at the path (a folder,
// a pipe, a device) is refused without being opened, so it can neither fail oddly nor stall.
[[nodiscard]] FileReadResult readPlainFilePrefix(const std::filesystem::path& file,
                                                 std::size_t maxBytes);

// Reads a file that must have exactly `size` bytes. Never opens anything but a plain file, so a
// pipe or a device at the path cannot stall the program.
[[nodiscard]] DataFileRead readDataFile(const std::filesystem::path& file, std::size_t size);

struct [[nodiscard]] DataFileSave {
    enum class Status {
        Saved,
        Blocked, // the file found at load was damaged and is kept until the user replaces it
        Failed,  // the write failed; the file keeps its previous content
    };
    Status status = Status::Failed;
    std::string message; // for the user; empty when saved
    bool ok() const { return status == Status::Saved; }
};

// One of the program's library files, rewritten whole (atomically) after every change.
//
// A file that is there but damaged (wrong size, unreadable) is never overwritten on the way:
// the program reports it, works on its built-in default in memory, and refuses every save until
// the user explicitly chooses to replace the file (replaceDamaged). The user can first recover
// what is left of it, for instance by importing it.
class DataFileGuard {
public:
    // Reads the file and remembers it; a damaged file blocks the saves.
    DataFileRead load(const std::filesystem::path& file, std::size_t size);
    DataFileSave save(std::span<const std::uint8_t> bytes) const;
    // The user's decision to overwrite a damaged file: lifts the block, then saves.
    DataFileSave replaceDamaged(std::span<const std::uint8_t> bytes);

    const std::filesystem::path& file() const { return m_file; }
    bool blocked() const { return m_blocked; }

private:
    std::filesystem::path m_file;
    bool m_blocked = false;
};

} // namespace gm
