// Bounds-checked little-endian reading and writing of byte buffers. Every
// access past the end clears the ok flag and reads zero / writes nothing, so
// a caller checks ok() once after a sequence of accesses instead of after
// each one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace talvern {

class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t U8() { return Take(1) ? bytes_[pos_ - 1] : 0; }
    uint16_t U16() {
        if (!Take(2)) return 0;
        return static_cast<uint16_t>(bytes_[pos_ - 2] | (bytes_[pos_ - 1] << 8));
    }
    uint32_t U32() {
        const uint32_t low = U16();
        const uint32_t high = U16();
        return low | (high << 16);
    }
    // Copies out.size() bytes; on overrun out is zero-filled and ok() turns false.
    void Bytes(std::span<uint8_t> out) {
        if (!Take(out.size())) {
            for (auto& b : out) b = 0;
            return;
        }
        for (size_t i = 0; i < out.size(); ++i) out[i] = bytes_[pos_ - out.size() + i];
    }

    bool ok() const { return ok_; }
    size_t remaining() const { return bytes_.size() - pos_; }

  private:
    bool Take(size_t count) {
        if (!ok_ || count > bytes_.size() - pos_) {
            ok_ = false;
            return false;
        }
        pos_ += count;
        return true;
    }

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

class ByteWriter {
  public:
    explicit ByteWriter(std::span<uint8_t> bytes) : bytes_(bytes) {}

    void U8(uint8_t value) {
        if (Take(1)) bytes_[pos_ - 1] = value;
    }
    void U16(uint16_t value) {
        if (!Take(2)) return;
        bytes_[pos_ - 2] = static_cast<uint8_t>(value);
        bytes_[pos_ - 1] = static_cast<uint8_t>(value >> 8);
    }
    void U32(uint32_t value) {
        U16(static_cast<uint16_t>(value));
        U16(static_cast<uint16_t>(value >> 16));
    }
    void Bytes(std::span<const uint8_t> in) {
        if (!Take(in.size())) return;
        for (size_t i = 0; i < in.size(); ++i) bytes_[pos_ - in.size() + i] = in[i];
    }

    bool ok() const { return ok_; }
    size_t position() const { return pos_; }

  private:
    bool Take(size_t count) {
        if (!ok_ || count > bytes_.size() - pos_) {
            ok_ = false;
            return false;
        }
        pos_ += count;
        return true;
    }

    std::span<uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace talvern
