// The writer's thread: writes run off the caller's thread and tell their end
// by the done message; the thread ends when no write came for a while, and
// the next write makes it again.
#include "ui/save/keyboard_writer.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <atomic>

#include "win/scoped_win.h"

namespace corvane {
namespace {

using OwnedWindow = win::Owner<win::FreedByTraits<HWND, DestroyWindow>>;

constexpr UINT kDone = WM_APP + 7;
// Long enough for a loaded machine; a state is waited for, never a time.
constexpr ULONGLONG kDeadlineMs = 20000;

int ThreadsOfThisProcess() {
    const win::Handle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = Thread32First(snapshot.get(), &entry); more; more = Thread32Next(snapshot.get(), &entry))
        count += entry.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
    return count;
}

class KeyboardWriterTest : public ::testing::Test {
  protected:
    // Pumps the window's messages until the done message came.
    bool WaitForDone() {
        const ULONGLONG until = GetTickCount64() + kDeadlineMs;
        while (GetTickCount64() < until) {
            MSG msg;
            while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) {
                if (msg.message == kDone) return true;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLPOSTMESSAGE);
        }
        return false;
    }

    bool WaitForThreads(int count) {
        const ULONGLONG until = GetTickCount64() + kDeadlineMs;
        while (ThreadsOfThisProcess() != count) {
            if (GetTickCount64() >= until) return false;
            Sleep(10);
        }
        return true;
    }

    // Runs one write and returns the id of the thread it ran on.
    DWORD Write() {
        std::atomic<DWORD> ranOn{0};
        EXPECT_TRUE(writer.Start(window, [&ranOn] { ranOn = GetCurrentThreadId(); }));
        EXPECT_TRUE(writer.Running());
        EXPECT_TRUE(WaitForDone());
        writer.Finish();
        EXPECT_FALSE(writer.Running());
        return ranOn;
    }

    OwnedWindow owned{
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)};
    HWND window = owned.get();
    KeyboardWriter writer{kDone, 50};
};

TEST_F(KeyboardWriterTest, ThreadEndsWhenIdleAndComesBackForTheNextWrite) {
    ASSERT_NE(window, nullptr);
    const int before = ThreadsOfThisProcess();
    const DWORD first = Write();
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, GetCurrentThreadId());
    // No write comes: the thread is let go.
    ASSERT_TRUE(WaitForThreads(before));
    const DWORD second = Write();
    EXPECT_NE(second, 0u);
    EXPECT_NE(second, GetCurrentThreadId());
    ASSERT_TRUE(WaitForThreads(before));
}

TEST_F(KeyboardWriterTest, OneWriteAtATimeAndStopWaitsForTheRunningOne) {
    ASSERT_NE(window, nullptr);
    const win::Handle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<bool> ended{false};
    ASSERT_TRUE(writer.Start(window, [&] {
        WaitForSingleObject(release.get(), INFINITE);
        ended = true;
    }));
    EXPECT_FALSE(writer.Start(window, [] {}));
    SetEvent(release.get());
    writer.Stop();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(writer.Running());
}

}  // namespace
}  // namespace corvane
