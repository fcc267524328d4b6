#include "tools/kbctl/commands.h"

#include <memory>
#include <vector>

#include "model/device_settings.h"
#include "model/kept_profile.h"
#include "model/key_assignment.h"
#include "model/keyboard_records.h"
#include "model/macro_block_encoder.h"
#include "model/macro_index.h"
#include "model/macro_sets.h"
#include "model/macro_transfer.h"
#include "model/profile_encoder.h"
#include "model/profile_operations.h"
#include "model/text_field.h"
#include "storage/kept_profile_files.h"
#include "storage/profile_apply.h"
#include "storage/profile_files.h"
#include "storage/program_folder.h"
#include "storage/settings_store.h"
#include "tools/kbctl/backup_check.h"
#include "tools/kbctl/backup_contents.h"
#include "tools/kbctl/backup_folder.h"
#include "tools/kbctl/backup_manifest.h"
#include "tools/kbctl/backup_writer.h"
#include "tools/kbctl/decimal_text.h"
#include "tools/kbctl/file_bytes.h"
#include "tools/kbctl/history_commands.h"
#include "tools/kbctl/input_checks.h"
#include "tools/kbctl/macro_sources.h"
#include "tools/kbctl/profile_listing.h"
#include "tools/kbctl/quoted_path.h"

namespace corvane::kbctl {
namespace {

// The keyboard opened for one command and closed after it, the way the
// program opens it: a failed open is followed by a close.
class OpenKeyboard {
  public:
    // Each object makes exactly one close call: here when the open fails, in the destructor when
    // it succeeded.
    explicit OpenKeyboard(DeviceLibrary& device) : device_(device), open_(device.OpenOxDevice()) {
        if (!open_) device_.CloseOxDevice();
    }
    ~OpenKeyboard() {
        if (open_) device_.CloseOxDevice();
    }
    // A copy would carry open_ along and close the device a second time.
    OpenKeyboard(const OpenKeyboard&) = delete;
    OpenKeyboard& operator=(const OpenKeyboard&) = delete;

    bool IsOpen() const { return open_; }

  private:
    DeviceLibrary& device_;
    bool open_;
};

// The keyboard's writers' turn for the whole command, so no other program's
// writes come between the profiles it writes.
class WritersTurn {
  public:
    WritersTurn(DeviceLibrary& device, uint32_t waitMs)
        : device_(device), status_(device.BeginWrites(waitMs)) {}
    ~WritersTurn() {
        if (status_ == WriterTurnStatus::kTaken) device_.EndWrites();
    }
    WritersTurn(const WritersTurn&) = delete;
    WritersTurn& operator=(const WritersTurn&) = delete;

    WriterTurnStatus Status() const { return status_; }

  private:
    DeviceLibrary& device_;
    WriterTurnStatus status_;
};

// Adds the "kbctl: " prefix and the line break, so a Failure's message holds neither. Returning
// the code lets callers leave with "return Fail(...)".
ExitCode Fail(CommandContext& context, const Failure& failure) {
    context.output.Message(u"kbctl: " + failure.message + u"\n");
    return failure.code;
}

ExitCode NoKeyboard(CommandContext& context) {
    return Fail(context, {kExitNoKeyboard, u"no keyboard answers; is it plugged in?"});
}

// The whole read-back the program does when it finds the keyboard, in
// English: firmware, stored macro sets cleared, profiles 1..4 read with
// their settings forced into range.
ReadBackResult ReadEverything(CommandContext& context) {
    // Needs an open keyboard. The result carries the firmware and one success flag per profile,
    // while the profiles and macro sets themselves land in context.data, where RunBackup picks
    // them up.
    ReadBackInputs inputs{true, EnglishMultimediaKeyTexts(), nullptr};
    return ReadBackAllKeyboardData(context.device, context.data, inputs);
}

// A profile and the macros it is applied with, checked and ready.
struct ProfileToApply {
    // Counted 0..3, as an index into context.data.profiles. The record and macro set sit behind
    // pointers, so a growing vector of items moves two pointers instead of the large records, and
    // an item can be moved but not copied.
    int profile;
    std::unique_ptr<ProfileRecord> record = std::make_unique<ProfileRecord>();
    std::unique_ptr<MacroSet> macros = std::make_unique<MacroSet>();
};

// An empty result means success and a filled record. Keys are needed because the file's content is
// checked against the key table, and both kinds of failure name the path so the user knows which
// of several files was refused.
std::optional<Failure> ReadProfileFile(const std::wstring& path, const KeyTable& keys,
                                       ProfileRecord& record) {
    auto read = ReadWholeFile(path);
    if (auto* problem = std::get_if<FileReadProblem>(&read))
        return Failure{ExitCodeOf(*problem),
                       QuotedPath(path) + u" " + std::u16string(FileReadProblemText(*problem))};
    if (auto problem = TakeProfileFile(std::get<std::vector<uint8_t>>(read), keys, record))
        return Failure{kExitBadFile, QuotedPath(path) + u": " + *problem};
    return std::nullopt;
}

// The keyboard plays ten macro keys per profile: a file with more is
// refused with the keys past the tenth named, never sent without them.
std::optional<Failure> CheckMacroKeyLimit(const ConfigurationData& data, int profile) {
    const std::vector<int> past = MacroKeysPastLimit(data, profile);
    if (past.empty()) return std::nullopt;
    std::u16string keys;
    for (int slot : past) keys += (keys.empty() ? u"" : u", ") + KeyName(data.keyTable, slot);
    return Failure{kExitMacroLimit, u"profile " + ProfileNumberText(profile) +
                                        u" has more than ten macro keys, the most a profile holds (past the "
                                        u"tenth: " +
                                        keys + u"); nothing was written"};
}

// Runs the device encoding on a copy, so a profile whose macros the
// keyboard would refuse, or could not play, is found before anything is written.
std::optional<Failure> CheckMacrosOf(CommandContext& context, const ProfileToApply& item) {
    auto scratch = std::make_unique<ConfigurationData>(context.data);
    scratch->profiles[item.profile] = *item.record;
    scratch->workingMacroSet = *item.macros;
    if (auto failure = CheckMacroKeyLimit(*scratch, item.profile)) return failure;
    if (const std::optional<int> key = KeyWithEmptyMacro(*scratch, item.profile)) {
        const int macro = MacroCallOf(item.record->keys[*key]).macro;
        return Failure{kExitBadFile, u"key " + KeyName(context.data.keyTable, *key) + u" of profile " +
                                         ProfileNumberText(item.profile) + u" calls macro " +
                                         DecimalText(macro + 1) + u" '" +
                                         std::u16string(TextOf((*item.macros)[macro].name)) +
                                         u"', which has no key or delay step the keyboard can play; "
                                         u"nothing was written"};
    }
    const int used = EncodeProfile(*scratch, item.profile);
    if (used == 0) return std::nullopt;
    if (BuildMacroBlock(scratch->slotRecords[item.profile], used, scratch->keyTable).bytes.size() <=
        kMacroBlockLimit)
        return std::nullopt;
    context.host.ShowNotice(kMacroLimitText, kMacroLimitCaption);
    return Failure{kExitMacroLimit, u"the macros of profile " + ProfileNumberText(item.profile) +
                                        u" are over the keyboard's limit; nothing was written"};
}

// Stops at the first item that fails, so one bad profile in a full restore keeps the other three
// from being written too.
std::optional<Failure> CheckMacros(CommandContext& context, const std::vector<ProfileToApply>& items) {
    for (const ProfileToApply& item : items)
        if (auto failure = CheckMacrosOf(context, item)) return failure;
    return std::nullopt;
}

// The program's read-back takes the names of the keyboard's macros, and the
// macros no key calls, from its profile macro file: it follows the keyboard
// as the profile file does.
void KeepMacrosForTheProgram(CommandContext& context, const ProfileToApply& item) {
    if (WriteProfileMacroFile(context.programFolder, item.profile + 1, *item.macros)) return;
    context.output.Message(u"kbctl: the program's copy of the macros of profile " +
                           ProfileNumberText(item.profile) +
                           u" cannot be written; the program shows them under the keyboard's slot names\n");
}

// Apply profile as the program does it: the profile and its macros become
// the profile's record and stored set, the working set is loaded from it,
// then macros, device record, automatic profile file and active profile,
// and the program's profile macro file.
std::optional<Failure> ApplyOne(CommandContext& context, const ProfileToApply& item) {
    context.data.profiles[item.profile] = *item.record;
    context.data.storedMacroSets[item.profile] = *item.macros;
    LoadWorkingMacroSet(context.data, item.profile);
    switch (ApplyProfileWithFile(context.device, context.host, context.data, item.profile,
                                 context.programFolder)) {
        case ApplyResult::kApplied:
            KeepMacrosForTheProgram(context, item);
            context.output.Result(u"profile " + ProfileNumberText(item.profile) + u": applied\n");
            return std::nullopt;
        case ApplyResult::kMacrosRefused:
            context.host.ShowNotice(kMacroLimitText, kMacroLimitCaption);
            return Failure{kExitMacroLimit,
                           u"the keyboard's macro limit stopped profile " + ProfileNumberText(item.profile)};
        case ApplyResult::kEmptyMacro:
            context.host.ShowNotice(kEmptyMacroText, kMacroLimitCaption);
            return Failure{kExitBadFile, u"a key of profile " + ProfileNumberText(item.profile) +
                                             u" calls a macro without key or delay steps"};
        case ApplyResult::kWriteFailed:
            break;
    }
    return Failure{kExitDeviceFailed,
                   u"the keyboard did not take profile " + ProfileNumberText(item.profile)};
}

// The profiles written before a failure are written back as they were; the
// failure then says whether the keyboard is as before or which profiles are not.
Failure PutBack(CommandContext& context, const Failure& failure, const std::vector<ProfileRecords>& before,
                size_t written) {
    std::u16string notBack;
    for (size_t i = 0; i < written; ++i) {
        if (WriteKeyboardRecords(context.device, context.host, before[i].profile, before[i].records))
            continue;
        notBack += (notBack.empty() ? u"" : u", ") + ProfileNumberText(before[i].profile);
    }
    if (notBack.empty())
        return {
            failure.code,
            failure.message + u"; the profiles written before it were put back: the keyboard is as it was"};
    return {failure.code,
            failure.message + u"; profile(s) " + notBack +
                u" could not be put back and hold the backup's data, the others are as they were"};
}

// Applies the profiles with the keyboard's writers' turn held for all of them.
ExitCode ApplyChecked(CommandContext& context, const std::vector<ProfileToApply>& items,
                      ChangeSource source) {
    if (auto failure = CheckMacros(context, items)) return Fail(context, *failure);
    OpenKeyboard keyboard(context.device);
    if (!keyboard.IsOpen()) return NoKeyboard(context);
    const WritersTurn turn(context.device, context.busyWaitMs);
    if (turn.Status() == WriterTurnStatus::kBusy)
        return Fail(context,
                    {kExitKeyboardBusy, u"the keyboard is busy with another program; nothing was written"});
    if (turn.Status() == WriterTurnStatus::kFailed)
        return Fail(context, {kExitDeviceFailed,
                              u"the keyboard could not be reserved for writing; nothing was written"});
    std::vector<int> profiles;
    for (const ProfileToApply& item : items) profiles.push_back(item.profile);
    // What the keyboard holds is read once: kept in the history, and put back
    // when a later profile of several is refused.
    auto kept = KeepBeforeChange(context, profiles, source);
    if (const auto* failure = std::get_if<Failure>(&kept)) return Fail(context, *failure);
    std::vector<ProfileRecords> before;
    if (items.size() > 1)
        for (SnapshotProfile& held : std::get<ConfigurationSnapshot>(kept).profiles)
            before.push_back({held.profile, std::move(*held.keyboard)});
    CreateFolderPath(context.programFolder + L"profile");
    for (size_t written = 0; written < items.size(); ++written) {
        auto failure = ApplyOne(context, items[written]);
        if (!failure) continue;
        if (written > 0 && !before.empty()) failure = PutBack(context, *failure, before, written);
        return Fail(context, *failure);
    }
    return kExitOk;
}

// The first macro key whose macro is not among the macros given.
std::optional<int> MacroKeyWithoutMacro(const ProfileRecord& record, const MacroSet& macros) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyRecord& key = record.keys[slot];
        if (key.kind != kKindMacro) continue;
        const uint16_t number = MacroCallOf(key).macro;
        // Passing over numbers beyond the set keeps the index below in range.
        if (number >= kMacrosPerSet) continue;
        const MacroRecord& macro = macros[number];
        // A macro counts as missing only when it has neither steps nor a name. One with a name but
        // no steps counts as held here and is left for CheckMacrosOf to judge.
        if (macro.stepCount == 0 && TextOf(macro.name).empty()) return slot;
    }
    return std::nullopt;
}

// The files of every profile read, or why they cannot be.
std::variant<std::vector<BackupFile>, Failure> BackupFilesOf(const ConfigurationData& data) {
    // Stops at the first profile that cannot be composed, so the caller gets either the files of
    // all profiles or none of them.
    std::vector<BackupFile> files;
    for (int profile = 0; profile < kKeyboardProfileCount; ++profile) {
        auto composed = BackupFilesOfProfile(data, profile);
        if (auto* failure = std::get_if<Failure>(&composed)) return *failure;
        for (BackupFile& file : std::get<std::vector<BackupFile>>(composed)) files.push_back(std::move(file));
    }
    return files;
}

int CountAssignedKeys(const ProfileRecord& record) {
    int count = 0;
    // The comparison adds 1 for true and 0 for false.
    for (const KeyRecord& key : record.keys) count += key.kind != kKindDefault;
    return count;
}

int CountMacros(const MacroSet& set) {
    int count = 0;
    // Counted by name, so a macro that has steps but no name is not included.
    for (const MacroRecord& macro : set) count += !TextOf(macro.name).empty();
    return count;
}

}  // namespace

ExitCode RunStatus(CommandContext& context) {
    OpenKeyboard keyboard(context.device);
    if (!keyboard.IsOpen()) {
        // An absent keyboard is an answer to this command rather than an error, so it goes to the
        // result stream instead of through NoKeyboard; the exit code is the same.
        context.output.Result(u"Keyboard: not found\n");
        return kExitNoKeyboard;
    }
    context.output.Result(u"Keyboard: connected\n");
    const FirmwareVersion firmware = ReadFirmwareVersion(context.device, true);
    std::u16string label = FirmwareLabelText(u"", firmware);
    // The empty test must come first, because back() on an empty string is undefined.
    if (!label.empty() && label.back() == u' ')
        label.pop_back();  // the label's blank before the next control
    context.output.Result(u"Firmware: " + label + u"\n");
    uint8_t current = 0;
    // The number is looked at only if the call succeeded, and one outside the profile range is
    // shown as "not known". A current of 3 prints as 4.
    const bool known = context.device.GetCurrProfileNumber(&current) && current < kKeyboardProfileCount;
    context.output.Result(u"Current profile: " + (known ? ProfileNumberText(current) : u"not known") + u"\n");
    context.output.Result(u"Parts module: not known\n");
    return kExitOk;
}

ExitCode RunBackup(CommandContext& context, const std::wstring& folder) {
    const std::wstring target = BackupTarget(folder);
    // Checked before the keyboard is opened, so an unusable folder is reported without waiting for
    // a full read-back.
    if (auto failure = CheckBackupTarget(target)) return Fail(context, *failure);
    OpenKeyboard keyboard(context.device);
    if (!keyboard.IsOpen()) return NoKeyboard(context);
    const ReadBackResult readBack = ReadEverything(context);
    BackupManifest manifest{readBack.firmware, {}, {}};
    for (int profile = 0; profile < kKeyboardProfileCount; ++profile) {
        // A backup holds every profile or is not made: a folder that lacks one would restore a mix.
        if (!readBack.profileRead[profile])
            return Fail(context,
                        {kExitDeviceFailed, u"the keyboard did not return profile " +
                                                ProfileNumberText(profile) + u"; no backup was written"});
        manifest.profiles.push_back(profile);
    }
    // All files are composed in memory before WriteBackupFolder is called, so a profile that
    // cannot be composed stops the backup before that step.
    auto files = BackupFilesOf(context.data);
    if (auto* failure = std::get_if<Failure>(&files)) return Fail(context, *failure);
    if (auto failure =
            WriteBackupFolder(target, std::get<std::vector<BackupFile>>(files), std::move(manifest)))
        return Fail(context, *failure);
    // Printed only after the folder has been written, from the same data the files were made from,
    // for example "profile 1: 12 keys assigned, 3 macros".
    for (int profile = 0; profile < kKeyboardProfileCount; ++profile) {
        context.output.Result(
            u"profile " + ProfileNumberText(profile) + u": " +
            DecimalText((CountAssignedKeys(context.data.profiles[profile]))) + u" keys assigned, " +
            DecimalText((CountMacros(context.data.storedMacroSets[profile]))) + u" macros\n");
    }
    return kExitOk;
}

ExitCode RunRestore(CommandContext& context, const std::wstring& folder, std::optional<int> profile) {
    std::vector<ProfileToApply> items;
    std::vector<int> profiles;
    for (int p = 0; p < kKeyboardProfileCount; ++p) {
        if (profile && *profile != p) continue;
        ProfileToApply& item = items.emplace_back(ProfileToApply{p});
        profiles.push_back(p);
        if (auto failure = ReadProfileFile(BackupProfilePath(folder, p), context.data.keyTable, *item.record))
            return Fail(context, *failure);
        if (auto failure = ReadProfileMacroFile(BackupMacroSetPath(folder, p), *item.macros))
            return Fail(context, *failure);
    }
    if (auto failure = CheckWholeBackup(folder, profiles)) return Fail(context, *failure);
    return ApplyChecked(context, items, ChangeSource::kKbctlRestore);
}

ExitCode RunShow(CommandContext& context, int profile, bool json) {
    OpenKeyboard keyboard(context.device);
    if (!keyboard.IsOpen()) return NoKeyboard(context);
    if (!ReadProfileFromKeyboard(context.device, context.data, profile, EnglishMultimediaKeyTexts()))
        return Fail(context, {kExitDeviceFailed,
                              u"the keyboard did not return profile " + ProfileNumberText(profile)});
    // The names the user gave the macros, and the programs keys launch, are
    // the program's files': the keyboard keeps neither.
    (void)CompleteFromKeptFiles(context.data, profile, ReadKeptProfileFiles(context.programFolder, profile));
    ProfileRecord& record = context.data.profiles[profile];
    ForceSettingsIntoRange(record.settings);
    context.output.Result(json ? ProfileListingJson(profile, record, context.data.keyTable)
                               : ProfileListingText(profile, record, context.data.keyTable));
    return kExitOk;
}

ExitCode RunApply(CommandContext& context, int profile, const std::wstring& file,
                  const std::optional<std::wstring>& macros) {
    std::vector<ProfileToApply> items;
    ProfileToApply& item = items.emplace_back(ProfileToApply{profile});
    if (auto failure = ReadProfileFile(file, context.data.keyTable, *item.record))
        return Fail(context, *failure);
    if (macros) {
        const auto failure = IsMacroLibraryPath(*macros) ? ReadMacroLibrary(*macros, *item.macros)
                                                         : ReadProfileMacroFile(*macros, *item.macros);
        if (failure) return Fail(context, *failure);
    }
    if (const std::optional<int> slot = MacroKeyWithoutMacro(*item.record, *item.macros)) {
        const std::u16string key = KeyName(context.data.keyTable, *slot);
        return Fail(context, {macros ? kExitBadFile : kExitUsage,
                              u"key " + key + u" calls macro " +
                                  DecimalText(MacroCallOf(item.record->keys[*slot]).macro + 1) + u", which " +
                                  (macros ? QuotedPath(*macros) + u" does not hold" : u"needs --macros") +
                                  u"; nothing was written"});
    }
    return ApplyChecked(context, items, ChangeSource::kKbctlApply);
}

ExitCode RunUse(CommandContext& context, int profile) {
    OpenKeyboard keyboard(context.device);
    if (!keyboard.IsOpen()) return NoKeyboard(context);
    context.device.SetCurrProfileNumber(static_cast<uint8_t>(profile));
    // The switch itself reports nothing: the keyboard's answer to the
    // question that follows is what tells it took.
    uint8_t current = kKeyboardProfileCount;
    if (!context.device.GetCurrProfileNumber(&current) || current != profile)
        return Fail(context, {kExitDeviceFailed,
                              u"the keyboard did not switch to profile " + ProfileNumberText(profile)});
    SettingsStore(context.programFolder).WriteLastProfile(static_cast<uint8_t>(profile));
    context.output.Result(u"profile " + ProfileNumberText(profile) + u": in use\n");
    return kExitOk;
}

}  // namespace corvane::kbctl
