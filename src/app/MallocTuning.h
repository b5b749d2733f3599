#pragma once

namespace gm {

// Keeps glibc's allocator from holding on to memory the start-up frees. By default glibc raises
// its mmap and trim thresholds each time a large block (a decoded picture) is freed, up to
// 32 MiB, and from then on keeps freed memory of that size in the heaps for the rest of the run.
// This pins both at 64 KiB: larger blocks are mapped and unmapped, and a heap's free top goes
// back to the system once it passes 64 KiB. Call first thing in main; nothing on other C
// libraries.
void pinMallocThresholds();

} // namespace gm
