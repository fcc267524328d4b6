/*
 * Answers whether write access to a file or folder is limited to administrators, the system and
 * the installer service. The public functions build on each other: the check of the program folder
 * asks about several paths, each path has its owner and access list read into a descriptor, and
 * the descriptor check looks at the owner and then at the entries in turn. A descriptor that
 * cannot be read gives false, the careful answer.
 */
#include "storage/folder_trust.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <array>

namespace corvane {
namespace {

// The rights that let a holder change what a folder or file holds or who
// may change it.
constexpr ACCESS_MASK kChangingRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | DELETE |
                                        WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

constexpr const wchar_t* kTrustedInstallerSid =
    L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

class LocalMemory {
  public:
    LocalMemory() = default;
    LocalMemory(const LocalMemory&) = delete;
    LocalMemory& operator=(const LocalMemory&) = delete;
    ~LocalMemory() {
        if (memory_ != nullptr) LocalFree(memory_);
    }
    // For a call that hands out LocalAlloc memory; fill it once, since a second pointer stored
    // here would replace the first without freeing it.
    void** Receive() { return &memory_; }

  private:
    void* memory_ = nullptr;
};

class WellKnownSid {
  public:
    explicit WellKnownSid(WELL_KNOWN_SID_TYPE type) {
        DWORD size = static_cast<DWORD>(bytes_.size());
        valid_ = CreateWellKnownSid(type, nullptr, bytes_.data(), &size) != 0;
    }
    // A SID that could not be made matches no one, so its holder counts as an outsider and the
    // answer leans to false.
    bool Is(PSID sid) const { return valid_ && EqualSid(const_cast<BYTE*>(bytes_.data()), sid); }

  private:
    std::array<BYTE, SECURITY_MAX_SID_SIZE> bytes_ = {};
    bool valid_ = false;
};

bool IsTrustedInstaller(PSID sid) {
    PSID installer = nullptr;
    if (!ConvertStringSidToSidW(kTrustedInstallerSid, &installer)) return false;
    const bool same = EqualSid(installer, sid) != 0;
    LocalFree(installer);
    return same;
}

bool IsAdministration(PSID sid) {
    static const WellKnownSid administrators(WinBuiltinAdministratorsSid);
    static const WellKnownSid system(WinLocalSystemSid);
    return administrators.Is(sid) || system.Is(sid) || IsTrustedInstaller(sid);
}

bool IsCreatorOwner(PSID sid) {
    static const WellKnownSid creatorOwner(WinCreatorOwnerSid);
    return creatorOwner.Is(sid);
}

// Only allowing entries give rights; a denying one is left out, which can
// only make the answer more careful.
bool EntryLetsOthersChange(const ACE_HEADER& header) {
    if (header.AceType != ACCESS_ALLOWED_ACE_TYPE) return false;
    const auto& entry = reinterpret_cast<const ACCESS_ALLOWED_ACE&>(header);
    // Read and execute (0x1200A9) shares no bit with kChangingRights, so such an entry passes
    // whoever holds it.
    if ((entry.Mask & kChangingRights) == 0) return false;
    // The SID lies inside the entry, starting at SidStart, so this pointer lasts only as long as
    // the descriptor.
    PSID sid = const_cast<DWORD*>(&entry.SidStart);
    return !IsAdministration(sid) && !IsCreatorOwner(sid);
}

}  // namespace

bool DescriptorLetsOnlyAdministratorsChange(PSECURITY_DESCRIPTOR descriptor) {
    PSID owner = nullptr;
    BOOL ownerDefaulted = FALSE;
    if (descriptor == nullptr || !GetSecurityDescriptorOwner(descriptor, &owner, &ownerDefaulted))
        return false;
    BOOL listPresent = FALSE;
    PACL list = nullptr;
    BOOL listDefaulted = FALSE;
    if (!GetSecurityDescriptorDacl(descriptor, &listPresent, &list, &listDefaulted)) return false;
    // A missing list gives everyone full access, unlike an empty one, which grants nothing and
    // passes the loop below.
    if (owner == nullptr || !listPresent || list == nullptr) return false;
    // The owner may always change the access list.
    if (!IsAdministration(owner)) return false;
    for (DWORD index = 0; index < list->AceCount; ++index) {
        void* entry = nullptr;
        if (!GetAce(list, index, &entry)) return false;
        if (EntryLetsOthersChange(*static_cast<const ACE_HEADER*>(entry))) return false;
    }
    return true;
}

bool OnlyAdministratorsCanChange(const std::wstring& path) {
    LocalMemory descriptor;
    // The separate owner and list pointers are not asked for, as the descriptor check takes both
    // from the descriptor.
    const DWORD read = GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT,
                                             OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr,
                                             nullptr, nullptr, nullptr, descriptor.Receive());
    return read == ERROR_SUCCESS && DescriptorLetsOnlyAdministratorsChange(*descriptor.Receive());
}

bool ProgramFilesOnlyAdministratorsCanChange(const std::wstring& programFolder) {
    if (programFolder.empty() || !OnlyAdministratorsCanChange(programFolder)) return false;
    for (const wchar_t* name : {L"profile", L"macro_files", L"config.ini"}) {
        // Joined without a separator, so programFolder must end in a backslash.
        const std::wstring path = programFolder + name;
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        if (!OnlyAdministratorsCanChange(path)) return false;
    }
    return true;
}

}  // namespace corvane
