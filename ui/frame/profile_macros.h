// What showing a profile asks of the macro page: the working macro set goes
// back into the profile that is left, and the shown profile's set becomes
// the working set, its names those of the macro combo.
#pragma once

#include <cstdint>

namespace corvane {

class ProfileMacros {
  public:
    // Into the current profile's stored set.
    virtual void StoreWorkingSet() = 0;
    virtual void LoadWorkingSet(uint8_t profile) = 0;
    // Before the current profile is saved: offers to release the keys its
    // macros leave held, and tells of the macros no key of it calls.
    virtual void CheckBeforeSave() = 0;

  protected:
    ~ProfileMacros() = default;
};

}  // namespace corvane
