/*
 * Ranks known names by edit distance to a mistyped one, and turns the closest into a "did you
 * mean" clause for error messages. Both sides are lower-cased before comparing. A typed prefix of
 * a longer name, or containment either way, can shorten the distance. Names beyond a reach that
 * grows with the typed length are dropped. Only the names tied at the smallest distance are kept,
 * in the order they were given.
 */
#include "cli/NameSuggestions.h"

#include "skin/AsciiCase.h"

#include <algorithm>
#include <numeric>

namespace gm::cli {
namespace {

std::string lower(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), toLowerAscii);
    return result;
}

// Levenshtein distance over the lower-cased names.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // Keeps a single row of the distance table; diagonal carries the previous row's value at j-1
    // before that cell is overwritten. For example, "rate" against "rote" ends at 1.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const std::size_t change = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, change});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::vector<std::string> nearestNames(std::string_view typed, std::span<const std::string> known,
                                      std::size_t limit) {
    const std::string wanted = lower(typed);
    // Containment counts as one edit, so "rate" finds RepRate before far-off names.
    const std::size_t reach = std::max<std::size_t>(2, wanted.size() / 3);
    std::vector<std::pair<std::size_t, std::string>> near;
    for (const std::string& name : known) {
        const std::string candidate = lower(name);
        std::size_t distance = editDistance(wanted, candidate);
        // A mistyped start of a longer name ("volme" for VolumePlus) counts as far as that start.
        if (candidate.size() > wanted.size())
            distance = std::min(distance, editDistance(wanted, candidate.substr(0, wanted.size())));
        // Containment needs at least three typed letters, so short input such as "on" does not
        // pull in every name holding it. For "rate" against "reprate" the full distance is 3 and
        // the prefix "repr" is also 3, but containment brings it to 1, within the reach of 2.
        const bool contains = wanted.size() >= 3 && (candidate.find(wanted) != std::string::npos ||
                                                     wanted.find(candidate) != std::string::npos);
        if (contains)
            distance = std::min<std::size_t>(distance, 1);
        if (distance <= reach)
            near.emplace_back(distance, name);
    }
    // A stable sort keeps names at the same distance in the order of known.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Only the nearest: a name one edit away hides those two edits away.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < near.size() && i < limit && near[i].first == near[0].first; ++i)
        names.push_back(near[i].second);
    return names;
}

// Puts commas between the names and " or " before the last: one name gives "; did you mean A?",
// two give "; did you mean A or B?".
std::string suggestionText(std::string_view typed, std::span<const std::string> known) {
    const std::vector<std::string> names = nearestNames(typed, known);
    if (names.empty())
        return {};
    std::string text = "; did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " or " : ", ";
        text += names[i];
    }
    return text + "?";
}

} // namespace gm::cli
