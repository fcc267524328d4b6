/*
 * Turns a ConfigurationSnapshot into one checked block of bytes and back. EncodeSnapshot builds
 * each section's payload in its own Out, joins the sections, then puts a 20-byte header with their
 * length and CRC-32 in front. DecodeSnapshot checks that header before it reads a section, then
 * hands the sections one by one to ReadSection, which fills the snapshot and notes in a shared
 * list what it has read. A failure at any point gives a problem code, not a partly filled
 * snapshot.
 */
#include "storage/configuration_snapshot.h"

#include <algorithm>
#include <cstring>

#include "crc32.h"
#include "bytes/byte_io.h"
#include "model/macro_image.h"
#include "model/profile_image.h"
#include "model/zero_runs.h"

namespace corvane {
namespace {

constexpr std::size_t kMagicSize = 8;
constexpr uint8_t kExportMagic[kMagicSize] = {'C', 'V', 'S', 'E', 'T', 'U', 'P', 0};
constexpr uint8_t kHistoryMagic[kMagicSize] = {'C', 'V', 'H', 'I', 'S', 'T', 0, 0};
constexpr std::size_t kHeaderSize = kMagicSize + 2 + 2 + 4 + 4;
constexpr std::size_t kLargestBlock = 6144;
constexpr uint8_t kProfileCount = 4;
// Far more than any real snapshot (four profiles, a few kilobytes of files each).
constexpr std::size_t kLargestFileSection = 1 << 20;

// These numbers are stored in files, so an existing one must keep its meaning. A reader that lacks
// a type calls the file damaged, so adding one also calls for a higher kSnapshotVersion, which
// older readers report as a newer format.
enum SectionType : uint16_t {
    kMeta = 1,
    kProfile = 2,
    kMacros = 3,
    kKeyboard = 4,
    kSettings = 5,
    kAutomatic = 6,
    kParts = 7,
    kLanguage = 8,
    kProfileList = 9,
};

const uint8_t* MagicOf(SnapshotKind kind) {
    return kind == SnapshotKind::kExport ? kExportMagic : kHistoryMagic;
}

// Little-endian growing writer: sizes are known only as the sections are made.
struct Out {
    std::vector<uint8_t> bytes;
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Bytes(std::span<const uint8_t> b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
    // The payload is complete before it comes here because its length is written ahead of its
    // bytes. Each section costs 6 bytes on top: a one-byte language payload takes 7.
    void Section(SectionType type, const Out& payload) {
        U16(type);
        U32(static_cast<uint32_t>(payload.bytes.size()));
        Bytes(payload.bytes);
    }
};

// Writes up to three sections for one profile, leaving out what is empty or absent. A profile with
// none of the three leaves no trace in the file and so is missing after decoding.
void PutProfileSections(Out& out, const SnapshotProfile& profile) {
    if (!profile.profileImage.empty()) {
        Out payload;
        payload.U8(profile.profile);
        payload.Bytes(PackZeroRuns(profile.profileImage));
        out.Section(kProfile, payload);
    }
    if (!profile.macroSetImage.empty()) {
        Out payload;
        payload.U8(profile.profile);
        payload.Bytes(PackZeroRuns(profile.macroSetImage));
        out.Section(kMacros, payload);
    }
    if (profile.keyboard) {
        Out payload;
        payload.U8(profile.profile);
        payload.Bytes(profile.keyboard->deviceRecord);
        payload.Bytes(profile.keyboard->macroIndex);
        // The reader refuses a block over 6144 bytes or a length that differs from what is left,
        // so the cut length is used for both the field and the bytes.
        const std::size_t length = std::min(profile.keyboard->macroBlock.size(), kLargestBlock);
        payload.U16(static_cast<uint16_t>(length));
        payload.Bytes(std::span(profile.keyboard->macroBlock).first(length));
        out.Section(kKeyboard, payload);
    }
}

// An absent file writes nothing, while a present but empty one writes a section of length 0, so
// the two stay distinct when read back.
void PutFileSection(Out& out, SectionType type, const std::optional<std::vector<uint8_t>>& file) {
    if (!file) return;
    Out payload;
    payload.Bytes(*file);
    out.Section(type, payload);
}

std::span<const uint8_t> Rest(std::span<const uint8_t> payload, const ByteReader& in) {
    return payload.subspan(in.position());
}

// Sections of one profile arrive separately, so the first makes the entry and later ones find it.
// The reference holds only until the next entry is added, as the vector may move.
SnapshotProfile& ProfileEntry(ConfigurationSnapshot& snapshot, uint8_t profile) {
    for (SnapshotProfile& entry : snapshot.profiles)
        if (entry.profile == profile) return entry;
    SnapshotProfile& added = snapshot.profiles.emplace_back();
    added.profile = profile;
    return added;
}

// Reads one section into the snapshot; false when it is damaged or repeats
// a part already read.
bool ReadSection(uint16_t type, std::span<const uint8_t> payload, ConfigurationSnapshot& snapshot,
                 std::vector<uint32_t>& seen) {
    ByteReader in(payload);
    const uint8_t profile = type == kProfile || type == kMacros || type == kKeyboard ? in.U8() : 0;
    if (!in.ok() || profile >= kProfileCount) return false;
    // Macros of profile 2 give 3 << 8 | 2 = 770, so each profile may have its own macros but not
    // twice. Types without a profile byte use 0, which allows them once per file.
    const uint32_t key = static_cast<uint32_t>(type) << 8 | profile;
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return false;
    seen.push_back(key);
    switch (type) {
        case kMeta: {
            snapshot.time = in.U32Le();
            snapshot.time |= static_cast<uint64_t>(in.U32Le()) << 32;
            snapshot.source = static_cast<ChangeSource>(in.U8());
            const uint16_t units = in.U16Le();
            // The count must account for the payload exactly: 3 units need 6 bytes left, neither 5
            // nor 7. Checked before the loop, so a wrong count adds no text.
            if (!in.ok() || in.remaining() != std::size_t{units} * 2) return false;
            for (uint16_t i = 0; i < units; ++i)
                snapshot.description.push_back(static_cast<char16_t>(in.U16Le()));
            return in.ok();
        }
        case kProfile: {
            auto image = UnpackZeroRuns(Rest(payload, in), kProfileImageSize);
            if (!image) return false;
            ProfileEntry(snapshot, profile).profileImage = std::move(*image);
            return true;
        }
        case kMacros: {
            auto image = UnpackZeroRuns(Rest(payload, in), kMacroSetImageSize);
            if (!image) return false;
            ProfileEntry(snapshot, profile).macroSetImage = std::move(*image);
            return true;
        }
        case kKeyboard: {
            KeyboardRecords records;
            for (uint8_t& b : records.deviceRecord) b = in.U8();
            for (uint8_t& b : records.macroIndex) b = in.U8();
            const uint16_t length = in.U16Le();
            if (!in.ok() || length > kLargestBlock || in.remaining() != length) return false;
            const auto block = Rest(payload, in);
            records.macroBlock.assign(block.begin(), block.end());
            ProfileEntry(snapshot, profile).keyboard = std::move(records);
            return true;
        }
        case kSettings:
        case kAutomatic:
        case kParts:
        case kProfileList: {
            if (payload.size() > kLargestFileSection) return false;
            std::optional<std::vector<uint8_t>>& file = type == kSettings    ? snapshot.settings
                                                        : type == kAutomatic ? snapshot.automaticProfiles
                                                        : type == kParts     ? snapshot.parts
                                                                             : snapshot.profileList;
            file.emplace(payload.begin(), payload.end());
            return true;
        }
        case kLanguage:
            if (payload.size() != 1) return false;
            snapshot.language = payload[0];
            return true;
        default:
            return false;
    }
}

}  // namespace

std::vector<uint8_t> EncodeSnapshot(const ConfigurationSnapshot& snapshot, SnapshotKind kind) {
    Out sections;
    Out meta;
    meta.U64(snapshot.time);
    meta.U8(static_cast<uint8_t>(snapshot.source));
    // The count field is a u16, so text past 65535 units is cut rather than letting the count
    // wrap.
    const std::size_t units = std::min<std::size_t>(snapshot.description.size(), 0xFFFF);
    meta.U16(static_cast<uint16_t>(units));
    for (std::size_t i = 0; i < units; ++i) meta.U16(snapshot.description[i]);
    sections.Section(kMeta, meta);
    // Sorted in a copy since the caller's snapshot is const. The order makes the bytes depend on
    // the profiles held, not on the order they were added.
    std::vector<SnapshotProfile> profiles = snapshot.profiles;
    std::sort(profiles.begin(), profiles.end(),
              [](const SnapshotProfile& a, const SnapshotProfile& b) { return a.profile < b.profile; });
    for (const SnapshotProfile& profile : profiles) PutProfileSections(sections, profile);
    PutFileSection(sections, kSettings, snapshot.settings);
    PutFileSection(sections, kAutomatic, snapshot.automaticProfiles);
    PutFileSection(sections, kParts, snapshot.parts);
    PutFileSection(sections, kProfileList, snapshot.profileList);
    if (snapshot.language) {
        Out language;
        language.U8(*snapshot.language);
        sections.Section(kLanguage, language);
    }

    Out file;
    file.Bytes(std::span(MagicOf(kind), kMagicSize));
    file.U16(kSnapshotVersion);
    file.U16(0);
    file.U32(static_cast<uint32_t>(sections.bytes.size()));
    file.U32(talvern::Crc32(sections.bytes));
    file.Bytes(sections.bytes);
    return file.bytes;
}

std::variant<ConfigurationSnapshot, SnapshotProblem> DecodeSnapshot(std::span<const uint8_t> bytes,
                                                                    SnapshotKind kind) {
    // The size test comes first: it guarantees the bytes that memcmp and the header reader take. A
    // file of the other kind fails here too.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), MagicOf(kind), kMagicSize) != 0)
        return SnapshotProblem::kNotASnapshot;
    ByteReader header(bytes.subspan(kMagicSize, kHeaderSize - kMagicSize));
    const uint16_t version = header.U16Le();
    header.Skip(2);
    const uint32_t length = header.U32Le();
    const uint32_t crc = header.U32Le();
    // Tested before length and CRC so that a newer file is reported as newer even when those
    // fields do not match this layout.
    if (version > kSnapshotVersion) return SnapshotProblem::kNewerFormat;
    // Exact equality refuses trailing bytes as well as a cut file.
    if (version == 0 || length != bytes.size() - kHeaderSize) return SnapshotProblem::kDamaged;
    const std::span<const uint8_t> sections = bytes.subspan(kHeaderSize);
    if (talvern::Crc32(sections) != crc) return SnapshotProblem::kDamaged;

    ConfigurationSnapshot snapshot;
    std::vector<uint32_t> seen;
    ByteReader in(sections);
    while (in.remaining() > 0) {
        const uint16_t type = in.U16Le();
        const uint32_t size = in.U32Le();
        // Must hold before Skip and subspan, which would otherwise reach past the sections.
        if (!in.ok() || size > in.remaining()) return SnapshotProblem::kDamaged;
        const std::size_t from = in.position();
        in.Skip(size);
        if (!ReadSection(type, sections.subspan(from, size), snapshot, seen))
            return SnapshotProblem::kDamaged;
    }
    if (std::find(seen.begin(), seen.end(), uint32_t{kMeta} << 8) == seen.end())
        return SnapshotProblem::kDamaged;
    // Sections may come in any order, so the profile order the struct promises is made here.
    std::sort(snapshot.profiles.begin(), snapshot.profiles.end(),
              [](const SnapshotProfile& a, const SnapshotProfile& b) { return a.profile < b.profile; });
    return snapshot;
}

}  // namespace corvane
