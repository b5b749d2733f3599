#pragma once

#include "config/ChipVariant.h"
#include "device/sim/SimulatedMouse.h"

#include <memory>

namespace gm {

// The simulated mouse as the programs plug it in: a typical identity of its chip and built-in
// default image 1 of that chip in its memory. Null when the program was built without images.
std::unique_ptr<SimulatedMouse> makeSimulatedMouse(const Clock& clock, ChipVariant chip);

} // namespace gm
