/*
 * Builds a simulated mouse from the chip's built-in configuration image and gives it that chip's
 * typical identity, with any variant but 7721B getting the 7723B identity; returns null when no
 * image loads.
 */
#include "device/sim/SimulatedMouseFactory.h"

#include "config/BuiltInImages.h"

namespace gm {

std::unique_ptr<SimulatedMouse> makeSimulatedMouse(const Clock& clock, ChipVariant chip) {
    const std::optional<ConfigImage> image = loadBuiltInImage(chip, 1);
    if (!image)
        return nullptr;
    const std::uint8_t identity = chip == ChipVariant::Chip7721B
                                      ? SimulatedMouse::kChipIdentity7721B
                                      : SimulatedMouse::kChipIdentity7723B;
    return std::make_unique<SimulatedMouse>(clock, *image, identity);
}

} // namespace gm
