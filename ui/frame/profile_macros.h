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

  protected:
    ~ProfileMacros() = default;
};

}  // namespace corvane
