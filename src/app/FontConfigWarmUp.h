#pragma once

#include <QFont>
#include <thread>

namespace gm {

// Loads fontconfig's configuration and font cache on another core while the program connects to
// the display and builds its window; Qt's font database would otherwise load them on the
// user-interface thread, in the middle of the window's first layout. fontconfig publishes its
// configuration atomically, so Qt asking for it meanwhile is safe: it finds the one loaded here,
// or loads its own and one of the two is dropped. Waits for the thread when it goes.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

private:
    std::thread m_thread;
};

// Once the application exists, on another core while the window is built: has Qt's font
// database list the machine's fonts and find the fallbacks of `font`'s family. Both are kept for
// every thread, under the database's own lock; the window's first layout measures its texts
// with them instead of making them.
void warmUpFontDatabase(const QFont& font);

} // namespace gm
