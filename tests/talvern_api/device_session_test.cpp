/*
 * Drives DeviceSession against an emulated keyboard. FakeOpener hands the session a command link,
 * which leads through a loopback into one firmware and its memory, or a special link whose reports
 * the test queues itself. After calling the session, the tests look at that memory, at the link's
 * counters and at the shared turn lock to see what got through. Extra threads stand in for a
 * second program, a listener or a producer. The opener is declared before its sessions in each
 * test, because the links refer to its firmware and mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "device_session.h"
#include "loopback_transport.h"
#include "shared_turn.h"

namespace talvern {
namespace {

using testing::LoopbackTransport;
using testing::ManualPacer;
using testing::SharedTurn;
using testing::TurnLock;

// The special-key channel: reports queued by a producer, waited for with a
// timeout or without bound, as the pipe and HID links do.
class QueueTransport final : public ReportTransport {
  public:
    // Reports only come in on this channel, so a send is answered as a broken link.
    LinkResult Send(const ReportBytes&) override { return LinkResult::kBroken; }
    LinkResult Receive(ReportBytes& report, uint32_t timeout_ms) override {
        std::unique_lock lock(mutex_);
        // Raised under the mutex, which is only let go inside the wait below. A thread in
        // AwaitReader that sees the count above zero therefore knows the reader is already
        // waiting.
        ++waiting_;
        ready_.notify_all();
        // Readers and AwaitReader share one condition variable, so a reader can be woken for
        // something else. The predicate sends it back to waiting, and notify_all makes sure the
        // right thread is among those woken.
        const auto arrived = [&] { return !queue_.empty() || broken_; };
        bool woken = true;
        if (timeout_ms == kWaitWithoutBound)
            ready_.wait(lock, arrived);
        else
            woken = ready_.wait_for(lock, std::chrono::milliseconds(timeout_ms), arrived);
        --waiting_;
        if (!woken) return LinkResult::kTimeout;
        // A break wins over queued reports: whatever was still in the queue is not delivered.
        if (broken_ || queue_.empty()) return LinkResult::kBroken;
        report = queue_.front();
        queue_.pop_front();
        return LinkResult::kOk;
    }
    void Abort() override { Break(); }
    void Push(const ReportBytes& report) {
        std::lock_guard lock(mutex_);
        queue_.push_back(report);
        ready_.notify_all();
    }
    // Nothing sets the flag back, so a broken channel stays broken. Opening again works because
    // the opener makes a new QueueTransport.
    void Break() {
        std::lock_guard lock(mutex_);
        broken_ = true;
        ready_.notify_all();
    }
    // Returns once a receive is waiting on this link.
    void AwaitReader() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return waiting_ > 0; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<ReportBytes> queue_;
    bool broken_ = false;
    int waiting_ = 0;
};

// Hands out links to one emulated keyboard; a link only while it is plugged.
class FakeOpener final : public LinkOpener {
  public:
    // The clock given to the firmware always returns 0, so no time passes for the keyboard. memory
    // is declared above firmware_ and is thus built before it.
    FakeOpener() : firmware_(memory, {}, [] { return uint64_t{0}; }) {}
    // The session owns the link it gets; special_link and command_link only point at the latest
    // one of each kind. They must be fetched again after a reopen, and with two sessions
    // command_link belongs to the one that opened last. A refused open is not counted in opens.
    std::unique_ptr<ReportTransport> Open(ChannelKind kind) override {
        if (!plugged) return nullptr;
        ++opens;
        if (kind == ChannelKind::kSpecial) {
            auto special = std::make_unique<QueueTransport>();
            special_link = special.get();
            return special;
        }
        // Each command link gets an id of its own, so two sessions appear to the firmware as two
        // separate links.
        auto link = std::make_unique<SerialisedLink>(firmware_, firmware_mutex_, ++links_);
        command_link = link.get();
        return link;
    }
    std::unique_ptr<WriterTurn> TurnOfCommandLink() override { return std::make_unique<SharedTurn>(turn); }

    // The command link as the session sees it, safe against the producer thread.
    class SerialisedLink final : public ReportTransport {
      public:
        SerialisedLink(emulator::Firmware& firmware, std::mutex& mutex, emulator::LinkId link)
            : inner(firmware, link), mutex_(mutex) {}
        // The lock covers a single send or receive, not the whole exchange, so another session's
        // reports can come between a request and its answer.
        LinkResult Send(const ReportBytes& r) override {
            std::lock_guard lock(mutex_);
            return inner.Send(r);
        }
        LinkResult Receive(ReportBytes& r, uint32_t t) override {
            std::lock_guard lock(mutex_);
            return inner.Receive(r, t);
        }
        // Takes no lock, so an abort does not have to wait for a call in progress on another
        // thread.
        void Abort() override { inner.Abort(); }
        // Public so that tests can break the link, hook its reports or read how many were sent.
        LoopbackTransport inner;

      private:
        std::mutex& mutex_;
    };

    // Checked only when a link is opened; links already handed out go on working after it is
    // cleared.
    bool plugged = true;
    int opens = 0;
    emulator::KeyboardMemory memory;
    QueueTransport* special_link = nullptr;
    SerialisedLink* command_link = nullptr;
    TurnLock turn;  // shared by every session this opener serves, as by processes

  private:
    emulator::LinkId links_ = 0;
    std::mutex firmware_mutex_;
    emulator::Firmware firmware_;
};

// The number is stored low byte first in bytes 4 and 5: 599 is 0x0257, so byte 4 holds 0x57 and
// byte 5 holds 0x02.
ReportBytes SpecialReport(uint16_t n) {
    ReportBytes report{};
    report[0] = 0x09;
    report[1] = 0x30;
    report[4] = static_cast<uint8_t>(n);
    report[5] = static_cast<uint8_t>(n >> 8);
    return report;
}

TEST(DeviceSession, DataCallsFailBeforeOpenAndAfterClose) {
    FakeOpener opener;
    DeviceSession session(opener, SystemPacer());
    std::vector<uint8_t> record(968);
    EXPECT_FALSE(session.Read(Target::kDeviceRecord, 0, record));
    ASSERT_TRUE(session.OpenCommand());
    EXPECT_TRUE(session.Read(Target::kDeviceRecord, 0, record));
    session.CloseCommand();
    EXPECT_FALSE(session.Write(Target::kDeviceRecord, 0, record));
}

TEST(DeviceSession, OpenChecksTheOpenLinkAndReconnectsWhenItBroke) {
    FakeOpener opener;
    DeviceSession session(opener, SystemPacer());
    ASSERT_TRUE(session.OpenCommand());
    ASSERT_TRUE(session.OpenCommand());
    EXPECT_EQ(opener.opens, 1) << "a link that answers is kept";
    // With no sends left, the check made by the next open fails, and the session fetches a second
    // link.
    opener.command_link->inner.break_after_sends = 0;
    EXPECT_TRUE(session.OpenCommand());
    EXPECT_EQ(opener.opens, 2);
    // command_link now points at the second link. With the keyboard unplugged there is no
    // replacement, so the open itself fails.
    opener.command_link->inner.break_after_sends = 0;
    opener.plugged = false;
    EXPECT_FALSE(session.OpenCommand());
}

TEST(DeviceSession, BrokenLinkMidCallFailsAndIsDropped) {
    FakeOpener opener;
    DeviceSession session(opener, SystemPacer());
    ASSERT_TRUE(session.OpenCommand());
    // Ten sends get through, too few for 6144 bytes, so the write meets the break partway.
    opener.command_link->inner.break_after_sends = 10;
    std::vector<uint8_t> block(6144, 1);
    EXPECT_FALSE(session.Write(Target::kMacroBlock, 0, block));
    EXPECT_FALSE(session.GetInfo()) << "no link until the next open";
    ASSERT_TRUE(session.OpenCommand());
    EXPECT_TRUE(session.GetInfo());
}

TEST(DeviceSession, ClosingMidApplyDropsTheStagedMacros) {
    FakeOpener opener;
    DeviceSession session(opener, SystemPacer());
    ASSERT_TRUE(session.OpenCommand());
    // An index alone (this keyboard's clock stands still, so a block would keep it busy).
    ASSERT_TRUE(session.Write(Target::kMacroIndex, 2, std::vector<uint8_t>(55, 0x20)));
    int discards = 0;
    // Counts the reports whose second byte is 0x13. The hook has to be in place before the close,
    // which is when the discard is sent.
    opener.command_link->inner.tamper = [&](ReportBytes& r) { discards += r[1] == 0x13; };
    session.CloseCommand();  // the apply's record never comes
    EXPECT_EQ(discards, 1) << "a USB keyboard is told, as it cannot see the handle close";
    ASSERT_TRUE(session.OpenCommand());
    // Filled with 0xEE so that the zeros expected below can only come from the read.
    std::vector<uint8_t> back(55, 0xEE);
    ASSERT_TRUE(session.Read(Target::kMacroIndex, 2, back));
    EXPECT_EQ(back, std::vector<uint8_t>(55, 0));
    EXPECT_EQ(opener.memory.profiles[2].macro_index[0], 0);
}

// Two programs (two sessions, each with its own link) write to one keyboard:
// the second one's apply waits for the first one's device record, and both land.
TEST(DeviceSession, AnotherProgramsApplyWaitsForTheTurnAndBothLand) {
    FakeOpener opener;
    DeviceSession first(opener, SystemPacer());
    DeviceSession second(opener, SystemPacer());
    ASSERT_TRUE(first.OpenCommand());
    ASSERT_TRUE(second.OpenCommand());
    // Writing a macro index opens an apply and takes the turn, which stays taken until the device
    // record follows.
    ASSERT_TRUE(first.Write(Target::kMacroIndex, 1, std::vector<uint8_t>(55, 0x11)));
    std::atomic<bool> second_done = false;
    bool second_index = false, second_record = false;
    std::thread other([&] {
        second_index = second.Write(Target::kMacroIndex, 2, std::vector<uint8_t>(55, 0x22));
        second_record = second.Write(Target::kDeviceRecord, 2, std::vector<uint8_t>(968, 0x22));
        second_done = true;
    });
    // Gives the other thread time to reach its wait. The session's default wait has to outlast
    // this pause, or the second write would give up instead of landing.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(second_done) << "the other program waits while an apply is open";
    EXPECT_EQ(opener.turn.takes, 1);
    // The record completes the first apply and frees the turn. It must come before the join, since
    // the other thread cannot go on until then.
    EXPECT_TRUE(first.Write(Target::kDeviceRecord, 1, std::vector<uint8_t>(968, 0x11)));
    other.join();
    EXPECT_TRUE(second_index && second_record);
    EXPECT_EQ(opener.turn.takes, 2);
    EXPECT_EQ(opener.memory.profiles[1].macro_index[0], 0x11);
    EXPECT_EQ(opener.memory.profiles[1].device_record[0], 0x11);
    EXPECT_EQ(opener.memory.profiles[2].macro_index[0], 0x22);
    EXPECT_EQ(opener.memory.profiles[2].device_record[0], 0x22);
}

// While another program holds the turn for longer than the wait, a write
// sends nothing and fails, and BeginWrites says busy; what ends the holder's
// turn (its end of writes, a read that ends its apply, its close) frees it.
// A write waiting for another program's turn is ended by a close from
// another thread (an unplug seen by the window), without waiting for that
// program, and nothing is sent.
TEST(DeviceSession, ACloseEndsAWaitForTheTurn) {
    FakeOpener opener;
    DeviceSession holder(opener, SystemPacer());
    // The wait is 86,400,000 ms, a whole day, so a write that returns during the test was ended by
    // the close and not by its time running out.
    DeviceSession waiter(opener, SystemPacer(), {}, 24 * 3600 * 1000);
    ASSERT_TRUE(holder.OpenCommand());
    ASSERT_EQ(holder.BeginWrites(0), TurnResult::kTaken);
    ASSERT_TRUE(waiter.OpenCommand());
    // Starts as true, so the check after the join passes only if Write itself returned false.
    std::atomic<bool> written = true;
    std::thread writer(
        [&] { written = waiter.Write(Target::kDeviceRecord, 2, std::vector<uint8_t>(968, 0x22)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    waiter.CloseCommand();
    writer.join();
    EXPECT_FALSE(written);
    EXPECT_EQ(opener.memory.profiles[2].device_record[0], 0) << "nothing reached the keyboard";
    // Frees the turn, so the failure on the next line comes from the closed link and not from a
    // turn still held.
    holder.EndWrites();
    EXPECT_EQ(waiter.BeginWrites(0), TurnResult::kFailed) << "closed: nothing to take until the next open";
    ASSERT_TRUE(waiter.OpenCommand());
    EXPECT_EQ(waiter.BeginWrites(0), TurnResult::kTaken);
}

TEST(DeviceSession, ATurnHeldPastTheWaitIsBusyUntilTheHolderEndsIt) {
    enum class Release { kEndWrites, kRead, kClose };
    for (const Release release : {Release::kEndWrites, Release::kRead, Release::kClose}) {
        FakeOpener opener;
        DeviceSession holder(opener, SystemPacer());
        DeviceSession waiter(opener, SystemPacer(), {}, 50);
        ASSERT_TRUE(holder.OpenCommand());
        ASSERT_TRUE(waiter.OpenCommand());
        if (release == Release::kEndWrites) {
            ASSERT_EQ(holder.BeginWrites(50), TurnResult::kTaken);
        } else {
            // Here the turn is taken without BeginWrites, by the open apply that a macro index
            // starts.
            ASSERT_TRUE(holder.Write(Target::kMacroIndex, 1, std::vector<uint8_t>(55, 0x11)));
        }
        // The waiter opened last, so this is its link. Its count is taken just before the write,
        // which keeps anything sent by the open out of the comparison.
        auto* waiter_link = opener.command_link;
        const size_t sent = waiter_link->inner.sent;
        EXPECT_FALSE(waiter.Write(Target::kDeviceRecord, 2, std::vector<uint8_t>(968, 0x22)));
        EXPECT_EQ(waiter_link->inner.sent, sent) << "nothing went to the keyboard";
        EXPECT_EQ(waiter.BeginWrites(50), TurnResult::kBusy);
        switch (release) {
            case Release::kEndWrites:
                holder.EndWrites();
                break;
            case Release::kRead: {
                std::vector<uint8_t> back(55);
                // Reading in place of sending the record ends the apply, and the turn goes with
                // it.
                ASSERT_TRUE(holder.Read(Target::kMacroIndex, 1, back));
                break;
            }
            case Release::kClose:
                holder.CloseCommand();
                break;
        }
        EXPECT_TRUE(waiter.Write(Target::kDeviceRecord, 2, std::vector<uint8_t>(968, 0x22)))
            << static_cast<int>(release);
        EXPECT_EQ(opener.memory.profiles[2].device_record[0], 0x22);
    }
}

TEST(DeviceSession, SpecialReadTellsReportAndBroken) {
    FakeOpener opener;
    ManualPacer pacer;
    DeviceSession session(opener, pacer);
    std::array<uint8_t, 64> report{};
    EXPECT_EQ(session.ReadSpecial(report), kSpecialChannelBroken) << "not open";
    EXPECT_EQ(pacer.slept_ms, kSpecialClosedWaitMs)
        << "held back, so a caller that keeps reading never spins";
    ASSERT_TRUE(session.OpenSpecial());
    // Both reports are queued before the one read below, which has to pass over id 0x07 and return
    // the second.
    ReportBytes other{};
    other[0] = 0x07;
    opener.special_link->Push(other);
    opener.special_link->Push(SpecialReport(7));
    EXPECT_EQ(session.ReadSpecial(report), kSpecialReportArrived);
    EXPECT_EQ(report[0], 0x09) << "reports of other ids are skipped";
    EXPECT_EQ(report[4], 7);
    opener.special_link->Break();
    EXPECT_EQ(session.ReadSpecial(report), kSpecialChannelBroken);
    EXPECT_EQ(session.ReadSpecial(report), kSpecialChannelBroken) << "stays closed until reopened";
}

// The read waits for the report however long it takes, and a close or a new
// open from another thread ends a read that waits on the old channel.
TEST(DeviceSession, SpecialReadWaitsUntilAReportOrAClose) {
    enum class Ending { kReport, kClose, kReopen };
    for (const Ending ending : {Ending::kReport, Ending::kClose, Ending::kReopen}) {
        FakeOpener opener;
        DeviceSession session(opener, SystemPacer());
        ASSERT_TRUE(session.OpenSpecial());
        // Kept because a reopen points special_link at the new channel, while the listener still
        // waits on this one.
        QueueTransport* first = opener.special_link;
        std::array<uint8_t, 64> report{};
        uint32_t status = 0xFFFF;
        std::thread listener([&] { status = session.ReadSpecial(report); });
        // Without this the ending could come before the listener has begun to read. After a reopen
        // it would then wait on the new channel, where no report is due until after the join.
        first->AwaitReader();
        switch (ending) {
            case Ending::kReport:
                first->Push(SpecialReport(3));
                break;
            case Ending::kClose:
                session.CloseSpecial();
                break;
            case Ending::kReopen:
                // Opening over an open channel replaces it, and the read waiting on the old one
                // ends as broken.
                ASSERT_TRUE(session.OpenSpecial());
                break;
        }
        listener.join();
        EXPECT_EQ(status, ending == Ending::kReport ? kSpecialReportArrived : kSpecialChannelBroken)
            << static_cast<int>(ending);
        if (ending == Ending::kReopen) {
            // The new channel is the one read next, and it was not closed by the old one's end.
            opener.special_link->Push(SpecialReport(9));
            EXPECT_EQ(session.ReadSpecial(report), kSpecialReportArrived);
            EXPECT_EQ(report[4], 9);
        }
    }
}

TEST(DeviceSession, BurstOfSpecialReportsArrivesInOrderWhileCommandsRun) {
    FakeOpener opener;
    DeviceSession session(opener, SystemPacer());
    ASSERT_TRUE(session.OpenCommand());
    ASSERT_TRUE(session.OpenSpecial());
    // More than 256, so the numbers need both bytes and a lost high byte would show.
    constexpr uint16_t kReports = 600;
    std::atomic<bool> commands_done = false;

    std::thread main_thread([&] {
        std::vector<uint8_t> block(6144);
        for (int i = 0; i < 30; ++i) {
            for (auto& b : block) b = static_cast<uint8_t>(i);
            EXPECT_TRUE(session.Write(Target::kMacroIndex, 1, std::span(block).first(55)));
            std::vector<uint8_t> back(55);
            // The read ends the apply that the index write began, so each round starts afresh
            // without a device record. Byte 54 is the last of the 55.
            EXPECT_TRUE(session.Read(Target::kMacroIndex, 1, back));
            EXPECT_EQ(back[54], static_cast<uint8_t>(i));
            const uint8_t gui[6] = {static_cast<uint8_t>(i), 0, 0, 0, 0, 0};
            EXPECT_TRUE(session.SetGuiState(gui));
        }
        commands_done = true;
    });
    std::thread producer([&] {
        for (uint16_t n = 0; n < kReports; ++n) opener.special_link->Push(SpecialReport(n));
    });
    std::vector<uint16_t> seen;
    std::array<uint8_t, 64> report{};
    // Reads on the test's own thread while the other two run; each number is put together again
    // from its two bytes.
    while (seen.size() < kReports) {
        const uint32_t status = session.ReadSpecial(report);
        ASSERT_NE(status, kSpecialChannelBroken);
        if (status == kSpecialReportArrived)
            seen.push_back(static_cast<uint16_t>(report[4] | report[5] << 8));
    }
    producer.join();
    main_thread.join();
    EXPECT_TRUE(commands_done);
    // Comparing each place with its own number catches loss, repeats and swaps alike: if 5 and 6
    // changed places, seen[5] would be 6.
    for (uint16_t n = 0; n < kReports; ++n) ASSERT_EQ(seen[n], n);
}

}  // namespace
}  // namespace talvern
