// A configuration file chosen by the user (Load Profile), loaded over the image in the program
// and, when taken, taken apart and named.

#include "ConfigImageCheck.h"
#include "files/ConfigFile.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static gm::fuzz::ScratchFile file("profile.bin");
    file.write(std::span(data, size));
    for (const gm::ChipVariant chip : {gm::ChipVariant::Chip7721B, gm::ChipVariant::Chip7723B}) {
        gm::ConfigImage image;
        image.fill(0x5A);
        const gm::ConfigImage before = image;
        const gm::ConfigFileLoad load = gm::loadConfigFile(file.path(), image);
        static_cast<void>(load.followUp());
        if (!load.ok()) {
            gm::fuzz::check(image == before, "a refused file leaves the image alone");
            continue;
        }
        gm::fuzz::check(load.length == std::min(size, image.size()),
                        "a loaded file replaces as many bytes as it has");
        gm::fuzz::check(
            std::equal(image.begin(), image.begin() + static_cast<long>(load.length), data),
            "a loaded file's bytes are taken as they are");
        gm::fuzz::takeApartAndName(image, chip);
    }
    return 0;
}
