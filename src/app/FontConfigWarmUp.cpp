#include "app/FontConfigWarmUp.h"

#include <QFontMetrics>
#include <fontconfig/fontconfig.h>

namespace gm {

FontConfigWarmUp::FontConfigWarmUp() : m_thread([] { (void)FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
    m_thread.join();
}

FontDatabaseWarmUp::FontDatabaseWarmUp(const QFont& font)
    : m_thread([font] { (void)QFontMetrics(font).height(); }) {}

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
    m_thread.join();
}

} // namespace gm
