// The PC macro library: the library file read at start-up, and Import One / Import All of a
// file the user chooses, then each macro opened and the first one deleted.

#include "FuzzSupport.h"
#include "macros/PcMacroLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    static gm::fuzz::ScratchFile file("VRKT7721B-Macro.bin");

    // The library file as found at start-up.
    gm::PcMacroLibrary fromFile;
    static_cast<void>(fromFile.CheckPCMacro(file.write(bytes)));

    // The same bytes imported. This library has no file, so its saves write nothing and the
    // run stays fast.
    gm::PcMacroLibrary library;
    static_cast<void>(library.importOne(bytes));
    static_cast<void>(library.importAll(bytes));
    for (const gm::PcMacroLibrary* read : {&fromFile, &library}) {
        gm::fuzz::check(read->listedCount() <= gm::pclibrary::kSlotCount, "at most 100 listed");
        gm::fuzz::check(read->listedNames().size() == read->listedCount(), "a name a line");
    }
    for (std::size_t slot = 0; slot < gm::pclibrary::kSlotCount; ++slot) {
        const gm::ScriptExtent extent = library.measure(slot);
        gm::fuzz::check(extent.length() <= gm::pclibrary::kScriptLength + 1,
                        "a script is measured inside its slot");
    }
    static_cast<void>(library.deleteMacro(0));
    gm::fuzz::check(library.fileBytes().size() == gm::pclibrary::kFileLength,
                    "the library file keeps its size");
    return 0;
}
