/*
 * Carries the device library calls over to a DeviceSession, which reaches an emulated keyboard
 * through links that the opener makes on request. Raw pointers from the interface become spans
 * here, so this is where buffer sizes are settled: fixed for records, capped for index reads, and
 * the caller's own length elsewhere. Nothing is cached, so each read goes back to the session.
 */
#include "session_device_library.h"

#include <algorithm>

namespace corvane::testing {

std::unique_ptr<talvern::ReportTransport> EmulatorOpener::Open(talvern::ChannelKind kind) {
    if (kind != talvern::ChannelKind::kCommand) return nullptr;
    // The counter is raised before use, so the first link gets id 1 and no two links of one opener
    // share an id.
    auto link = std::make_unique<talvern::testing::LoopbackTransport>(firmware_, ++links_opened_);
    // The raw pointer has to be taken before the return hands over ownership; it is valid only as
    // long as the session keeps that link.
    last_link = link.get();
    return link;
}

void SessionDeviceLibrary::SetCurrGuiState(const uint8_t* block, uint32_t length) {
    session_.SetGuiState({block, length});
}

bool SessionDeviceLibrary::WriteProfileData(uint8_t profile, const uint8_t* record) {
    // The interface passes no length, so the caller must supply kDeviceRecordSize readable bytes.
    return session_.Write(talvern::Target::kDeviceRecord, profile, {record, talvern::kDeviceRecordSize});
}

bool SessionDeviceLibrary::ReadProfileData(uint8_t profile, uint8_t* buffer) {
    return session_.Read(talvern::Target::kDeviceRecord, profile, {buffer, talvern::kDeviceRecordSize});
}

bool SessionDeviceLibrary::GetMacroIndexData(uint8_t profile, uint8_t* buffer, uint32_t length) {
    // A larger buffer is filled only up to the index size, and a smaller one shortens the read.
    const std::size_t size = std::min<std::size_t>(length, talvern::kMacroIndexSize);
    return session_.Read(talvern::Target::kMacroIndex, profile, {buffer, size});
}

bool SessionDeviceLibrary::GetMacroBlockData(uint8_t profile, uint8_t* buffer, uint32_t length) {
    return session_.Read(talvern::Target::kMacroBlock, profile, {buffer, length});
}

bool SessionDeviceLibrary::GetFwVersion(uint8_t* version) {
    const auto info = session_.GetInfo();
    // On failure the caller's two version bytes stay as they were.
    if (!info) return false;
    version[0] = info->firmware_major;
    version[1] = info->firmware_minor;
    return true;
}

void SessionDeviceLibrary::WriteMacroIndexData(uint8_t profile, const uint8_t* index, uint32_t length) {
    // The interface returns nothing here, so the session's result stops at this call.
    session_.Write(talvern::Target::kMacroIndex, profile, {index, length});
}

void SessionDeviceLibrary::WriteMacroBlockData(uint8_t profile, const uint8_t* block, uint32_t length) {
    session_.Write(talvern::Target::kMacroBlock, profile, {block, length});
}

}  // namespace corvane::testing
