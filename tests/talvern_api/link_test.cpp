// The Win32 pieces of the emulator link and the HID layer, under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

#include "hid_layer_win32.h"
#include "hid_transport.h"
#include "link_name.h"
#include "link_opener_win32.h"
#include "pipe_connection.h"
#include "pipe_security.h"
#include "win/scoped_win.h"

namespace talvern {
namespace {

// A server end and a connected client end of a fresh message-mode pipe.
struct PipePair {
    PipePair() {
        // The process id keeps runs side by side apart and the counter keeps pairs within one run
        // apart: the first pair of process 1234 is served as talvern-link-test-1234-1.
        path = DataPipePath(L"talvern-link-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(++counter));
        security = CurrentUserOnly::Create();
        // Message type together with message read mode keeps each write a message of its own, so a
        // 64-byte report is read back as 64 bytes. With one instance allowed, no second server can
        // be created under this name while the pipe exists.
        win::Handle pipe(
            CreateNamedPipeW(path.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                             PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_REJECT_REMOTE_CLIENTS, 1, 4096,
                             4096, 0, security ? security->attributes() : nullptr));
        // The raw handle is kept here because the pipe object is moved into the connection below
        // and no longer holds it afterwards.
        server_pipe = pipe.get();
        // A client can open the pipe as soon as its instance exists, so connecting the client
        // first lets a single thread build both ends. An empty client shows up in the tests' first
        // assertion.
        client = ConnectToPipe(path, 1000);
        ConnectNamedPipe(server_pipe, nullptr);
        server.emplace(std::move(pipe));
    }
    static inline int counter = 0;
    std::wstring path;
    std::unique_ptr<CurrentUserOnly> security;
    HANDLE server_pipe = nullptr;
    // Both ends are optional so that a test can close one of them alone, as the abort test does
    // with reset().
    std::optional<PipeConnection> server;
    std::optional<PipeConnection> client;
};

TEST(PipeSecurity, OnlyTheCurrentUserIsAllowed) {
    const auto security = CurrentUserOnly::Create();
    ASSERT_TRUE(security);
    BOOL present = FALSE, defaulted = FALSE;
    ACL* acl = nullptr;
    ASSERT_TRUE(
        GetSecurityDescriptorDacl(security->attributes()->lpSecurityDescriptor, &present, &acl, &defaulted));
    ASSERT_TRUE(present);
    ASSERT_TRUE(acl) << "a null DACL would let everyone in";
    // With a single entry, the checks below on its type, mask and SID cover the whole list.
    ASSERT_EQ(acl->AceCount, 1);
    ACCESS_ALLOWED_ACE* ace = nullptr;
    ASSERT_TRUE(GetAce(acl, 0, reinterpret_cast<void**>(&ace)));
    EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
    // The generic bit is still unmapped here, because mapping to pipe-specific rights happens only
    // when a descriptor is applied to an object.
    EXPECT_EQ(ace->Mask, static_cast<DWORD>(GENERIC_ALL));

    HANDLE raw_token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw_token));
    const win::Handle token(raw_token);
    // The call writes the SID behind the TOKEN_USER structure, in the same buffer, so more than
    // sizeof(TOKEN_USER) is needed. A SID takes at most 68 bytes, which leaves 256 ample.
    std::vector<BYTE> user(256);
    DWORD size = 0;
    ASSERT_TRUE(
        GetTokenInformation(token.get(), TokenUser, user.data(), static_cast<DWORD>(user.size()), &size));
    // SidStart is the first four bytes of a SID stored inside the entry itself, so its address
    // serves as the SID pointer.
    EXPECT_TRUE(EqualSid(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &ace->SidStart));
}

TEST(PipeConnection, MessagesRoundTripAndReadsTimeOut) {
    PipePair pair;
    ASSERT_TRUE(pair.client && pair.server);
    const uint8_t hello[64] = {7, 1};
    ASSERT_EQ(pair.client->Write(hello, 1000), LinkResult::kOk);
    uint8_t buffer[64] = {};
    size_t received = 0;
    ASSERT_EQ(pair.server->Read(buffer, 1000, &received), LinkResult::kOk);
    EXPECT_EQ(received, 64u);
    EXPECT_EQ(buffer[1], 1);

    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(pair.client->Read(buffer, 100, &received), LinkResult::kTimeout);
    // The bound is half the 100 ms asked for, because the tick count advances in steps of some 10
    // to 16 ms and may make the wait look shorter.
    EXPECT_GE(GetTickCount64() - start, 50u) << "waited instead of failing at once";
    EXPECT_EQ(pair.client->Write(hello, 1000), LinkResult::kOk) << "a timed-out read leaves the link usable";
}

TEST(PipeConnection, AbortEndsAPendingReadAndTheOtherEndSeesTheBreak) {
    PipePair pair;
    ASSERT_TRUE(pair.client && pair.server);
    // Read blocks this thread, so the abort has to come from another one. The delay gives the read
    // time to start, and the 10 second limit below is far enough away that kBroken comes from the
    // abort and not from time running out.
    std::thread aborter([&] {
        Sleep(100);
        pair.server->Abort();
    });
    uint8_t buffer[64] = {};
    size_t received = 0;
    EXPECT_EQ(pair.server->Read(buffer, 10000, &received), LinkResult::kBroken);
    // The thread uses pair.server, so it must have ended before the server is reset.
    aborter.join();
    pair.server.reset();  // the server closes its end
    EXPECT_EQ(pair.client->Read(buffer, 1000, &received), LinkResult::kBroken);
    EXPECT_FALSE(pair.client->PeerConnected());
}

TEST(LinkName, OnlyPlainNamesAreTaken) {
    EXPECT_TRUE(IsValidPipeName(L"TalvernKeyboardEmulator"));
    EXPECT_TRUE(IsValidPipeName(L"talvern-test_1.2"));
    EXPECT_FALSE(IsValidPipeName(L""));
    EXPECT_FALSE(IsValidPipeName(L"..\\other"));
    EXPECT_FALSE(IsValidPipeName(L"a/b"));
    EXPECT_FALSE(IsValidPipeName(L"with space"));
    EXPECT_FALSE(IsValidPipeName(std::wstring(101, L'a')));

    // A null value removes the variable, which is the one case here that yields the default name.
    // A variable that is set but not valid yields no name at all, so a mistyped name does not
    // silently reach the default pipe.
    SetEnvironmentVariableW(kPipeNameVariable, nullptr);
    EXPECT_EQ(PipeNameFromEnvironment(), std::wstring(kDefaultPipeName));
    SetEnvironmentVariableW(kPipeNameVariable, L"..\\..\\pipe\\x");
    EXPECT_FALSE(PipeNameFromEnvironment());
    SetEnvironmentVariableW(kPipeNameVariable, std::wstring(300, L'a').c_str());
    EXPECT_FALSE(PipeNameFromEnvironment());
    // The environment belongs to the whole process, so a value left behind would reach the tests
    // that run later.
    SetEnvironmentVariableW(kPipeNameVariable, nullptr);
}

TEST(Win32Link, WithoutKeyboardOrEmulatorNothingOpens) {
    Win32HidLayer hid;
    const auto interfaces = hid.Enumerate();
    EXPECT_FALSE(FindKeyboardInterface(interfaces, ChannelKind::kCommand)) << "no keyboard on this machine";
    // The link opener must not find an emulator that happens to run under the default name, so it
    // is pointed at a name without a server.
    SetEnvironmentVariableW(kPipeNameVariable, L"talvern-nobody-serves-this");
    Win32LinkOpener opener;
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(opener.Open(ChannelKind::kCommand), nullptr);
    EXPECT_EQ(opener.Open(ChannelKind::kSpecial), nullptr);
    // The limit covers both failed opens together.
    EXPECT_LT(GetTickCount64() - start, 5000u);
    SetEnvironmentVariableW(kPipeNameVariable, nullptr);
}

}  // namespace
}  // namespace talvern
