// This program does not link GIO: the pointer stores load it themselves on first use.
#include "platform/GioLibrary.h"

#include "platform/GSettingsPointerSettings.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace gm {
namespace {

bool gioMapped() {
    void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (library)
        dlclose(library); // only the reference NOLOAD took
    return library != nullptr;
}

TEST(GioLibrary, IsMappedOnlyOnceAStoreAsksForItAndHasEveryFunction) {
    ASSERT_FALSE(gioMapped()) << "nothing has asked for GIO yet";
    const GioLibrary* gio = gioLibrary();
    ASSERT_NE(gio, nullptr);
    EXPECT_TRUE(gioMapped());
    // Every member is a function pointer; none may be missing.
    const auto* functions = reinterpret_cast<void* const*>(gio);
    for (std::size_t i = 0; i < sizeof(GioLibrary) / sizeof(void*); ++i)
        EXPECT_NE(functions[i], nullptr) << i;
    EXPECT_EQ(gioLibrary(), gio) << "loaded once";
}

TEST(GioLibrary, TheGSettingsStoreWorksThroughTheLoadedLibrary) {
    // GSETTINGS_BACKEND=memory: without the schema installed there is no store, and with it
    // the store reads the schema's defaults.
    const auto settings = GSettingsPointerSettings::open();
    if (!settings)
        GTEST_SKIP() << "org.gnome.desktop.peripherals.mouse is not installed";
    const PointerReadResult read = settings->read();
    EXPECT_TRUE(read.error.empty()) << read.error;
    EXPECT_EQ(settings->access(PointerSetting::Speed), PointerAccess::ReadWrite);
}

} // namespace
} // namespace gm
