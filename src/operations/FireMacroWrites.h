#pragma once

#include "macros/GunModes.h"

#include <filesystem>
#include <optional>
#include <string>

namespace gm {

class DeviceLink;
struct DeviceSession;
struct MouseConfig;

// What the gun page's Confirm assigns: the gun code for the key the assignment menu was opened
// for, on the profile page behind the gun page.
struct GunConfirmRequest {
    GunCodeInput code;
    int shownProfile = 0; // 1..3 (the gun item is offered on profile 2 only); 0: none
    int key = 0;          // Key1..Key12
};

struct GunConfirmOutcome {
    std::string code;        // the gun code, 8 upper-case hex digits
    std::optional<int> slot; // the slot that took it: 12 + key while profile 2 is shown
    bool sent = false;       // the writes went out (never while a configuration is transferred)
};

// Btn_FireConfirmClick without its controls. The gun code goes into slot 12 + key when profile
// 2 is shown (function-code table, working copy and image); the fire-macro area is rebuilt
// from the records (and, on the 7723B, the name fields as read); then, unless bulkTransfer is
// set, everything the gun page edits reaches the mouse in this order:
//   1. the ten LED colours Col1..Col10, one 3-byte WriteSetting each (57 + 3(n - 1));
//   2. the user section with a fresh checksum, 3-byte WriteSetting frames from 164 (the gun
//      offsets live there);
//   3. the three profiles with fresh checksums, WriteMemory at 192 (147 bytes);
//   4. the fire-key block at 484 as the program holds it (12 bytes);
//   5. the whole fire-macro area at its address and length;
//   6. the user section read back, then the profile byte as 15 and as its value.
// Transfer failures are not reported, as for every write.
GunConfirmOutcome ConfirmGun(DeviceLink& link, MouseConfig& config, const bool& bulkTransfer,
                             const GunConfirmRequest& request);

struct [[nodiscard]] GunMacroImport {
    std::string error; // the file could not be read: nothing changed and nothing was sent
    std::size_t bytesTaken = 0;
    bool sent = false; // the area's WriteMemory went out
    bool ok() const { return error.empty(); }
};

// Btn_ImportGunMacroClick after the file dialog: the file's ten 24-byte records fill the script
// part of the ten fire-macro records, the area is rebuilt in the chip's layout (the 7723B name
// fields kept) and written to the mouse with one WriteMemory. The busy popup is left shown;
// the caller hides it.
GunMacroImport ImportGunMacroFile(DeviceLink& link, MouseConfig& config,
                                  const std::filesystem::path& file);

// Btn_ImportGunMacroClick after its file dialog, with the window around it: the device poll
// stops, the busy popup shows over the import and its write and hides again, then the slow poll
// runs (the fast one stays off). Nothing happens without a mouse.
GunMacroImport Btn_ImportGunMacroClick(DeviceSession& session, const std::filesystem::path& file);

} // namespace gm
