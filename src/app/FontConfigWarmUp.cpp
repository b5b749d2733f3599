/*
 * Runs FcInit on a thread joined at destruction; measuring one line height loads Qt's font
 * database.
 */
#include "app/FontConfigWarmUp.h"

#include <QFontMetrics>
#include <fontconfig/fontconfig.h>

namespace gm {

FontConfigWarmUp::FontConfigWarmUp() : m_thread([] { (void)FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
    m_thread.join();
}

void warmUpFontDatabase(const QFont& font) {
    (void)QFontMetrics(font).height();
}

} // namespace gm
