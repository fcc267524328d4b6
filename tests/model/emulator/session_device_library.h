// The device library interface over the library's own device session, wired
// straight to an emulated keyboard's firmware: the profile operations run end
// to end through the real protocol without Windows. The keyboard's clock is
// the pacer's, and the host's sleeps move it, so the keyboard's time to
// store a macro block passes exactly when the program pauses.
#pragma once

#include <memory>

#include "device_session.h"
#include "firmware.h"
#include "loopback_transport.h"
#include "shared_turn.h"
#include "model/device_library.h"
#include "model/host_services.h"

namespace corvane::testing {

class EmulatorOpener final : public talvern::LinkOpener {
  public:
    explicit EmulatorOpener(talvern::emulator::Firmware& firmware) : firmware_(firmware) {}
    std::unique_ptr<talvern::ReportTransport> Open(talvern::ChannelKind kind) override;
    std::unique_ptr<talvern::WriterTurn> TurnOfCommandLink() override {
        return std::make_unique<talvern::testing::SharedTurn>(turn);
    }

    // The keyboard's writers' turn, shared by every session opened through this opener.
    talvern::testing::TurnLock turn;
    // The link opened last, owned by the session; each open is a link of its own.
    talvern::testing::LoopbackTransport* last_link = nullptr;

  private:
    talvern::emulator::Firmware& firmware_;
    talvern::emulator::LinkId links_opened_ = 0;
};

class SessionDeviceLibrary final : public DeviceLibrary {
  public:
    explicit SessionDeviceLibrary(talvern::DeviceSession& session) : session_(session) {}

    bool OpenOxDevice() override { return session_.OpenCommand(); }
    void CloseOxDevice() override { session_.CloseCommand(); }
    bool OpenSpecialDevice() override { return false; }
    void CloseSpecialDevice() override {}
    bool ReadSpecialDevice(uint8_t*, uint32_t*, uint32_t*) override { return false; }
    bool BeginSpecialRead(void**) override { return false; }
    bool FinishSpecialRead(uint8_t*, uint32_t*) override { return false; }
    void SetCurrGuiState(const uint8_t* block, uint32_t length) override;
    bool WriteProfileData(uint8_t profile, const uint8_t* record) override;
    bool ReadProfileData(uint8_t profile, uint8_t* buffer) override;
    bool GetMacroIndexData(uint8_t profile, uint8_t* buffer, uint32_t length) override;
    bool GetMacroBlockData(uint8_t profile, uint8_t* buffer, uint32_t length) override;
    bool GetFwVersion(uint8_t* version) override;
    bool GetCurrProfileNumber(uint8_t*) override { return false; }
    void SetCurrProfileNumber(uint8_t profile) override { session_.SetProfile(profile); }
    void WriteMacroIndexData(uint8_t profile, const uint8_t* index, uint32_t length) override;
    void WriteMacroBlockData(uint8_t profile, const uint8_t* block, uint32_t length) override;

  private:
    talvern::DeviceSession& session_;
};

class PacedHost final : public HostServices {
  public:
    explicit PacedHost(talvern::Pacer& pacer) : pacer_(pacer) {}
    void ShowNotice(const wchar_t*, const wchar_t*) override { ++notices; }
    void SleepMilliseconds(uint32_t ms) override { pacer_.SleepMs(ms); }
    int notices = 0;

  private:
    talvern::Pacer& pacer_;
};

}  // namespace corvane::testing
