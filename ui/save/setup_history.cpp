/*
 * Undoes the last window save or default of the profile on show, and exports or imports a whole
 * setup as a file. Questions, file dialogs and notices run on the window's thread; captures,
 * history entries and restores run as work handed to RunOnWriter. A shared job carries the input
 * to the work and its result back to the done callback, which reads it only after the work has
 * ended. Undo and import both keep what the keyboard holds in the history before they put the
 * target back; export changes neither.
 */
#include "ui/save/setup_history.h"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "model/device_library.h"
#include "model/host_services.h"
#include "model/macro_transfer.h"
#include "platform/file_dialogs.h"
#include "win/atomic_file.h"
#include "storage/configuration_history.h"
#include "win/whole_file.h"
#include "storage/program_state.h"
#include "storage/snapshot_transfer.h"
#include "ui/save/profile_writes.h"
#include "ui/texts/history_texts.h"

namespace corvane {
namespace {

// Far larger than a whole setup (four profiles and their macros packed, and
// the program's small files); a file beyond it is no setup.
constexpr unsigned long long kLargestSetupFile = 64ull << 20;

// What a change on the writer's thread was given and what it made.
struct ChangeJob {
    // Set and read by an undo only; an import leaves it at 0 and restores whatever its target
    // holds.
    int profile = 0;
    ConfigurationSnapshot target;
    ChangeOutcome outcome = ChangeOutcome::kKeyboardNotRead;
};

// Keeps before (when the keyboard returned it) and puts target back.
ChangeOutcome KeepAndRestore(DeviceLibrary& device, KeyboardPauses& pauses, const std::wstring& folder,
                             const std::optional<ConfigurationSnapshot>& before,
                             const ConfigurationSnapshot& target) {
    // Without a capture there is nothing to return to, so neither the history nor the keyboard is
    // written.
    if (!before) return ChangeOutcome::kKeyboardNotRead;
    // Keeping comes before restoring: once the restore has run, the old state could no longer be
    // captured, so a failed Keep ends the change here.
    if (!ConfigurationHistory(folder).Keep(*before)) return ChangeOutcome::kNotKept;
    switch (RestoreSnapshot(device, pauses, folder, target)) {
        case RestoreResult::kRestored:
            return ChangeOutcome::kDone;
        case RestoreResult::kKeyboardRefused:
            return ChangeOutcome::kRefused;
        case RestoreResult::kFilesNotWritten:
            break;
    }
    return ChangeOutcome::kFilesNotWritten;
}

// Imports and undos are not window changes here, so an import's entry neither ends the search in
// NewestBeforeSave nor alters its count.
bool UndoesWindowChange(ChangeSource source) {
    return source == ChangeSource::kWindowSave || source == ChangeSource::kWindowDefault;
}

// The profile as the newest entry before a save or default of the window
// that no undo has taken back yet, alone; nullopt when none holds it. Each
// undo's own entry (what it replaced) stands for one save it took back, so
// undoing again goes one save further back.
std::optional<ConfigurationSnapshot> NewestBeforeSave(const std::wstring& folder, int profile) {
    const ConfigurationHistory history(folder);
    const std::vector<uint32_t> numbers = history.Numbers();
    // Undos met so far that are not yet matched with a save. With entries 1 save, 2 save, 3 undo,
    // the walk meets 3 (undone 1), then 2 (back to 0), and returns 1.
    int undone = 0;
    // Walks from the back, which relies on Numbers listing the oldest entry first.
    for (auto number = numbers.rbegin(); number != numbers.rend(); ++number) {
        auto read = history.Read(*number);
        // A damaged entry is passed over: the one before it may still undo.
        auto* entry = std::get_if<ConfigurationSnapshot>(&read);
        if (entry == nullptr) continue;
        for (SnapshotProfile& kept : entry->profiles) {
            // An entry without this profile, or without its keyboard part, does not count, so
            // undos of other profiles leave the count alone.
            if (kept.profile != profile || !kept.keyboard) continue;
            if (entry->source == ChangeSource::kUndo) {
                ++undone;
            } else if (UndoesWindowChange(entry->source) && undone > 0) {
                // This save was already taken back by a newer undo; the pair cancels out and the
                // search goes on to older entries.
                --undone;
            } else if (UndoesWindowChange(entry->source)) {
                ConfigurationSnapshot alone;
                alone.time = entry->time;
                alone.source = entry->source;
                // Only this profile is handed on, so an undo does not put back other profiles the
                // entry may hold. Moving it out is fine, as the entry is dropped on return.
                alone.profiles.push_back(std::move(kept));
                return alone;
            }
            // An entry counts once at most, even if it listed the profile twice.
            break;
        }
    }
    return std::nullopt;
}

}  // namespace

// Silent while a write runs, but tells the user when the keyboard is missing; callers just return
// on false.
bool SetupHistory::CanStart() {
    // While a write runs the window's controls wait; the menu's items do too.
    if (frame_.Writes().Running()) return false;
    if (frame_.Device() != nullptr && frame_.State().KeyboardPresent()) return true;
    Tell(HistoryTextOf(HistoryText::kKeyboardNotRead, LanguageIndex()));
    return false;
}

// Tells each failure and raises SetupChanged when the keyboard took the change. kDone shows no
// notice here, so a caller that wants one shows it itself.
void SetupHistory::TellOutcome(ChangeOutcome outcome, const std::wstring& notReached, uint8_t language) {
    switch (outcome) {
        case ChangeOutcome::kKeyboardNotRead:
            Tell(HistoryTextOf(HistoryText::kKeyboardNotRead, language));
            return;
        case ChangeOutcome::kNotKept:
            Tell(HistoryTextOf(HistoryText::kNotKept, language));
            return;
        case ChangeOutcome::kRefused:
            // Returns without SetupChanged, unlike kFilesNotWritten below, which breaks out to
            // raise it.
            Tell(notReached);
            return;
        case ChangeOutcome::kFilesNotWritten:
            Tell(HistoryTextOf(HistoryText::kFilesNotWritten, language));
            break;
        case ChangeOutcome::kDone:
            break;
    }
    // The keyboard took the change, also when the files did not follow.
    SetupChanged.Raise();
}

void SetupHistory::Tell(const std::wstring& text) {
    frame_.Host().ShowOwnedNotice(text.c_str(), kMacroLimitCaption);
}

void SetupHistory::UndoLastSave() {
    if (!CanStart()) return;
    const uint8_t language = LanguageIndex();
    const int profile = frame_.State().CurrentProfile();
    // Profiles count from 0 in the code and from 1 in the texts: profile 0 is told as 1.
    const std::wstring number = std::to_wstring(profile + 1);
    const std::wstring folder = ProgramFolder();
    // Looked up before the question, so nobody is asked to confirm an undo that has no entry.
    std::optional<ConfigurationSnapshot> entry = NewestBeforeSave(folder, profile);
    if (!entry) {
        Tell(HistoryTextOf(HistoryText::kNothingToUndo, language, number));
        return;
    }
    if (!frame_.Host().AskYesNo(HistoryTextOf(HistoryText::kUndoQuestion, language, number).c_str(),
                                kMacroLimitCaption))
        return;
    auto job = std::make_shared<ChangeJob>();
    job->profile = profile;
    job->target = std::move(*entry);
    DeviceLibrary* device = frame_.Device();
    // A restore tells nothing itself: its outcome comes back to the window's thread.
    KeyboardPauses& pauses = frame_.Host();
    const bool started = frame_.Writes().RunOnWriter(
        WriteText::kWritingTitle,
        [job, device, &pauses, folder] {
            // The state being replaced is captured under kUndo. That entry is what
            // NewestBeforeSave counts next time, so another source here would make a repeated undo
            // return to the same save.
            const int profiles[] = {job->profile};
            job->outcome =
                KeepAndRestore(*device, pauses, folder,
                               CaptureProfiles(*device, folder, profiles, ChangeSource::kUndo), job->target);
        },
        [this, job, language, number] {
            TellOutcome(job->outcome, HistoryTextOf(HistoryText::kUndoNotReached, language, number),
                        language);
        });
    // When the start fails neither callback runs, so the notice has to come from here.
    if (!started) Tell(HistoryTextOf(HistoryText::kKeyboardNotRead, language));
}

FileDialogRequest SetupHistory::SetupFileRequest(uint8_t language) const {
    FileDialogRequest request;
    request.owner = frame_.Window();
    request.filter = HistoryTextOf(HistoryText::kSetupFileFilter, language);
    request.defaultExtension = L"cvsetup";
    return request;
}

// The file is chosen first; the keyboard is then read and the file written on the writer's thread.
void SetupHistory::ExportSetup() {
    if (!CanStart()) return;
    const uint8_t language = LanguageIndex();
    const std::optional<std::wstring> file = frame_.Dialogs().ChooseFileToSave(SetupFileRequest(language));
    if (!file) return;
    struct ExportJob {
        bool read = false;
        bool written = false;
    };
    auto job = std::make_shared<ExportJob>();
    DeviceLibrary* device = frame_.Device();
    const std::wstring folder = ProgramFolder();
    const std::wstring path = *file;
    const bool started = frame_.Writes().RunOnWriter(
        WriteText::kReadingTitle,
        [job, device, folder, path] {
            const std::optional<ConfigurationSnapshot> setup = CaptureWholeSetup(*device, folder);
            job->read = setup.has_value();
            // With no capture the write is skipped, so no file is made from a failed read.
            job->written = setup && WriteFileAtomically(path, EncodeSnapshot(*setup, SnapshotKind::kExport));
        },
        [this, job, language, path] {
            // Tested first because written is false too when the read failed; the other order
            // would blame the file.
            if (!job->read)
                Tell(HistoryTextOf(HistoryText::kKeyboardNotRead, language));
            else if (!job->written)
                Tell(HistoryTextOf(HistoryText::kExportNotWritten, language, path));
            else
                frame_.Host().ShowInformationNotice(
                    HistoryTextOf(HistoryText::kExported, language, path).c_str(), kMacroLimitCaption);
        });
    if (!started) Tell(HistoryTextOf(HistoryText::kKeyboardNotRead, language));
}

// The file is read and decoded before any work starts, so one that is refused leaves the keyboard
// and the history untouched.
void SetupHistory::ImportSetup() {
    if (!CanStart()) return;
    const uint8_t language = LanguageIndex();
    FileDialogRequest request = SetupFileRequest(language);
    request.fileMustExist = true;
    const std::optional<std::wstring> file = frame_.Dialogs().ChooseFileToOpen(request);
    if (!file) return;
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(*file, kLargestSetupFile);
    if (!bytes) {
        Tell(HistoryTextOf(HistoryText::kImportNotRead, language, *file));
        return;
    }
    auto decoded = DecodeSnapshot(*bytes, SnapshotKind::kExport);
    if (const auto* problem = std::get_if<SnapshotProblem>(&decoded)) {
        // Any problem other than these two is told as damage.
        const HistoryText text = *problem == SnapshotProblem::kNotASnapshot  ? HistoryText::kImportNotASetup
                                 : *problem == SnapshotProblem::kNewerFormat ? HistoryText::kImportNewer
                                                                             : HistoryText::kImportDamaged;
        Tell(HistoryTextOf(text, language, *file));
        return;
    }
    auto job = std::make_shared<ChangeJob>();
    // std::get throws on the wrong alternative; the return above has already ruled out a problem.
    job->target = std::move(std::get<ConfigurationSnapshot>(decoded));
    DeviceLibrary* device = frame_.Device();
    // A restore tells nothing itself: its outcome comes back to the window's thread.
    KeyboardPauses& pauses = frame_.Host();
    const std::wstring folder = ProgramFolder();
    const std::wstring path = *file;
    const bool started = frame_.Writes().RunOnWriter(
        WriteText::kWritingTitle,
        [job, device, &pauses, folder] {
            // The whole setup before, settings and all, so that the entry undoes the import.
            std::optional<ConfigurationSnapshot> before = CaptureWholeSetup(*device, folder);
            // Relabels the capture so the history shows an import as its cause. An empty capture
            // passes through, and KeepAndRestore turns it into kKeyboardNotRead.
            if (before) before->source = ChangeSource::kImport;
            job->outcome = KeepAndRestore(*device, pauses, folder, before, job->target);
        },
        [this, job, language, path] {
            // Success is told here, before TellOutcome raises SetupChanged; the failures get their
            // notices from TellOutcome.
            if (job->outcome == ChangeOutcome::kDone)
                frame_.Host().ShowInformationNotice(
                    HistoryTextOf(HistoryText::kImported, language, path).c_str(), kMacroLimitCaption);
            TellOutcome(job->outcome, HistoryTextOf(HistoryText::kImportNotReached, language), language);
        });
    if (!started) Tell(HistoryTextOf(HistoryText::kKeyboardNotRead, language));
}

}  // namespace corvane
