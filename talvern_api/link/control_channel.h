// The emulator's control pipe: one command line per connection, answered by
// a status byte (0 done, 1 refused), the answer's length (4 bytes,
// little-endian) and its text, in as many pipe messages as it takes. The
// client closes the connection once it has the whole answer; the server waits
// for that (a bounded time) before it closes its end, so no answer is cut off.
#pragma once

#include <optional>
#include <string>

#include "pipe_connection.h"

namespace talvern {

struct ControlReply {
    bool ok = false;
    std::string text;
};

// Sends line (ending in a line break) to the emulator serving pipe_name;
// nullopt when none answers.
std::optional<ControlReply> SendControlLine(const std::wstring& pipe_name, const std::string& line);

// Server side: reads the command line of a fresh connection.
std::optional<std::string> ReadControlLine(PipeConnection& connection);
// Server side: sends the answer and waits for the client to close.
void WriteControlReply(PipeConnection& connection, const ControlReply& reply);

}  // namespace talvern
