// The gun-script library "Fire Macro.bin": read, listed, each entry shown on the engineer
// controls and named as a function code.

#include "FuzzSupport.h"
#include "config/FunctionCodeName.h"
#include "macros/FireMacroLibrary.h"

// The file object is static, so every run rewrites the same path inside the one scratch folder the
// process makes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static gm::fuzz::ScratchFile file("Fire Macro.bin");

    gm::FireMacroLibrary library;
    // The load's result is dropped; the checks below read only what the library then lists,
    // whether the file was taken or refused.
    static_cast<void>(library.LoadGunScripts(file.write(std::span(data, size))));
    const std::vector<gm::GunScriptEntry> entries = library.entries();
    gm::fuzz::check(entries.size() <= gm::gunlibrary::kSlotCount, "at most ten entries");
    gm::NamingContext naming;
    naming.fireLibrary = library.codes();
    // Each listed line must have a code, which is turned into engineer controls and back to a
    // code, and the entry's code text is named against the library's own codes.
    for (std::size_t line = 0; line < entries.size(); ++line) {
        const auto code = library.code(line);
        gm::fuzz::check(code.has_value(), "every listed line has a code");
        const gm::gunlibrary::SosControls controls = gm::gunlibrary::sosControlsFor(*code);
        static_cast<void>(gm::gunlibrary::gunScriptCode(controls));
        static_cast<void>(gm::FunctionCodeName(entries[line].code, naming));
    }
    return 0;
}
