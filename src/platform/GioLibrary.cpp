/*
 * Opens the GIO shared library at run time and fills a GioLibrary table with one function pointer
 * for each GM_GIO_FUNCTIONS entry. gioLibrary() runs the load once through a function-local static
 * and then hands every caller the same table, or null when loading failed.
 */
#include "platform/GioLibrary.h"

#include <cstdio>
#include <dlfcn.h>
#include <optional>

namespace gm {

namespace {

constexpr const char* kGioSoname = "libgio-2.0.so.0";

template <typename Function> bool lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        std::fprintf(stderr, "pointer settings: %s lacks %s\n", kGioSoname, name);
    return function != nullptr;
}

std::optional<GioLibrary> load() {
    // Never closed: GIO keeps threads and types of its own once used.
    void* library = dlopen(kGioSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "pointer settings: %s\n", dlerror());
        return std::nullopt;
    }
    GioLibrary gio{};
    bool found = true;
// The lookup comes before "&& found", so every function is still looked up and each missing one is
// printed, not only the first.
#define GM_GIO_LOOK_UP(function, member) found = lookUp(library, #function, gio.member) && found;
    GM_GIO_FUNCTIONS(GM_GIO_LOOK_UP)
#undef GM_GIO_LOOK_UP
    if (!found)
        return std::nullopt;
    return gio;
}

} // namespace

const GioLibrary* gioLibrary() {
    static const std::optional<GioLibrary> gio = load();
    return gio ? &*gio : nullptr;
}

} // namespace gm
