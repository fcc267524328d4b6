// Reading the record behind a raw-input message, behind one seam so that
// tests can hand the window records of their own, and reads that come back
// shorter than the platform announced.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace corvane {

struct RawInputRead {
    // What was read; empty when the platform knew no record for the handle.
    std::vector<uint8_t> bytes;
    // False when the read did not return the size the platform announced.
    bool sizeAsAnnounced = true;
};

class RawInputReader {
  public:
    virtual ~RawInputReader() = default;
    virtual RawInputRead Read(HRAWINPUT input) = 0;
};

class Win32RawInputReader final : public RawInputReader {
  public:
    RawInputRead Read(HRAWINPUT input) override;
};

}  // namespace corvane
