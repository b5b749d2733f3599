/*
 * Checks the shared apply logic of PointerSettings through MemoryStore, an in-memory subclass
 * whose readStore and writeStore hand the base class its values and log every write. A fixture
 * fills the store and reads it once into PointerLevels. Each test changes those levels and applies
 * them, then checks which settings went out, in what order, in how many writeStore calls, and what
 * error came back. Later tests cover NoPointerSettings, the desktop checks on a
 * PointerEnvironment, and the backend makePointerSettings picks.
 */
#include "platform/PointerSettings.h"

#include <array>
#include <gtest/gtest.h>
#include <map>

namespace gm {
namespace {

using Written = std::vector<PointerSetting>;

// A store held in memory: the values it holds, which settings it has, and every write.
class MemoryStore final : public PointerSettings {
public:
    PointerBackend backend() const override { return PointerBackend::None; }
    // Settings missing from accessOf are read-write, so a test restricts one setting by putting
    // only that one in the map.
    PointerAccess access(PointerSetting setting) const override {
        const auto found = accessOf.find(setting);
        return found == accessOf.end() ? PointerAccess::ReadWrite : found->second;
    }

    StoredPointerValues values;
    std::map<PointerSetting, PointerAccess> accessOf;
    std::vector<Written> writes;
    // The first setting equal to this in a write is refused; settings before it count as written,
    // and later ones are not tried.
    std::optional<PointerSetting> failOn;

protected:
    StoreReading readStore() override { return {values, {}}; }
    // Each call is logged in writes, so the number of calls shows whether apply batched its
    // changes or wrote at all.
    PointerWriteResult writeStore(std::span<const PointerSetting> settings,
                                  const StoredPointerValues& written) override {
        writes.emplace_back(settings.begin(), settings.end());
        PointerWriteResult result;
        for (PointerSetting setting : settings) {
            if (setting == failOn) {
                result.error = "refused";
                break;
            }
            result.written.push_back(setting);
        }
        // values takes everything in written even when a setting was refused, so a later apply
        // that still writes the refused setting cannot be deciding from these values alone.
        values = written;
        return result;
    }
};

class PointerSettingsApply : public testing::Test {
protected:
    void SetUp() override {
        store.values.speedValue = 11;       // between levels 6 and 7: shows 6
        store.values.doubleClickTime = 400; // shows 9
        store.values.wheelLines = 0;        // shows 3
        store.values.acceleration = {0, 0, 4};
        // levels come from read(), so they match the store exactly, and any later difference is a
        // change the test made.
        levels = store.read().levels;
    }
    MemoryStore store;
    PointerLevels levels;
};

TEST_F(PointerSettingsApply, UnchangedLevelsWriteNothing) {
    const PointerWriteResult result = store.apply(levels);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(result.written.empty());
    EXPECT_TRUE(store.writes.empty());
    EXPECT_EQ(store.values.speedValue, 11);
    EXPECT_EQ(store.values.doubleClickTime, 400);
}

TEST_F(PointerSettingsApply, OnlyWhatChangedIsWrittenInTheApplyOrder) {
    const struct {
        const char* what;
        void (*change)(PointerLevels&);
        Written written;
    } cases[] = {
        {"speed", [](PointerLevels& l) { l.chooseSpeed(2); }, {PointerSetting::Speed}},
        {"precision",
         [](PointerLevels& l) { l.toggleEnhancePrecision(); },
         {PointerSetting::EnhancePrecision}},
        {"double-click",
         [](PointerLevels& l) { l.chooseDoubleClick(1); },
         {PointerSetting::DoubleClick}},
        {"one screen",
         [](PointerLevels& l) { l.toggleScrollOneScreen(); },
         {PointerSetting::WheelLines}},
        {"all four",
         [](PointerLevels& l) {
             // The four changes are made in the reverse of the apply order, yet written comes back
             // as Speed, EnhancePrecision, DoubleClick, WheelLines.
             l.chooseWheel(8);
             l.chooseDoubleClick(1);
             l.toggleEnhancePrecision();
             l.chooseSpeed(2);
         },
         {PointerSetting::Speed, PointerSetting::EnhancePrecision, PointerSetting::DoubleClick,
          PointerSetting::WheelLines}},
        {"same level chosen again", [](PointerLevels& l) { l.chooseDoubleClick(9); }, {}},
    };
    for (const auto& c : cases) {
        // SetUp is rerun by hand because the previous case left its values in the store; it does
        // not clear writes, hence the next line.
        SetUp();
        store.writes.clear();
        PointerLevels changed = levels;
        c.change(changed);
        const PointerWriteResult result = store.apply(changed);
        EXPECT_TRUE(result.ok()) << c.what;
        EXPECT_EQ(result.written, c.written) << c.what;
        // Every changed setting goes out in one writeStore call, and a case with no change makes
        // no call; the one-screen case shows that toggle is written as WheelLines.
        EXPECT_EQ(store.writes.size(), c.written.empty() ? 0u : 1u) << c.what;
        // The same levels again: already in the store.
        EXPECT_TRUE(store.apply(changed).written.empty()) << c.what;
    }
}

TEST_F(PointerSettingsApply, AChangeTheStoreCannotHoldWritesNothing) {
    const struct {
        const char* what;
        PointerSetting locked;
        PointerAccess access;
        void (*change)(PointerLevels&);
        const char* error;
    } cases[] = {
        {"wheel unsupported", PointerSetting::WheelLines, PointerAccess::Unsupported,
         [](PointerLevels& l) { l.chooseWheel(5); },
         "Wheel scroll lines: this desktop has no such setting"},
        {"speed locked", PointerSetting::Speed, PointerAccess::ReadOnly,
         [](PointerLevels& l) { l.chooseSpeed(5); },
         "Pointer speed: the desktop's setting is read-only"},
        {"one screen unsupported", PointerSetting::ScrollOneScreen, PointerAccess::Unsupported,
         [](PointerLevels& l) { l.toggleScrollOneScreen(); },
         "Scroll one screen at a time: this desktop has no such setting"},
    };
    for (const auto& c : cases) {
        SetUp();
        store.writes.clear();
        // Assigning the map replaces the previous case's restriction, so exactly one setting is
        // held back per case.
        store.accessOf = {{c.locked, c.access}};
        PointerLevels changed = levels;
        changed.chooseDoubleClick(1); // a change the store could hold goes unwritten too
        c.change(changed);
        // One setting the store cannot hold blocks the whole apply: the error names it and the
        // double-click change is dropped too. Toggling one screen needs ScrollOneScreen access
        // even though it is written as WheelLines.
        const PointerWriteResult result = store.apply(changed);
        EXPECT_EQ(result.error, c.error) << c.what;
        EXPECT_TRUE(result.written.empty()) << c.what;
        EXPECT_TRUE(store.writes.empty()) << c.what;
    }
}

// Lines back from one screen is a wheel change the store can hold without "one screen".
TEST_F(PointerSettingsApply, LeavingOneScreenNeedsOnlyTheWheelLines) {
    // A wheelLines of -1 reads as one screen at a time; toggling it off writes wheelLines 1, which
    // needs only WheelLines access.
    store.values.wheelLines = -1;
    store.accessOf = {{PointerSetting::ScrollOneScreen, PointerAccess::Unsupported}};
    PointerLevels changed = store.read().levels;
    changed.toggleScrollOneScreen();
    const PointerWriteResult result = store.apply(changed);
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(store.values.wheelLines, 1);
}

TEST_F(PointerSettingsApply, AFailedWriteIsTriedAgainNextTime) {
    store.failOn = PointerSetting::DoubleClick;
    PointerLevels changed = levels;
    changed.chooseSpeed(1);
    changed.chooseDoubleClick(1);
    // Speed comes first in the apply order and is written; DoubleClick is refused, so the result
    // carries both the error and a partial written list.
    const PointerWriteResult failed = store.apply(changed);
    EXPECT_EQ(failed.error, "refused");
    EXPECT_EQ(failed.written, Written{PointerSetting::Speed});
    store.failOn.reset();
    // Only the refused DoubleClick goes out again; Speed, already written, is not repeated.
    EXPECT_EQ(store.apply(changed).written, Written{PointerSetting::DoubleClick});
}

TEST(PointerSettings, ApplyBeforeAnyReadComparesWithTheStore) {
    MemoryStore store;
    store.values.speedValue = 10;
    PointerLevels levels = pointerLevelsOfStored(store.values);
    // pointerLevelsOfStored builds levels without read(); speed value 10 is level 6, and nothing
    // is written, so apply finds the store already matching.
    EXPECT_TRUE(store.apply(levels).written.empty());
    levels.chooseSpeed(7);
    EXPECT_EQ(store.apply(levels).written, Written{PointerSetting::Speed});
    // Level 7 is written as speed value 12.
    EXPECT_EQ(store.values.speedValue, 12);
}

TEST(PointerSettings, NoStoreHoldsNothingAndWritesNothing) {
    NoPointerSettings none;
    const PointerReadResult read = none.read();
    EXPECT_TRUE(read.error.empty());
    // With no store, read reports no error and gives the levels of default-constructed stored
    // values.
    EXPECT_EQ(read.levels, pointerLevelsOfStored({}));
    for (PointerSetting setting :
         {PointerSetting::Speed, PointerSetting::EnhancePrecision, PointerSetting::DoubleClick,
          PointerSetting::WheelLines, PointerSetting::ScrollOneScreen})
        EXPECT_EQ(none.access(setting), PointerAccess::Unsupported);
    PointerLevels changed = read.levels;
    changed.chooseSpeed(3);
    const PointerWriteResult result = none.apply(changed);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.written.empty());
    EXPECT_FALSE(kNoPointerStoreHint.empty());
}

// Colon-separated lists such as ubuntu:GNOME count as GSettings desktops while GNOMEISH does not,
// so a name must match whole. KDE is recognised by name, or by an empty desktop with
// kdeFullSession set.
TEST(PointerSettings, DesktopsFromTheEnvironment) {
    const struct {
        const char* desktop;
        bool kdeFullSession;
        bool gsettings;
        bool kde;
    } cases[] = {
        {"GNOME", false, true, false},
        {"ubuntu:GNOME", false, true, false},
        {"GNOME-Classic:GNOME", false, true, false},
        {"Unity", false, true, false},
        {"Budgie:GNOME", false, true, false},
        {"Pantheon", false, true, false},
        {"KDE", false, false, true},
        {"", true, false, true},
        {"XFCE", false, false, false},
        {"X-Cinnamon", false, false, false},
        {"GNOMEISH", false, false, false},
        {"", false, false, false},
    };
    for (const auto& c : cases) {
        PointerEnvironment environment;
        environment.currentDesktop = c.desktop;
        environment.kdeFullSession = c.kdeFullSession;
        EXPECT_EQ(isGSettingsDesktop(environment), c.gsettings) << c.desktop;
        EXPECT_EQ(isKdeDesktop(environment), c.kde) << c.desktop;
    }
}

// No display, a display no server answers, or KDE without configHome all fall back to the None
// backend.
TEST(PointerSettings, FactoryWithoutAnyStore) {
    PointerEnvironment environment;
    environment.currentDesktop = "XFCE";
    EXPECT_EQ(makePointerSettings(environment)->backend(), PointerBackend::None);
    environment.display = ":99999"; // no such server
    EXPECT_EQ(makePointerSettings(environment)->backend(), PointerBackend::None);
    environment.currentDesktop = "KDE"; // but no configuration folder known
    environment.display.clear();
    EXPECT_EQ(makePointerSettings(environment)->backend(), PointerBackend::None);
}

// Setting configHome is enough for the Kde backend, even when that folder does not exist.
TEST(PointerSettings, FactoryForKde) {
    PointerEnvironment environment;
    environment.currentDesktop = "KDE";
    environment.configHome = "/nonexistent-config";
    EXPECT_EQ(makePointerSettings(environment)->backend(), PointerBackend::Kde);
}

} // namespace
} // namespace gm
