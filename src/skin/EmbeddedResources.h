#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace gm {

// The resources compiled into the program: every file under resources/, named by its file name
// without extension ("layouts/org.ini" is "org"). The program never reads them from disk.

// The bytes of the named resource, or nothing when no resource has that name. Names compare
// without regard to letter case ("ORG" finds "org"). The bytes live for the whole run.
[[nodiscard]] std::optional<std::span<const std::uint8_t>> findResource(std::string_view name);

// The names of all resources, spelled as their files are, in a fixed order.
[[nodiscard]] std::vector<std::string_view> resourceNames();

} // namespace gm
