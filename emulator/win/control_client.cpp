/*
 * Maps one exchange to an exit code: no reply means that no emulator answered, and a refused
 * command's answer goes to stderr, so stdout carries only answers to accepted commands.
 */
#include "control_client.h"

#include <cstdio>

#include "control_channel.h"
#include "link_name.h"

namespace talvern::emulator {

ControlExit SendControl(const std::wstring& pipe_name, const std::string& line) {
    const auto reply = SendControlLine(pipe_name, line);
    if (!reply) {
        std::fprintf(stderr, "no emulator is serving %ls\n", DataPipePath(pipe_name).c_str());
        return kControlNoEmulator;
    }
    std::fwrite(reply->text.data(), 1, reply->text.size(), reply->ok ? stdout : stderr);
    std::fflush(reply->ok ? stdout : stderr);
    return reply->ok ? kControlDone : kControlRefused;
}

}  // namespace talvern::emulator
