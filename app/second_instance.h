// What a second copy of the program does: show the running copy's window,
// or tell the user it is starting.
#pragma once

#include <windows.h>

#include "model/device_library.h"
#include "model/host_services.h"

namespace corvane {

// The first top-level window (in z-order) whose class name matches the main
// window's, ignoring case; null when there is none.
HWND FindRunningMainWindow();

// Sends the show request to the running copy's window, or shows the notice
// when it has no window yet.
void ActivateRunningInstance(HostServices& notices);

}  // namespace corvane
