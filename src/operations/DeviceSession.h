#pragma once

namespace gm {

class BusyIndicator;
class DeviceLink;
class DeviceView;
class Discovery;
struct MouseConfig;

// What an operation that takes the whole window through a transfer needs: the link and the
// configuration it sends from, the device search whose timers it stops and which restarts the
// mouse, the busy popup, and the window's overlays and menus. The window builds one once the
// device search exists and hands it to the pages that run such operations.
struct DeviceSession {
    DeviceLink& link;
    MouseConfig& config;
    Discovery& discovery;
    BusyIndicator& busy;
    DeviceView& view;
};

} // namespace gm
