#pragma once

// The table that the build generates from resources/ (cmake/EmbedResources.cmake). Only
// EmbeddedResources.cpp reads it; everything else goes through EmbeddedResources.h.

#include <cstddef>
#include <cstdint>
#include <span>

namespace gm::detail {

struct EmbeddedResourceRecord {
    const char* name; // file name without extension, as spelled on disk
    const std::uint8_t* data;
    // The size lives beside the bytes in their own generated source, so the table need not be
    // regenerated when a resource changes length.
    const std::size_t* size;
};

std::span<const EmbeddedResourceRecord> embeddedResourceRecords();

} // namespace gm::detail
