// The device macro block: the 512 bytes read from the mouse taken apart into named macros, then
// edited (a macro added from the rest of the input, one deleted) as the macro page does.

#include "FuzzSupport.h"
#include "macros/DeviceMacroDirectory.h"
#include "macros/MacroCodec.h"

#include <algorithm>
#include <span>

namespace {

// Reading a block that was just rebuilt gives it back byte for byte.
void checkStable(const gm::Macro7790Block& block, const gm::DeviceMacroDirectory& directory) {
    gm::fuzz::check(directory.count() <= gm::kDeviceMacroCount, "at most 15 macros");
    gm::fuzz::check(directory.CheckMacroLen7790() <= gm::macroblock::kSize,
                    "the macros fit in the block");
    gm::Macro7790Block again = block;
    gm::DeviceMacroDirectory second;
    second.ReadAndRefreshMacro7790(again);
    gm::fuzz::check(again == block, "a rebuilt block reads back unchanged");
    gm::fuzz::check(second.count() == directory.count(), "a rebuilt block keeps its macros");
    static_cast<void>(second.RefreshMacroName7790());
    static_cast<void>(second.listings());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    gm::Macro7790Block block{};
    const auto blockBytes = bytes.first(std::min(bytes.size(), block.size()));
    std::copy(blockBytes.begin(), blockBytes.end(), block.begin());

    gm::DeviceMacroDirectory directory;
    directory.ReadAndRefreshMacro7790(block);
    checkStable(block, directory);

    // After the block: one byte choosing the macro to delete, 16 name bytes, the script.
    const auto rest = bytes.subspan(blockBytes.size());
    if (rest.empty())
        return 0;
    const std::size_t doomed = rest[0] % (gm::kDeviceMacroCount + 1);
    const auto macro = rest.subspan(1);
    if (macro.size() >= gm::kMacroNameLength) {
        gm::MacroNameBytes name{};
        std::copy_n(macro.begin(), name.size(), name.begin());
        const gm::Macro7790Block before = block;
        const gm::AddMacroResult added =
            directory.addMacro(name, macro.subspan(name.size()), block);
        if (added != gm::AddMacroResult::Added)
            gm::fuzz::check(block == before, "a refused macro changes nothing");
        checkStable(block, directory);
    }
    static_cast<void>(directory.deleteMacro(doomed, block));
    checkStable(block, directory);
    return 0;
}
