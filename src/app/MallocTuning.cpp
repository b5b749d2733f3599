#include "app/MallocTuning.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace gm {

namespace {
constexpr int kThresholdBytes = 64 * 1024;
} // namespace

void pinMallocThresholds() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kThresholdBytes);
    mallopt(M_TRIM_THRESHOLD, kThresholdBytes);
#endif
}

} // namespace gm
