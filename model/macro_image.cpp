/*
 * Converts macros to and from a fixed little-endian layout, field by field in the same order both
 * ways. An image holds 520 bytes of name, two 2-byte fields and 333 steps of 12 bytes, 4520 in
 * all. Reading goes through a temporary that replaces the target only once all bytes were read.
 */
#include "model/macro_image.h"

#include <memory>

#include "model/text_image.h"

namespace corvane {
namespace {

void WriteStep(ByteWriter& out, const MacroStep& step) {
    out.U8(step.kind);
    // The filler bytes are kept as read, so they survive a round trip.
    for (uint8_t byte : step.zero1) out.U8(byte);
    out.U32Le(step.value);
    out.U8(step.direction);
    for (uint8_t byte : step.zero9) out.U8(byte);
}

void ReadStep(ByteReader& in, MacroStep& step) {
    step.kind = in.U8();
    for (uint8_t& byte : step.zero1) byte = in.U8();
    step.value = in.U32Le();
    step.direction = in.U8();
    for (uint8_t& byte : step.zero9) byte = in.U8();
}

void ReadMacroFields(ByteReader& in, MacroRecord& macro) {
    ReadTextField(in, macro.name);
    const uint16_t count = in.U16Le();
    // A stored count of 1000 becomes 333, which keeps loops over the used steps inside the array.
    macro.stepCount = count < kMacroStepCapacity ? count : kMacroStepCapacity;
    macro.zero522 = in.U16Le();
    // Reads all 333 steps whatever the count says, so the reader ends where the next image of a
    // set begins.
    for (MacroStep& step : macro.steps) ReadStep(in, step);
}

}  // namespace

void WriteMacroImage(ByteWriter& out, const MacroRecord& macro) {
    WriteTextField(out, macro.name);
    out.U16Le(macro.stepCount);
    out.U16Le(macro.zero522);
    for (const MacroStep& step : macro.steps) WriteStep(out, step);
}

std::vector<uint8_t> MacroImageBytes(const MacroRecord& macro) {
    std::vector<uint8_t> bytes(kMacroImageSize);
    ByteWriter writer(bytes);
    WriteMacroImage(writer, macro);
    return bytes;
}

bool ReadMacroImage(ByteReader& in, MacroRecord& macro) {
    if (in.remaining() < kMacroImageSize) return false;
    MacroRecord read{};
    ReadMacroFields(in, read);
    if (!in.ok()) return false;
    macro = read;
    return true;
}

void WriteMacroSetImage(ByteWriter& out, const MacroSet& set) {
    for (const MacroRecord& macro : set) WriteMacroImage(out, macro);
}

std::vector<uint8_t> MacroSetImageBytes(const MacroSet& set) {
    std::vector<uint8_t> bytes(kMacroSetImageSize);
    ByteWriter writer(bytes);
    WriteMacroSetImage(writer, set);
    return bytes;
}

bool ReadMacroSetImage(ByteReader& in, MacroSet& set) {
    if (in.remaining() < kMacroSetImageSize) return false;
    // A set takes 72320 bytes, so the temporary lives on the heap instead of the stack.
    auto read = std::make_unique<MacroSet>();
    for (MacroRecord& macro : *read) ReadMacroFields(in, macro);
    if (!in.ok()) return false;
    set = *read;
    return true;
}

}  // namespace corvane
