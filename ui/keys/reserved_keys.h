// Keys of the keyboard map that cannot be selected (and get no tooltip): the
// keys the keyboard keeps for itself, found by their virtual-key code. With
// the shipped key table they are F5-F8, F11, F12, PageUp, PageDown and L_Win.
#pragma once

#include <cstdint>

namespace corvane {

inline bool IsReservedVirtualKey(uint8_t virtualKey) {
    switch (virtualKey) {
        case 0x5B:
        case 0x21:
        case 0x22:
        case 0x74:
        case 0x75:
        case 0x76:
        case 0x77:
        case 0x7A:
        case 0x7B:
            return true;
        default:
            return false;
    }
}

}  // namespace corvane
