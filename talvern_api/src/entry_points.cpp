// The entry points: thin C wrappers that check their arguments and
// hand over to the device session. No exception leaves the library: any
// that escapes the session counts as a failure of the call.
#include "talvern_api.h"

#include <span>

#include "device_session.h"
#include "link_opener_win32.h"

namespace {

using talvern::DeviceSession;
using talvern::Target;

// Both objects are built on the first call, which happens inside Guarded, so an exception while
// building them also counts as a failed call. The opener comes first because the session keeps a
// reference to it and must be destroyed before it.
DeviceSession& Session() {
    static talvern::Win32LinkOpener opener;
    static DeviceSession session(opener, talvern::SystemPacer());
    return session;
}

// The catch has to take everything: an exception leaving a noexcept function would terminate the
// host process.
template <typename Call>
bool Guarded(Call call) noexcept {
    try {
        return call();
    } catch (...) {
        return false;
    }
}

bool ValidProfile(uint8_t profile) {
    return profile < TALVERN_PROFILE_COUNT;
}

uint8_t Result(bool ok) {
    return ok ? 1 : 0;
}

}  // namespace

extern "C" {

TALVERN_API int TALVERN_CALL Open_OX_device(void) {
    return Guarded([] { return Session().OpenCommand(); }) ? 1 : 0;
}

TALVERN_API void TALVERN_CALL Close_OX_device(void) {
    // Guarded needs a bool from its callable, so wrappers around void calls return true and drop
    // the result.
    Guarded([] {
        Session().CloseCommand();
        return true;
    });
}

TALVERN_API int TALVERN_CALL Begin_OX_writes(uint32_t wait_ms, uint32_t* status) {
    if (!status) return 0;
    talvern::TurnResult result = talvern::TurnResult::kFailed;
    Guarded([&] {
        result = Session().BeginWrites(wait_ms);
        return true;
    });
    switch (result) {
        case talvern::TurnResult::kTaken:
            *status = TALVERN_TURN_TAKEN;
            return 1;
        case talvern::TurnResult::kBusy:
            *status = TALVERN_TURN_BUSY;
            return 0;
        case talvern::TurnResult::kFailed:
            break;
    }
    *status = TALVERN_TURN_NO_KEYBOARD;
    return 0;
}

TALVERN_API void TALVERN_CALL End_OX_writes(void) {
    Guarded([] {
        Session().EndWrites();
        return true;
    });
}

TALVERN_API int TALVERN_CALL Open_Special_device(void) {
    return Guarded([] { return Session().OpenSpecial(); }) ? 1 : 0;
}

TALVERN_API void TALVERN_CALL Close_Special_Device(void) {
    Guarded([] {
        Session().CloseSpecial();
        return true;
    });
}

// The return value tells whether the read ran, and status tells how it ended: a wait without a
// report returns 1 with status 258. When 0 is returned, status has not been written. value is
// optional and is only ever set to 0.
TALVERN_API int TALVERN_CALL Read_Special_Device(uint8_t* report, uint32_t* value, uint32_t* status) {
    if (!report || !status) return 0;
    if (value) *value = 0;
    return Guarded([&] {
        *status = Session().ReadSpecial(
            std::span<uint8_t, TALVERN_SPECIAL_REPORT_SIZE>(report, TALVERN_SPECIAL_REPORT_SIZE));
        return true;
    })
               ? 1
               : 0;
}

TALVERN_API int TALVERN_CALL Begin_Special_read(void** event) {
    if (!event) return 0;
    *event = nullptr;
    return Guarded([&] {
        *event = Session().BeginSpecialRead();
        return *event != nullptr;
    })
               ? 1
               : 0;
}

TALVERN_API int TALVERN_CALL Finish_Special_read(uint8_t* report, uint32_t* status) {
    if (!report || !status) return 0;
    return Guarded([&] {
        *status = Session().FinishSpecialRead(
            std::span<uint8_t, TALVERN_SPECIAL_REPORT_SIZE>(report, TALVERN_SPECIAL_REPORT_SIZE));
        return true;
    })
               ? 1
               : 0;
}

TALVERN_API void TALVERN_CALL SetCurrGuiState(const uint8_t* block, uint32_t length) {
    // There is no return value, so a block of the wrong size is dropped without a sign to the
    // caller.
    if (!block || length != TALVERN_GUI_STATE_SIZE) return;
    Guarded([&] { return Session().SetGuiState({block, length}); });
}

// No length is passed, so record must point to at least TALVERN_DEVICE_RECORD_SIZE readable bytes.
TALVERN_API uint8_t TALVERN_CALL WriteProfileData(uint8_t profile, const uint8_t* record) {
    if (!record || !ValidProfile(profile)) return 0;
    return Result(Guarded([&] {
        return Session().Write(Target::kDeviceRecord, profile, {record, TALVERN_DEVICE_RECORD_SIZE});
    }));
}

TALVERN_API uint8_t TALVERN_CALL ReadProfileData(uint8_t profile, uint8_t* buffer) {
    if (!buffer || !ValidProfile(profile)) return 0;
    return Result(Guarded([&] {
        return Session().Read(Target::kDeviceRecord, profile, {buffer, TALVERN_DEVICE_RECORD_SIZE});
    }));
}

TALVERN_API uint8_t TALVERN_CALL GetMacroIndexData(uint8_t profile, uint8_t* buffer, uint32_t length) {
    // A larger buffer is accepted, but only its first TALVERN_MACRO_INDEX_SIZE bytes are filled.
    if (!buffer || !ValidProfile(profile) || length < TALVERN_MACRO_INDEX_SIZE) return 0;
    return Result(Guarded([&] {
        return Session().Read(Target::kMacroIndex, profile, {buffer, TALVERN_MACRO_INDEX_SIZE});
    }));
}

// length is the exact number of bytes to request, not a capacity, and 0 passes the check.
TALVERN_API uint8_t TALVERN_CALL GetMacroBlockData(uint8_t profile, uint8_t* buffer, uint32_t length) {
    if (!buffer || !ValidProfile(profile) || length > TALVERN_MACRO_BLOCK_MAX) return 0;
    return Result(Guarded([&] { return Session().Read(Target::kMacroBlock, profile, {buffer, length}); }));
}

TALVERN_API uint8_t TALVERN_CALL GetFwVersion(uint8_t* version) {
    if (!version) return 0;
    return Result(Guarded([&] {
        const auto info = Session().GetInfo();
        if (!info) return false;
        // version needs room for two bytes, major then minor; both stay unchanged when the
        // keyboard does not answer.
        version[0] = info->firmware_major;
        version[1] = info->firmware_minor;
        return true;
    }));
}

TALVERN_API uint8_t TALVERN_CALL GetCurrProfileNumber(uint8_t* profile) {
    if (!profile) return 0;
    return Result(Guarded([&] {
        const auto info = Session().GetInfo();
        if (!info) return false;
        *profile = info->current_profile;
        return true;
    }));
}

// Switching profiles makes the client forget the staged macro writes, so a device record sent
// afterwards no longer names them.
TALVERN_API void TALVERN_CALL SetCurrProfileNumber(uint8_t profile) {
    if (!ValidProfile(profile)) return;
    Guarded([&] { return Session().SetProfile(profile); });
}

// A failure cannot be reported here; it shows when the WriteProfileData that ends the apply for
// this profile returns 0.
TALVERN_API void TALVERN_CALL WriteMacroIndexData(uint8_t profile, const uint8_t* index, uint32_t length) {
    if (!index || !ValidProfile(profile) || length != TALVERN_MACRO_INDEX_SIZE) return;
    Guarded([&] { return Session().Write(Target::kMacroIndex, profile, {index, length}); });
}

// Call this before WriteMacroIndexData and WriteProfileData for the same profile. The block starts
// a new apply, so an index written earlier would not be named by the record.
TALVERN_API void TALVERN_CALL WriteMacroBlockData(uint8_t profile, const uint8_t* block, uint32_t length) {
    if (!block || !ValidProfile(profile) || length > TALVERN_MACRO_BLOCK_MAX) return;
    Guarded([&] { return Session().Write(Target::kMacroBlock, profile, {block, length}); });
}

}  // extern "C"
