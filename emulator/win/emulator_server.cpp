#include "emulator_server.h"

#include <chrono>
#include <cstdio>
#include <deque>

#include "device_broadcast.h"
#include "link_name.h"
#include "messages.h"
#include "state_file.h"

namespace talvern::emulator {
namespace {

constexpr uint32_t kPollMs = 250;  // how soon a worker notices stop or unplug
constexpr uint32_t kHelloTimeoutMs = 2000;
constexpr uint32_t kWriteTimeoutMs = 2000;
constexpr uint32_t kGuiStateWaitMs = 2000;
constexpr DWORD kDataOutBuffer = 64 * 1024;  // about a thousand special-key reports
constexpr DWORD kControlMessageMax = 4096;
constexpr size_t kControlReplyChunk = 32 * 1024;
constexpr size_t kSpecialQueueMax = 16384;

std::string Hex(std::span<const uint8_t> bytes) {
    std::string text;
    char part[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(part, sizeof part, i ? " %02X" : "%02X", bytes[i]);
        text += part;
    }
    return text;
}

uint64_t SteadyMs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

}  // namespace

struct EmulatorServer::HostLink {
    explicit HostLink(PipeConnection c)
        : connection(std::move(c)), queued(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
    PipeConnection connection;
    ChannelKind kind = ChannelKind::kCommand;
    std::deque<ReportBytes> special_queue;  // guarded by the server's mutex
    UniqueHandle queued;                    // set when special_queue gains a report
    bool dropped = false;                   // guarded by the server's mutex
};

struct EmulatorServer::Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

EmulatorServer::EmulatorServer(ServerOptions options)
    : options_(std::move(options)),
      security_(CurrentUserOnly::Create()),
      stop_event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

EmulatorServer::~EmulatorServer() {
    SetEvent(stop_event_.get());
    std::lock_guard lock(workers_mutex_);
    for (auto& worker : workers_) worker->thread.join();
}

bool EmulatorServer::LoadState() {
    LoadResult loaded = LoadStateFile(options_.state_file);
    if (loaded.outcome == LoadOutcome::kUnreadable) {
        // Keep the damaged file for inspection and start as a keyboard fresh from the factory.
        std::filesystem::path aside = options_.state_file;
        aside += ".unreadable";
        std::error_code error;
        std::filesystem::rename(options_.state_file, aside, error);
        std::fprintf(stderr, "state file unreadable, kept as %s; starting empty\n", aside.string().c_str());
        if (error) return false;
    }
    if (options_.firmware_version) loaded.memory.firmware = *options_.firmware_version;
    keyboard_ = std::make_unique<EmulatedKeyboard>(loaded.memory, options_.firmware, SteadyMs);
    return SaveStateFile(options_.state_file, keyboard_->memory());
}

int EmulatorServer::Run() {
    if (!security_ || !stop_event_) {
        std::fprintf(stderr, "cannot restrict the pipes to the current user\n");
        return 2;
    }
    if (!LoadState()) {
        std::fprintf(stderr, "cannot write the state file %s\n", options_.state_file.string().c_str());
        return 2;
    }
    bool data_listening = false;
    bool control_listening = false;
    std::thread data([&] { AcceptLoop(DataPipePath(options_.pipe_name), false, &data_listening); });
    AcceptLoop(ControlPipePath(options_.pipe_name), true, &control_listening);
    data.join();
    {
        std::lock_guard lock(mutex_);
        DropHostLinks();
    }
    std::lock_guard lock(workers_mutex_);
    for (auto& worker : workers_) worker->thread.join();
    workers_.clear();
    return data_listening && control_listening ? 0 : 2;
}

void EmulatorServer::AcceptLoop(const std::wstring& path, bool control, bool* listening) {
    const UniqueHandle connected(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    for (bool first = true;; first = false) {
        const DWORD open_mode =
            PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
        UniqueHandle pipe(CreateNamedPipeW(
            path.c_str(), open_mode,
            PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
            PIPE_UNLIMITED_INSTANCES, control ? kControlReplyChunk : kDataOutBuffer,
            control ? kControlMessageMax : 4096, 0, security_->attributes()));
        if (!pipe) {
            if (first) {
                std::fprintf(stderr, "cannot serve %ls (error %lu): is another emulator running?\n",
                             path.c_str(), GetLastError());
                SetEvent(stop_event_.get());
            }
            if (WaitForSingleObject(stop_event_.get(), kPollMs) == WAIT_OBJECT_0) return;
            continue;
        }
        if (first) {
            *listening = true;
            if (!control) std::printf("serving on %ls\n", path.c_str());
            std::fflush(stdout);
        }
        OVERLAPPED overlapped{};
        overlapped.hEvent = connected.get();
        ResetEvent(connected.get());
        bool client = ConnectNamedPipe(pipe.get(), &overlapped) || GetLastError() == ERROR_PIPE_CONNECTED;
        if (!client && GetLastError() == ERROR_IO_PENDING) {
            const HANDLE waits[] = {connected.get(), stop_event_.get()};
            const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
            DWORD ignored = 0;
            if (woke != WAIT_OBJECT_0) {
                CancelIoEx(pipe.get(), &overlapped);
                GetOverlappedResult(pipe.get(), &overlapped, &ignored, TRUE);
                return;
            }
            client = GetOverlappedResult(pipe.get(), &overlapped, &ignored, FALSE);
        }
        ReapWorkers();
        if (!client) continue;
        auto connection = std::make_shared<PipeConnection>(std::move(pipe));
        if (control) {
            Spawn([this, connection] { ServeControl(std::move(*connection)); });
        } else {
            Spawn([this, connection] { ServeHost(std::move(*connection)); });
        }
    }
}

void EmulatorServer::Spawn(std::function<void()> work) {
    auto worker = std::make_unique<Worker>();
    auto done = std::make_shared<std::atomic<bool>>(false);
    worker->done = done;
    worker->thread = std::thread([work = std::move(work), done] {
        work();
        *done = true;
    });
    std::lock_guard lock(workers_mutex_);
    workers_.push_back(std::move(worker));
}

size_t EmulatorServer::WorkerCount() {
    ReapWorkers();
    std::lock_guard lock(workers_mutex_);
    return workers_.size();
}

void EmulatorServer::ReapWorkers() {
    std::lock_guard lock(workers_mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (*(*it)->done) {
            (*it)->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void EmulatorServer::ServeHost(PipeConnection connection) {
    auto link = std::make_shared<HostLink>(std::move(connection));
    ReportBytes hello{};
    size_t received = 0;
    if (link->connection.Read(hello, kHelloTimeoutMs, &received) != LinkResult::kOk) return;
    const auto request = Decode(hello);
    const auto kind =
        request && request->command == Command::kHello ? GetChannelKind(*request) : std::nullopt;
    std::vector<ReportBytes> replies;
    {
        std::lock_guard lock(mutex_);
        ++reports_received_;
        if (!kind) {
            replies = keyboard_->HandleReport(hello);  // answered as the firmware would, then closed
        } else if (!keyboard_->plugged()) {
            replies = {Encode(MakeReply(*request, Status::kNoDevice))};
        } else {
            replies = keyboard_->HandleReport(hello);
            link->kind = *kind;
            links_.push_back(link);
        }
        reports_sent_ += replies.size();
    }
    for (const auto& reply : replies) link->connection.Write(reply, kWriteTimeoutMs);
    if (!kind) return;
    if (link->kind == ChannelKind::kCommand) {
        ServeCommands(*link);
    } else {
        ServeSpecialKeys(*link);
    }
    std::lock_guard lock(mutex_);
    links_.remove(link);
    if (link->kind == ChannelKind::kCommand) keyboard_->HostLeft();
}

void EmulatorServer::ServeCommands(HostLink& link) {
    for (;;) {
        ReportBytes report{};
        size_t received = 0;
        const LinkResult result = link.connection.Read(report, kPollMs, &received);
        if (WaitForSingleObject(stop_event_.get(), 0) == WAIT_OBJECT_0 || result == LinkResult::kBroken)
            return;
        if (result == LinkResult::kTimeout) continue;
        std::vector<ReportBytes> replies;
        {
            std::lock_guard lock(mutex_);
            if (link.dropped) return;
            ++reports_received_;
            const uint64_t gui_states = keyboard_->gui_state_count();
            replies = keyboard_->HandleReport(std::span<const uint8_t>(report).first(received));
            reports_sent_ += replies.size();
            PersistIfChanged();
            if (keyboard_->gui_state_count() != gui_states) gui_state_arrived_.notify_all();
        }
        for (const auto& reply : replies) {
            if (link.connection.Write(reply, kWriteTimeoutMs) != LinkResult::kOk) return;
        }
    }
}

void EmulatorServer::ServeSpecialKeys(HostLink& link) {
    const HANDLE waits[] = {link.queued.get(), stop_event_.get()};
    for (;;) {
        const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, kPollMs);
        if (woke == WAIT_OBJECT_0 + 1) return;
        std::deque<ReportBytes> reports;
        {
            std::lock_guard lock(mutex_);
            if (link.dropped) return;
            reports.swap(link.special_queue);
            reports_sent_ += reports.size();
        }
        if (reports.empty() && !link.connection.PeerConnected()) return;
        for (const auto& report : reports) {
            if (link.connection.Write(report, kWriteTimeoutMs) != LinkResult::kOk) return;
        }
    }
}

void EmulatorServer::ServeControl(PipeConnection connection) {
    std::vector<uint8_t> message(kControlMessageMax);
    size_t received = 0;
    if (connection.Read(message, kHelloTimeoutMs, &received) != LinkResult::kOk) return;
    const ParsedControl parsed =
        ParseControlLine(std::string_view(reinterpret_cast<const char*>(message.data()), received));
    const std::string reply = parsed.request ? RunControl(*parsed.request) : "error: " + parsed.error + "\n";
    // First byte: 0 done, 1 refused; then the text, in chunks the pipe carries as messages.
    std::string framed = (reply.rfind("error: ", 0) == 0 ? '\1' : '\0') + reply;
    for (size_t at = 0; at < framed.size(); at += kControlReplyChunk) {
        const auto chunk = std::string_view(framed).substr(at, kControlReplyChunk);
        if (connection.Write({reinterpret_cast<const uint8_t*>(chunk.data()), chunk.size()},
                             kWriteTimeoutMs) != LinkResult::kOk)
            return;
    }
    FlushFileBuffers(connection.handle());
    DisconnectNamedPipe(connection.handle());
}

std::string EmulatorServer::RunControl(const ControlRequest& request) {
    ControlResult result;
    uint64_t gui_states = 0;
    uint16_t product = options_.firmware.product_id;
    {
        std::lock_guard lock(mutex_);
        gui_states = keyboard_->gui_state_count();
        result = keyboard_->Control(request);
        if (result.drop_links) DropHostLinks();
        for (const auto& report : result.special_reports) QueueSpecialReport(report);
        PersistIfChanged();
        if (request.verb == ControlRequest::Verb::kStatus) {
            result.text += "reports received " + std::to_string(reports_received_) + ", sent " +
                           std::to_string(reports_sent_) + "\n";
            result.text += "host links " + std::to_string(links_.size()) + ", connections open " +
                           std::to_string(WorkerCount()) + "\n";
        }
    }
    // Outside the lock: the program answers a broadcast by opening the keyboard on this server.
    if (result.change) {
        const bool arrival =
            *result.change == DeviceChange::kKeyboardArrived || *result.change == DeviceChange::kPartsArrived;
        if (*result.change == DeviceChange::kPartsArrived || *result.change == DeviceChange::kPartsRemoved)
            product = 0x2005;
        const int reached = BroadcastDeviceChange(arrival, product);
        const std::wstring name = HidInterfaceName(product);
        result.text += "broadcast " + std::string(arrival ? "arrival" : "removal") + " of " +
                       std::string(name.begin(), name.end()) + " to " + std::to_string(reached) +
                       " windows\n";
    }
    if (result.await_gui_state) result.text += AwaitGuiState(gui_states);
    if (result.stop) SetEvent(stop_event_.get());
    return result.ok ? result.text : "error: " + result.text;
}

std::string EmulatorServer::AwaitGuiState(uint64_t seen_count) {
    std::unique_lock lock(mutex_);
    const bool answered = gui_state_arrived_.wait_for(lock, std::chrono::milliseconds(kGuiStateWaitMs), [&] {
        return keyboard_->gui_state_count() != seen_count;
    });
    if (!answered) return "no GUI state block within " + std::to_string(kGuiStateWaitMs) + " ms\n";
    return "gui state " + Hex(*keyboard_->memory().gui_state) + "\n";
}

void EmulatorServer::PersistIfChanged() {
    if (!keyboard_->TakeMemoryChanged()) return;
    if (!SaveStateFile(options_.state_file, keyboard_->memory()))
        std::fprintf(stderr, "cannot write the state file %s\n", options_.state_file.string().c_str());
}

void EmulatorServer::DropHostLinks() {
    for (auto& link : links_) {
        link->dropped = true;
        link->connection.Abort();
        SetEvent(link->queued.get());
    }
    links_.clear();
}

void EmulatorServer::QueueSpecialReport(const ReportBytes& report) {
    for (auto& link : links_) {
        if (link->kind != ChannelKind::kSpecial) continue;
        if (link->special_queue.size() >= kSpecialQueueMax) link->special_queue.pop_front();
        link->special_queue.push_back(report);
        SetEvent(link->queued.get());
    }
}

}  // namespace talvern::emulator
