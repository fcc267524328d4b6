// The keyboard against a host that sends anything: reports from the
// fuzzer's bytes, then every key pressed and the state dumped and saved, so
// records, indexes and blocks the host wrote are played and decoded too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "crc32.h"
#include "emulated_keyboard.h"
#include "messages.h"
#include "state_file.h"

using namespace talvern;
using namespace talvern::emulator;

namespace {

// Turns fuzzer bytes into well-formed transfers often enough to reach the commit:
// a leading byte of 0xA5 makes the following bytes a whole apply (block, index, record).
void WriteWhole(EmulatedKeyboard& keyboard, Target target, uint8_t profile, std::span<const uint8_t> bytes,
                uint8_t staged = 0) {
    Report begin = MakeRequest(Command::kWriteBegin, 1, profile);
    Put(begin, TransferHeader{target, static_cast<uint16_t>(bytes.size()), staged});
    keyboard.HandleReport(Encode(begin));
    for (size_t i = 0; i < ChunkCount(bytes.size()); ++i) {
        Report chunk = MakeRequest(Command::kWriteData, 2, profile);
        chunk.offset = static_cast<uint16_t>(i * kMaxPayload);
        const size_t n = std::min(kMaxPayload, bytes.size() - i * kMaxPayload);
        SetPayload(chunk, bytes.subspan(i * kMaxPayload, n));
        keyboard.HandleReport(Encode(chunk));
    }
    Report commit = MakeRequest(Command::kWriteCommit, 3, profile);
    Put(commit, TransferCheck{static_cast<uint16_t>(bytes.size()), Crc32(bytes)});
    keyboard.HandleReport(Encode(commit));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EmulatedKeyboard keyboard(KeyboardMemory{}, FirmwareSettings{0x2000, 0}, [] { return uint64_t{0}; });
    std::span<const uint8_t> input(data, size);
    if (input.size() >= 1 + kDeviceRecordSize + kMacroIndexSize && input[0] == 0xA5) {
        const auto rest = input.subspan(1 + kDeviceRecordSize + kMacroIndexSize);
        WriteWhole(keyboard, Target::kMacroBlock, 0, rest.first(std::min(rest.size(), kMacroBlockMax)));
        WriteWhole(keyboard, Target::kMacroIndex, 0, input.subspan(1 + kDeviceRecordSize, kMacroIndexSize));
        WriteWhole(keyboard, Target::kDeviceRecord, 0, input.subspan(1, kDeviceRecordSize),
                   kStagedBlock | kStagedIndex);
    } else {
        for (size_t at = 0; at + kReportSize <= input.size(); at += kReportSize)
            keyboard.HandleReport(input.subspan(at, kReportSize));
    }
    // The keys to press: the input's last bytes, so the fuzzer picks entries it wrote.
    const auto keys = input.last(std::min<size_t>(input.size(), 8));
    for (uint8_t usage : keys) {
        keyboard.Control({ControlRequest::Verb::kPress, usage});
        keyboard.Control({ControlRequest::Verb::kRelease, usage});
    }
    keyboard.Control({ControlRequest::Verb::kDump, 0, 0, true});
    keyboard.Control({ControlRequest::Verb::kDump});
    const auto image = SerializeMemory(keyboard.memory());
    if (!ParseMemory(image)) __builtin_trap();
    return 0;
}
