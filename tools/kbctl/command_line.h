// What kbctl was asked to do: the command, its operands and options, read
// from the command line. Profiles are numbered 1..4 on the command line and
// kept here as 0..3, the way the model counts them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace corvane::kbctl {

enum class Command {
    kStatus,
    kBackup,
    kRestore,
    kShow,
    kApply,
    kAuto,
    kUse,
    kMacro,
    kHistory,
    kDiff,
    kRevert,
    kExport,
    kImport,
};

// What "kbctl auto" does to the program's automatic profiles.
enum class AutoAction { kList, kSet, kRemove, kDefault };

// "kbctl --help" (no topic) or "kbctl <command> --help" / "kbctl help <command>".
struct HelpRequest {
    std::optional<Command> topic;
};

struct Invocation {
    Command command = Command::kStatus;
    std::optional<int> profile;            // show and apply always; restore with --profile
    std::u16string folder;                 // backup, restore
    std::u16string file;                   // apply: the profile file
    std::optional<std::u16string> macros;  // apply --macros
    bool json = false;                     // show --json
    AutoAction autoAction = AutoAction::kList;
    std::u16string program;  // auto set, auto remove
    // auto set: the rule's profile; auto default: the default, none for "none".
    std::optional<int> autoProfile;
    std::u16string text;                   // macro text: what the macro types
    std::optional<std::u16string> layout;  // macro text --layout: us, de or jp
    std::optional<uint32_t> delay;         // macro text --delay: milliseconds between two characters
    std::optional<uint32_t> entry;         // diff (the first), revert: a history entry
    std::optional<uint32_t> otherEntry;    // diff: the second entry
};

struct UsageError {
    std::optional<Command> command;  // the command whose help the message points to
    std::u16string message;
};

using ParsedCommandLine = std::variant<HelpRequest, Invocation, UsageError>;

// args: the arguments after the program name.
ParsedCommandLine ParseCommandLine(std::span<const std::u16string> args);

std::u16string_view CommandName(Command command);

}  // namespace corvane::kbctl
