#include "tools/kbctl/command_line.h"

#include <vector>

namespace corvane::kbctl {
namespace {

constexpr Command kCommands[] = {Command::kStatus,  Command::kBackup, Command::kRestore, Command::kShow,
                                 Command::kApply,   Command::kAuto,   Command::kUse,     Command::kMacro,
                                 Command::kHistory, Command::kDiff,   Command::kRevert,  Command::kExport,
                                 Command::kImport};

bool IsHelpOption(std::u16string_view arg) {
    return arg == u"--help" || arg == u"-h" || arg == u"/?";
}

// Compares with the names CommandName gives, so each name is spelled in one place. Case matters:
// "Status" is not found.
std::optional<Command> CommandOfName(std::u16string_view name) {
    for (Command command : kCommands)
        if (CommandName(command) == name) return command;
    return std::nullopt;
}

// "1".."4" only: digits and nothing else, as every number typed by a user.
std::optional<int> ProfileOfText(std::u16string_view text) {
    // The length test comes first, so text[0] is there to read. "3" gives 2, while "03" and "5"
    // give nothing.
    if (text.size() != 1 || text[0] < u'1' || text[0] > u'4') return std::nullopt;
    return text[0] - u'1';
}

UsageError ErrorOf(Command command, std::u16string message) {
    return UsageError{command, std::u16string(CommandName(command)) + u": " + message};
}

// Operands and options of one command, taken apart before their meaning is
// checked.
struct Arguments {
    std::vector<std::u16string> operands;
    std::optional<std::u16string> profileOption;
    std::optional<std::u16string> macrosOption;
    std::optional<std::u16string> layoutOption;
    std::optional<std::u16string> delayOption;
    bool json = false;
    bool help = false;
};

bool TakesOption(Command command, std::u16string_view option) {
    if (option == u"--json") return command == Command::kShow;
    if (option == u"--profile") return command == Command::kRestore;
    if (option == u"--macros") return command == Command::kApply;
    if (option == u"--layout" || option == u"--delay") return command == Command::kMacro;
    return false;
}

std::optional<std::u16string>& OptionSlot(Arguments& out, std::u16string_view option) {
    if (option == u"--profile") return out.profileOption;
    if (option == u"--layout") return out.layoutOption;
    if (option == u"--delay") return out.delayOption;
    return out.macrosOption;
}

std::variant<Arguments, UsageError> SplitArguments(Command command, std::span<const std::u16string> args) {
    Arguments out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::u16string& arg = args[i];
        if (IsHelpOption(arg)) {
            out.help = true;
        } else if (arg.size() > 1 && arg[0] == u'-') {
            if (!TakesOption(command, arg)) return ErrorOf(command, u"unknown option '" + arg + u"'");
            if (arg == u"--json") {
                out.json = true;
                continue;
            }
            if (i + 1 >= args.size()) return ErrorOf(command, arg + u" needs a value");
            std::optional<std::u16string>& slot = OptionSlot(out, arg);
            if (slot) return ErrorOf(command, arg + u" given twice");
            slot = args[++i];
        } else {
            out.operands.push_back(arg);
        }
    }
    return out;
}

// what names the missing operands in the message. With expected 0 nothing can be missing, so an
// empty what is never shown.
std::optional<UsageError> CheckOperandCount(Command command, const Arguments& in, std::size_t expected,
                                            std::u16string_view what) {
    if (in.operands.size() < expected) return ErrorOf(command, u"missing " + std::u16string(what));
    // The operand at index expected is the first one too many, and the message names it.
    if (in.operands.size() > expected)
        return ErrorOf(command, u"unexpected argument '" + in.operands[expected] + u"'");
    return std::nullopt;
}

std::variant<int, UsageError> ProfileArgument(Command command, const std::u16string& text) {
    if (std::optional<int> profile = ProfileOfText(text)) return *profile;
    return ErrorOf(command, u"profile must be 1, 2, 3 or 4, not '" + text + u"'");
}

struct AutoActionName {
    std::u16string_view name;
    AutoAction action;
    std::size_t operands;  // after the action's name
    std::u16string_view what;
};

// The operand counts here are what makes the fixed indexes in BuildAutoInvocation valid, so the
// two must change together.
constexpr AutoActionName kAutoActions[] = {
    {u"list", AutoAction::kList, 0, u""},
    {u"set", AutoAction::kSet, 2, u"program and profile number"},
    {u"remove", AutoAction::kRemove, 1, u"program"},
    {u"default", AutoAction::kDefault, 1, u"profile number or 'none'"},
};

// Takes invocation by value, with the common fields already filled in by BuildInvocation, and adds
// the action, program and profile.
ParsedCommandLine BuildAutoInvocation(const Arguments& in, Invocation invocation) {
    const Command command = Command::kAuto;
    if (in.operands.empty()) return ErrorOf(command, u"missing list, set, remove or default");
    const AutoActionName* action = nullptr;
    for (const AutoActionName& known : kAutoActions)
        if (known.name == in.operands[0]) action = &known;
    if (action == nullptr) return ErrorOf(command, u"unknown action '" + in.operands[0] + u"'");
    // A copy without the action's name, so counts and indexes start at the action's own operands.
    // For "set game.exe 2" it holds "game.exe" and "2", giving that program and autoProfile 1.
    Arguments rest = in;
    rest.operands.erase(rest.operands.begin());
    if (auto error = CheckOperandCount(command, rest, action->operands, action->what)) return *error;
    invocation.autoAction = action->action;
    if (action->action == AutoAction::kSet || action->action == AutoAction::kRemove)
        invocation.program = rest.operands[0];
    // Points into rest.operands, which is not changed from here on. It stays null for list, remove
    // and "default none", and autoProfile is then left as it was.
    const std::u16string* profile = nullptr;
    if (action->action == AutoAction::kSet) profile = &rest.operands[1];
    if (action->action == AutoAction::kDefault && rest.operands[0] != u"none") profile = &rest.operands[0];
    if (profile != nullptr) {
        auto number = ProfileArgument(command, *profile);
        if (auto* error = std::get_if<UsageError>(&number)) return *error;
        invocation.autoProfile = std::get<int>(number);
    }
    return invocation;
}

// Digits only, at most a day: a delay between two typed characters.
std::optional<uint32_t> DelayOfText(std::u16string_view text) {
    constexpr uint32_t kLongestDelay = 86'400'000;
    if (text.empty() || text.size() > 8) return std::nullopt;
    uint32_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + static_cast<uint32_t>(c - u'0');
    }
    if (value > kLongestDelay) return std::nullopt;
    return value;
}

ParsedCommandLine BuildMacroInvocation(const Arguments& in, Invocation invocation) {
    const Command command = Command::kMacro;
    if (in.operands.empty()) return ErrorOf(command, u"missing 'text'");
    if (in.operands[0] != u"text") return ErrorOf(command, u"unknown action '" + in.operands[0] + u"'");
    Arguments rest = in;
    rest.operands.erase(rest.operands.begin());
    if (auto error = CheckOperandCount(command, rest, 2, u"macro file and text")) return *error;
    invocation.file = rest.operands[0];
    invocation.text = rest.operands[1];
    if (in.layoutOption) {
        if (*in.layoutOption != u"us" && *in.layoutOption != u"de" && *in.layoutOption != u"jp")
            return ErrorOf(command, u"layout must be us, de or jp, not '" + *in.layoutOption + u"'");
        invocation.layout = in.layoutOption;
    }
    if (in.delayOption) {
        invocation.delay = DelayOfText(*in.delayOption);
        if (!invocation.delay)
            return ErrorOf(command,
                           u"delay must be a number of milliseconds, not '" + *in.delayOption + u"'");
    }
    return invocation;
}

// A history entry's number as 'kbctl history' lists it: digits only.
std::variant<uint32_t, UsageError> EntryArgument(Command command, const std::u16string& text) {
    if (text.empty() || text.size() > 8)
        return ErrorOf(command,
                       u"a history entry is a number as 'kbctl history' lists it, not '" + text + u"'");
    uint32_t number = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return ErrorOf(command,
                           u"a history entry is a number as 'kbctl history' lists it, not '" + text + u"'");
        number = number * 10 + static_cast<uint32_t>(c - u'0');
    }
    return number;
}

ParsedCommandLine BuildHistoryInvocation(Command command, const Arguments& in, Invocation invocation) {
    switch (command) {
        case Command::kHistory:
            if (auto error = CheckOperandCount(command, in, 0, u"")) return *error;
            return invocation;
        case Command::kExport:
        case Command::kImport:
            if (auto error = CheckOperandCount(command, in, 1, u"file")) return *error;
            invocation.file = in.operands[0];
            return invocation;
        case Command::kRevert:
        case Command::kDiff: {
            const bool diff = command == Command::kDiff;
            if (in.operands.empty()) return ErrorOf(command, u"missing history entry");
            if (in.operands.size() > (diff ? 2u : 1u))
                return ErrorOf(command, u"unexpected argument '" + in.operands[diff ? 2 : 1] + u"'");
            for (std::size_t i = 0; i < in.operands.size(); ++i) {
                auto number = EntryArgument(command, in.operands[i]);
                if (auto* error = std::get_if<UsageError>(&number)) return *error;
                (i == 0 ? invocation.entry : invocation.otherEntry) = std::get<uint32_t>(number);
            }
            return invocation;
        }
        default:
            break;
    }
    return invocation;
}

ParsedCommandLine BuildInvocation(Command command, const Arguments& in) {
    Invocation invocation;
    invocation.command = command;
    invocation.json = in.json;
    invocation.macros = in.macrosOption;
    switch (command) {
        case Command::kStatus:
            if (auto error = CheckOperandCount(command, in, 0, u"")) return *error;
            break;
        case Command::kBackup:
            if (auto error = CheckOperandCount(command, in, 1, u"folder")) return *error;
            invocation.folder = in.operands[0];
            break;
        case Command::kRestore:
            if (auto error = CheckOperandCount(command, in, 1, u"folder")) return *error;
            invocation.folder = in.operands[0];
            if (in.profileOption) {
                auto profile = ProfileArgument(command, *in.profileOption);
                if (auto* error = std::get_if<UsageError>(&profile)) return *error;
                invocation.profile = std::get<int>(profile);
            }
            break;
        case Command::kUse:
        case Command::kShow:
        case Command::kApply: {
            const bool apply = command == Command::kApply;
            if (auto error =
                    CheckOperandCount(command, in, apply ? 2 : 1,
                                      apply ? u"profile number and profile file" : u"profile number"))
                return *error;
            auto profile = ProfileArgument(command, in.operands[0]);
            if (auto* error = std::get_if<UsageError>(&profile)) return *error;
            invocation.profile = std::get<int>(profile);
            if (apply) invocation.file = in.operands[1];
            break;
        }
        case Command::kAuto:
            return BuildAutoInvocation(in, invocation);
        case Command::kMacro:
            return BuildMacroInvocation(in, invocation);
        case Command::kHistory:
        case Command::kDiff:
        case Command::kRevert:
        case Command::kExport:
        case Command::kImport:
            return BuildHistoryInvocation(command, in, invocation);
    }
    return invocation;
}

}  // namespace

std::u16string_view CommandName(Command command) {
    switch (command) {
        case Command::kStatus:
            return u"status";
        case Command::kBackup:
            return u"backup";
        case Command::kRestore:
            return u"restore";
        case Command::kShow:
            return u"show";
        case Command::kApply:
            return u"apply";
        case Command::kAuto:
            return u"auto";
        case Command::kUse:
            return u"use";
        case Command::kMacro:
            return u"macro";
        case Command::kHistory:
            return u"history";
        case Command::kDiff:
            return u"diff";
        case Command::kRevert:
            return u"revert";
        case Command::kExport:
            return u"export";
        case Command::kImport:
            return u"import";
    }
    return u"";
}

ParsedCommandLine ParseCommandLine(std::span<const std::u16string> args) {
    if (args.empty()) return UsageError{std::nullopt, u"no command given"};
    const std::u16string& first = args[0];
    // The help options work like the word "help" in first place, so "--help backup" and "help
    // backup" ask for the same topic.
    if (IsHelpOption(first) || first == u"help") {
        if (args.size() == 1) return HelpRequest{};
        if (args.size() > 2) return UsageError{std::nullopt, u"help: name one command"};
        if (std::optional<Command> topic = CommandOfName(args[1])) return HelpRequest{topic};
        return UsageError{std::nullopt, u"help: no command named '" + args[1] + u"'"};
    }
    const std::optional<Command> command = CommandOfName(first);
    if (!command) return UsageError{std::nullopt, u"unknown command '" + first + u"'"};
    auto split = SplitArguments(*command, args.subspan(1));
    if (auto* error = std::get_if<UsageError>(&split)) return *error;
    const Arguments& arguments = std::get<Arguments>(split);
    // Decided before the operands are counted, so "restore --help" shows help although its folder
    // is missing.
    if (arguments.help) return HelpRequest{command};
    return BuildInvocation(*command, arguments);
}

}  // namespace corvane::kbctl
