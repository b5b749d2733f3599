#pragma once

#include <cstdint>
#include <vector>

// Report descriptors of the kinds of interface the program meets, written out item by item.
namespace gm::fixtures {

// The mouse's configuration interface: command (0x40) and data (0x41) feature reports and
// the status input report (0x42), 7 data bytes each.
inline const std::vector<std::uint8_t> kVendorConfig{
    0x06, 0x00, 0xFF, // Usage Page (vendor 0xFF00)
    0x09, 0x01,       // Usage (1)
    0xA1, 0x01,       // Collection (Application)
    0x15, 0x00,       //   Logical Minimum (0)
    0x26, 0xFF, 0x00, //   Logical Maximum (255)
    0x75, 0x08,       //   Report Size (8)
    0x95, 0x07,       //   Report Count (7)
    0x85, 0x40,       //   Report ID (0x40)
    0x09, 0x02,       //   Usage (2)
    0xB1, 0x02,       //   Feature (Data, Variable, Absolute)
    0x85, 0x41,       //   Report ID (0x41)
    0x09, 0x03,       //   Usage (3)
    0xB1, 0x02,       //   Feature (Data, Variable, Absolute)
    0x85, 0x42,       //   Report ID (0x42)
    0x09, 0x04,       //   Usage (4)
    0x81, 0x02,       //   Input (Data, Variable, Absolute)
    0xC0,             // End Collection
};

// The boot-protocol mouse: no report IDs, 3 buttons + 5 padding bits, X and Y.
inline const std::vector<std::uint8_t> kBootMouse{
    0x05, 0x01, // Usage Page (Generic Desktop)
    0x09, 0x02, // Usage (Mouse)
    0xA1, 0x01, // Collection (Application)
    0x09, 0x01, //   Usage (Pointer)
    0xA1, 0x00, //   Collection (Physical)
    0x05, 0x09, //     Usage Page (Button)
    0x19, 0x01, //     Usage Minimum (1)
    0x29, 0x03, //     Usage Maximum (3)
    0x15, 0x00, //     Logical Minimum (0)
    0x25, 0x01, //     Logical Maximum (1)
    0x95, 0x03, //     Report Count (3)
    0x75, 0x01, //     Report Size (1)
    0x81, 0x02, //     Input (Data, Variable, Absolute)
    0x95, 0x01, //     Report Count (1)
    0x75, 0x05, //     Report Size (5)
    0x81, 0x01, //     Input (Constant)
    0x05, 0x01, //     Usage Page (Generic Desktop)
    0x09, 0x30, //     Usage (X)
    0x09, 0x31, //     Usage (Y)
    0x15, 0x81, //     Logical Minimum (-127)
    0x25, 0x7F, //     Logical Maximum (127)
    0x75, 0x08, //     Report Size (8)
    0x95, 0x02, //     Report Count (2)
    0x81, 0x06, //     Input (Data, Variable, Relative)
    0xC0,       //   End Collection
    0xC0,       // End Collection
};

// A keyboard (report 1: modifiers, reserved byte, 6 keys in; 5 LEDs + padding out) and a
// consumer control (report 2: one 16-bit usage in), as two top-level collections.
inline const std::vector<std::uint8_t> kKeyboardWithReportIds{
    0x05, 0x01,       // Usage Page (Generic Desktop)
    0x09, 0x06,       // Usage (Keyboard)
    0xA1, 0x01,       // Collection (Application)
    0x85, 0x01,       //   Report ID (1)
    0x05, 0x07,       //   Usage Page (Keyboard)
    0x19, 0xE0,       //   Usage Minimum (Left Control)
    0x29, 0xE7,       //   Usage Maximum (Right GUI)
    0x15, 0x00,       //   Logical Minimum (0)
    0x25, 0x01,       //   Logical Maximum (1)
    0x75, 0x01,       //   Report Size (1)
    0x95, 0x08,       //   Report Count (8)
    0x81, 0x02,       //   Input (Data, Variable, Absolute)
    0x95, 0x01,       //   Report Count (1)
    0x75, 0x08,       //   Report Size (8)
    0x81, 0x01,       //   Input (Constant)
    0x95, 0x05,       //   Report Count (5)
    0x75, 0x01,       //   Report Size (1)
    0x05, 0x08,       //   Usage Page (LEDs)
    0x19, 0x01,       //   Usage Minimum (1)
    0x29, 0x05,       //   Usage Maximum (5)
    0x91, 0x02,       //   Output (Data, Variable, Absolute)
    0x95, 0x01,       //   Report Count (1)
    0x75, 0x03,       //   Report Size (3)
    0x91, 0x01,       //   Output (Constant)
    0x95, 0x06,       //   Report Count (6)
    0x75, 0x08,       //   Report Size (8)
    0x15, 0x00,       //   Logical Minimum (0)
    0x25, 0x65,       //   Logical Maximum (101)
    0x05, 0x07,       //   Usage Page (Keyboard)
    0x19, 0x00,       //   Usage Minimum (0)
    0x29, 0x65,       //   Usage Maximum (101)
    0x81, 0x00,       //   Input (Data, Array)
    0xC0,             // End Collection
    0x05, 0x0C,       // Usage Page (Consumer)
    0x09, 0x01,       // Usage (Consumer Control)
    0xA1, 0x01,       // Collection (Application)
    0x85, 0x02,       //   Report ID (2)
    0x15, 0x00,       //   Logical Minimum (0)
    0x26, 0xFF, 0x03, //   Logical Maximum (1023)
    0x19, 0x00,       //   Usage Minimum (0)
    0x2A, 0xFF, 0x03, //   Usage Maximum (1023)
    0x75, 0x10,       //   Report Size (16)
    0x95, 0x01,       //   Report Count (1)
    0x81, 0x00,       //   Input (Data, Array)
    0xC0,             // End Collection
};

// Push saves Report ID 1 with 8 x 7 bits; Pop must bring all three back.
inline const std::vector<std::uint8_t> kPushPop{
    0x06, 0x00, 0xFF, // Usage Page (vendor 0xFF00)
    0x09, 0x01,       // Usage (1)
    0xA1, 0x01,       // Collection (Application)
    0x85, 0x01,       //   Report ID (1)
    0x75, 0x08,       //   Report Size (8)
    0x95, 0x07,       //   Report Count (7)
    0xA4,             //   Push
    0x85, 0x02,       //     Report ID (2)
    0x75, 0x01,       //     Report Size (1)
    0x95, 0x03,       //     Report Count (3)
    0x81, 0x02,       //     Input: report 2, 3 bits
    0xB4,             //   Pop
    0xB1, 0x02,       //   Feature: report 1, 56 bits
    0x81, 0x02,       //   Input: report 1, 56 bits
    0xC0,             // End Collection
};

// Bits of one report are summed before rounding to bytes (4 + 4 + 1 bits are 2 bytes, not
// 3), and a report ID met in a second collection extends the same report.
inline const std::vector<std::uint8_t> kBitPacking{
    0xA1, 0x01, // Collection (Application)
    0x85, 0x03, //   Report ID (3)
    0x75, 0x04, //   Report Size (4)
    0x95, 0x01, //   Report Count (1)
    0x81, 0x02, //   Input: 4 bits
    0x81, 0x02, //   Input: 4 bits
    0x75, 0x01, //   Report Size (1)
    0x81, 0x02, //   Input: 1 bit
    0x75, 0x0C, //   Report Size (12)
    0xB1, 0x02, //   Feature: 12 bits
    0xC0,       // End Collection
    0xA1, 0x01, // Collection (Application)
    0x75, 0x08, //   Report Size (8)
    0x95, 0x02, //   Report Count (2)
    0xB1, 0x02, //   Feature: report 3 again, 16 more bits
    0xC0,       // End Collection
};

// A long item whose data would read as Report ID 5 + Feature if it were parsed as short
// items, and global items with 4-byte data.
inline const std::vector<std::uint8_t> kLongItemAndWideData{
    0x06, 0x00, 0xFF,             // Usage Page (vendor 0xFF00)
    0x09, 0x01,                   // Usage (1)
    0xA1, 0x01,                   // Collection (Application)
    0xFE, 0x04, 0x10,             //   Long item: 4 data bytes, tag 0x10,
    0x85, 0x05, 0xB1, 0x02,       //     data that looks like Report ID (5), Feature
    0x77, 0x08, 0x00, 0x00, 0x00, //   Report Size (8), 4-byte data
    0x97, 0x07, 0x00, 0x00, 0x00, //   Report Count (7), 4-byte data
    0x85, 0x40,                   //   Report ID (0x40)
    0xB1, 0x02,                   //   Feature
    0xC0,                         // End Collection
};

} // namespace gm::fixtures
