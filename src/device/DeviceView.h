#pragma once

#include "config/MouseConfig.h"

#include <string_view>

namespace gm {

// Language keys of the messages the device operations show.
inline constexpr std::string_view kMsgNoDevice = "Str022"; // "Not find the specified device"
inline constexpr std::string_view kMsgWaitForReloading = "Str100";
inline constexpr std::string_view kMsgCheckDeviceAttached = "Str101";

// What discovery, the whole-image read and the resets ask of the main window. The steps are
// named after the window's own operations; a window-less user (the command-line tool, the
// tests) implements what it needs, the rest does nothing.
class DeviceView {
public:
    virtual ~DeviceView() = default;

    // Modal message Str100, a line break, Str101; the window goes to its no-device state.
    virtual void ShowDisconnected() {}
    // Modal message with the text of one language key.
    virtual void showMessage(std::string_view languageKey) { (void)languageKey; }
    // No-device state while the handles stay open (the mouse did not identify itself).
    virtual void RefreshErrorAP() {}
    // Lets the window process pending events during waits.
    virtual void pumpEvents() {}

    // While set, the pages' change handlers send nothing (a whole configuration is loading).
    virtual void setBulkTransfer(bool on) { (void)on; }
    // The page overlays that keep clicks off the pages.
    virtual void ShowDisableAll() {}
    virtual void HideDisableAll() {}
    virtual void HideAllMenu() {}
    // The engineer page's buttons, disabled while the coded defaults are written.
    virtual void setEngineerButtonsEnabled(bool enabled) { (void)enabled; }

    // The PC macro library's name list, refreshed before a whole-image read.
    virtual void refreshPcMacroNames() {}
    // Empties the device macro name list, the macro event list and the script views.
    virtual void clearMacroLists() {}
    // The device macro directory in the working copy changed: list its macros again.
    virtual void refreshDeviceMacroList() {}
    // Every page control from the working copies and function-code texts.
    virtual void RefreshUI(const ExtractReport& report) { (void)report; }
    // The end of a whole-image read: the current profile's page, pages enabled.
    virtual void ShowCurrentProfilePage() {}
    // The two polling timers were switched; the window mirrors them in its own timers.
    virtual void timersChanged() {}
};

} // namespace gm
