#pragma once

#include "config/FunctionCodeName.h"
#include "config/MouseConfig.h"
#include "macros/FireMacroLibrary.h"
#include "skin/LanguageTexts.h"
#include "skin/ProductSwitches.h"

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

class DeviceLink;

// What the profile pages take from the main window: the configuration and the link they edit
// and send through, the window-wide flag, the product switches and the language in force, and
// the few window operations they trigger. The window fills it once; the functions read the
// window's state at the time of the call.
struct PageContext {
    MouseConfig& config;
    DeviceLink& link;
    const bool& bulkTransfer;
    const ProductSwitches& switches;
    std::function<const LanguageTexts&()> texts;
    // The gun-script library's codes (naming) and lines (LB_Script).
    std::function<FireMacroLibraryCodes()> libraryCodes;
    std::function<std::vector<GunScriptEntry>()> libraryEntries;
    // The profile page the radios hold (rb_1..rb_3): 1..3, or 0 while another page is current.
    std::function<int()> shownProfile;
    // The message box with the text of a language key.
    std::function<void(std::string_view key)> message;
    // The standard error box (a layout key that does not convert).
    std::function<void(const QString& text)> errorBox;
    // HideAllMenu: every pop-up menu and list of the window closed.
    std::function<void()> hideAllMenus;
    // The button page's overlay Disable_All_1.
    std::function<void(bool shown)> setPageCover;
    // Key_FireMacroClick: the gun page.
    std::function<void()> showGunPage;
    // RestartDevice: the mouse restarts, then is searched for and read anew.
    std::function<void()> restartDevice;

    // The current language's texts by key, read at the time of each call.
    [[nodiscard]] LanguageText text() const {
        return [texts = texts](std::string_view key) { return texts().text(key); };
    }
};

} // namespace gm
