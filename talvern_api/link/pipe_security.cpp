/*
 * Builds the security attributes for the pipes in steps: the process token gives the user's SID,
 * the SID goes into an access list, and the descriptor and the attributes point to that list in
 * turn. These are pointers into the object itself, so it stays in one place on the heap and must
 * outlive each use of attributes().
 */
#include "pipe_security.h"

#include "win/scoped_win.h"

namespace talvern {

std::unique_ptr<CurrentUserOnly> CurrentUserOnly::Create() {
    std::unique_ptr<CurrentUserOnly> security(new CurrentUserOnly);
    HANDLE raw_token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &raw_token)) return nullptr;
    const win::Handle token(raw_token);

    DWORD size = 0;
    // This first call is meant to fail; it only reports the buffer size needed.
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return nullptr;
    security->token_user_.resize(size);
    if (!GetTokenInformation(token.get(), TokenUser, security->token_user_.data(), size, &size))
        return nullptr;
    PSID user = reinterpret_cast<TOKEN_USER*>(security->token_user_.data())->User.Sid;
    if (!IsValidSid(user)) return nullptr;

    // A 28-byte SID gives 8 + 12 + 28 = 48 bytes. The ACE structure already counts the SID's first
    // 4 bytes, so this is slightly more than needed.
    const DWORD acl_size = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(user);
    security->acl_.resize(acl_size);
    auto* acl = reinterpret_cast<ACL*>(security->acl_.data());
    if (!InitializeAcl(acl, acl_size, ACL_REVISION) ||
        !AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_ALL, user))
        return nullptr;
    if (!InitializeSecurityDescriptor(&security->descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&security->descriptor_, TRUE, acl, FALSE))
        return nullptr;
    security->attributes_.nLength = sizeof(SECURITY_ATTRIBUTES);
    security->attributes_.lpSecurityDescriptor = &security->descriptor_;
    security->attributes_.bInheritHandle = FALSE;
    return security;
}

}  // namespace talvern
