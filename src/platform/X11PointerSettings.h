#pragma once

#include "platform/PointerSettings.h"

#include <memory>
#include <optional>
#include <string>

struct _XDisplay; // Xlib's Display, kept out of this header (Xlib's macros clash with others)

namespace gm {

// The X server's core pointer control, read and written on a connection of our own.
struct X11PointerControl {
    int numerator = 0;
    int denominator = 0;
    int threshold = 0;
    bool operator==(const X11PointerControl&) const = default;
};
// Each on a connection of its own to `display`; nullopt / false when it cannot be opened.
[[nodiscard]] std::optional<X11PointerControl> readX11PointerControl(const std::string& display);
[[nodiscard]] bool writeX11PointerControl(const std::string& display,
                                          const X11PointerControl& control);

// A bare X session: the pointer speed is the server's acceleration factor and "Enhance pointer
// precision" its threshold (see X11Acceleration). Double-click and wheel lines are each
// application's own business there, so they are unsupported.
class X11PointerSettings final : public PointerSettings {
public:
    // Null when the display cannot be opened.
    [[nodiscard]] static std::unique_ptr<X11PointerSettings> open(const std::string& display);
    ~X11PointerSettings() override;
    X11PointerSettings(const X11PointerSettings&) = delete;
    X11PointerSettings& operator=(const X11PointerSettings&) = delete;

    PointerBackend backend() const override { return PointerBackend::X11; }
    PointerAccess access(PointerSetting setting) const override;

protected:
    StoreReading readStore() override;
    PointerWriteResult writeStore(std::span<const PointerSetting> settings,
                                  const StoredPointerValues& values) override;

private:
    explicit X11PointerSettings(_XDisplay* display) : m_display(display) {}

    _XDisplay* m_display;
};

} // namespace gm
