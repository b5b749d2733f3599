#pragma once

namespace gm {

// The virtual-key number (the key table's VK column) of a Qt key, as a US keyboard produces
// it: digits and the operator keys of the numeric pad count as pad keys when `keypad` is set.
// 0 for a key the table has no row for.
[[nodiscard]] int virtualKeyOfQtKey(int qtKey, bool keypad);

} // namespace gm
