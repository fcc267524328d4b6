// Accepts the clients of one pipe name, one pipe instance per client, until
// the stop event is set. The first instance is created with
// FILE_FLAG_FIRST_PIPE_INSTANCE, so a name another server already holds is
// refused instead of shared; every instance rejects remote clients and
// carries the given security descriptor.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "pipe_connection.h"

namespace talvern::emulator {

struct PipeListenerOptions {
    std::wstring path;
    SECURITY_ATTRIBUTES* security = nullptr;
    DWORD out_buffer = 4096;  // bytes the server may write ahead of the client's reads
    DWORD in_buffer = 4096;
};

// Returns false when the name could not be taken; calls on_listening once it is,
// and on_client for each connected client, on the calling thread.
bool ListenOnPipe(const PipeListenerOptions& options, HANDLE stop_event,
                  const std::function<void()>& on_listening,
                  const std::function<void(PipeConnection)>& on_client);

}  // namespace talvern::emulator
