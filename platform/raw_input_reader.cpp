#include "platform/raw_input_reader.h"

namespace corvane {

RawInputRead Win32RawInputReader::Read(HRAWINPUT input) {
    RawInputRead read;
    UINT size = 0;
    if (GetRawInputData(input, RID_INPUT, nullptr, &size, sizeof(RAWINPUTHEADER)) != 0 || size == 0) {
        return read;
    }
    read.bytes.resize(size);
    const UINT got = GetRawInputData(input, RID_INPUT, read.bytes.data(), &size, sizeof(RAWINPUTHEADER));
    read.sizeAsAnnounced = got == read.bytes.size();
    // A failed read (all bits set) keeps nothing; a short one keeps what came.
    read.bytes.resize(got <= read.bytes.size() ? got : 0);
    return read;
}

}  // namespace corvane
