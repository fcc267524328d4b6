// The kit's message loop with the handles it waits on besides the messages.
#include <gtest/gtest.h>

#include "corvane_kit/paint_manager.h"
#include "win/scoped_win.h"

namespace {

TEST(MessageLoop, RunsTheCallbackOfASignalledHandle) {
    const win::Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    int calls = 0;
    ASSERT_TRUE(CPaintManagerUI::AddWaitHandle(event.get(), [&] {
        // The event is manual-reset, so it stays signalled until this call. Without it the loop
        // could run the callback again and the count of 1 would not hold.
        ResetEvent(event.get());
        if (++calls == 1) PostQuitMessage(7);
    }));
    SetEvent(event.get());
    EXPECT_EQ(CPaintManagerUI::MessageLoop(), 7);
    CPaintManagerUI::RemoveWaitHandle(event.get());
    EXPECT_EQ(calls, 1);
}

TEST(MessageLoop, AHandleThatStaysSignalledDoesNotHoldBackTheMessages) {
    // Created signalled and reset by nobody, so its wait is satisfied on every turn while the quit
    // message is also pending.
    const win::Handle event(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    int calls = 0;
    ASSERT_TRUE(CPaintManagerUI::AddWaitHandle(event.get(), [&] { ++calls; }));
    PostQuitMessage(3);
    EXPECT_EQ(CPaintManagerUI::MessageLoop(), 3);
    CPaintManagerUI::RemoveWaitHandle(event.get());
    EXPECT_GE(calls, 1);
}

TEST(MessageLoop, ARemovedHandleIsNoLongerWaitedOn) {
    const win::Handle event(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    int calls = 0;
    ASSERT_TRUE(CPaintManagerUI::AddWaitHandle(event.get(), [&] { ++calls; }));
    CPaintManagerUI::RemoveWaitHandle(event.get());
    // Runs the waits directly while the event is still signalled, so a registration left behind
    // would show in the count.
    CPaintManagerUI::RunSignalledWaits();
    PostQuitMessage(0);
    CPaintManagerUI::MessageLoop();
    EXPECT_EQ(calls, 0);
}

}  // namespace
