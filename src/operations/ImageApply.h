#pragma once

#include "config/MouseConfig.h"

namespace gm {

struct DeviceSession;

// MemoToDataBuf_OnClick: applies the whole image the caller has placed in the configuration's
// image buffer (a loaded configuration file), with BulkTransfer set by the caller. The image is
// taken apart into the working copies with the section checks (a section with a wrong checksum
// falls back to its defaults there), every page shows the result, and the mouse gets the image
// as it stands in the buffer, not the repaired copies: WriteMemory (0, 2048) under the busy
// popup. Polling pauses meanwhile; the mouse is then restarted and read again.
ExtractReport MemoToDataBuf_OnClick(DeviceSession& session);

} // namespace gm
