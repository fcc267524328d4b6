// COM on the calling thread, joined when something first needs it (a file
// dialog, the shell's open) rather than at every start of a program that
// mostly sits in the tray: the start spends nothing on it before the first
// picture.
#pragma once

namespace corvane {

// Joins the thread to a single-threaded apartment once; it stays joined
// until the thread ends. False when COM cannot be started on the thread.
[[nodiscard]] bool JoinComApartment();

}  // namespace corvane
