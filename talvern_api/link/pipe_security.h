// A security descriptor that lets only the current user open the emulator's
// pipes: its DACL holds one entry, full access for the user's SID, so other
// users (and anonymous or network logons) are refused by the system.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

namespace talvern {

class CurrentUserOnly {
  public:
    // nullptr when the user's SID cannot be read.
    static std::unique_ptr<CurrentUserOnly> Create();
    SECURITY_ATTRIBUTES* attributes() { return &attributes_; }

  private:
    CurrentUserOnly() = default;

    std::vector<BYTE> token_user_;
    std::vector<BYTE> acl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace talvern
