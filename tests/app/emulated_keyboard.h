// A private keyboard emulator with the real device library bound to it:
// what the window tests that run end to end in this process share.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include "device/device_library_binding.h"
#include "emulator_process.h"
#include "link_name.h"
#include "tests/support/recording_host_services.h"
#include "tests/ui/notify_test_support.h"

namespace corvane::test {

class EmulatedKeyboard {
  public:
    explicit EmulatedKeyboard(std::wstring options = L"--store-ms 20") : emulator(std::move(options)) {}

    // Starts the emulator and binds the library to it (the library finds it
    // through the environment).
    ::testing::AssertionResult Start() {
        if (!emulator.Start()) return ::testing::AssertionFailure() << "the emulator did not start";
        SetEnvironmentVariableW(talvern::kPipeNameVariable, emulator.pipe_name().c_str());
        if (device.Bind(talvern::testing::DistFolder() + L"\\talvern_api.dll", host, L"Notice by App") !=
            BindResult::Bound) {
            return ::testing::AssertionFailure() << "the device library was not bound";
        }
        return ::testing::AssertionSuccess();
    }

    // A control command, answered while this thread keeps its windows going
    // (the emulator's plug broadcasts wait for them).
    talvern::testing::ControlAnswer Command(const std::string& line, DWORD wait = 10000) {
        auto answer = std::async(std::launch::async, [&] { return emulator.Control(line + "\n"); });
        PumpMessagesUntil(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, wait);
        return answer.get();
    }

    talvern::testing::EmulatorProcess emulator;
    RecordingHostServices host;
    DeviceLibraryBinding device;
};

}  // namespace corvane::test
