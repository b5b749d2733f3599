/*
 * Tests the GSettings-backed pointer settings against the desktop mouse schema, on a fresh GIO
 * memory backend for each test. The fixture opens the object under test and a second raw GSettings
 * view on the same backend. A test can then apply levels through the object and read the speed,
 * double-click and accel-profile keys directly, or set keys directly and read levels back. Tests
 * skip when the schema or the schema compiler is missing. Throwaway schemas compiled into a
 * temporary folder cover unusable and missing schemas; a null backend covers a store that refuses
 * writes.
 */
#include "platform/GSettingsPointerSettings.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

// GIO declares its memory and null stores only for code that asks for them.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gsettingsbackend.h>

namespace gm {
namespace {

// No test may reach the user's own store: the process default is GIO's memory backend.
class MemoryBackendByDefault : public testing::Environment {
public:
    // The variable is set with overwrite on, before any test runs, so GIO's default backend is the
    // memory one even when the shell sets another.
    void SetUp() override { ::setenv("GSETTINGS_BACKEND", "memory", 1); }
};
// The pointer is kept only so that registration happens during static initialisation; googletest
// owns and deletes the environment.
[[maybe_unused]] testing::Environment* const kMemoryBackend =
    testing::AddGlobalTestEnvironment(new MemoryBackendByDefault);

constexpr const char* kSkipReason =
    "schema org.gnome.desktop.peripherals.mouse is not installed (gsettings-desktop-schemas)";

// The installed schema on a fresh in-memory store, and a second view on the same store to
// check what landed there.
class GSettingsPointer : public testing::Test {
protected:
    // When open finds no installed schema it returns null and the test skips here; googletest
    // still runs TearDown, with m_store left null.
    void SetUp() override {
        m_backend = g_memory_settings_backend_new();
        settings = GSettingsPointerSettings::open(m_backend);
        if (!settings)
            GTEST_SKIP() << kSkipReason;
        // The lookup searches parent sources (TRUE) and must succeed, since open just found the
        // same schema; g_settings_new_full holds its own reference, so the lookup's reference is
        // dropped at once.
        GSettingsSchema* schema = g_settings_schema_source_lookup(
            g_settings_schema_source_get_default(), GSettingsPointerSettings::kSchemaId, TRUE);
        m_store = g_settings_new_full(schema, m_backend, nullptr);
        g_settings_schema_unref(schema);
    }
    void TearDown() override {
        // The object under test goes first, so it is gone before the fixture releases its backend
        // reference.
        settings.reset();
        // m_store is null when SetUp skipped before creating it.
        if (m_store)
            g_object_unref(m_store);
        g_object_unref(m_backend);
    }

    // These read the store through the second view, not through the object under test.
    double speed() const { return g_settings_get_double(m_store, "speed"); }
    int doubleClick() const { return g_settings_get_int(m_store, "double-click"); }
    std::string profile() const {
        // g_settings_get_string returns a newly allocated copy, which the caller frees with
        // g_free.
        gchar* text = g_settings_get_string(m_store, "accel-profile");
        std::string result = text;
        g_free(text);
        return result;
    }

    std::unique_ptr<GSettingsPointerSettings> settings;
    GSettings* m_store = nullptr;

private:
    // The fixture's own reference from g_memory_settings_backend_new, released in TearDown.
    GSettingsBackend* m_backend = nullptr;
};

// The schema has keys for speed, the profile and double-click, all writable on a memory store;
// wheel lines and one-screen scrolling have no key there and are unsupported.
TEST_F(GSettingsPointer, WhatTheStoreHolds) {
    const struct {
        PointerSetting setting;
        PointerAccess access;
    } cases[] = {
        {PointerSetting::Speed, PointerAccess::ReadWrite},
        {PointerSetting::EnhancePrecision, PointerAccess::ReadWrite},
        {PointerSetting::DoubleClick, PointerAccess::ReadWrite},
        {PointerSetting::WheelLines, PointerAccess::Unsupported},
        {PointerSetting::ScrollOneScreen, PointerAccess::Unsupported},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings->access(c.setting), c.access) << pointerSettingName(c.setting);
    EXPECT_EQ(settings->backend(), PointerBackend::GSettings);
}

// GNOME's defaults: speed 0, profile "default" (adaptive), 400 ms.
TEST_F(GSettingsPointer, ReadsTheDefaults) {
    // GNOME's defaults map to speed level 6 and double-click level 9; precision is on because
    // "default" counts as adaptive.
    const PointerReadResult read = settings->read();
    EXPECT_TRUE(read.error.empty()) << read.error;
    EXPECT_EQ(read.levels.speedLevel, 6);
    EXPECT_TRUE(read.levels.enhancePrecision());
    EXPECT_EQ(read.levels.doubleClickLevel, 9);
    EXPECT_EQ(read.levels.wheelLevel, 2); // nothing held: the fallback
}

TEST_F(GSettingsPointer, EveryLevelLandsInTheStoreAndReadsBack) {
    PointerLevels levels = settings->read().levels;
    // Each level goes to the store as (speedValueOfLevel - 10) / 10, so a speed value of 6 lands
    // as -0.4, and must read back as the same level.
    for (int level = 1; level <= kPointerLevelCount; ++level) {
        levels.chooseSpeed(level);
        levels.chooseDoubleClick(level);
        const PointerWriteResult result = settings->apply(levels);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_DOUBLE_EQ(speed(), (speedValueOfLevel(level) - 10) / 10.0) << level;
        EXPECT_EQ(doubleClick(), doubleClickTimeOfLevel(level)) << level;
        const PointerLevels read = settings->read().levels;
        EXPECT_EQ(read.speedLevel, level);
        EXPECT_EQ(read.doubleClickLevel, level);
    }
}

// Turning precision off writes "flat"; turning it back on writes "adaptive", not "default", and
// adaptive reads as precision on.
TEST_F(GSettingsPointer, EnhancePrecisionIsTheProfile) {
    PointerLevels levels = settings->read().levels;
    levels.toggleEnhancePrecision();
    ASSERT_TRUE(settings->apply(levels).ok());
    EXPECT_EQ(profile(), "flat");
    levels.toggleEnhancePrecision();
    ASSERT_TRUE(settings->apply(levels).ok());
    EXPECT_EQ(profile(), "adaptive");
    EXPECT_TRUE(settings->read().levels.enhancePrecision());
}

// Values between the levels stay as they are until their own setting changes.
TEST_F(GSettingsPointer, ValuesReadAndWrittenBackStayUnchanged) {
    // 0.17 lies between levels and reads as level 7; applying the unchanged levels writes nothing,
    // so both 0.17 and "default" remain.
    g_settings_set_double(m_store, "speed", 0.17);
    g_settings_set_int(m_store, "double-click", 400);
    PointerLevels levels = settings->read().levels;
    EXPECT_EQ(levels.speedLevel, 7);
    EXPECT_TRUE(settings->apply(levels).written.empty());
    EXPECT_DOUBLE_EQ(speed(), 0.17);
    EXPECT_EQ(profile(), "default");

    // Only double-click changes: level 2 becomes 830 ms, and speed and profile keep their values.
    levels.chooseDoubleClick(2);
    const PointerWriteResult result = settings->apply(levels);
    EXPECT_EQ(result.written, std::vector{PointerSetting::DoubleClick});
    EXPECT_EQ(doubleClick(), 830);
    EXPECT_DOUBLE_EQ(speed(), 0.17);
    EXPECT_EQ(profile(), "default");
}

// A wheel change this store cannot hold fails the whole apply, so the speed change to level 1 made
// beside it is not written either and speed stays 0.0.
TEST_F(GSettingsPointer, WheelChangesAreRefusedNotDropped) {
    PointerLevels levels = settings->read().levels;
    levels.chooseSpeed(1);
    levels.chooseWheel(9);
    const PointerWriteResult result = settings->apply(levels);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.written.empty());
    EXPECT_DOUBLE_EQ(speed(), 0.0);
}

// GIO's null backend holds nothing and refuses every write, like a locked store.
TEST(GSettingsPointerStore, ReadOnlyStore) {
    // The test drops its backend reference right after open, so it relies on the settings object
    // keeping its own.
    GSettingsBackend* backend = g_null_settings_backend_new();
    auto settings = GSettingsPointerSettings::open(backend);
    g_object_unref(backend);
    if (!settings)
        GTEST_SKIP() << kSkipReason;
    // Every key of the null store is read-only; reads give the schema defaults, so speed is level
    // 6, and the speed change fails with an error naming the setting.
    for (PointerSetting setting :
         {PointerSetting::Speed, PointerSetting::EnhancePrecision, PointerSetting::DoubleClick})
        EXPECT_EQ(settings->access(setting), PointerAccess::ReadOnly);
    PointerLevels levels = settings->read().levels;
    EXPECT_EQ(levels.speedLevel, 6);
    levels.chooseSpeed(2);
    const PointerWriteResult result = settings->apply(levels);
    EXPECT_EQ(result.error, "Pointer speed: the desktop's setting is read-only");
    EXPECT_TRUE(result.written.empty());
}

// Compiles one schema into `folder` and opens it as a schema source; null when the schema
// compiler is missing.
GSettingsSchemaSource* compiledSchema(const std::filesystem::path& folder, const char* id,
                                      const std::string& keys) {
    // The test enum has only the 'default' value, and the schema path is fixed; `keys` is spliced
    // in as raw XML.
    std::ofstream(folder / "test.gschema.xml")
        << "<schemalist>\n<enum id='test.profile'><value nick='default' value='0'/></enum>\n"
        << "<schema id='" << id << "' path='/test/mouse/'>\n"
        << keys << "</schema>\n</schemalist>\n";
    // With --strict any warning fails compilation; output is discarded, and any nonzero status,
    // including a shell unable to find the compiler, gives null.
    const std::string command =
        "glib-compile-schemas --strict " + folder.string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return nullptr;
    // No parent source is given, so only the schema just compiled is visible through it.
    return g_settings_schema_source_new_from_directory(folder.c_str(), nullptr, FALSE, nullptr);
}

// A schema whose keys have other types, lack the profile's values, or are missing: those
// settings are unsupported, and reading them neither fails nor aborts.
TEST(GSettingsPointerStore, SchemaWithUnusableKeys) {
    // Speed is a string key, accel-profile's enum lacks flat and adaptive, and double-click is
    // absent, so all three settings are unsupported and the read gives the fallback levels of
    // pointerLevelsOfStored({}).
    test::TempDir folder("gm-schema");
    GSettingsSchemaSource* source =
        compiledSchema(folder.path(), GSettingsPointerSettings::kSchemaId,
                       "<key name='speed' type='s'><default>'fast'</default></key>\n"
                       "<key name='accel-profile' enum='test.profile'><default>'default'"
                       "</default></key>\n");
    if (!source)
        GTEST_SKIP() << "glib-compile-schemas is not available";
    GSettingsBackend* backend = g_memory_settings_backend_new();
    auto settings = GSettingsPointerSettings::open(backend, source);
    ASSERT_NE(settings, nullptr);
    for (PointerSetting setting :
         {PointerSetting::Speed, PointerSetting::EnhancePrecision, PointerSetting::DoubleClick})
        EXPECT_EQ(settings->access(setting), PointerAccess::Unsupported);
    EXPECT_EQ(settings->read().levels, pointerLevelsOfStored({}));
    // The settings object is released before the backend and source it was opened with.
    settings.reset();
    g_object_unref(backend);
    g_settings_schema_source_unref(source);
}

TEST(GSettingsPointerStore, MissingSchemaOpensNothing) {
    test::TempDir folder("gm-schema");
    // The source holds only another id, so open returns null even before a backend is needed.
    GSettingsSchemaSource* source =
        compiledSchema(folder.path(), "org.example.other",
                       "<key name='speed' type='d'><default>0.0</default></key>\n");
    if (!source)
        GTEST_SKIP() << "glib-compile-schemas is not available";
    EXPECT_EQ(GSettingsPointerSettings::open(nullptr, source), nullptr);
    g_settings_schema_source_unref(source);
}

TEST(GSettingsPointerStore, FactoryPicksGSettingsOnGnome) {
    // The factory can pick GSettings only where the real schema opens; "ubuntu:GNOME" is a
    // colon-separated desktop list that includes GNOME.
    if (!GSettingsPointerSettings::open())
        GTEST_SKIP() << kSkipReason;
    PointerEnvironment environment;
    environment.currentDesktop = "ubuntu:GNOME";
    EXPECT_EQ(makePointerSettings(environment)->backend(), PointerBackend::GSettings);
}

} // namespace
} // namespace gm
