#pragma once

#include "config/MouseConfig.h"
#include "skin/ProductSwitches.h"

namespace gm {

class BusyIndicator;
class DeviceLink;
class DeviceView;
class Discovery;

// The resets: the whole configuration from a built-in default image (the three reset
// buttons) or from the coded defaults (a change of LED type on the engineer page). Each writes
// the whole image and restarts the mouse, which is then found and read again, so the window
// ends up showing what the mouse really took.
class ConfigReset {
public:
    ConfigReset(DeviceLink& link, MouseConfig& config, Discovery& discovery, BusyIndicator& busy,
                DeviceView& view, IcConfigType icConfigType);

    // A reset button (image n = 1..3): without a mouse the message Str022 and nothing else.
    // False when nothing was done.
    bool resetButtonClicked(int n);

    // Built-in image n of the connected chip, written whole.
    void DefaultParameterConfirm(int n);

    // The coded defaults for the LED type and package now in config.defaults, written whole;
    // the patch-code and fire-macro areas of the mouse keep their contents.
    void TLDefaultParameter();

private:
    DeviceLink& m_link;
    MouseConfig& m_config;
    Discovery& m_discovery;
    BusyIndicator& m_busy;
    DeviceView& m_view;
    IcConfigType m_icConfigType;
};

} // namespace gm
