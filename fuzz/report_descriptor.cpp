// The HID report-descriptor parser that finds the report lengths of an interface.

#include "FuzzSupport.h"
#include "device/hidapi/ReportDescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const gm::ParsedReportDescriptor parsed = gm::ReportDescriptor::parse(std::span(data, size));
    // A refused descriptor ends the run.
    if (!parsed.ok())
        return 0;
    for (const gm::HidReportType type :
         {gm::HidReportType::Input, gm::HidReportType::Output, gm::HidReportType::Feature}) {
        const std::uint16_t longest = parsed.descriptor.maxReportLength(type);
        // All 256 report IDs, 0 included, are asked; an int counter is used because a uint8_t one
        // would wrap at 255 and never end.
        for (int id = 0; id < 256; ++id) {
            const std::uint16_t length =
                parsed.descriptor.reportLength(type, static_cast<std::uint8_t>(id));
            gm::fuzz::check(length <= longest, "no report is longer than the longest");
        }
    }
    return 0;
}
