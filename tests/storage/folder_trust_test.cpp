/*
 * Checks the rule that decides, from a Windows security descriptor, whether administrators alone
 * can change a file or folder. The first test feeds descriptors written as SDDL text through
 * Decide, then a null pointer and a descriptor with a null access list. The second asks about real
 * folders by their path. The owner counts as well as the allowing entries, and a descriptor that
 * cannot be read gives false.
 */
#include "storage/folder_trust.h"

#include <windows.h>

#include <sddl.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/this_user_sid.h"
#include "tests/support/temp_folder.h"

namespace corvane {
namespace {

using test::TempFolder;

// The conversion allocates the descriptor, and LocalFree has to release it, so the verdict is
// taken first. A text that does not convert fails the EXPECT but does not stop the call: the
// descriptor stays null, which gives false.
bool Decide(const std::wstring& descriptorText) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptorText.c_str(), SDDL_REVISION_1,
                                                                     &descriptor, nullptr))
        << "a valid descriptor";
    const bool trusted = DescriptorLetsOnlyAdministratorsChange(descriptor);
    LocalFree(descriptor);
    return trusted;
}

TEST(FolderTrust, OnlyWhatNoOneButTheAdministrationCanChangeIsTrusted) {
    const std::wstring user = test::ThisUserSid();
    ASSERT_FALSE(user.empty());
    // This is the service SID of TrustedInstaller. Windows derives service SIDs from the service's
    // name, so it is the same on other machines and can be written out.
    const std::wstring installer = L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
    // Each refused case still gives Administrators full access, so what decides it is the second
    // entry, or the owner where there is no second entry.
    struct Case {
        std::wstring descriptor;
        bool trusted;
        const char* why;
    } cases[] = {
        // What the installer's folder under Program Files inherits.
        {L"O:BAD:(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)(A;OICIIO;GA;;;CO)(A;CI;FA;;;" +
             installer + L")",
         true, "administrators, system and installer change; users read; the creator's entry"},
        {L"O:SYD:P(A;OICI;FA;;;SY)(D;;FA;;;WD)", true, "a denying entry takes nothing away"},
        {L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;WD)", false, "everyone may write"},
        {L"O:BAD:P(A;OICI;FA;;;BA)(A;;0x4;;;AU)", false, "authenticated users may add folders"},
        // What C:\ gives a folder made there: "Modify" for authenticated users.
        {L"O:BAD:(A;OICI;FA;;;BA)(A;OICI;0x1301bf;;;AU)", false, "a folder of its own below C:\\"},
        {L"O:BAD:P(A;OICI;FA;;;BA)(A;OICIIO;GW;;;BU)", false,
         "files created inside become the users' to write"},
        {L"O:BAD:P(A;OICI;FA;;;BA)(A;;WD;;;BU)", false, "users may change the access list"},
        {L"O:BAD:P(A;OICI;FA;;;BA)(A;;WO;;;BU)", false, "users may take it"},
        {L"O:BAD:P(A;OICI;FA;;;BA)(A;;SD;;;" + user + L")", false, "the user may delete it"},
        {L"O:" + user + L"D:P(A;OICI;FA;;;BA)", false, "the owner may always change the access list"},
        {L"D:P(A;OICI;FA;;;BA)", false, "no owner"},
    };
    for (const Case& c : cases) EXPECT_EQ(Decide(c.descriptor), c.trusted) << c.why;
    EXPECT_FALSE(DescriptorLetsOnlyAdministratorsChange(nullptr));

    // No access list at all lets everyone in.
    SECURITY_DESCRIPTOR open = {};
    ASSERT_TRUE(InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION));
    BYTE administrators[SECURITY_MAX_SID_SIZE] = {};
    DWORD size = sizeof(administrators);
    ASSERT_TRUE(CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size));
    // The descriptor keeps only a pointer to the SID, so the buffer must live until the last
    // check. With Administrators as the owner, the null access list is the one thing left to
    // refuse.
    ASSERT_TRUE(SetSecurityDescriptorOwner(&open, administrators, FALSE));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE));
    EXPECT_FALSE(DescriptorLetsOnlyAdministratorsChange(&open));
}

// Wine keeps no access list of a file: it shows every folder as owned by
// the signed-in user, with full rights for that user, the way a folder
// unpacked into a user's own folders looks on Windows.
TEST(FolderTrust, AFolderTheUserOwnsIsNoSourceOfProgramsToStart) {
    TempFolder folder;
    // The subfolder has to exist, so that its refusal comes from its owner and rights and not from
    // an unreadable descriptor, which is the case of the missing folder below.
    ASSERT_TRUE(CreateDirectoryW((folder.Path() + L"profile").c_str(), nullptr));
    EXPECT_FALSE(OnlyAdministratorsCanChange(folder.Path()));
    EXPECT_FALSE(OnlyAdministratorsCanChange(folder.Path() + L"profile"));
    EXPECT_FALSE(ProgramFilesOnlyAdministratorsCanChange(folder.Path()));
    EXPECT_FALSE(OnlyAdministratorsCanChange(folder.Path() + L"missing\\")) << "an unreadable descriptor";
    EXPECT_FALSE(ProgramFilesOnlyAdministratorsCanChange(L""));
}

}  // namespace
}  // namespace corvane
