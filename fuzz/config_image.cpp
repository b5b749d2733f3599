// A whole 2048-byte image from the mouse, taken apart for each chip and named. Input shorter
// than an image fills its start; the rest is 0xFF, as erased memory reads.

#include "ConfigImageCheck.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gm::ConfigImage image;
    image.fill(0xFF);
    std::copy_n(data, std::min(size, image.size()), image.begin());
    for (const gm::ChipVariant chip : {gm::ChipVariant::Chip7721B, gm::ChipVariant::Chip7723B})
        gm::fuzz::takeApartAndName(image, chip);
    return 0;
}
