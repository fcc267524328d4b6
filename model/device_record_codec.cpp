/*
 * Writes a device record as its 968 bytes and reads it back, one byte at a time. Both functions
 * walk the fields in the same order, so a field added or moved in one has to change in the other
 * too.
 */
#include "model/device_record_codec.h"

#include "bytes/byte_io.h"

namespace corvane {

DeviceRecordBytes EncodeDeviceRecordBytes(const DeviceRecord& record) {
    DeviceRecordBytes bytes{};
    ByteWriter out(bytes);
    out.U8(record.zero0);
    out.U8(record.reportInterval);
    out.U8(record.ambientLightTimeout);
    for (uint8_t byte : record.extra) out.U8(byte);
    out.U8(record.lightingMode);
    out.U8(record.zero7);
    for (const DeviceEntry& entry : record.entries)
        for (uint8_t byte : entry.bytes) out.U8(byte);
    return bytes;
}

bool DecodeDeviceRecordBytes(std::span<const uint8_t> bytes, DeviceRecord& record) {
    ByteReader in(bytes);
    // Reading goes into a local record that is copied out only after the final check, so input
    // that ends early cannot leave the caller's record half filled.
    DeviceRecord read{};
    read.zero0 = in.U8();
    read.reportInterval = in.U8();
    read.ambientLightTimeout = in.U8();
    for (uint8_t& byte : read.extra) byte = in.U8();
    read.lightingMode = in.U8();
    read.zero7 = in.U8();
    for (DeviceEntry& entry : read.entries)
        for (uint8_t& byte : entry.bytes) byte = in.U8();
    if (!in.ok()) return false;
    record = read;
    return true;
}

}  // namespace corvane
