#pragma once

#include <string_view>

namespace gm {

// The two hidden access-code gestures (double-clicks on the fire-macro page background and on
// the engineer page's banner). Both share one unlock flag and one double-click counter: every
// fifth double-click while locked asks for the code.
class AccessCodes {
public:
    // Unlocks the fire-macro recorder, and the engineer banner's flag without its extras.
    static constexpr std::string_view kUnlockCode = "RurevorIR";
    // On the engineer banner only: unlocks and shows the engineer extras.
    static constexpr std::string_view kEngineerCode = "MnpvnyfNAARH";
    static constexpr int kKnocksPerPrompt = 5;

    enum class Knock {
        Relocked, // the flag was set: it is cleared, nothing is asked
        Counted,  // counted; no prompt this time
        AskCode,  // the fifth, tenth, ... double-click: ask for the code
    };

    Knock doubleClick();

    // The code entered after a fire-macro page knock (confirmed with OK).
    void enterFireMacroCode(std::string_view code);
    // The code entered after a banner knock (confirmed with OK); true when the engineer extras
    // are to be shown.
    bool enterBannerCode(std::string_view code);

    [[nodiscard]] bool unlocked() const { return m_unlocked; }
    [[nodiscard]] int knocks() const { return m_knocks; }

private:
    bool m_unlocked = false;
    int m_knocks = 0;
};

} // namespace gm
