// talvern_api.dll: the keyboard's device library.
//
// Plain C entry points, caller-cleaned (cdecl), exported by name. The
// program binds them at start by name (device/device_library.h) and never
// links against the DLL. Every entry point checks its arguments; a null
// buffer or a length outside the protocol's limits fails (result 0) or is
// ignored (entry points without a result) and nothing is sent.
//
// Results of type unsigned char / int: nonzero means success.
#pragma once

#include <stdint.h>

#if defined(_WIN32)
#define TALVERN_CALL __cdecl
#if defined(TALVERN_API_BUILDING)
#define TALVERN_API __declspec(dllexport)
#else
#define TALVERN_API __declspec(dllimport)
#endif
#else
#define TALVERN_CALL
#define TALVERN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Sizes fixed by the keyboard.
enum {
    TALVERN_DEVICE_RECORD_SIZE = 968,  // profile record sent by WriteProfileData
    TALVERN_READ_BUFFER_SIZE = 1024,   // buffer ReadProfileData fills (first 968 bytes used)
    TALVERN_MACRO_INDEX_SIZE = 55,     // macro index
    TALVERN_MACRO_BLOCK_MAX = 6144,    // longest macro block
    TALVERN_SPECIAL_REPORT_SIZE = 64,  // special-key report
    TALVERN_GUI_STATE_SIZE = 6,        // GUI state block
    TALVERN_PROFILE_COUNT = 4,
    TALVERN_READ_TIMEOUT_STATUS = 258,  // Read_Special_Device: no report within the wait
    TALVERN_TURN_TAKEN = 0,             // Begin_OX_writes: the caller holds the writers' turn
    TALVERN_TURN_BUSY = 170,            // another program kept the turn for the whole wait (ERROR_BUSY)
    TALVERN_TURN_NO_KEYBOARD = 1167     // no command channel open
};

// Opens the command channel; nonzero when a keyboard is present and opened.
TALVERN_API int TALVERN_CALL Open_OX_device(void);
TALVERN_API void TALVERN_CALL Close_OX_device(void);

// Opens the special-key channel; nonzero when open.
TALVERN_API int TALVERN_CALL Open_Special_device(void);
TALVERN_API void TALVERN_CALL Close_Special_Device(void);

// Waits for one special-key report, without a time bound: until a report
// arrives, the keyboard goes, or another thread closes the channel
// (Close_Special_Device or Open_Special_device ends a pending read at once).
// Returns nonzero when the call was done; *status is 0 with a report in
// report[0..63], 1167 when the channel broke or was closed (on a channel
// that is not open: after a wait of 300 ms, so a caller that keeps reading
// never spins). 258 (no report) is kept for callers of the earlier library,
// whose wait was bounded. *value is reserved and set to 0.
TALVERN_API int TALVERN_CALL Read_Special_Device(uint8_t* report, uint32_t* value, uint32_t* status);

// A special-key read nobody waits in, for a thread that waits on its window's
// messages too; one thread begins and finishes. Begin_Special_read starts a
// read on the open channel (a read begun and not yet finished is kept) and
// sets *event to a Win32 event the library owns, signalled when the read has
// ended; the event stays valid until the Finish_Special_read that ends the
// read, or the next Begin_Special_read. Returns 0 (and *event null) when no
// channel is open. Finish_Special_read: *status 0 with a report in
// report[0..63]; 258 while the read runs, or when what arrived was not a
// special-key report (begin again); 1167 when the channel broke or was closed
// or opened again (Close_Special_Device and Open_Special_device end a pending
// read at once; a begin then reads the channel open at that moment).
TALVERN_API int TALVERN_CALL Begin_Special_read(void** event);
TALVERN_API int TALVERN_CALL Finish_Special_read(uint8_t* report, uint32_t* status);

// Writers of one keyboard take turns, across processes. Each apply (from the
// first macro block, index or record write to the device record that ends it)
// holds the keyboard's turn; a write that begins an apply waits up to 60 s
// while another program holds it, and fails without sending anything when
// the wait runs out. A read or a profile switch also ends an apply, and
// Close_OX_device from another thread ends a wait for the turn at once.
//
// Begin_OX_writes holds the turn for several applies until End_OX_writes or
// Close_OX_device, waiting up to wait_ms for it: nonzero when the turn is
// held; *status TALVERN_TURN_TAKEN, TALVERN_TURN_BUSY when another program
// kept it for the whole wait, TALVERN_TURN_NO_KEYBOARD without an open
// command channel, or another Win32 error code.
TALVERN_API int TALVERN_CALL Begin_OX_writes(uint32_t wait_ms, uint32_t* status);
TALVERN_API void TALVERN_CALL End_OX_writes(void);

// Sends the 6-byte GUI state block; length must be 6.
TALVERN_API void TALVERN_CALL SetCurrGuiState(const uint8_t* block, uint32_t length);

// Writes the 968-byte device record of profile 0..3.
TALVERN_API uint8_t TALVERN_CALL WriteProfileData(uint8_t profile, const uint8_t* record);
// Fills the first 968 bytes of a 1024-byte buffer with profile's device record.
TALVERN_API uint8_t TALVERN_CALL ReadProfileData(uint8_t profile, uint8_t* buffer);

// Fills buffer (capacity length, at least 55) with profile's 55-byte macro index.
TALVERN_API uint8_t TALVERN_CALL GetMacroIndexData(uint8_t profile, uint8_t* buffer, uint32_t length);
// Fills buffer with the first length bytes (at most 6144) of profile's macro block.
TALVERN_API uint8_t TALVERN_CALL GetMacroBlockData(uint8_t profile, uint8_t* buffer, uint32_t length);

// version[0] := major, version[1] := minor firmware version.
TALVERN_API uint8_t TALVERN_CALL GetFwVersion(uint8_t* version);

// *profile := the keyboard's current profile 0..3.
TALVERN_API uint8_t TALVERN_CALL GetCurrProfileNumber(uint8_t* profile);
// Makes profile 0..3 the keyboard's active profile.
TALVERN_API void TALVERN_CALL SetCurrProfileNumber(uint8_t profile);

// Writes profile's macro index; length must be 55.
TALVERN_API void TALVERN_CALL WriteMacroIndexData(uint8_t profile, const uint8_t* index, uint32_t length);
// Writes profile's macro block; length at most 6144.
TALVERN_API void TALVERN_CALL WriteMacroBlockData(uint8_t profile, const uint8_t* block, uint32_t length);

#ifdef __cplusplus
}
#endif
