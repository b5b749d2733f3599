/*
 * Keeps the shared unlock flag and knock counter. A double-click while unlocked relocks without
 * counting, and a wrong code leaves the flag as it was.
 */
#include "shell/AccessCodes.h"

namespace gm {

AccessCodes::Knock AccessCodes::doubleClick() {
    if (m_unlocked) {
        m_unlocked = false;
        return Knock::Relocked;
    }
    ++m_knocks;
    // The counter is never reset, not even by a relock, so prompts come at knocks 5, 10, 15 and so
    // on.
    return m_knocks % kKnocksPerPrompt == 0 ? Knock::AskCode : Knock::Counted;
}

void AccessCodes::enterFireMacroCode(std::string_view code) {
    if (code == kUnlockCode)
        m_unlocked = true;
}

bool AccessCodes::enterBannerCode(std::string_view code) {
    if (code == kUnlockCode) {
        m_unlocked = true;
        return false;
    }
    if (code == kEngineerCode) {
        m_unlocked = true;
        return true;
    }
    return false;
}

} // namespace gm
