#include "control_client.h"

#include <cstdio>
#include <vector>

#include "link_name.h"
#include "pipe_connection.h"

namespace talvern::emulator {
namespace {

constexpr uint32_t kConnectTimeoutMs = 2000;
// Longer than any command takes, the GUI state question (2 s) included.
constexpr uint32_t kAnswerTimeoutMs = 15000;

}  // namespace

ControlExit SendControl(const std::wstring& pipe_name, const std::string& line) {
    auto connection = ConnectToPipe(ControlPipePath(pipe_name), kConnectTimeoutMs);
    if (!connection) {
        std::fprintf(stderr, "no emulator is serving %ls\n", DataPipePath(pipe_name).c_str());
        return kControlNoEmulator;
    }
    if (connection->Write({reinterpret_cast<const uint8_t*>(line.data()), line.size()}, kConnectTimeoutMs) !=
        LinkResult::kOk) {
        std::fprintf(stderr, "the emulator did not take the command\n");
        return kControlNoEmulator;
    }
    std::string answer;
    std::vector<uint8_t> buffer(64 * 1024);
    for (;;) {
        size_t received = 0;
        const LinkResult result = connection->Read(buffer, kAnswerTimeoutMs, &received);
        if (result != LinkResult::kOk) break;  // the emulator closes the pipe after the answer
        answer.append(reinterpret_cast<const char*>(buffer.data()), received);
    }
    if (answer.empty()) {
        std::fprintf(stderr, "the emulator gave no answer\n");
        return kControlNoEmulator;
    }
    std::fwrite(answer.data() + 1, 1, answer.size() - 1, stdout);
    std::fflush(stdout);
    return answer[0] == '\0' ? kControlDone : kControlRefused;
}

}  // namespace talvern::emulator
