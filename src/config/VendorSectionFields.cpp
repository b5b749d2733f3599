/*
 * Converts between combo-box items and the values stored in vendor-section option bit fields under
 * four item codings, and packs the CPI level indexes two to a byte. optionStoredValue and
 * optionItemOf map the valid items and stored values both ways, and optionItem reads a field's
 * bits from a section and decodes them.
 */
#include "config/VendorSectionFields.h"

namespace gm {

namespace {

// Item -> stored value of the pre-scale combo ("1.00x", "1.12x", "1.25x", "1.33x"). The table
// is its own inverse, so it also maps a stored value back to its item.
constexpr std::array<std::uint8_t, 4> kPrescaleOrder = {3, 1, 2, 0};

// A negative or too large item, kNoItem included, becomes kHiddenCPILevel.
std::uint8_t cpiNibble(int item) {
    return item >= 0 && static_cast<std::size_t>(item) < vendor::kCPIValueTable.size()
               ? static_cast<std::uint8_t>(item)
               : vendor::kHiddenCPILevel;
}

} // namespace

int optionItemCount(const OptionField& field) {
    const int values = field.bits.maxValue() + 1;
    // Stored 0 has no item of its own: it shows as the first item.
    return field.coding == ItemCoding::IndexPlusOne ? values - 1 : values;
}

std::optional<std::uint8_t> optionStoredValue(const OptionField& field, int item) {
    if (item < 0 || item >= optionItemCount(field))
        return std::nullopt;
    const auto index = static_cast<std::uint8_t>(item);
    switch (field.coding) {
    case ItemCoding::Index:
        return index;
    case ItemCoding::IndexPlusOne:
        return static_cast<std::uint8_t>(index + 1);
    case ItemCoding::ThreeMinusIndex:
        return static_cast<std::uint8_t>(3 - index);
    case ItemCoding::PrescaleOrder:
        return kPrescaleOrder[index];
    }
    return std::nullopt;
}

int optionItemOf(const OptionField& field, std::uint8_t stored) {
    // Only the field's width is kept; for a two-bit ThreeMinusIndex field, stored 1 gives item 2.
    const std::uint8_t value = stored & field.bits.maxValue();
    switch (field.coding) {
    case ItemCoding::Index:
        return value;
    case ItemCoding::IndexPlusOne:
        return value == 0 ? 0 : value - 1;
    case ItemCoding::ThreeMinusIndex:
        return 3 - value;
    case ItemCoding::PrescaleOrder:
        return kPrescaleOrder[value];
    }
    return kNoItem;
}

int optionItem(const VendorSection& section, const OptionField& field) {
    return optionItemOf(field, fieldValue(section, field.bits));
}

int cpiLevelItem(const VendorSection& section, std::size_t level) {
    if (level < 1 || level > vendor::kCPILevelCount)
        return kNoItem;
    const std::uint8_t index = fieldValue(section, vendor::kCPIValue[level - 1]);
    // An index beyond the value table gives kNoItem rather than an item the combo lacks.
    return index < vendor::kCPIValueTable.size() ? index : kNoItem;
}

std::uint8_t cpiValuesByte(std::size_t level, int item, int partnerItem) {
    // A byte holds a pair of levels, the odd one in the low nibble and its even partner in the
    // high one: level 1 with item 1 and partner item 0, both in the table, gives 0x01.
    const bool odd = level % 2 == 1;
    const std::uint8_t low = cpiNibble(odd ? item : partnerItem);
    const std::uint8_t high = cpiNibble(odd ? partnerItem : item);
    return static_cast<std::uint8_t>(high << 4 | low);
}

} // namespace gm
