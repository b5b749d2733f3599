/*
 * Loads the built-in configuration images from embedded resources, one set per chip variant
 * numbered 1..kBuiltInImageCount, and hands them out by chip and number. A resource that is
 * missing or not exactly kConfigImageSize bytes leaves an empty slot, which complete() reports.
 */
#include "config/BuiltInImages.h"

#include "skin/EmbeddedResources.h"

#include <algorithm>

namespace gm {

std::string builtInImageName(ChipVariant chip, int n) {
    return "VRKT" + std::string(chipModelName(chip)) + "Data_Cfg" + std::to_string(n);
}

std::optional<ConfigImage> loadBuiltInImage(ChipVariant chip, int n) {
    const auto bytes = findResource(builtInImageName(chip, n));
    if (!bytes || bytes->size() != kConfigImageSize)
        return std::nullopt;
    ConfigImage image;
    std::copy(bytes->begin(), bytes->end(), image.begin());
    return image;
}

// A number outside 1..kBuiltInImageCount returns a static empty optional, so the returned
// reference always stays valid. Any chip other than Chip7721B reads the 7723B set.
const std::optional<ConfigImage>& BuiltInImages::image(ChipVariant chip, int n) const {
    static const std::optional<ConfigImage> kNone;
    if (n < 1 || n > kBuiltInImageCount)
        return kNone;
    const auto& images = chip == ChipVariant::Chip7721B ? chip7721B : chip7723B;
    return images[static_cast<std::size_t>(n - 1)];
}

bool BuiltInImages::complete() const {
    auto present = [](const std::optional<ConfigImage>& image) { return image.has_value(); };
    return std::all_of(chip7721B.begin(), chip7721B.end(), present) &&
           std::all_of(chip7723B.begin(), chip7723B.end(), present);
}

BuiltInImages loadBuiltInImages() {
    BuiltInImages images;
    for (int n = 1; n <= kBuiltInImageCount; ++n) {
        const auto index = static_cast<std::size_t>(n - 1);
        images.chip7721B[index] = loadBuiltInImage(ChipVariant::Chip7721B, n);
        images.chip7723B[index] = loadBuiltInImage(ChipVariant::Chip7723B, n);
    }
    return images;
}

} // namespace gm
