#include "app/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace gm {

FontConfigWarmUp::FontConfigWarmUp() : m_thread([] { (void)FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
    m_thread.join();
}

} // namespace gm
