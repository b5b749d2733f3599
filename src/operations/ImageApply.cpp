/*
 * Applies a whole loaded image. It hides the menus, pauses polling, extracts the sections into the
 * working copies, refills the function-code table and refreshes every page. Then it writes the raw
 * image from address 0 and restarts the mouse. The returned report is the one produced by the
 * extraction.
 */
#include "operations/ImageApply.h"

#include "device/DeviceLink.h"
#include "device/DeviceView.h"
#include "device/Discovery.h"
#include "operations/DeviceSession.h"

namespace gm {

ExtractReport MemoToDataBuf_OnClick(DeviceSession& session) {
    DeviceView& view = session.view;
    Discovery& discovery = session.discovery;
    MouseConfig& config = session.config;

    view.HideAllMenu();
    discovery.setTimers(discovery.fastTimerEnabled(), false);
    view.ShowDisableAll();
    const ExtractReport report = ExtractSections(config);
    fillFunctionCodeTable(config);
    view.RefreshUI(report);

    session.busy.show();
    (void)session.link.WriteMemory(0, config.image); // the restart's read shows what it took
    session.busy.hide();
    discovery.setTimers(false, true);
    discovery.RestartDevice();
    return report;
}

} // namespace gm
