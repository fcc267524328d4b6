/*
 * Carries out "kbctl auto" in three steps: CurrentRules loads the rules, Change applies the action
 * to them in memory, and RunAuto prints them or writes them back. Each of the first two can end
 * the command with an exit code after giving its message, so the file is written only when both
 * went through.
 */
#include "tools/kbctl/auto_command.h"

#include <optional>
#include <variant>

#include "model/auto_profile_rules.h"
#include "storage/auto_profile_file.h"
#include "storage/program_folder.h"
#include "tools/kbctl/auto_listing.h"
#include "tools/kbctl/decimal_text.h"
#include "tools/kbctl/quoted_path.h"

namespace corvane::kbctl {
namespace {

// The rules the file holds now (none when it is missing); an exit code when it cannot be used.
std::variant<AutoProfileRules, ExitCode> CurrentRules(const std::wstring& path, Output& output) {
    const AutoProfileFileRead read = ReadAutoProfileFile(path);
    switch (read.state) {
        // A missing file goes the same way as one that was read, so the first change can create
        // it.
        case AutoProfileFileState::kMissing:
        case AutoProfileFileState::kRead:
            return read.rules;
        case AutoProfileFileState::kUnreadable:
            output.Message(u"kbctl: auto: " + QuotedPath(path) + u" cannot be read\n");
            return kExitFileMissing;
        // Leaves the switch for the message below, which names the place of the damage.
        case AutoProfileFileState::kDamaged:
            break;
    }
    std::u16string message = u"kbctl: auto: " + QuotedPath(path) + u" is damaged (";
    // Line numbers count from 1; without one the message goes straight to the problem.
    if (read.detail.line > 0)
        message += u"line " + DecimalText(static_cast<long long>(read.detail.line)) + u": ";
    message += read.detail.problem;
    message += u"); it was left as it is\n";
    output.Message(message);
    return kExitBadFile;
}

// Edits rules in place; nullopt means the action is accepted. For kSet the invocation must hold a
// profile, as it is dereferenced without a test.
std::optional<ExitCode> Change(AutoProfileRules& rules, const Invocation& invocation, Output& output) {
    switch (invocation.autoAction) {
        case AutoAction::kList:
            return std::nullopt;
        case AutoAction::kSet:
            if (!IsUsableProgramName(invocation.program)) {
                output.Message(u"kbctl: auto: '" + invocation.program + u"' cannot name a program\n");
                return kExitUsage;
            }
            if (!SetRule(rules, invocation.program, static_cast<uint8_t>(*invocation.autoProfile))) {
                output.Message(u"kbctl: auto: the rules hold at most " +
                               DecimalText(static_cast<long long>(kMostAutoProfileRules)) + u" programs\n");
                return kExitUsage;
            }
            return std::nullopt;
        case AutoAction::kRemove:
            // Removing a rule that is not there is an error, so the file is not rewritten for
            // nothing.
            if (!RemoveRule(rules, invocation.program)) {
                output.Message(u"kbctl: auto: no rule for '" + invocation.program + u"'\n");
                return kExitUsage;
            }
            return std::nullopt;
        case AutoAction::kDefault:
            // Cleared first, so the action without a profile leaves no default at all.
            rules.defaultProfile.reset();
            if (invocation.autoProfile) rules.defaultProfile = static_cast<uint8_t>(*invocation.autoProfile);
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

ExitCode RunAuto(const Invocation& invocation, const std::wstring& programFolder, Output& output) {
    const std::wstring path = AutoProfileFilePath(programFolder);
    auto current = CurrentRules(path, output);
    if (auto* failed = std::get_if<ExitCode>(&current)) return *failed;
    // Refers into current, so Change edits the very rules that are listed or written below.
    AutoProfileRules& rules = std::get<AutoProfileRules>(current);
    if (std::optional<ExitCode> refused = Change(rules, invocation, output)) return *refused;
    // Returns before the write, so listing creates neither the folder nor the file.
    if (invocation.autoAction == AutoAction::kList) {
        output.Result(AutoRulesListing(rules));
        return kExitOk;
    }
    // A program folder the window never ran in has no profile folder yet; it
    // is made as the window makes it at its start.
    if (!CreateFolderPath(programFolder + L"profile") || !WriteAutoProfileFile(path, rules)) {
        output.Message(u"kbctl: auto: " + QuotedPath(path) + u" cannot be written\n");
        return kExitWriteFailed;
    }
    return kExitOk;
}

}  // namespace corvane::kbctl
