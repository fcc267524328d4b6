#include "platform/com_apartment.h"

#include <objbase.h>

namespace corvane {

bool JoinComApartment() {
    thread_local const bool joined = [] {
        const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        // A thread already in the multithreaded apartment serves the shell and the dialogs as well.
        return SUCCEEDED(result) || result == RPC_E_CHANGED_MODE;
    }();
    return joined;
}

}  // namespace corvane
