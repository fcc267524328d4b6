/*
 * Carries one command and its reply over a pipe connection, with both ends in one place. The
 * client side connects, sends the line and gathers messages until the length in the header is
 * reached. The server side calls ReadControlLine and then WriteControlReply on the same
 * connection, which finishes by waiting for the client to close.
 */
#include "control_channel.h"

#include <vector>

#include "bytes/byte_io.h"
#include "link_name.h"

namespace talvern {

using corvane::ByteReader;
using corvane::ByteWriter;
namespace {

constexpr uint32_t kConnectTimeoutMs = 2000;
// Longer than any command takes, the GUI state question (2 s) included.
constexpr uint32_t kAnswerTimeoutMs = 15000;
constexpr uint32_t kWriteTimeoutMs = 2000;
constexpr uint32_t kCloseWaitMs = 2000;
constexpr size_t kLineMax = 4096;
// Shared by both sides: the server cuts replies into chunks of this size and the client's buffer
// is as large, so the two must change together.
constexpr size_t kMessageMax = 32 * 1024;
constexpr size_t kReplyHeaderSize = 5;

std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::optional<ControlReply> SendControlLine(const std::wstring& pipe_name, const std::string& line) {
    auto connection = ConnectToPipe(ControlPipePath(pipe_name), kConnectTimeoutMs);
    if (!connection || connection->Write(Bytes(line), kWriteTimeoutMs) != LinkResult::kOk)
        return std::nullopt;
    std::vector<uint8_t> answer;
    std::vector<uint8_t> buffer(kMessageMax);
    for (;;) {
        if (answer.size() >= kReplyHeaderSize) {
            ByteReader header(answer);
            const bool ok = header.U8() == 0;
            const size_t length = header.U32Le();
            // Messages may end anywhere in the reply, so the header is parsed again after each
            // one: with length 10 and 12 bytes gathered, the loop reads on until it has 15.
            if (answer.size() >= kReplyHeaderSize + length) {
                return ControlReply{
                    ok, std::string(answer.begin() + kReplyHeaderSize,
                                    answer.begin() + kReplyHeaderSize + static_cast<std::ptrdiff_t>(length))};
            }
        }
        size_t received = 0;
        // The time limit applies to each read, not to the whole answer; a break halfway discards
        // what was gathered.
        if (connection->Read(buffer, kAnswerTimeoutMs, &received) != LinkResult::kOk) return std::nullopt;
        answer.insert(answer.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(received));
    }
}

std::optional<std::string> ReadControlLine(PipeConnection& connection) {
    std::vector<uint8_t> message(kLineMax);
    size_t received = 0;
    if (connection.Read(message, kConnectTimeoutMs, &received) != LinkResult::kOk) return std::nullopt;
    return std::string(message.begin(), message.begin() + static_cast<std::ptrdiff_t>(received));
}

void WriteControlReply(PipeConnection& connection, const ControlReply& reply) {
    std::vector<uint8_t> framed(kReplyHeaderSize + reply.text.size());
    ByteWriter w(framed);
    w.U8(reply.ok ? 0 : 1);
    w.U32Le(static_cast<uint32_t>(reply.text.size()));
    w.Bytes(Bytes(reply.text));
    // A text of 40000 bytes makes 40005 with the header, sent as 32768 and 7237.
    for (size_t at = 0; at < framed.size(); at += kMessageMax) {
        const auto chunk =
            std::span<const uint8_t>(framed).subspan(at, std::min(kMessageMax, framed.size() - at));
        if (connection.Write(chunk, kWriteTimeoutMs) != LinkResult::kOk) return;
    }
    // The wait is bounded, so a client that keeps its end open delays the server by 2 seconds at
    // most.
    std::vector<uint8_t> ignored(kLineMax);
    size_t received = 0;
    connection.Read(ignored, kCloseWaitMs, &received);  // ends when the client closes
}

}  // namespace talvern
