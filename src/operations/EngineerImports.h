#pragma once

#include <filesystem>
#include <string>

namespace gm {

struct DeviceSession;

// The engineer page's imports from a file, after their file dialogs. Each stops the device
// poll while it sends, under the busy popup, and starts the slow poll again afterwards.

struct [[nodiscard]] EngineerImport {
    std::string message; // why nothing was taken from the file; empty on success
    bool sent = false;   // the writes went out
    bool ok() const { return message.empty(); }
};

// Btn_ImportBaseMacroClick: the first 512 bytes of a device macro block file replace the
// mouse's macro block (both halves written); the macro lists show the imported macros. Keys
// are not re-pointed. A file shorter than one block, or no plain file, changes nothing.
EngineerImport Btn_ImportBaseMacroClick(DeviceSession& session, const std::filesystem::path& file);

} // namespace gm
