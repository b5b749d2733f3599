#pragma once

#include "macros/DeviceMacroDirectory.h"
#include "macros/DeviceMacroKeys.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace gm {

class DeviceLink;
struct MouseConfig;

// The directory's operations as the macro page runs them: each keeps the directory, the
// block's working copy and the image in step, and sends what the mouse needs. Memory writes
// leave the busy popup shown; the caller hides it.

// The block in its two halves: block bytes 0-255 at device address 496, 256-511 at 752.
bool WriteMacroBlock(DeviceLink& link, const Macro7790Block& block);

// The store after an add: the three profiles with fresh checksums in one run at 192, then the
// block's two halves.
bool SaveMacrosToMouse(DeviceLink& link, WorkingCopies& copies);

// Reads the directory from the block's working copy and puts the rebuilt block back into the
// working copy and the image (after every image extraction, reset and file load).
void LoadMacroDirectory(MouseConfig& config, DeviceMacroDirectory& directory);

// Appends a library macro (its name and script store) and, when it was added, stores the
// profiles and the block in the mouse. Adding moves no macro, so no key needs re-pointing.
// Transfer failures are not reported, as for every write: the program's copy holds the
// macro and the next store sends it again.
[[nodiscard]] AddMacroResult AddMacroToMouse(MouseConfig& config, DeviceMacroDirectory& directory,
                                             const MacroNameBytes& name,
                                             std::span<const std::uint8_t> script,
                                             DeviceLink& link);

struct DeleteMacroReport {
    bool deleted = false;
    RepointReport keys; // the keys that were re-pointed
    bool sent = false;  // every write reached the mouse
};

// Deletes entry `index`, re-points the keys that played a moved or deleted macro and, with
// `sendToMouse` (not while a configuration file is being loaded), writes the changed combo
// keys, commits the profiles and writes the block's two halves.
DeleteMacroReport DeleteMacroFromMouse(MouseConfig& config, DeviceMacroDirectory& directory,
                                       std::size_t index, DeviceLink& link, bool sendToMouse);

// Replaces the block by an imported one, reads it into the directory and writes the rebuilt
// block to the mouse. Keys are not re-pointed: the imported macros are not the ones the keys
// were assigned to. True when both halves reached the mouse.
bool ImportMacroBlockToMouse(MouseConfig& config, DeviceMacroDirectory& directory,
                             const Macro7790Block& imported, DeviceLink& link);

} // namespace gm
