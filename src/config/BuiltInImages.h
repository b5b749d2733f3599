#pragma once

#include "config/ChipVariant.h"
#include "config/ConfigImage.h"

#include <array>
#include <optional>
#include <string>

namespace gm {

// The three built-in default images of each chip, embedded in the program.
inline constexpr int kBuiltInImageCount = 3;

// "VRKT7721BData_Cfg1" .. "VRKT7723BData_Cfg3"; n is 1..3.
std::string builtInImageName(ChipVariant chip, int n);

// One image from the resources; empty when it is missing or not 2048 bytes.
[[nodiscard]] std::optional<ConfigImage> loadBuiltInImage(ChipVariant chip, int n);

// All six, loaded at once.
struct BuiltInImages {
    std::array<std::optional<ConfigImage>, kBuiltInImageCount> chip7721B;
    std::array<std::optional<ConfigImage>, kBuiltInImageCount> chip7723B;

    // Image n (1..3) of a chip; empty when n is out of range or the image is missing.
    const std::optional<ConfigImage>& image(ChipVariant chip, int n) const;
    bool complete() const;
};

[[nodiscard]] BuiltInImages loadBuiltInImages();

} // namespace gm
