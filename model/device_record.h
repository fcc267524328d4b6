// The keyboard's own record of one profile, 968 bytes: six setting bytes and
// one 4-byte entry per USB HID usage code 0..239. Exchanged with
// WriteProfileData / ReadProfileData as bytes (device_record_codec.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace corvane {

inline constexpr int kDeviceUsageCount = 240;
inline constexpr std::size_t kDeviceRecordSize = 968;
// ReadProfileData fills a buffer this large; the record is its start.
inline constexpr std::size_t kProfileReadBufferSize = 1024;

// First byte of an entry: what the key does.
enum DeviceEntryKind : uint8_t {
    kEntryDefault = 0x00,
    kEntrySingleKey = 0x10,   // modifier usages (E0, E1, E2 as set), then the target usage
    kEntryMacro = 0x20,       // device macro slot 1..10, repeat style
    kEntryMultimedia = 0x30,  // device code, slot of the key, function number
    kEntryLaunch = 0x40,      // low byte of the key's usage, slot of the key
    kEntryDisabled = 0x80,
};

// Repeat style of a macro entry, from the key's play mode.
inline constexpr uint8_t kRepeatStyleToggle = 3;     // play mode 4
inline constexpr uint8_t kRepeatStyleWhileHeld = 2;  // play mode 3
inline constexpr uint8_t kRepeatStyleCounted = 1;    // play modes 1 and 2

inline constexpr uint8_t kUsageLeftCtrl = 0xE0;
inline constexpr uint8_t kUsageLeftShift = 0xE1;
inline constexpr uint8_t kUsageLeftAlt = 0xE2;

struct DeviceEntry {
    uint8_t bytes[4];  // bytes[0] is the DeviceEntryKind
};

struct DeviceRecord {
    uint8_t zero0;
    uint8_t reportInterval;
    uint8_t ambientLightTimeout;
    uint8_t extra[3];  // the profile's setting bytes without a control, in order
    uint8_t lightingMode;
    uint8_t zero7;
    DeviceEntry entries[kDeviceUsageCount];  // indexed by usage code
};

static_assert(sizeof(DeviceEntry) == 4);
static_assert(sizeof(DeviceRecord) == kDeviceRecordSize);
static_assert(offsetof(DeviceRecord, reportInterval) == 1);
static_assert(offsetof(DeviceRecord, ambientLightTimeout) == 2);
static_assert(offsetof(DeviceRecord, extra) == 3);
static_assert(offsetof(DeviceRecord, lightingMode) == 6);
static_assert(offsetof(DeviceRecord, zero7) == 7);
static_assert(offsetof(DeviceRecord, entries) == 8);

using DeviceRecords = std::array<DeviceRecord, 4>;

}  // namespace corvane
