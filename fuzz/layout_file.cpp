// A layout file given on the command line: any bytes, checked whole, and when accepted put in
// force and read back as the window and the command line read their layouts.

#include "FuzzSupport.h"
#include "skin/LayoutFile.h"
#include "skin/ProductSwitches.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    gm::LayoutFileRead read = gm::readLayoutText(text, "fuzz.ini");
    gm::fuzz::check(read.ok() == read.error.empty(), "a file is accepted or has an error");
    gm::fuzz::check(read.error.find('\n') == std::string::npos, "an error is one line");
    if (!read.ok())
        return 0;
    const gm::ScopedLayoutFile scope(std::move(read.file));
    const gm::ProductSwitchesResult switches = gm::readBuiltInProductSwitches();
    gm::fuzz::check(switches.ok(), "an accepted file's switches read from start to end");
    return 0;
}
