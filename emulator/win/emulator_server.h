// The running emulator: serves the keyboard on the data pipe (one thread per
// host link, command or special-key channel), takes control commands on the
// control pipe, broadcasts device changes and keeps the state file up to
// date. Both pipes admit only the current user and only local clients.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include "control_channel.h"
#include "emulated_keyboard.h"
#include "pipe_connection.h"
#include "pipe_security.h"
#include "win/scoped_win.h"
#include "worker_pool.h"

namespace talvern::emulator {

struct ServerOptions {
    std::wstring pipe_name;
    std::filesystem::path state_file;
    FirmwareSettings firmware;
    std::optional<FirmwareVersion> firmware_version;  // overrides the state file's
};

class EmulatorServer {
  public:
    explicit EmulatorServer(ServerOptions options);
    ~EmulatorServer();
    EmulatorServer(const EmulatorServer&) = delete;
    EmulatorServer& operator=(const EmulatorServer&) = delete;

    // Serves until a "stop" command; returns the process exit code.
    int Run();

  private:
    struct HostLink;

    bool LoadState();
    // Accepts clients of one of the two pipes until stop; false when the name was taken.
    bool Listen(bool control);

    void ServeHost(PipeConnection connection);
    void ServeCommands(HostLink& link);
    void ServeSpecialKeys(HostLink& link);
    void ServeControl(PipeConnection connection);
    ControlReply RunControl(const ControlRequest& request);
    std::string AwaitGuiState(uint64_t seen_count);

    void PersistIfChanged();  // with mutex_ held
    void DropHostLinks();     // with mutex_ held
    // With mutex_ held; false when no special-key channel is open.
    bool QueueSpecialReport(const ReportBytes& report);

    ServerOptions options_;
    std::unique_ptr<CurrentUserOnly> security_;
    std::unique_ptr<EmulatedKeyboard> keyboard_;
    std::mutex mutex_;  // guards keyboard_, links_ and the counters
    std::condition_variable gui_state_arrived_;
    std::list<std::shared_ptr<HostLink>> links_;
    uint64_t reports_received_ = 0;
    uint64_t reports_sent_ = 0;
    LinkId last_link_id_ = 0;
    win::Handle stop_event_;
    WorkerPool workers_;  // one thread per connection; declared last, so joined first
};

}  // namespace talvern::emulator
