/*
 * Turns the assignment menu's items into the names remap accepts, and finds the item a user typed.
 * Each item offers its label without the Key_ prefix and its caption from the given language text.
 * The caption stays empty when no language text is given. Lookup folds the typed text and the
 * candidates in the same way.
 */
#include "cli/MenuFunctions.h"

#include "config/MenuTag.h"
#include "skin/AsciiCase.h"

namespace gm::cli {
namespace {

constexpr std::string_view kLabelPrefix = "Key_";

// Drops blanks and tabs and lower-cases ASCII letters, so "Volume +" and "volume+" fold alike.
std::string folded(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c != ' ' && c != '\t')
            result += toLowerAscii(c);
    }
    return result;
}

} // namespace

std::vector<MenuFunction> menuFunctions(const LanguageText& text) {
    std::vector<MenuFunction> functions;
    for (const AssignmentMenuItem& item : assignmentMenuItems()) {
        std::string_view label = item.label;
        if (label.starts_with(kLabelPrefix))
            label.remove_prefix(kLabelPrefix.size());
        functions.push_back(
            {std::string(label), text ? text(item.nameKey) : std::string(), item.tag});
    }
    return functions;
}

const MenuFunction* findMenuFunction(const std::vector<MenuFunction>& functions,
                                     std::string_view typed) {
    // Empty or blank-only input matches nothing, not even an item with an empty caption. All names
    // are tried before any caption, so a caption that folds like another item's name never shadows
    // that name.
    const std::string wanted = folded(typed);
    if (wanted.empty())
        return nullptr;
    for (const MenuFunction& function : functions) {
        if (folded(function.name) == wanted)
            return &function;
    }
    for (const MenuFunction& function : functions) {
        if (folded(function.caption) == wanted)
            return &function;
    }
    return nullptr;
}

} // namespace gm::cli
