// The library against a running emulator, through the DLL's exports.
#include <gtest/gtest.h>

#include <windows.h>
#include <dbt.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "emulator_process.h"
#include "link_name.h"
#include "messages.h"
#include "pipe_connection.h"
#include "talvern_library.h"
#include "win/scoped_win.h"

namespace talvern::testing {
namespace {

// Steps by 13, which shares no factor with 256, so the bytes repeat after 256 positions and not
// sooner, and a chunk stored at most other offsets shows up as a mismatch. The sum wraps at 8
// bits: Pattern(3, 250) is 250, 7, 20. Two different seeds differ at every index, which is what
// lets the tests tell profiles and records apart.
std::vector<uint8_t> Pattern(size_t length, uint8_t seed) {
    std::vector<uint8_t> bytes;
    bytes.reserve(length);
    for (size_t i = 0; i < length; ++i) bytes.push_back(static_cast<uint8_t>(seed + i * 13));
    return bytes;
}

// Each test gets its own emulator, reached through the pipe name both sides take from the environment.
class LibraryTest : public ::testing::Test {
  protected:
    // gtest builds a new fixture for each test through a default constructor, so a derived fixture
    // picks other emulator options by passing its own string here.
    explicit LibraryTest(std::wstring options = L"--store-ms 20") : emulator(std::move(options)) {}
    void SetUp() override {
        // Checked first, because the function pointers used below are null when the DLL did not
        // load.
        ASSERT_TRUE(lib.module) << "talvern_api.dll with all fifteen entry points";
        ASSERT_TRUE(emulator.Start());
        // Has to come before the open. The library object outlives the test, and the variable may
        // still name the pipe of an earlier test's emulator.
        SetEnvironmentVariableW(kPipeNameVariable, emulator.pipe_name().c_str());
        ASSERT_TRUE(lib.Open_OX_device());
    }
    // gtest runs this even after a fatal failure in the test body. The library object is shared by
    // the whole process, so its channels are closed here, before the emulator member is destroyed
    // and the next test opens them again.
    void TearDown() override {
        lib.Close_Special_Device();
        lib.Close_OX_device();
    }
    std::vector<uint8_t> ReadBlock(uint8_t profile, size_t length) {
        std::vector<uint8_t> block(length + 1, 0xEE);  // never empty: a null buffer is refused
        EXPECT_TRUE(lib.GetMacroBlockData(profile, block.data(), static_cast<uint32_t>(length)));
        // The extra byte at block[length] lies outside the length passed in, so it must still hold
        // 0xEE afterwards. It is cut off before the return, so callers can compare the result
        // directly with the bytes they wrote.
        EXPECT_EQ(block[length], 0xEE) << "nothing written past the length";
        block.resize(length);
        return block;
    }
    // Reads into 1024 bytes and then keeps the 968 that make up a record, so the result compares
    // equal to a Pattern(968, ...) vector.
    std::vector<uint8_t> ReadRecord(uint8_t profile) {
        std::vector<uint8_t> buffer(1024, 0);
        EXPECT_TRUE(lib.ReadProfileData(profile, buffer.data()));
        buffer.resize(968);
        return buffer;
    }
    // Sets usage's entry in profile 1's device record through the library.
    void SetEntries(const std::vector<std::pair<uint16_t, std::array<uint8_t, 4>>>& entries) {
        // The record starts from zeros, so a second call drops the entries of the first. An entry
        // is 4 bytes at 8 + 4 * usage: usage 0x3A (58) fills bytes 240 to 243. The largest usage
        // that fits is 239, whose entry ends exactly at 968.
        std::vector<uint8_t> record(968, 0);
        for (const auto& [usage, entry] : entries) std::memcpy(&record[8 + 4 * usage], entry.data(), 4);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_TRUE(lib.WriteProfileData(0, record.data()));
        lib.SetCurrProfileNumber(0);
    }

    // A reference to the process-wide object, while the emulator below belongs to this one test.
    // State left in the library therefore carries over between tests, and emulator state does not.
    TalvernLibrary& lib = Library();
    EmulatorProcess emulator;
};

// Uses 150 ms per store in place of 20, so that a call made right after a large write meets a
// keyboard that is still storing.
class BusyLibraryTest : public LibraryTest {
  protected:
    BusyLibraryTest() : LibraryTest(L"--store-ms 150") {}
};

TEST(LibraryExports, ExactlyTheEntryPointsByName) {
    HMODULE module = Library().module;
    ASSERT_TRUE(module);
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    std::vector<std::string> exported;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        exported.emplace_back(reinterpret_cast<const char*>(base + names[i]));
    // The fifteen the program binds, the writers' turn and the special-key read nobody waits in.
    const std::vector<std::string> expected = {
        "Begin_OX_writes",     "Begin_Special_read",  "Close_OX_device",      "Close_Special_Device",
        "End_OX_writes",       "Finish_Special_read", "GetCurrProfileNumber", "GetFwVersion",
        "GetMacroBlockData",   "GetMacroIndexData",   "Open_OX_device",       "Open_Special_device",
        "ReadProfileData",     "Read_Special_Device", "SetCurrGuiState",      "SetCurrProfileNumber",
        "WriteMacroBlockData", "WriteMacroIndexData", "WriteProfileData"};
    EXPECT_EQ(exported, expected);
}

// A keyboard that greets and then never answers again: every call still ends.
TEST(SilentKeyboard, CallsFailWithinTheirTimeoutsInsteadOfHanging) {
    // Uses no fixture, since the test itself plays the keyboard on a pipe of its own. The process
    // id in the name keeps two test processes running at once from meeting on one pipe.
    TalvernLibrary& lib = Library();
    ASSERT_TRUE(lib.module);
    const std::wstring name = L"talvern-silent-" + std::to_wstring(GetCurrentProcessId());
    win::Handle pipe(CreateNamedPipeW(DataPipePath(name).c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                      PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, 1, 4096, 4096, 0, nullptr));
    ASSERT_TRUE(pipe);
    // The thread moves the pipe into its PipeConnection, which owns it from then on; this raw copy
    // serves the connect call before that.
    const HANDLE server_pipe = pipe.get();
    std::atomic<bool> done = false;
    std::thread keyboard([&] {
        ConnectNamedPipe(server_pipe, nullptr);
        PipeConnection connection(std::move(pipe));
        ReportBytes request{};
        size_t received = 0;
        if (connection.Read(request, 5000, &received) != LinkResult::kOk) return;
        // The reply is built from the decoded request, so it answers the very hello the library
        // sent. Without it the open below would fail and the calls under test would not be
        // reached.
        Report hello = MakeReply(*Decode(request), Status::kOk);
        Put(hello, Identity{1, 0x2000, 1, 5});
        connection.Write(Encode(hello), 1000);
        while (!done) connection.Read(request, 100, &received);  // hears everything, answers nothing
    });
    SetEnvironmentVariableW(kPipeNameVariable, name.c_str());
    ASSERT_TRUE(lib.Open_OX_device());
    // The clock starts after the open, so the limit covers just the three unanswered calls.
    const ULONGLONG start = GetTickCount64();
    std::vector<uint8_t> buffer(1024);
    EXPECT_FALSE(lib.ReadProfileData(0, buffer.data()));
    EXPECT_FALSE(lib.WriteProfileData(0, buffer.data()));
    uint8_t version[32] = {};
    EXPECT_FALSE(lib.GetFwVersion(version));
    EXPECT_LT(GetTickCount64() - start, 10000u) << "three calls, each bounded by the reply timeout";
    // Must be set before the join, as the thread keeps reading until it sees the flag, which it
    // looks at again after each read of up to 100 ms.
    done = true;
    keyboard.join();
    lib.Close_OX_device();
}

TEST_F(LibraryTest, EveryDataCallRoundTrips) {
    // All four profiles are written before the first is read back, so data that lands in the wrong
    // profile is caught. Seeds differ by profile and by kind (0 to 3, 10 to 13, 20 to 23), and the
    // block lengths run from 3000 to 3003.
    for (uint8_t profile = 0; profile < 4; ++profile) {
        const auto record = Pattern(968, profile);
        const auto index = Pattern(55, static_cast<uint8_t>(profile + 10));
        const auto block = Pattern(3000 + profile, static_cast<uint8_t>(profile + 20));
        // Nothing is checked at the two macro writes themselves; a failure there shows up in the
        // second loop, when the data is read back.
        lib.WriteMacroBlockData(profile, block.data(), static_cast<uint32_t>(block.size()));
        lib.WriteMacroIndexData(profile, index.data(), 55);
        ASSERT_TRUE(lib.WriteProfileData(profile, record.data()));
    }
    for (uint8_t profile = 0; profile < 4; ++profile) {
        std::vector<uint8_t> index(1024, 0);
        // The buffer may be larger than the 55 index bytes. It starts zeroed, so the check on
        // bytes 55 to 1023 shows that the call puts nothing nonzero there.
        ASSERT_TRUE(lib.GetMacroIndexData(profile, index.data(), 1024));
        EXPECT_TRUE(std::equal(index.begin(), index.begin() + 55,
                               Pattern(55, static_cast<uint8_t>(profile + 10)).begin()));
        EXPECT_TRUE(std::all_of(index.begin() + 55, index.end(), [](uint8_t b) { return b == 0; }));
        EXPECT_EQ(ReadBlock(profile, 3000 + profile),
                  Pattern(3000 + profile, static_cast<uint8_t>(profile + 20)));
        std::vector<uint8_t> buffer(1024, 0x77);
        ASSERT_TRUE(lib.ReadProfileData(profile, buffer.data()));
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 968, Pattern(968, profile).begin()));
        EXPECT_EQ(buffer[968], 0x77) << "bytes past the record are left alone";
    }
    uint8_t version[32] = {};
    ASSERT_TRUE(lib.GetFwVersion(version));
    EXPECT_EQ(version[0], 1);
    EXPECT_EQ(version[1], 0x05);
    EXPECT_EQ(version[2], 0);
    lib.SetCurrProfileNumber(2);
    // 9 is not a profile number, so an output the call left untouched would fail the comparison.
    uint8_t current = 9;
    ASSERT_TRUE(lib.GetCurrProfileNumber(&current));
    EXPECT_EQ(current, 2);
    const uint8_t gui[6] = {0xAC, 0, 0, 0, 0, 7};
    lib.SetCurrGuiState(gui, 6);
    // The exports can set the GUI state but not read it, so the check goes through the control
    // pipe. The JSON prints decimal numbers, and 0xAC appears as 172.
    EXPECT_NE(emulator.Control("dump --json\n").text.find("\"gui_state\":[172,0,0,0,0,7]"),
              std::string::npos);
}

TEST_F(LibraryTest, MacroBlockAtTheChunkBoundariesAndTheLimit) {
    for (size_t length : {0u, 1u, 55u, 968u, 6143u, 6144u}) {
        // One byte more is made and then cut off, so that the vector has storage, and data() is
        // not null, when length is 0.
        auto block = Pattern(length + 1, static_cast<uint8_t>(length));
        block.resize(length);
        lib.WriteMacroBlockData(1, block.data(), static_cast<uint32_t>(length));
        EXPECT_EQ(ReadBlock(1, length), block) << length;
    }
    // Starts with byte 3, while the 6144-byte block left by the loop starts with 0 (6144 is 24 *
    // 256, so its seed wraps to 0). Even a partly stored oversized write would therefore show in
    // the read that follows.
    const auto too_long = Pattern(6145, 3);
    lib.WriteMacroBlockData(1, too_long.data(), 6145);
    EXPECT_EQ(ReadBlock(1, 6144), Pattern(6144, static_cast<uint8_t>(6144))) << "6145 bytes are refused";
    std::vector<uint8_t> buffer(6145);
    EXPECT_FALSE(lib.GetMacroBlockData(1, buffer.data(), 6145));
}

TEST_F(BusyLibraryTest, ABusyKeyboardIsWaitedFor) {
    // At 13 stores of 150 ms the keyboard is occupied for about 1950 ms, against 260 ms with the
    // default option. The index write follows at once and its outcome is not reported here, so the
    // read back is what proves it was held until the keyboard was ready and not dropped.
    const auto block = Pattern(6144, 1);
    lib.WriteMacroBlockData(0, block.data(), 6144);  // busy for 13 x 150 ms
    const auto index = Pattern(55, 2);
    lib.WriteMacroIndexData(0, index.data(), 55);
    std::vector<uint8_t> back(55);
    ASSERT_TRUE(lib.GetMacroIndexData(0, back.data(), 55));
    EXPECT_EQ(back, index);
}

// The read waits for as long as no key is pressed, and a close from another
// thread (the listener's way to stop or to move to a new channel) ends it.
TEST_F(LibraryTest, SpecialReadWaitsForAReportAndACloseFromAnotherThreadEndsIt) {
    SetEntries({{0x3A, {0x30, 0xE9, 1, 6}}});
    ASSERT_TRUE(lib.Open_Special_device());
    std::thread presser([&] {
        Sleep(400);  // longer than the earlier library's bounded wait
        EXPECT_TRUE(emulator.Control("press 1\n").ok);
    });
    uint8_t report[64] = {};
    uint32_t value = 5, status = 1;
    ASSERT_TRUE(lib.Read_Special_Device(report, &value, &status));
    presser.join();
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(report[1], 0x30);
    EXPECT_EQ(value, 0u);

    std::thread closer([&] {
        Sleep(100);
        lib.Close_Special_Device();
    });
    ASSERT_TRUE(lib.Read_Special_Device(report, &value, &status));
    closer.join();
    EXPECT_EQ(status, 1167u);
    ASSERT_TRUE(lib.Read_Special_Device(report, &value, &status));
    EXPECT_EQ(status, 1167u) << "stays closed";
    ASSERT_TRUE(lib.Open_Special_device());
    ASSERT_TRUE(emulator.Control("press 1\n").ok);
    ASSERT_TRUE(lib.Read_Special_Device(report, &value, &status));
    EXPECT_EQ(status, 0u) << "a new open reads again";
}

// A read begun without a waiting caller: its event stays unsignalled while no
// key is pressed and is signalled for a report, reports come in order while
// the command channel reads and writes, and a close or an unplug signals it at once.
TEST_F(LibraryTest, ABegunReadEndsInItsEventForAReportACloseAndAnUnplug) {
    SetEntries({{0x3A, {0x30, 0xE9, 1, 6}}, {0x3B, {0x40, 0x3B, 2, 0}}});
    ASSERT_TRUE(lib.Open_Special_device());
    void* event = nullptr;
    ASSERT_TRUE(lib.Begin_Special_read(&event));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 300), static_cast<DWORD>(WAIT_TIMEOUT)) << "no key, no signal";
    uint8_t report[64] = {};
    uint32_t status = 1;
    ASSERT_TRUE(lib.Finish_Special_read(report, &status));
    EXPECT_EQ(status, 258u) << "the read still runs";

    // Presses while another thread reads and writes records over the command channel.
    constexpr int kPresses = 60;
    std::atomic<bool> pressing = true;
    std::thread presser([&] {
        for (int i = 0; i < kPresses; ++i)
            EXPECT_TRUE(emulator.Control(i % 2 ? "press 2\n" : "press 1\n").ok);
        pressing = false;
    });
    std::thread writer([&] {
        std::vector<uint8_t> record(1024);
        while (pressing) {
            EXPECT_TRUE(lib.ReadProfileData(0, record.data()));
            EXPECT_TRUE(lib.WriteProfileData(0, record.data()));
        }
    });
    std::vector<uint8_t> slots;
    while (slots.size() < kPresses) {
        ASSERT_TRUE(lib.Begin_Special_read(&event));
        ASSERT_EQ(WaitForSingleObject(event, 10000), static_cast<DWORD>(WAIT_OBJECT_0))
            << "report " << slots.size();
        ASSERT_TRUE(lib.Finish_Special_read(report, &status));
        ASSERT_EQ(status, 0u);
        slots.push_back(report[4]);
    }
    presser.join();
    writer.join();
    for (int i = 0; i < kPresses; ++i) ASSERT_EQ(slots[i], i % 2 ? 2 : 1) << "report " << i;

    ASSERT_TRUE(lib.Begin_Special_read(&event));
    lib.Close_Special_Device();
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_OBJECT_0))
        << "a close ends the read at once";
    ASSERT_TRUE(lib.Finish_Special_read(report, &status));
    EXPECT_EQ(status, 1167u);
    EXPECT_FALSE(lib.Begin_Special_read(&event)) << "nothing to read on a closed channel";
    EXPECT_EQ(event, nullptr);

    ASSERT_TRUE(lib.Open_Special_device());
    ASSERT_TRUE(lib.Begin_Special_read(&event));
    ASSERT_TRUE(emulator.Control("unplug\n").ok);
    EXPECT_EQ(WaitForSingleObject(event, 10000), static_cast<DWORD>(WAIT_OBJECT_0))
        << "an unplug ends the read";
    ASSERT_TRUE(lib.Finish_Special_read(report, &status));
    EXPECT_EQ(status, 1167u);

    ASSERT_TRUE(emulator.Control("plug\n").ok);
    ASSERT_TRUE(lib.Open_OX_device());
    ASSERT_TRUE(lib.Open_Special_device());
    SetEntries({{0x3A, {0x30, 0xE9, 1, 6}}});
    // Moved to a new channel with a read begun and not finished, as a listener does on a replug.
    ASSERT_TRUE(lib.Begin_Special_read(&event));
    ASSERT_TRUE(lib.Open_Special_device());
    ASSERT_TRUE(lib.Begin_Special_read(&event));
    ASSERT_TRUE(emulator.Control("press 1\n").ok);
    ASSERT_EQ(WaitForSingleObject(event, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    ASSERT_TRUE(lib.Finish_Special_read(report, &status));
    EXPECT_EQ(status, 0u) << "a new open reads again";
}

TEST_F(LibraryTest, SpecialKeyReportsAndProfileSwitchArrive) {
    // Slot 1 is usage 0x3A and slot 2 is 0x3B, so the two presses below trigger these entries. The
    // third byte of each entry holds its slot number and comes back as report[4].
    SetEntries({{0x3A, {0x30, 0xE9, 1, 6}}, {0x3B, {0x40, 0x3B, 2, 0}}});
    ASSERT_TRUE(lib.Open_Special_device());
    // Nothing reads until all three commands are done, so the reports have to wait in order until
    // the loop fetches them.
    ASSERT_TRUE(emulator.Control("press 1\n").ok);
    ASSERT_TRUE(emulator.Control("press 2\n").ok);
    ASSERT_TRUE(emulator.Control("switch-profile 3\n").ok);
    const std::vector<std::array<uint8_t, 3>> expected = {{0x30, 0xE9, 1}, {0x40, 0x3B, 2}, {0xF7, 3, 0}};
    for (const auto& want : expected) {
        uint8_t report[64] = {};
        // Status starts at 1, so the 0 asserted below has to come from the call.
        uint32_t value = 0, status = 1;
        ASSERT_TRUE(lib.Read_Special_Device(report, &value, &status));
        ASSERT_EQ(status, 0u);
        EXPECT_EQ(report[0], 9);
        EXPECT_EQ(report[1], want[0]);
        // A profile switch has its own layout: report[2] holds the profile number, counted from
        // one as in the control command.
        if (want[0] == 0xF7) {
            EXPECT_EQ(report[2], 3);
        } else {
            EXPECT_EQ(report[4], want[2]) << "the slot";
        }
    }
    uint8_t current = 0;
    ASSERT_TRUE(lib.GetCurrProfileNumber(&current));
    // The library counts profiles from zero, so the command's profile 3 is 2 here.
    EXPECT_EQ(current, 2);
}

TEST_F(LibraryTest, BurstOfSpecialKeysArrivesInOrderWhileCommandsRun) {
    std::vector<std::pair<uint16_t, std::array<uint8_t, 4>>> entries;
    for (uint8_t slot = 0; slot < 13; ++slot) {
        const uint16_t usage = slot == 0 ? 0x29 : static_cast<uint16_t>(0x39 + slot);  // ESC, F1-F12
        entries.push_back({usage, {0x40, static_cast<uint8_t>(usage), slot, 0}});
    }
    SetEntries(entries);
    ASSERT_TRUE(lib.Open_Special_device());
    constexpr int kPresses = 400;
    std::atomic<bool> pressing = true;
    std::thread presser([&] {
        for (int i = 0; i < kPresses; ++i)
            EXPECT_TRUE(emulator.Control("press " + std::to_string(i % 13) + "\n").ok);
        pressing = false;
    });
    std::thread commands([&] {
        while (pressing) {
            std::vector<uint8_t> record(1024);
            EXPECT_TRUE(lib.ReadProfileData(0, record.data()));
            EXPECT_EQ(record[8 + 4 * 0x29], 0x40);
            const uint8_t gui[6] = {};
            lib.SetCurrGuiState(gui, 6);
        }
    });
    // A report that never comes would leave the read waiting: once the presses
    // are done, the reads get a few seconds and are then ended by a close.
    std::atomic<size_t> read_count = 0;
    std::thread deadline([&] {
        presser.join();
        for (int i = 0; i < 100 && read_count < kPresses; ++i) Sleep(50);
        if (read_count < kPresses) lib.Close_Special_Device();
    });
    std::vector<uint8_t> slots;
    while (slots.size() < kPresses) {
        uint8_t report[64] = {};
        uint32_t value = 0, status = 1;
        ASSERT_TRUE(lib.Read_Special_Device(report, &value, &status));
        if (status != 0) break;
        slots.push_back(report[4]);
        read_count = slots.size();
    }
    deadline.join();
    commands.join();
    ASSERT_EQ(slots.size(), static_cast<size_t>(kPresses));
    for (int i = 0; i < kPresses; ++i) ASSERT_EQ(slots[i], i % 13) << "report " << i;
}

TEST_F(LibraryTest, AskedForTheGuiStateTheKeyboardShowsTheAnswer) {
    ASSERT_TRUE(lib.Open_Special_device());
    ControlAnswer answer;
    // The control command returns with the GUI state in its text, so it waits on a thread of its
    // own while this one receives the question and answers it.
    std::thread asker([&] { answer = emulator.Control("ask-gui-state\n"); });
    uint8_t report[64] = {};
    // Starting at 258 gets the loop going; it then reads until a report arrives, ten times at
    // most.
    uint32_t value = 0, status = 258;
    for (int i = 0; i < 10 && status != 0; ++i) lib.Read_Special_Device(report, &value, &status);
    ASSERT_EQ(status, 0u);
    EXPECT_EQ(report[1], 0xAC);
    const uint8_t gui[6] = {0xAC, 1, 2, 3, 4, 5};
    lib.SetCurrGuiState(gui, 6);
    // The answer is written by the other thread and may be read only after this join.
    asker.join();
    EXPECT_NE(answer.text.find("gui state AC 01 02 03 04 05"), std::string::npos) << answer.text;
}

TEST_F(LibraryTest, UnplugDuringAReadBreaksTheChannelAndThePlugRestoresIt) {
    ASSERT_TRUE(lib.Open_Special_device());
    std::thread unplugger([&] {
        // Gives the main thread time to be inside a read when the keyboard disappears.
        Sleep(100);
        emulator.Control("unplug\n");
    });
    uint32_t status = 258;
    // Reads that time out are repeated, up to 20 times. The read that meets the broken channel
    // still returns true, and its status is then neither 0 (a report) nor 258 (no report).
    for (int i = 0; i < 20 && status == 258; ++i) {
        uint8_t report[64] = {};
        uint32_t value = 0;
        ASSERT_TRUE(lib.Read_Special_Device(report, &value, &status));
    }
    unplugger.join();
    EXPECT_NE(status, 0u);
    EXPECT_NE(status, 258u);
    EXPECT_FALSE(lib.Open_OX_device()) << "nothing to open while unplugged";
    EXPECT_FALSE(lib.Open_Special_device());
    std::vector<uint8_t> record(1024);
    EXPECT_FALSE(lib.ReadProfileData(0, record.data()));

    ASSERT_TRUE(emulator.Control("plug\n").ok);
    // Plugging in does not revive the old channels by itself in this test: both are opened again
    // before use.
    ASSERT_TRUE(lib.Open_OX_device());
    ASSERT_TRUE(lib.Open_Special_device());
    SetEntries({{0x3A, {0x30, 0xE9, 1, 6}}});
    ASSERT_TRUE(emulator.Control("press 1\n").ok);
    uint8_t report[64] = {};
    uint32_t value = 0;
    ASSERT_TRUE(lib.Read_Special_Device(report, &value, &status));
    EXPECT_EQ(status, 0u);
}

TEST_F(LibraryTest, UnplugDuringReadsAndWritesFailsCleanlyAndLeavesWholeRecords) {
    const auto first = Pattern(968, 1), second = Pattern(968, 2);
    ASSERT_TRUE(lib.WriteProfileData(3, first.data()));
    std::atomic<int> failures = 0, writes = 0;
    std::thread writer([&] {
        std::vector<uint8_t> block(6144);
        for (int i = 0; i < 400 && failures == 0; ++i) {
            const auto& record = i % 2 ? first : second;
            const bool done =
                i % 3 ? lib.WriteProfileData(3, record.data()) : lib.GetMacroBlockData(3, block.data(), 6144);
            done ? ++writes : ++failures;
        }
    });
    // The unplug comes while the calls go on.
    for (int i = 0; i < 1000 && writes < 2 && failures == 0; ++i) Sleep(10);
    EXPECT_GE(writes, 2) << "the calls have begun";
    ASSERT_TRUE(emulator.Control("unplug\n").ok);
    writer.join();
    EXPECT_GE(failures, 1) << "calls after the unplug fail (" << writes << " went through)";
    ASSERT_TRUE(emulator.Control("plug\n").ok);
    ASSERT_TRUE(lib.Open_OX_device());
    const auto held = ReadRecord(3);
    EXPECT_TRUE(held == first || held == second) << "one whole record, never a mix";
}

TEST_F(LibraryTest, StateSurvivesAnEmulatorRestart) {
    const auto record = Pattern(968, 9);
    const auto block = Pattern(700, 4);
    ASSERT_TRUE(lib.WriteProfileData(2, record.data()));
    lib.WriteMacroBlockData(2, block.data(), 700);
    lib.SetCurrProfileNumber(3);
    const uint8_t gui[6] = {0, 1, 0, 1, 0, 1};
    lib.SetCurrGuiState(gui, 6);
    // The full dump is kept as text, so the comparison after the restart covers whatever the dump
    // prints, not just the values read back one by one.
    const std::string before = emulator.Control("dump --json\n").text;
    emulator.Stop();
    EXPECT_FALSE(lib.Open_OX_device());
    // The same EmulatorProcess object starts again with its pipe name and state file. The library
    // finds it under the unchanged environment variable, and the state has to come back from the
    // file.
    ASSERT_TRUE(emulator.Start());
    ASSERT_TRUE(lib.Open_OX_device()) << "the same library reconnects";
    EXPECT_EQ(emulator.Control("dump --json\n").text, before);
    EXPECT_EQ(ReadRecord(2), record);
    EXPECT_EQ(ReadBlock(2, 700), block);
    uint8_t current = 0;
    ASSERT_TRUE(lib.GetCurrProfileNumber(&current));
    EXPECT_EQ(current, 3);

    ASSERT_TRUE(emulator.Control("factory-reset\n").ok);
    EXPECT_EQ(ReadRecord(2), std::vector<uint8_t>(968, 0));
}

TEST_F(LibraryTest, BadArgumentsFailWithoutSendingAnything) {
    const auto record = Pattern(968, 5);
    ASSERT_TRUE(lib.WriteProfileData(0, record.data()));
    const std::string before = emulator.Control("dump --json\n").text;
    uint8_t buffer[6145] = {};
    uint32_t value = 0, status = 0;
    EXPECT_FALSE(lib.Read_Special_Device(nullptr, &value, &status));
    EXPECT_FALSE(lib.Read_Special_Device(buffer, &value, nullptr));
    EXPECT_FALSE(lib.Begin_Special_read(nullptr));
    EXPECT_FALSE(lib.Finish_Special_read(nullptr, &status));
    EXPECT_FALSE(lib.Finish_Special_read(buffer, nullptr));
    lib.SetCurrGuiState(nullptr, 6);
    lib.SetCurrGuiState(buffer, 5);
    lib.SetCurrGuiState(buffer, 7);
    EXPECT_FALSE(lib.WriteProfileData(4, record.data()));
    EXPECT_FALSE(lib.WriteProfileData(0, nullptr));
    EXPECT_FALSE(lib.ReadProfileData(4, buffer));
    EXPECT_FALSE(lib.ReadProfileData(0, nullptr));
    EXPECT_FALSE(lib.GetMacroIndexData(0, buffer, 54));
    EXPECT_FALSE(lib.GetMacroIndexData(0, nullptr, 1024));
    EXPECT_FALSE(lib.GetMacroIndexData(255, buffer, 1024));
    EXPECT_FALSE(lib.GetMacroBlockData(0, buffer, 6145));
    EXPECT_FALSE(lib.GetMacroBlockData(0, nullptr, 10));
    EXPECT_FALSE(lib.GetMacroBlockData(4, buffer, 10));
    EXPECT_FALSE(lib.GetFwVersion(nullptr));
    EXPECT_FALSE(lib.GetCurrProfileNumber(nullptr));
    lib.SetCurrProfileNumber(4);
    lib.WriteMacroIndexData(0, buffer, 54);
    lib.WriteMacroIndexData(0, nullptr, 55);
    lib.WriteMacroIndexData(4, buffer, 55);
    lib.WriteMacroBlockData(0, buffer, 6145);
    lib.WriteMacroBlockData(0, nullptr, 10);
    lib.WriteMacroBlockData(4, buffer, 10);
    EXPECT_EQ(emulator.Control("dump --json\n").text, before);
    EXPECT_EQ(ReadRecord(0), record) << "the library still works";
}

TEST_F(LibraryTest, ManyProgramRestartsAndPlugCyclesLeaveNothingBehind) {
    for (int cycle = 0; cycle < 40; ++cycle) {
        ASSERT_TRUE(lib.Open_OX_device()) << cycle;
        ASSERT_TRUE(lib.Open_Special_device()) << cycle;
        uint8_t version[32] = {};
        ASSERT_TRUE(lib.GetFwVersion(version));
        lib.Close_Special_Device();
        lib.Close_OX_device();
        if (cycle % 8 == 0) {
            ASSERT_TRUE(emulator.Control("unplug\n").ok);
            ASSERT_TRUE(emulator.Control("plug\n").ok);
        }
    }
    // The emulator notices closed links on its 250 ms poll.
    std::string status;
    unsigned links = 99, open = 99;
    for (int i = 0; i < 100; ++i) {
        status = emulator.Control("status\n").text;
        const size_t at = status.find("host links");
        ASSERT_NE(at, std::string::npos) << status;
        ASSERT_EQ(std::sscanf(status.c_str() + at, "host links %u, connections open %u", &links, &open), 2);
        if (links == 0) break;
        Sleep(100);
    }
    EXPECT_EQ(links, 0u) << "within ten seconds: " << status;
    EXPECT_LE(open, 2u) << "this status request, perhaps one finishing: " << status;
}

TEST_F(LibraryTest, EmulatorCommandLineAnswersScripts) {
    std::string output;
    EXPECT_EQ(emulator.RunProgram(L"status", &output), 0);
    EXPECT_NE(output.find("running"), std::string::npos);
    EXPECT_EQ(emulator.RunProgram(L"press 114", &output), 1) << "no key at slot 114: " << output;
    EXPECT_EQ(emulator.RunProgram(L"dump --json", &output), 0);
    EXPECT_EQ(output.rfind("{\"firmware\":\"1.05\"", 0), 0u);
    EXPECT_EQ(emulator.RunProgram(L"stop"), 0);
    WaitForSingleObject(emulator.process(), 10000);
    EXPECT_EQ(emulator.RunProgram(L"status"), 3) << "nobody serves the pipe any more";
}

}  // namespace
}  // namespace talvern::testing
