#pragma once

// The core's page logic for the Qt side. Its results name changed slots `slots`, which Qt
// defines as a keyword macro; the macro is lifted while the core headers are read, so any Qt
// header may come before this one.
#pragma push_macro("slots")
#undef slots
#include "config/AimKey.h"
#include "config/ComboKeys.h"
#include "config/KeyAssignment.h"
#pragma pop_macro("slots")
