/*
 * Plays a keyboard in memory: writes replace the vectors of one profile, and reads copy them back
 * into the caller's buffer. Tests steer it through its public fields, presetting contents or
 * failure flags before the call and checking the log afterwards. The profile number indexes a
 * four-element array directly, so it must be 0 to 3.
 */
#include "fake_device_library.h"

#include <algorithm>

namespace corvane::testing {
namespace {

// Writes store this many bytes, while reads offer room for 1024, so a test may preset a longer
// record.
constexpr std::size_t kRecordBytes = 968;

// Copies the shorter of the two lengths and leaves the rest of the buffer alone: a 968-byte record
// read with length 1024 does not touch bytes 968 to 1023. An empty vector copies nothing.
void CopyOut(const std::vector<uint8_t>& from, uint8_t* buffer, uint32_t length) {
    std::copy_n(from.begin(), std::min<std::size_t>(from.size(), length), buffer);
}

}  // namespace

void FakeDeviceLibrary::Log(const char* name, int profile, uint32_t length) {
    calls.push_back(std::string(name) + " " + std::to_string(profile) + " " + std::to_string(length));
}

bool FakeDeviceLibrary::WriteProfileData(uint8_t profile, const uint8_t* record) {
    // Logged before the failure flag is looked at, so a call that is made to fail still shows up
    // in the order of calls.
    Log("WriteProfileData", profile, kRecordBytes);
    if (failWriteProfile) return false;
    profiles[profile].record.assign(record, record + kRecordBytes);
    return true;
}

bool FakeDeviceLibrary::ReadProfileData(uint8_t profile, uint8_t* buffer) {
    Log("ReadProfileData", profile, 1024);
    if (failReadProfile) return false;
    CopyOut(profiles[profile].record, buffer, 1024);
    return true;
}

bool FakeDeviceLibrary::GetMacroIndexData(uint8_t profile, uint8_t* buffer, uint32_t length) {
    Log("GetMacroIndexData", profile, length);
    if (failMacroIndex) return false;
    CopyOut(profiles[profile].index, buffer, length);
    return true;
}

bool FakeDeviceLibrary::GetMacroBlockData(uint8_t profile, uint8_t* buffer, uint32_t length) {
    Log("GetMacroBlockData", profile, length);
    // Kept even when the read then fails, so a test can check the requested length either way.
    lastBlockReadLength = length;
    if (failMacroBlock) return false;
    CopyOut(profiles[profile].block, buffer, length);
    return true;
}

bool FakeDeviceLibrary::GetFwVersion(uint8_t* version) {
    // Version reads leave no entry in the log, so expected call lists must not name them.
    if (failFirmware) return false;
    version[0] = firmware[0];
    version[1] = firmware[1];
    return true;
}

bool FakeDeviceLibrary::GetCurrProfileNumber(uint8_t*) {
    return false;
}

void FakeDeviceLibrary::SetCurrProfileNumber(uint8_t profile) {
    Log("SetCurrProfileNumber", profile, 0);
    currentProfile = profile;
}

void FakeDeviceLibrary::WriteMacroIndexData(uint8_t profile, const uint8_t* index, uint32_t length) {
    Log("WriteMacroIndexData", profile, length);
    // Replaces the whole index; a shorter write leaves no tail of the earlier one.
    profiles[profile].index.assign(index, index + length);
}

void FakeDeviceLibrary::WriteMacroBlockData(uint8_t profile, const uint8_t* block, uint32_t length) {
    Log("WriteMacroBlockData", profile, length);
    profiles[profile].block.assign(block, block + length);
}

}  // namespace corvane::testing
