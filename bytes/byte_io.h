// Bounds-checked, explicit-endian reading and writing of byte images. Every
// record that crosses the program's edge (device, files, the device
// protocol's reports, the emulator's state file) goes through these;
// untrusted bytes are never cast to a record. A read or write past the end
// does nothing, yields zero and clears the ok flag, which then stays clear,
// so a caller checks ok() once after a sequence of accesses.
//
// Bytes only: no record format lives here, so the program and the keyboard
// emulator can share it without sharing a codec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace corvane {

// Where a reader or writer stands in its bytes, and whether every access so
// far fitted: an access that does not fit takes nothing and fails the rest.
class ByteCursor {
  public:
    bool ok() const { return ok_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return size_ - position_; }

  protected:
    explicit ByteCursor(std::size_t size) : size_(size) {}

    // Moves past count bytes when they are there and nothing has failed yet.
    bool Take(std::size_t count) {
        if (!ok_ || count > remaining()) {
            ok_ = false;
            return false;
        }
        position_ += count;
        return true;
    }

  private:
    std::size_t position_ = 0;
    std::size_t size_;
    bool ok_ = true;
};

class ByteReader : public ByteCursor {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes) : ByteCursor(bytes.size()), bytes_(bytes) {}

    uint8_t U8() { return Take(1) ? bytes_[position() - 1] : 0; }
    uint16_t U16Le() { return Take(2) ? static_cast<uint16_t>(At(-2) | At(-1) << 8) : 0; }
    uint16_t U16Be() { return Take(2) ? static_cast<uint16_t>(At(-2) << 8 | At(-1)) : 0; }
    uint32_t U32Le() {
        if (!Take(4)) return 0;
        return At(-4) | At(-3) << 8 | At(-2) << 16 | static_cast<uint32_t>(At(-1)) << 24;
    }
    // Copies out.size() bytes; on overrun out is zero-filled.
    void Bytes(std::span<uint8_t> out) {
        if (!Take(out.size())) {
            for (uint8_t& b : out) b = 0;
            return;
        }
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = bytes_[position() - out.size() + i];
    }
    void Skip(std::size_t count) { Take(count); }

  private:
    uint32_t At(int fromPosition) const { return bytes_[position() + fromPosition]; }

    std::span<const uint8_t> bytes_;
};

class ByteWriter : public ByteCursor {
  public:
    explicit ByteWriter(std::span<uint8_t> bytes) : ByteCursor(bytes.size()), bytes_(bytes) {}

    void U8(uint8_t value) {
        if (Take(1)) bytes_[position() - 1] = value;
    }
    void U16Le(uint16_t value) {
        if (!Take(2)) return;
        bytes_[position() - 2] = static_cast<uint8_t>(value);
        bytes_[position() - 1] = static_cast<uint8_t>(value >> 8);
    }
    void U16Be(uint16_t value) {
        if (!Take(2)) return;
        bytes_[position() - 2] = static_cast<uint8_t>(value >> 8);
        bytes_[position() - 1] = static_cast<uint8_t>(value);
    }
    void U32Le(uint32_t value) {
        if (!Take(4)) return;
        for (int i = 0; i < 4; ++i) bytes_[position() - 4 + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    void Bytes(std::span<const uint8_t> in) {
        if (!Take(in.size())) return;
        for (std::size_t i = 0; i < in.size(); ++i) bytes_[position() - in.size() + i] = in[i];
    }
    void Zeros(std::size_t count) {
        if (!Take(count)) return;
        for (std::size_t i = position() - count; i < position(); ++i) bytes_[i] = 0;
    }

  private:
    std::span<uint8_t> bytes_;
};

}  // namespace corvane
