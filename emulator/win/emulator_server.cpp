/*
 * Serves the emulated keyboard on two pipes, one for the host's data links and one for control
 * commands, with a worker for each accepted connection. Once the listeners run, the keyboard, the
 * list of links and the counters are used under mutex_, while pipe reads, pipe writes and device
 * broadcasts happen outside it. A control command reaches a host's worker through its link:
 * special-key reports go into the link's queue, and an unplug marks the link dropped. The stop
 * event ends both listeners and the workers' loops.
 */
#include "emulator_server.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <thread>

#include "control_channel.h"
#include "device_broadcast.h"
#include "link_name.h"
#include "messages.h"
#include "pipe_listener.h"
#include "state_file_io.h"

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
    // Holds a space, two digits and the terminator; the bytes 01 and AB become "01 AB".
    char part[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(part, sizeof part, i ? " %02X" : "%02X", bytes[i]);
        text += part;
    }
    return text;
}

// The firmware's clock. It is monotonic, so setting the system time cannot stretch or cut short a
// busy period.
uint64_t SteadyMs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

}  // namespace

struct EmulatorServer::HostLink {
    // queued resets itself when a wait returns, so one wake can stand for several reports and the
    // worker has to take the whole queue.
    HostLink(PipeConnection c, LinkId i)
        : connection(std::move(c)), id(i), queued(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
    PipeConnection connection;
    LinkId id;  // what the firmware knows the link by
    ChannelKind kind = ChannelKind::kCommand;
    std::deque<ReportBytes> special_queue;  // guarded by the server's mutex
    win::Handle queued;                     // set when special_queue gains a report
    bool dropped = false;                   // guarded by the server's mutex
};

// The stop event is a manual-reset one: once set it stays set, so every thread that looks at it
// sees it.
EmulatorServer::EmulatorServer(ServerOptions options)
    : options_(std::move(options)),
      security_(CurrentUserOnly::Create()),
      stop_event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

// The workers use this object's members, so they have to end before the members are destroyed.
EmulatorServer::~EmulatorServer() {
    SetEvent(stop_event_.get());
    workers_.JoinAll();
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
        // If the damaged file could not be moved aside, going on would overwrite it with the save
        // below.
        if (error) return false;
    }
    if (options_.firmware_version) loaded.memory.firmware = *options_.firmware_version;
    keyboard_ = std::make_unique<EmulatedKeyboard>(loaded.memory, options_.firmware, SteadyMs);
    // Saving at once shows before any client connects that the state can be written; Run gives up
    // with 2 when it cannot.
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
    bool data_listened = false;
    // Each Listen blocks until the stop event, so the data pipe gets its own thread. data_listened
    // is read only after the join.
    std::thread data([&] { data_listened = Listen(false); });
    const bool control_listened = Listen(true);
    data.join();
    {
        std::lock_guard lock(mutex_);
        DropHostLinks();
    }
    // Done after the lock is released: a ServeHost worker takes mutex_ again on its way out, and
    // joining it with the lock held would never end.
    workers_.JoinAll();
    return data_listened && control_listened ? 0 : 2;
}

bool EmulatorServer::Listen(bool control) {
    PipeListenerOptions listener;
    listener.path = control ? ControlPipePath(options_.pipe_name) : DataPipePath(options_.pipe_name);
    listener.security = security_->attributes();
    listener.out_buffer = control ? kControlReplyChunk : kDataOutBuffer;
    listener.in_buffer = control ? kControlMessageMax : 4096;
    const auto on_listening = [&] {
        if (control) return;
        std::printf("serving on %ls\n", listener.path.c_str());
        std::fflush(stdout);
    };
    const auto on_client = [&](PipeConnection connection) {
        // The shared pointer lets the lambda be copied without copying the connection, which the
        // worker then moves out.
        auto shared = std::make_shared<PipeConnection>(std::move(connection));
        if (control) {
            workers_.Spawn([this, shared] { ServeControl(std::move(*shared)); });
        } else {
            workers_.Spawn([this, shared] { ServeHost(std::move(*shared)); });
        }
    };
    if (ListenOnPipe(listener, stop_event_.get(), on_listening, on_client)) return true;
    std::fprintf(stderr, "cannot serve %ls (error %lu): is another emulator running?\n",
                 listener.path.c_str(), GetLastError());
    // Ends the other listener too; otherwise Run would keep waiting for it with only one pipe
    // served.
    SetEvent(stop_event_.get());
    return false;
}

// The first report decides what the connection becomes. One that sends nothing within
// kHelloTimeoutMs is closed without an answer.
void EmulatorServer::ServeHost(PipeConnection connection) {
    ReportBytes hello{};
    size_t received = 0;
    if (connection.Read(hello, kHelloTimeoutMs, &received) != LinkResult::kOk) return;
    const auto request = Decode(hello);
    // Empty both for a first report that is no hello and for a hello that names no known channel
    // kind.
    const auto kind =
        request && request->command == Command::kHello ? GetChannelKind(*request) : std::nullopt;
    std::shared_ptr<HostLink> link;
    std::vector<ReportBytes> replies;
    bool dropped = false;
    {
        std::lock_guard lock(mutex_);
        ++reports_received_;
        link = std::make_shared<HostLink>(std::move(connection), ++last_link_id_);
        if (!kind) {
            replies =
                keyboard_->HandleReport(hello, link->id);  // answered as the firmware would, then closed
        } else if (!keyboard_->plugged()) {
            replies = {Encode(MakeReply(*request, Status::kNoDevice))};
        } else {
            replies = keyboard_->HandleReport(hello, link->id);
            link->kind = *kind;
            // The hello of a command channel counts for the drop-link-after countdown like any
            // later report.
            dropped = link->kind == ChannelKind::kCommand && keyboard_->LinkDropDue();
            if (dropped) {
                keyboard_->HostLeft(link->id);
                replies.clear();
            } else {
                // Listed before the lock is released, so an unplug or a key press that comes while
                // the replies are being written already finds this link.
                links_.push_back(link);
            }
        }
        reports_sent_ += replies.size();
    }
    // Written without the lock, since a host that is slow to read can hold this up for
    // kWriteTimeoutMs per reply.
    for (const auto& reply : replies) link->connection.Write(reply, kWriteTimeoutMs);
    if (!kind || dropped) return;
    if (link->kind == ChannelKind::kCommand) {
        ServeCommands(*link);
    } else {
        ServeSpecialKeys(*link);
    }
    std::lock_guard lock(mutex_);
    links_.remove(link);
    // Also runs after DropHostLinks has emptied the list, where the remove finds nothing; the
    // firmware still has to drop the link's unfinished write and staged data.
    if (link->kind == ChannelKind::kCommand) keyboard_->HostLeft(link->id);
}

void EmulatorServer::ServeCommands(HostLink& link) {
    for (;;) {
        ReportBytes report{};
        size_t received = 0;
        const LinkResult result = link.connection.Read(report, kPollMs, &received);
        // Each read lasts at most kPollMs, which bounds how long a stop goes unnoticed. A report
        // that arrives together with the stop is not handled.
        if (WaitForSingleObject(stop_event_.get(), 0) == WAIT_OBJECT_0 || result == LinkResult::kBroken)
            return;
        if (result == LinkResult::kTimeout) continue;
        std::vector<ReportBytes> replies;
        {
            std::lock_guard lock(mutex_);
            // Checked under the lock, so a report read just before an unplug does not reach the
            // firmware after it.
            if (link.dropped) return;
            ++reports_received_;
            const uint64_t gui_states = keyboard_->gui_state_count();
            replies = keyboard_->HandleReport(std::span<const uint8_t>(report).first(received), link.id);
            // Saved before the replies go out, so a host that sees its write acknowledged does not
            // get ahead of the save.
            PersistIfChanged();
            if (keyboard_->gui_state_count() != gui_states) gui_state_arrived_.notify_all();
            if (keyboard_->LinkDropDue()) return;  // ServeHost closes the link; the replies never leave
            reports_sent_ += replies.size();
        }
        for (const auto& reply : replies) {
            if (link.connection.Write(reply, kWriteTimeoutMs) != LinkResult::kOk) return;
        }
    }
}

void EmulatorServer::ServeSpecialKeys(HostLink& link) {
    // When both events are set the wait reports the lower index, so queued reports are sent before
    // the stop is noticed.
    const HANDLE waits[] = {link.queued.get(), stop_event_.get()};
    for (;;) {
        const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, kPollMs);
        if (woke == WAIT_OBJECT_0 + 1) return;
        std::deque<ReportBytes> reports;
        {
            std::lock_guard lock(mutex_);
            if (link.dropped) return;
            // Takes everything queued in one step, so the slow writes below need no lock and new
            // reports can queue meanwhile.
            reports.swap(link.special_queue);
            reports_sent_ += reports.size();
        }
        // This channel is never read after the hello, so a host that left an idle link is noticed
        // only by asking, at the latest after each kPollMs timeout.
        if (reports.empty() && !link.connection.PeerConnected()) return;
        for (const auto& report : reports) {
            if (link.connection.Write(report, kWriteTimeoutMs) != LinkResult::kOk) return;
        }
    }
}

// One connection carries one command: a line is read, carried out and answered, and the worker
// ends.
void EmulatorServer::ServeControl(PipeConnection connection) {
    const auto line = ReadControlLine(connection);
    if (!line) return;
    const ParsedControl parsed = ParseControlLine(*line);
    WriteControlReply(
        connection, parsed.request ? RunControl(*parsed.request) : ControlReply{false, parsed.error + "\n"});
}

ControlReply EmulatorServer::RunControl(const ControlRequest& request) {
    ControlResult result;
    uint64_t gui_states = 0;
    uint16_t product = options_.firmware.product_id;
    {
        std::lock_guard lock(mutex_);
        // Read before the command runs, so an early answer is not missed: with 7 here and 8 by the
        // time AwaitGuiState looks, it returns at once.
        gui_states = keyboard_->gui_state_count();
        result = keyboard_->Control(request);
        if (result.drop_links) DropHostLinks();
        bool listened = true;
        // The call stands left of the && so that each report is queued even after an earlier one
        // found no listener.
        for (const auto& report : result.special_reports) listened = QueueSpecialReport(report) && listened;
        // A keyboard sends its report whether or not anyone reads it; scripts are told.
        if (!listened) result.text += "(no program has the special-key channel open)\n";
        PersistIfChanged();
        if (request.verb == ControlRequest::Verb::kStatus) {
            result.text += "reports received " + std::to_string(reports_received_) + ", sent " +
                           std::to_string(reports_sent_) + "\n";
            result.text += "host links " + std::to_string(links_.size()) + ", connections open " +
                           std::to_string(workers_.Running()) + "\n";
        }
    }
    // Outside the lock: the program answers a broadcast by opening the keyboard on this server.
    if (result.change) {
        const bool arrival =
            *result.change == DeviceChange::kKeyboardArrived || *result.change == DeviceChange::kPartsArrived;
        // The parts module is announced under a product id of its own, not the keyboard's.
        if (*result.change == DeviceChange::kPartsArrived || *result.change == DeviceChange::kPartsRemoved)
            product = 0x2005;
        const int reached = BroadcastDeviceChange(arrival, product);
        const std::wstring name = HidInterfaceName(product);
        result.text += "broadcast " + std::string(arrival ? "arrival" : "removal") + " of " +
                       std::string(name.begin(), name.end()) + " to " + std::to_string(reached) +
                       " windows\n";
    }
    if (result.await_gui_state) result.text += AwaitGuiState(gui_states);
    // Set last; the reply still goes out, because Run joins the workers before it returns.
    if (result.stop) SetEvent(stop_event_.get());
    return {result.ok, result.text};
}

// Call without mutex_ held. The wait releases it, which lets a command worker take in the block
// and notify.
std::string EmulatorServer::AwaitGuiState(uint64_t seen_count) {
    std::unique_lock lock(mutex_);
    const bool answered = gui_state_arrived_.wait_for(lock, std::chrono::milliseconds(kGuiStateWaitMs), [&] {
        return keyboard_->gui_state_count() != seen_count;
    });
    if (!answered) return "no GUI state block within " + std::to_string(kGuiStateWaitMs) + " ms\n";
    return "gui state " + Hex(*keyboard_->memory().gui_state) + "\n";
}

// The caller holds mutex_. A failed save is only reported; the next change writes the whole memory
// again.
void EmulatorServer::PersistIfChanged() {
    if (!keyboard_->TakeMemoryChanged()) return;
    if (!SaveStateFile(options_.state_file, keyboard_->memory()))
        std::fprintf(stderr, "cannot write the state file %s\n", options_.state_file.string().c_str());
}

// The caller holds mutex_. Each worker shares ownership of its link, so clearing the list does not
// destroy a link still in use; the worker sees dropped and returns.
void EmulatorServer::DropHostLinks() {
    for (auto& link : links_) {
        link->dropped = true;
        link->connection.Abort();
        SetEvent(link->queued.get());
    }
    links_.clear();
}

// The caller holds mutex_. Returns whether at least one special-key channel took the report.
bool EmulatorServer::QueueSpecialReport(const ReportBytes& report) {
    bool listened = false;
    for (auto& link : links_) {
        if (link->kind != ChannelKind::kSpecial) continue;
        // When the host does not keep up, the oldest report gives way: with 16384 waiting, the
        // next one pushes out the first.
        if (link->special_queue.size() >= kSpecialQueueMax) link->special_queue.pop_front();
        link->special_queue.push_back(report);
        SetEvent(link->queued.get());
        listened = true;
    }
    return listened;
}

}  // namespace talvern::emulator
