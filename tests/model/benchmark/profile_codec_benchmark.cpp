// Encoding a full profile for the keyboard and decoding it back (all 116
// keys assigned, ten macro keys calling macros of 100 steps), against a plain
// memcpy of the profile record and the ten macros it sends. Prints the ratio
// of the two, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/configuration_data.h"
#include "model/device_record_codec.h"
#include "model/macro_block_decoder.h"
#include "model/macro_block_encoder.h"
#include "model/macro_index_codec.h"
#include "model/multimedia_functions.h"
#include "model/profile_decoder.h"
#include "model/profile_encoder.h"

namespace corvane {
namespace {

constexpr int kMacroKeys = 10;
// Both benchmarks report this many bytes per iteration, which makes their throughput comparable.
constexpr std::size_t kSentBytes = sizeof(ProfileRecord) + kMacroKeys * sizeof(MacroRecord);

// Steps repeat in threes: down, up, delay. With m = 0 the first three are key value 0 down, key
// value 1 up and a delay of 50 * 3 = 150. The macro number shifts keys and delays, so no two of
// the ten macros are equal.
MacroRecord HundredStepMacro(int m) {
    MacroRecord macro{};
    macro.stepCount = 100;
    for (int i = 0; i < 100; ++i) {
        MacroStep& s = macro.steps[i];
        s.kind = i % 3 == 2 ? kStepDelay : kStepKey;
        s.value = s.kind == kStepDelay ? 50u * (1 + i + m) : static_cast<uint32_t>((i + m) % 100);
        s.direction = i % 3 == 0 ? kKeyDown : kKeyUp;
    }
    return macro;
}

// Spreads four kinds of assignment over the slots by slot % 4, so the codec takes different
// branches. Fields not set here stay zero.
KeyRecord Assignment(int slot, const KeyTable& keys) {
    KeyRecord r{};
    r.slot = static_cast<uint8_t>(slot);
    switch (slot % 4) {
        case 0:
            r.kind = kKindSingleKey;
            // The key's table index goes into the high byte, above its virtual key code.
            r.first = static_cast<uint16_t>(58 << 8 | keys[58].virtualKey);
            r.second = keys[58].usage;
            r.third = kModCtrl | kModShift;
            break;
        case 1:
            r.kind = kKindMultimedia;
            // The remainder keeps the number below the count of named functions.
            r.second = static_cast<uint16_t>(slot % kNamedMultimediaFunctions);
            break;
        case 2:
            r.kind = kKindLaunchProgram;
            break;
        default:
            r.kind = kKindDisabled;
            break;
    }
    return r;
}

// The last ten keys that have an entry call the macros: a profile with every
// macro slot of the keyboard in use.
std::unique_ptr<ConfigurationData> FullProfile() {
    auto data = std::make_unique<ConfigurationData>();
    // EncodeProfile is given no macros of its own; they are placed in the working set, where the
    // macro keys refer to them by index.
    for (int m = 0; m < kMacroKeys; ++m) data->workingMacroSet[m] = HundredStepMacro(m);
    for (int slot = 0; slot < kSlotCount; ++slot)
        data->profiles[0].keys[slot] = Assignment(slot, data->keyTable);
    int macro = 0;
    // Runs downwards from slot 102, so slot 102 gets macro 0 and slot 93 gets macro 9.
    for (int slot = 102; slot >= 0 && macro < kMacroKeys; --slot) {
        KeyRecord& r = data->profiles[0].keys[slot];
        // Clears what Assignment left, so no field of the earlier kind survives in the macro key.
        r = KeyRecord{};
        r.kind = kKindMacro;
        r.slot = static_cast<uint8_t>(slot);
        r.first = static_cast<uint16_t>(macro++);
        r.second = kPlayTimes;
        r.third = 5;
    }
    return data;
}

// Allocation and test data stay outside the timed loop. Inside it, one profile goes through the
// encoders into byte form and through the matching decoders into a second configuration.
void EncodeDecodeFullProfile(benchmark::State& state) {
    auto sent = FullProfile();
    auto back = std::make_unique<ConfigurationData>();
    const MultimediaKeyTexts texts = EnglishMultimediaKeyTexts();
    for (auto _ : state) {
        // Leaves the slot and device records in sent, where the next lines pick them up, so it has
        // to run first. The returned count tells BuildMacroBlock how many slots are in use.
        const int used = EncodeProfile(*sent, 0);
        const MacroBlock block = BuildMacroBlock(sent->slotRecords[0], used, sent->keyTable);
        const DeviceRecordBytes record = EncodeDeviceRecordBytes(sent->deviceRecords[0]);
        const MacroIndexBytes index = EncodeMacroIndex(block.index);

        // Both are emptied before decoding, so a result from the previous iteration can't pass for
        // this one. The clearing is part of the measured time.
        back->storedMacroSets[0].fill(MacroRecord{});
        back->slotRecords[0].fill(MacroSlotRecord{});
        // Fills the slot records and must come before DecodeProfile, which turns them and the
        // device record into keys and macros.
        DecodeMacroBlock(DecodeMacroIndex(index), block.bytes, back->slotRecords[0], back->keyTable);
        DecodeDeviceRecordBytes(record, back->deviceRecords[0]);
        DecodeProfile(*back, 0, texts);
        // Together with the next line this keeps the compiler from dropping work whose result is
        // never read.
        benchmark::DoNotOptimize(back->profiles[0].keys[0]);
        benchmark::ClobberMemory();
    }
    // Looks at the last macro once, after timing: if it has its 100 steps, the data made it
    // through the codec.
    if (back->storedMacroSets[0][kMacroKeys - 1].stepCount != 100)
        state.SkipWithError("profile did not come back");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSentBytes));
}

// The baseline: one copy of the same number of bytes between two buffers allocated beforehand.
void MemcpySameBytes(benchmark::State& state) {
    std::vector<uint8_t> from(kSentBytes, 0x5A);
    std::vector<uint8_t> to(kSentBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kSentBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSentBytes));
}

BENCHMARK(EncodeDecodeFullProfile);
BENCHMARK(MemcpySameBytes);

// Console output plus the ratio of the codec to the copy.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Collects times by benchmark name as results arrive, a later run of the same name replacing
    // the earlier one, then prints them as usual.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) timePerIteration_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // Called after the last result, when both times are known. They are in the same unit, so the
    // quotient has none.
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double codec = timePerIteration_["EncodeDecodeFullProfile"];
        const double copy = timePerIteration_["MemcpySameBytes"];
        // A benchmark left out by a filter reads as 0 from the map, so this check also prevents a
        // division by zero.
        if (copy > 0) std::printf("encode+decode / memcpy of %zu bytes: %.1f\n", kSentBytes, codec / copy);
    }

  private:
    std::map<std::string, double> timePerIteration_;
};

}  // namespace
}  // namespace corvane

// Written out instead of using the library's macro because the reporter has to be passed in.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    corvane::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
