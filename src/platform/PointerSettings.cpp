/*
 * Holds the store-independent half of PointerSettings and the choice of store. read turns a store
 * reading into levels and remembers them. apply compares the wanted levels with the remembered
 * ones in kPointerApplyOrder, refuses if any changed setting cannot be written, writes only what
 * differs, and updates its memory only for settings the store reports as written.
 * makePointerSettings tries GSettings, then KDE, then X11 according to the process environment,
 * and falls back to NoPointerSettings.
 */
#include "platform/PointerSettings.h"

#include "platform/GSettingsPointerSettings.h"
#include "platform/KdePointerSettings.h"
#include "platform/X11PointerSettings.h"

#include <cstdlib>

namespace gm {

namespace {

// Copies only the fields of one setting, so a partial write leaves the memory of the others as it
// was. Both wheel settings share the wheel fields.
void rememberWritten(PointerLevels& stored, PointerSetting setting, const PointerLevels& levels) {
    switch (setting) {
    case PointerSetting::Speed:
        stored.speedLevel = levels.speedLevel;
        break;
    case PointerSetting::EnhancePrecision:
        stored.acceleration = levels.acceleration;
        break;
    case PointerSetting::DoubleClick:
        stored.doubleClickLevel = levels.doubleClickLevel;
        break;
    case PointerSetting::WheelLines:
    case PointerSetting::ScrollOneScreen:
        stored.wheelLevel = levels.wheelLevel;
        stored.rememberedWheelLevel = levels.rememberedWheelLevel;
        break;
    }
}

std::string refusalOf(PointerSetting setting, PointerAccess access) {
    const std::string name(pointerSettingName(setting));
    // Every access other than ReadWrite and Unsupported is reported as read-only.
    return access == PointerAccess::Unsupported ? name + ": this desktop has no such setting"
                                                : name + ": the desktop's setting is read-only";
}

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_CURRENT_DESKTOP lists names separated by ':' ("ubuntu:GNOME").
bool desktopListHas(std::string_view list, std::string_view wanted) {
    // For "ubuntu:GNOME" and "GNOME": "ubuntu" fails, 7 characters are dropped, and "GNOME"
    // matches. Only whole names match, so "GNOME-Flashback" does not.
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (list.substr(0, colon) == wanted)
            return true;
        if (colon == std::string_view::npos)
            break;
        list.remove_prefix(colon + 1);
    }
    return false;
}

} // namespace

PointerReadResult PointerSettings::read() {
    StoreReading reading = readStore();
    PointerReadResult result{pointerLevelsOfStored(reading.values), std::move(reading.error)};
    m_stored = result.levels;
    return result;
}

PointerWriteResult PointerSettings::apply(const PointerLevels& levels) {
    // A first apply reads the store now, and any error from that read is dropped.
    if (!m_stored)
        (void)read(); // {old} is the store as it is now; its read error shows on the next read
    std::vector<PointerSetting> changed;
    for (PointerSetting setting : kPointerApplyOrder) {
        if (pointerSettingDiffers(setting, *m_stored, levels))
            changed.push_back(setting);
    }
    // When nothing differs, nothing is checked or written and the result is empty.
    if (changed.empty())
        return {};
    // One refused setting stops the whole apply before anything is written.
    if (std::string why = refusal(changed, levels); !why.empty())
        return {{}, std::move(why)};
    PointerWriteResult result = writeStore(changed, storedValuesOfLevels(levels));
    // Settings that were not written keep their old levels, so they still differ on the next apply
    // and are tried again.
    for (PointerSetting setting : result.written)
        rememberWritten(*m_stored, setting, levels);
    return result;
}

std::string PointerSettings::refusal(std::span<const PointerSetting> changed,
                                     const PointerLevels& levels) const {
    for (PointerSetting setting : changed) {
        if (access(setting) != PointerAccess::ReadWrite)
            return refusalOf(setting, access(setting));
        // Switching the wheel to one screen also needs ScrollOneScreen to be writable; on KDE,
        // where it is Unsupported, the apply is refused.
        const bool toOneScreen = setting == PointerSetting::WheelLines && levels.scrollOneScreen();
        if (toOneScreen && access(PointerSetting::ScrollOneScreen) != PointerAccess::ReadWrite)
            return refusalOf(PointerSetting::ScrollOneScreen,
                             access(PointerSetting::ScrollOneScreen));
    }
    return {};
}

std::string_view pointerSettingName(PointerSetting setting) {
    switch (setting) {
    case PointerSetting::Speed:
        return "Pointer speed";
    case PointerSetting::EnhancePrecision:
        return "Enhance pointer precision";
    case PointerSetting::DoubleClick:
        return "Double-click speed";
    case PointerSetting::WheelLines:
        return "Wheel scroll lines";
    case PointerSetting::ScrollOneScreen:
        return "Scroll one screen at a time";
    }
    return {};
}

PointerEnvironment pointerEnvironmentOfProcess() {
    PointerEnvironment environment;
    environment.currentDesktop = environmentValue("XDG_CURRENT_DESKTOP");
    environment.kdeFullSession = std::getenv("KDE_FULL_SESSION") != nullptr;
    environment.display = environmentValue("DISPLAY");
    // XDG_CONFIG_HOME counts only when it is absolute; otherwise HOME/.config is used. With
    // neither, configHome stays empty and the KDE store is skipped.
    const std::filesystem::path configHome = environmentValue("XDG_CONFIG_HOME");
    const std::string home = environmentValue("HOME");
    if (configHome.is_absolute())
        environment.configHome = configHome;
    else if (!home.empty())
        environment.configHome = std::filesystem::path(home) / ".config";
    return environment;
}

bool isGSettingsDesktop(const PointerEnvironment& environment) {
    for (std::string_view name : {"GNOME", "Unity", "Budgie", "Pantheon"}) {
        if (desktopListHas(environment.currentDesktop, name))
            return true;
    }
    return false;
}

bool isKdeDesktop(const PointerEnvironment& environment) {
    return environment.kdeFullSession || desktopListHas(environment.currentDesktop, "KDE");
}

std::unique_ptr<PointerSettings> makePointerSettings() {
    return makePointerSettings(pointerEnvironmentOfProcess());
}

std::unique_ptr<PointerSettings> makePointerSettings(const PointerEnvironment& environment) {
    // A GNOME-like desktop without the schema or without GIO falls through to the KDE and X11
    // checks.
    if (isGSettingsDesktop(environment)) {
        if (auto settings = GSettingsPointerSettings::open())
            return settings;
    }
    if (isKdeDesktop(environment) && !environment.configHome.empty())
        return std::make_unique<KdePointerSettings>(environment.configHome,
                                                    std::make_unique<SessionBusAnnouncer>());
    // X11 is used only when DISPLAY is set and the display opens.
    if (!environment.display.empty()) {
        if (auto settings = X11PointerSettings::open(environment.display))
            return settings;
    }
    return std::make_unique<NoPointerSettings>();
}

} // namespace gm
