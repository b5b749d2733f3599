/*
 * Checks the embedded resource lookup. findResource matches a whole name regardless of letter case
 * and returns a span over the stored bytes. Partial, extended or path-like names are refused, and
 * every name from resourceNames is found.
 */
#include "skin/EmbeddedResources.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace gm {
namespace {

// Views the span's bytes as characters without copying, so the test can search for substrings.
std::string_view asText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

TEST(EmbeddedResources, LookupIgnoresLetterCase) {
    const auto org = findResource("org");
    ASSERT_TRUE(org.has_value());
    EXPECT_NE(asText(*org).find("[org]"), std::string_view::npos);
    for (const std::string_view spelling : {"ORG", "Org", "oRg"}) {
        SCOPED_TRACE(spelling);
        const auto found = findResource(spelling);
        ASSERT_TRUE(found.has_value());
        // Equal data pointers and sizes show that every spelling reaches the very same stored
        // bytes.
        EXPECT_EQ(found->data(), org->data());
        EXPECT_EQ(found->size(), org->size());
    }
}

TEST(EmbeddedResources, UnknownNamesAreAbsent) {
    // Prefixes, suffixes, extensions and paths must all fail, because only exact names (apart from
    // letter case) match.
    for (const std::string_view name : {"", "org.ini", "layouts/org", "or", "org1x", "no such"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(findResource(name).has_value());
    }
}

TEST(EmbeddedResources, EveryListedNameIsFound) {
    const auto names = resourceNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "org"), names.end());
    for (const std::string_view name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(findResource(name).has_value());
    }
}

} // namespace
} // namespace gm
