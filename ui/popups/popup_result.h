// The popup result buffer: one process-wide buffer of 520 bytes through which
// popups hand their values to the main window. Its first twelve bytes are the
// result exchange area, six 16-bit slots that each hold one byte value; the
// receiver packs them into the three values of a key record:
//   first = slot 0 + 256 * slot 1, second = slot 2 + 256 * slot 3,
//   third = slot 4 + 256 * slot 5.
// A popup clears the buffer when it opens and fills the slots before it
// answers; the handler of the answer reads them. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/key_assignment.h"

namespace corvane {

inline constexpr std::size_t kPopupResultBufferSize = 520;
inline constexpr int kResultSlotCount = 6;

// The whole buffer.
std::span<uint8_t, kPopupResultBufferSize> PopupResultBytes();
// All 520 bytes to zero.
void ClearPopupResult();

// Slot 0..5 of the exchange area; slots outside are ignored (read as 0).
uint16_t ResultSlot(int slot);
void SetResultSlot(int slot, uint16_t value);

// The three key record values packed from the six slots.
KeyRecordValues PackedResultFields();

// A 32-bit value laid into slots 0..3, one byte each, lowest first (the
// delay of a delay step), and read back from them.
void SetResultValue32(uint32_t value);
uint32_t ResultValue32();

// A name handed back as zero-terminated UTF-16 text over the whole buffer
// (the macro popup's), cut to what the buffer holds with its zero.
void SetPopupResultText(std::u16string_view text);
std::u16string PopupResultText();

}  // namespace corvane
