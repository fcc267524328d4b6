/*
 * Checks the two codecs behind a saved configuration: packing runs of zero bytes, and turning a
 * ConfigurationSnapshot into file bytes and back. SaneSnapshot builds one filled snapshot and
 * ExpectSame compares two of them field by field. The round-trip test sends the filled snapshot
 * through EncodeSnapshot and DecodeSnapshot under both kinds; the refusal test takes the same
 * encoded bytes, cuts or alters them, and expects a SnapshotProblem instead. UnpackZeroRuns has to
 * be told the image's size, and a pack that does not fit that size gives no image.
 */
#include "storage/configuration_snapshot.h"

#include <gtest/gtest.h>

#include "model/macro_image.h"
#include "model/profile_image.h"
#include "model/zero_runs.h"
#include "model_fixture.h"

namespace corvane {
namespace {

using corvane::testing::MacroKey;
using corvane::testing::TypingMacro;

TEST(ZeroRuns, ImagesComeBackByteForByteAndShrinkToWhatTheyHold) {
    // The images hold no bytes, only zeros, no zeros, short runs between values, and 83372 bytes
    // with a value in the very last one. So a pack may end in a run of zeros or in a value, and
    // both must come back.
    const std::vector<std::vector<uint8_t>> images = {
        {}, std::vector<uint8_t>(100, 0), {1, 2, 3}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0}, [] {
            std::vector<uint8_t> image(83372, 0);
            image[10] = 7;
            image[40000] = 9;
            image[83371] = 1;
            return image;
        }()};
    for (const auto& image : images) {
        const std::vector<uint8_t> packed = PackZeroRuns(image);
        EXPECT_EQ(UnpackZeroRuns(packed, image.size()), image);
        // Packing may add at most 8 bytes: {1, 2, 3} has no zeros to save, and its pack must still
        // fit in 11 bytes.
        EXPECT_LE(packed.size(), image.size() + 8);
    }
    EXPECT_LT(PackZeroRuns(images.back()).size(), 64u);
}

TEST(ZeroRuns, DamagedPacksAreRefused) {
    const std::vector<uint8_t> packed = PackZeroRuns(std::vector<uint8_t>{0, 0, 0, 5, 6});
    EXPECT_FALSE(UnpackZeroRuns(packed, 4).has_value()) << "a size other than the image's";
    EXPECT_FALSE(UnpackZeroRuns(std::span(packed).first(packed.size() - 1), 5).has_value()) << "cut";
    std::vector<uint8_t> huge = packed;
    // Byte 3 is the top byte of a little-endian 32-bit run length, so 0x7F makes the run at least
    // 0x7F000000, or 2130706432 zeros, against the 5 bytes asked for.
    huge[3] = 0x7F;  // a zero run of billions
    EXPECT_FALSE(UnpackZeroRuns(huge, 5).has_value());
}

ConfigurationSnapshot SaneSnapshot() {
    auto data = corvane::testing::FreshConfiguration();
    ProfileRecord& profile = data->profiles[1];
    profile.keys[1] = MacroKey(1, 0, kPlayOnce, 1, u"copy");
    ConfigurationSnapshot snapshot;
    snapshot.time = 0x01DB'0000'1234'5678ull;
    snapshot.source = ChangeSource::kWindowSave;
    snapshot.description = u"Profil 2 gespeichert";
    SnapshotProfile& kept = snapshot.profiles.emplace_back();
    kept.profile = 1;
    kept.profileImage = ProfileImageBytes(profile);
    MacroSet macros{};
    macros[0] = TypingMacro(u"copy", 58, 4);
    macros[5] = TypingMacro(u"on no key", 59, 6);
    kept.macroSetImage = MacroSetImageBytes(macros);
    KeyboardRecords keyboard;
    // 0x3A is 58, so the byte set is at 8 + 4 * 58 = 240.
    keyboard.deviceRecord[8 + 4 * 0x3A] = 0x30;
    keyboard.macroIndex[0] = 10;
    keyboard.macroBlock = {0x84, 0x04, 1, 0x84, 0x04, 0, 0x86, 0, 1};
    kept.keyboard = keyboard;
    snapshot.settings = std::vector<uint8_t>{'[', 'a', ']'};
    snapshot.automaticProfiles = std::vector<uint8_t>{};
    snapshot.profileList = std::vector<uint8_t>{'[', 'b', ']'};
    snapshot.language = 3;
    return snapshot;
}

// A failed ASSERT_EQ leaves this function at once, which the lines after it need: the size check
// keeps b.profiles[i] in range, and the has_value check keeps a missing keyboard of b from being
// read.
void ExpectSame(const ConfigurationSnapshot& a, const ConfigurationSnapshot& b) {
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.source, b.source);
    EXPECT_EQ(a.description, b.description);
    ASSERT_EQ(a.profiles.size(), b.profiles.size());
    for (std::size_t i = 0; i < a.profiles.size(); ++i) {
        EXPECT_EQ(a.profiles[i].profile, b.profiles[i].profile);
        EXPECT_EQ(a.profiles[i].profileImage, b.profiles[i].profileImage);
        EXPECT_EQ(a.profiles[i].macroSetImage, b.profiles[i].macroSetImage);
        ASSERT_EQ(a.profiles[i].keyboard.has_value(), b.profiles[i].keyboard.has_value());
        if (a.profiles[i].keyboard) {
            EXPECT_EQ(a.profiles[i].keyboard->deviceRecord, b.profiles[i].keyboard->deviceRecord);
            EXPECT_EQ(a.profiles[i].keyboard->macroIndex, b.profiles[i].keyboard->macroIndex);
            EXPECT_EQ(a.profiles[i].keyboard->macroBlock, b.profiles[i].keyboard->macroBlock);
        }
    }
    EXPECT_EQ(a.settings, b.settings);
    EXPECT_EQ(a.automaticProfiles, b.automaticProfiles);
    // SaneSnapshot leaves parts at its default, so for that snapshot this shows only that decoding
    // adds nothing of its own.
    EXPECT_EQ(a.parts, b.parts);
    EXPECT_EQ(a.profileList, b.profileList);
    EXPECT_EQ(a.language, b.language);
}

TEST(ConfigurationSnapshot, ARoundTripGivesEveryPartBackAndTheFileIsSmall) {
    const ConfigurationSnapshot snapshot = SaneSnapshot();
    for (const SnapshotKind kind : {SnapshotKind::kExport, SnapshotKind::kHistoryEntry}) {
        // Both calls need the same kind, because export bytes read as a history entry give
        // kNotASnapshot, as the next test shows.
        const std::vector<uint8_t> bytes = EncodeSnapshot(snapshot, kind);
        const auto decoded = DecodeSnapshot(bytes, kind);
        ASSERT_TRUE(std::holds_alternative<ConfigurationSnapshot>(decoded));
        ExpectSame(std::get<ConfigurationSnapshot>(decoded), snapshot);
        EXPECT_LT(bytes.size(), 16u * 1024) << "a profile and a set are kept in a few kilobytes";
    }
}

TEST(ConfigurationSnapshot, AFileCutAnywhereOrChangedIsRefusedAsDamagedAndANewerOneAsNewer) {
    const std::vector<uint8_t> bytes = EncodeSnapshot(SaneSnapshot(), SnapshotKind::kExport);
    // The cuts leave one to seven eighths of the file: 800 bytes would become 100, 200 and so on
    // up to 700, never none and never the whole.
    for (int eighth = 1; eighth < 8; ++eighth) {
        const auto cut =
            DecodeSnapshot(std::span(bytes).first(bytes.size() * eighth / 8), SnapshotKind::kExport);
        ASSERT_TRUE(std::holds_alternative<SnapshotProblem>(cut)) << eighth;
        // A cut file may count as damaged or as no snapshot at all, but must not be taken for the
        // work of a newer program.
        EXPECT_NE(std::get<SnapshotProblem>(cut), SnapshotProblem::kNewerFormat) << eighth;
    }
    std::vector<uint8_t> flipped = bytes;
    // XOR turns one bit over, so the byte differs whatever it held. If the read succeeded after
    // all, std::get would throw and the test would fail as well.
    flipped[bytes.size() / 2] ^= 0x40;
    EXPECT_EQ(std::get<SnapshotProblem>(DecodeSnapshot(flipped, SnapshotKind::kExport)),
              SnapshotProblem::kDamaged);
    std::vector<uint8_t> newer = bytes;
    // In the header that the snapshot fuzzer builds, byte 8 starts the little-endian format
    // number, which is 1, and the check sum covers only the sections after the header. So a 2 here
    // reads as a newer format and not as damage.
    newer[8] = 2;
    EXPECT_EQ(std::get<SnapshotProblem>(DecodeSnapshot(newer, SnapshotKind::kExport)),
              SnapshotProblem::kNewerFormat);
    EXPECT_EQ(std::get<SnapshotProblem>(DecodeSnapshot(bytes, SnapshotKind::kHistoryEntry)),
              SnapshotProblem::kNotASnapshot);
    const std::vector<uint8_t> notOurs = {'P', 'K', 3, 4};
    EXPECT_EQ(std::get<SnapshotProblem>(DecodeSnapshot(notOurs, SnapshotKind::kExport)),
              SnapshotProblem::kNotASnapshot);
}

}  // namespace
}  // namespace corvane
