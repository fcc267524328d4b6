/*
 * Carries out the commands that list, compare and put back kept configurations, and those that
 * move a whole setup to and from one file. All of them pass around a ConfigurationSnapshot, taken
 * from the history, from a file or from the keyboard. A command that changes something follows a
 * fixed order: read and check the input, open the keyboard, keep what it holds now, and only then
 * write. Helpers hand a Failure back, and the Run functions turn it into a message and an exit
 * code.
 */
#include "tools/kbctl/history_commands.h"

#include <windows.h>

#include <vector>

#include "win/atomic_file.h"
#include "storage/configuration_history.h"
#include "storage/snapshot_transfer.h"
#include "storage/wide_text.h"
#include "tools/kbctl/configuration_diff.h"
#include "tools/kbctl/decimal_text.h"
#include "tools/kbctl/file_bytes.h"
#include "tools/kbctl/quoted_path.h"

namespace corvane::kbctl {
namespace {

// Returns the code it was given, so that a command can report and leave in one statement.
ExitCode Fail(CommandContext& context, const Failure& failure) {
    context.output.Message(u"kbctl: " + failure.message + u"\n");
    return failure.code;
}

// The keyboard opened for one command, closed after it.
class OpenedKeyboard {
  public:
    explicit OpenedKeyboard(DeviceLibrary& device) : device_(device), open_(device.OpenOxDevice()) {
        // A failed open is closed at once; open_ is then false and the destructor does not close a
        // second time. Either way there is exactly one close for each object.
        if (!open_) device_.CloseOxDevice();
    }
    ~OpenedKeyboard() {
        if (open_) device_.CloseOxDevice();
    }
    // A copy would close the same keyboard again when it is destroyed.
    OpenedKeyboard(const OpenedKeyboard&) = delete;
    OpenedKeyboard& operator=(const OpenedKeyboard&) = delete;
    bool IsOpen() const { return open_; }

  private:
    DeviceLibrary& device_;
    bool open_;
};

const Failure kNoKeyboard{kExitNoKeyboard, u"no keyboard answers; is it plugged in?"};

// The wording has to read well after "before", as in "before kbctl apply", since RunHistory puts
// that word in front.
std::u16string SourceText(ChangeSource source) {
    switch (source) {
        case ChangeSource::kWindowSave:
            return u"save in the window";
        case ChangeSource::kWindowDefault:
            return u"default in the window";
        case ChangeSource::kKbctlApply:
            return u"kbctl apply";
        case ChangeSource::kKbctlRestore:
            return u"kbctl restore";
        case ChangeSource::kRevert:
            return u"revert";
        case ChangeSource::kImport:
            return u"import";
        case ChangeSource::kUndo:
            return u"undo in the window";
        case ChangeSource::kNone:
            break;
    }
    return u"unknown";
}

// "2026-12-31 07:10:05", local time.
std::u16string TimeText(uint64_t fileTime) {
    // FILETIME holds the 64-bit time as two halves, low one first; the first cast keeps just the
    // lower 32 bits.
    FILETIME utc = {static_cast<DWORD>(fileTime), static_cast<DWORD>(fileTime >> 32)};
    FILETIME local = {};
    SYSTEMTIME t = {};
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &t)) return u"unknown time";
    wchar_t text[32] = {};
    std::swprintf(text, 32, L"%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                  t.wSecond);
    return Utf16Of(text);
}

// Profiles are stored from 0 and shown from 1, so stored 0 and 2 read "profiles 1, 3".
std::u16string ProfilesText(const ConfigurationSnapshot& snapshot) {
    std::u16string text = snapshot.profiles.size() == 1 ? u"profile " : u"profiles ";
    for (std::size_t i = 0; i < snapshot.profiles.size(); ++i)
        text += (i > 0 ? u", " : u"") + ProfileNumberText(snapshot.profiles[i].profile);
    return text;
}

// An entry that does not exist gives the code for a missing file, and one that is there but
// unusable the code for a bad file. Content that is no entry at all is reported as damaged too, as
// the user can do nothing different about it.
std::variant<ConfigurationSnapshot, Failure> EntryOf(const ConfigurationHistory& history, uint32_t number) {
    auto read = history.Read(number);
    if (auto* snapshot = std::get_if<ConfigurationSnapshot>(&read)) return std::move(*snapshot);
    const std::u16string name = u"history entry " + DecimalText(number);
    switch (std::get<HistoryReadProblem>(read)) {
        case HistoryReadProblem::kMissing:
            return Failure{kExitFileMissing, name + u" does not exist; 'kbctl history' lists them"};
        case HistoryReadProblem::kNewerFormat:
            return Failure{kExitBadFile, name + u" was written by a newer program"};
        case HistoryReadProblem::kNotAnEntry:
        case HistoryReadProblem::kDamaged:
            break;
    }
    return Failure{kExitBadFile, name + u" is damaged"};
}

std::u16string SnapshotProblemText(SnapshotProblem problem) {
    switch (problem) {
        case SnapshotProblem::kNotASnapshot:
            return u"is not a Corvane SE setup file";
        case SnapshotProblem::kNewerFormat:
            return u"was written by a newer version of the program; update the program to import it";
        case SnapshotProblem::kDamaged:
            break;
    }
    return u"is damaged (cut off or changed)";
}

// No value means success. The two failures leave different states behind: after a refusal the
// keyboard has its former contents, while after a file error it already holds the new ones, so the
// messages must not be swapped.
std::optional<Failure> PutBack(CommandContext& context, const ConfigurationSnapshot& snapshot) {
    switch (RestoreSnapshot(context.device, context.host, context.programFolder, snapshot)) {
        case RestoreResult::kRestored:
            return std::nullopt;
        case RestoreResult::kKeyboardRefused:
            return Failure{kExitDeviceFailed, u"the keyboard did not take it; it holds what it held before"};
        case RestoreResult::kFilesNotWritten:
            return Failure{kExitWriteFailed,
                           u"the keyboard took it, but some of the program's files could not be written"};
    }
    return std::nullopt;
}

}  // namespace

// Has to succeed before the first write to the keyboard. A change that could not be undone later
// is refused, and the message's "nothing was written" is true only in that order.
std::optional<Failure> KeepInHistory(CommandContext& context, const ConfigurationSnapshot& before) {
    const ConfigurationHistory history(context.programFolder);
    if (history.Keep(before)) return std::nullopt;
    return Failure{kExitWriteFailed,
                   u"the history in '" + Utf16Of(history.Folder()) +
                       u"' cannot be written, so the change could not be undone; nothing was written"};
}

// Expects an open keyboard and profile numbers counted from 0. The snapshot is returned as well as
// kept, so a caller can use the former state without reading it from the history again.
std::variant<ConfigurationSnapshot, Failure> KeepBeforeChange(CommandContext& context,
                                                              std::span<const int> profiles,
                                                              ChangeSource source) {
    std::optional<ConfigurationSnapshot> before =
        CaptureProfiles(context.device, context.programFolder, profiles, source);
    if (!before)
        return Failure{kExitDeviceFailed, u"the keyboard did not return what it holds; nothing was written"};
    if (auto failure = KeepInHistory(context, *before)) return *failure;
    return std::move(*before);
}

ExitCode RunHistory(CommandContext& context) {
    const ConfigurationHistory history(context.programFolder);
    const std::vector<uint32_t> numbers = history.Numbers();
    if (numbers.empty()) {
        context.output.Result(u"The history is empty.\n");
        return kExitOk;
    }
    for (const uint32_t number : numbers) {
        // An entry that cannot be read still gets a line with its number, and the list goes on to
        // the next.
        auto entry = history.Read(number);
        std::u16string line = DecimalText(number) + u"  ";
        if (const auto* snapshot = std::get_if<ConfigurationSnapshot>(&entry)) {
            line += TimeText(snapshot->time) + u"  before " + SourceText(snapshot->source) + u"  " +
                    ProfilesText(*snapshot);
        } else {
            line += u"(damaged)";
        }
        context.output.Result(line + u"\n");
    }
    return kExitOk;
}

// Entries are read before the keyboard is touched, so a wrong number is reported even with none
// plugged in, and comparing two entries needs no keyboard at all.
ExitCode RunDiff(CommandContext& context, uint32_t a, std::optional<uint32_t> b) {
    const ConfigurationHistory history(context.programFolder);
    auto first = EntryOf(history, a);
    if (auto* failure = std::get_if<Failure>(&first)) return Fail(context, *failure);
    const ConfigurationSnapshot& before = std::get<ConfigurationSnapshot>(first);
    std::optional<ConfigurationSnapshot> after;
    if (b) {
        auto second = EntryOf(history, *b);
        if (auto* failure = std::get_if<Failure>(&second)) return Fail(context, *failure);
        after = std::move(std::get<ConfigurationSnapshot>(second));
    } else {
        // Lives only to the end of this block: the keyboard is closed again before the text is
        // built.
        OpenedKeyboard keyboard(context.device);
        if (!keyboard.IsOpen()) return Fail(context, kNoKeyboard);
        std::vector<int> profiles;
        // Only the profiles of the first entry are read. With an entry that holds just profile 2,
        // the others would otherwise all be listed as being only in the second state.
        for (const SnapshotProfile& profile : before.profiles) profiles.push_back(profile.profile);
        // This snapshot is compared and dropped, never kept, so it has no change to name as its
        // source.
        after = CaptureProfiles(context.device, context.programFolder, profiles, ChangeSource::kNone);
        if (!after) return Fail(context, {kExitDeviceFailed, u"the keyboard did not return what it holds"});
    }
    context.output.Result(ConfigurationDiffText(before, *after, context.data.keyTable));
    return kExitOk;
}

ExitCode RunRevert(CommandContext& context, uint32_t entry) {
    const ConfigurationHistory history(context.programFolder);
    auto read = EntryOf(history, entry);
    if (auto* failure = std::get_if<Failure>(&read)) return Fail(context, *failure);
    // The entry is fully in memory from here on, so it does not matter to the revert if keeping a
    // new entry pushes this one out of the history.
    const ConfigurationSnapshot& snapshot = std::get<ConfigurationSnapshot>(read);
    OpenedKeyboard keyboard(context.device);
    if (!keyboard.IsOpen()) return Fail(context, kNoKeyboard);
    std::vector<int> profiles;
    for (const SnapshotProfile& profile : snapshot.profiles) profiles.push_back(profile.profile);
    // Covers the same profiles as the entry, which are the ones about to be overwritten; reverting
    // the new entry brings exactly those back.
    const auto kept = KeepBeforeChange(context, profiles, ChangeSource::kRevert);
    if (const auto* failure = std::get_if<Failure>(&kept)) return Fail(context, *failure);
    if (auto failure = PutBack(context, snapshot)) return Fail(context, *failure);
    context.output.Result(u"history entry " + DecimalText(entry) + u": " + ProfilesText(snapshot) +
                          u" put back\n");
    return kExitOk;
}

ExitCode RunExport(CommandContext& context, const std::wstring& file) {
    OpenedKeyboard keyboard(context.device);
    if (!keyboard.IsOpen()) return Fail(context, kNoKeyboard);
    // The keyboard is read completely before the file is touched, so a failed read leaves an
    // earlier export at that path as it was.
    std::optional<ConfigurationSnapshot> setup = CaptureWholeSetup(context.device, context.programFolder);
    if (!setup)
        return Fail(context,
                    {kExitDeviceFailed, u"the keyboard did not return every profile; nothing was written"});
    if (!WriteFileAtomically(file, EncodeSnapshot(*setup, SnapshotKind::kExport)))
        return Fail(context, {kExitWriteFailed, QuotedPath(file) + u" cannot be written"});
    context.output.Result(u"exported the four profiles and the program's settings to " + QuotedPath(file) +
                          u"\n");
    return kExitOk;
}

ExitCode RunImport(CommandContext& context, const std::wstring& file) {
    auto read = ReadWholeFile(file);
    if (auto* problem = std::get_if<FileReadProblem>(&read))
        return Fail(context, {ExitCodeOf(*problem), QuotedPath(file) + u" " +
                                                        std::u16string(FileReadProblemText(*problem)) +
                                                        u"; nothing was changed"});
    // The kind must be the one RunExport encodes with.
    auto decoded = DecodeSnapshot(std::get<std::vector<uint8_t>>(read), SnapshotKind::kExport);
    if (auto* problem = std::get_if<SnapshotProblem>(&decoded))
        return Fail(context, {kExitBadFile, QuotedPath(file) + u" " + SnapshotProblemText(*problem) +
                                                u"; nothing was changed"});
    const ConfigurationSnapshot& setup = std::get<ConfigurationSnapshot>(decoded);
    OpenedKeyboard keyboard(context.device);
    if (!keyboard.IsOpen()) return Fail(context, kNoKeyboard);
    // The whole setup before, settings and all, so that a revert of the entry undoes the import.
    std::optional<ConfigurationSnapshot> before = CaptureWholeSetup(context.device, context.programFolder);
    if (!before)
        return Fail(context,
                    {kExitDeviceFailed, u"the keyboard did not return what it holds; nothing was changed"});
    // CaptureWholeSetup is not told a source, so it is set here, before the entry is kept; the
    // history then lists it as "before import".
    before->source = ChangeSource::kImport;
    if (auto failure = KeepInHistory(context, *before)) return Fail(context, *failure);
    if (auto failure = PutBack(context, setup)) return Fail(context, *failure);
    context.output.Result(u"imported " + ProfilesText(setup) + u" and the program's settings from " +
                          QuotedPath(file) + u"\n");
    return kExitOk;
}

}  // namespace corvane::kbctl
