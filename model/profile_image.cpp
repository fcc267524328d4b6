/*
 * Turns a profile record into a fixed sequence of bytes and back, field by field, so the image
 * does not depend on how the compiler lays out the structs. The order of the calls is the file
 * format: writer and reader must list the same fields in the same order, and a change to either
 * makes existing files unreadable.
 */
#include "model/profile_image.h"

#include <memory>

#include "model/text_image.h"

namespace corvane {
namespace {

// ReadKeyRecord mirrors this order.
void WriteKeyRecord(ByteWriter& out, const KeyRecord& key) {
    out.U8(key.kind);
    out.U8(key.slot);
    out.U16Le(key.first);
    out.U16Le(key.second);
    out.U16Le(key.third);
    WriteTextField(out, key.text);
}

void ReadKeyRecord(ByteReader& in, KeyRecord& key) {
    key.kind = in.U8();
    key.slot = in.U8();
    key.first = in.U16Le();
    key.second = in.U16Le();
    key.third = in.U16Le();
    ReadTextField(in, key.text);
}

// Taking the array by reference keeps its length in the type, so no separate count can disagree
// with it.
template <std::size_t N>
void WriteBytes(ByteWriter& out, const uint8_t (&bytes)[N]) {
    for (uint8_t byte : bytes) out.U8(byte);
}

template <std::size_t N>
void ReadBytes(ByteReader& in, uint8_t (&bytes)[N]) {
    for (uint8_t& byte : bytes) byte = in.U8();
}

}  // namespace

void WriteProfileImage(ByteWriter& out, const ProfileRecord& record) {
    WriteBytes(out, record.header);
    WriteTextField(out, record.name);
    for (const KeyRecord& key : record.keys) WriteKeyRecord(out, key);
    WriteBytes(out, record.reserved);
    out.U8(record.settings.reportInterval);
    out.U8(record.settings.ambientLightTimeout);
    // lightingMode comes before the extra bytes here.
    out.U8(record.settings.lightingMode);
    WriteBytes(out, record.settings.extra);
}

std::vector<uint8_t> ProfileImageBytes(const ProfileRecord& record) {
    std::vector<uint8_t> bytes(kProfileImageSize);
    ByteWriter writer(bytes);
    WriteProfileImage(writer, record);
    return bytes;
}

bool ReadProfileImage(ByteReader& in, ProfileRecord& record) {
    // Short input is turned away before any field is read.
    if (in.remaining() < kProfileImageSize) return false;
    // Filled apart from the caller's record, which stays whole if reading fails, and kept on the
    // heap because a profile takes more than 80 KB.
    auto read = std::make_unique<ProfileRecord>();
    ReadBytes(in, read->header);
    ReadTextField(in, read->name);
    for (KeyRecord& key : read->keys) ReadKeyRecord(in, key);
    ReadBytes(in, read->reserved);
    read->settings.reportInterval = in.U8();
    read->settings.ambientLightTimeout = in.U8();
    read->settings.lightingMode = in.U8();
    ReadBytes(in, read->settings.extra);
    if (!in.ok()) return false;
    record = *read;
    return true;
}

}  // namespace corvane
