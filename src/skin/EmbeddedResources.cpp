#include "skin/EmbeddedResources.h"

#include "skin/AsciiCase.h"
#include "skin/EmbeddedResourceTable.h"

#include <cstring>
#include <unordered_map>

namespace gm {
namespace {

struct ResourceIndex {
    std::vector<std::string_view> names;
    std::unordered_map<std::string_view, std::span<const std::uint8_t>, AsciiCaseInsensitiveHash,
                       AsciiCaseInsensitiveEqual>
        byName;
};

// Built on first use rather than at static initialisation: the sizes live in other translation
// units, and a lookup may come from another static initialiser.
const ResourceIndex& resourceIndex() {
    static const ResourceIndex index = [] {
        ResourceIndex built;
        const auto records = detail::embeddedResourceRecords();
        built.names.reserve(records.size());
        built.byName.reserve(records.size());
        for (const auto& record : records) {
            const std::string_view name(record.name, std::strlen(record.name));
            built.names.push_back(name);
            // The build refuses names that collide, so every insertion succeeds.
            built.byName.emplace(name, std::span<const std::uint8_t>(record.data, *record.size));
        }
        return built;
    }();
    return index;
}

} // namespace

std::optional<std::span<const std::uint8_t>> findResource(std::string_view name) {
    const auto& byName = resourceIndex().byName;
    const auto found = byName.find(name);
    if (found == byName.end())
        return std::nullopt;
    return found->second;
}

std::vector<std::string_view> resourceNames() {
    return resourceIndex().names;
}

} // namespace gm
