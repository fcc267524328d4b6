#include "ui/popups/popup_result.h"

#include <array>
#include <cstring>

namespace corvane {
namespace {

std::array<uint8_t, kPopupResultBufferSize>& Buffer() {
    static std::array<uint8_t, kPopupResultBufferSize> buffer{};
    return buffer;
}

bool IsSlot(int slot) {
    return slot >= 0 && slot < kResultSlotCount;
}

// Slots 0x34 and 0x12 give 0x34 + 256 * 0x12 = 0x1234; the masks drop whatever a slot holds above
// its low byte.
uint16_t Pair(int low, int high) {
    return static_cast<uint16_t>((ResultSlot(low) & 0xFF) + 256 * (ResultSlot(high) & 0xFF));
}

}  // namespace

std::span<uint8_t, kPopupResultBufferSize> PopupResultBytes() {
    return Buffer();
}

void ClearPopupResult() {
    Buffer().fill(0);
}

uint16_t ResultSlot(int slot) {
    if (!IsSlot(slot)) return 0;
    uint16_t value = 0;
    std::memcpy(&value, Buffer().data() + 2 * slot, sizeof value);
    return value;
}

void SetResultSlot(int slot, uint16_t value) {
    if (IsSlot(slot)) std::memcpy(Buffer().data() + 2 * slot, &value, sizeof value);
}

KeyRecordValues PackedResultFields() {
    return KeyRecordValues{Pair(0, 1), Pair(2, 3), Pair(4, 5)};
}

void SetResultValue32(uint32_t value) {
    // A delay of 300 is 0x012C, so slots 0 to 3 get 44, 1, 0 and 0.
    for (int i = 0; i < 4; ++i) SetResultSlot(i, static_cast<uint16_t>((value >> (8 * i)) & 0xFF));
}

void SetPopupResultText(std::u16string_view text) {
    // 520 / 2 - 1 = 259 units, which leaves room for the zero. Bytes behind that zero keep their
    // old content.
    constexpr std::size_t kUnits = kPopupResultBufferSize / sizeof(char16_t) - 1;
    const std::u16string_view kept = text.substr(0, kUnits);
    std::memcpy(Buffer().data(), kept.data(), kept.size() * sizeof(char16_t));
    std::memset(Buffer().data() + kept.size() * sizeof(char16_t), 0, sizeof(char16_t));
}

std::u16string PopupResultText() {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < kPopupResultBufferSize; i += 2) {
        const char16_t unit = static_cast<char16_t>(Buffer()[i] | Buffer()[i + 1] << 8);
        if (unit == u'\0') break;
        text.push_back(unit);
    }
    return text;
}

uint32_t ResultValue32() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(ResultSlot(i) & 0xFF) << (8 * i);
    return value;
}

}  // namespace corvane
