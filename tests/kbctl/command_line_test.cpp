/*
 * Checks how kbctl's arguments, without the program's own name, turn into an Invocation to run, a
 * HelpRequest or a UsageError. Accepted lines go through InvocationOf, which unwraps the
 * Invocation so that its fields can be compared; help and refused lines go through Parse and are
 * examined as the variant itself. No command is run and no keyboard or file is touched, so paths
 * and file names here need not exist. The refused lines form a table, each with the whole message
 * it must give.
 */
#include "tools/kbctl/command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "tools/kbctl/help_texts.h"

namespace corvane::kbctl {
namespace {

// Taking the vector by value lets a test pass a braced list of literals, which become owned
// strings that live until parsing has returned.
ParsedCommandLine Parse(std::vector<std::u16string> args) {
    return ParseCommandLine(args);
}

// EXPECT_TRUE records a failure but does not stop the test, and std::get on the wrong alternative
// would throw. A line that does not parse therefore yields a default Invocation, and the caller's
// field checks run on that.
Invocation InvocationOf(std::vector<std::u16string> args) {
    ParsedCommandLine parsed = Parse(std::move(args));
    EXPECT_TRUE(std::holds_alternative<Invocation>(parsed));
    return std::holds_alternative<Invocation>(parsed) ? std::get<Invocation>(parsed) : Invocation{};
}

// The user's profile 3 is stored as 2 and profile 1 as 0, the form the Run functions take.
// Messages and help keep the user's numbering.
TEST(CommandLine, ProfilesAreNumberedFromOneAndKeptFromZero) {
    const Invocation show = InvocationOf({u"show", u"3", u"--json"});
    EXPECT_EQ(show.command, Command::kShow);
    EXPECT_EQ(show.profile, 2);
    EXPECT_TRUE(show.json);

    const Invocation apply =
        InvocationOf({u"apply", u"1", u"C:\\p\\game.oxp", u"--macros", u"C:\\p\\lib.amcp"});
    EXPECT_EQ(apply.command, Command::kApply);
    EXPECT_EQ(apply.profile, 0);
    EXPECT_EQ(apply.file, u"C:\\p\\game.oxp");
    EXPECT_EQ(apply.macros, u"C:\\p\\lib.amcp");
}

TEST(CommandLine, AutoActionsTakeTheirProgramAndProfile) {
    const Invocation set = InvocationOf({u"auto", u"set", u"C:\\Games\\game.exe", u"2"});
    EXPECT_EQ(set.command, Command::kAuto);
    EXPECT_EQ(set.autoAction, AutoAction::kSet);
    EXPECT_EQ(set.program, u"C:\\Games\\game.exe");
    EXPECT_EQ(set.autoProfile, 1);

    const Invocation remove = InvocationOf({u"auto", u"remove", u"game.exe"});
    EXPECT_EQ(remove.autoAction, AutoAction::kRemove);
    EXPECT_EQ(remove.program, u"game.exe");

    // A number and the word none must stay distinguishable: 4 gives autoProfile 3, while none
    // leaves it empty under the same kDefault action.
    const Invocation toFour = InvocationOf({u"auto", u"default", u"4"});
    EXPECT_EQ(toFour.autoAction, AutoAction::kDefault);
    EXPECT_EQ(toFour.autoProfile, 3);
    const Invocation none = InvocationOf({u"auto", u"default", u"none"});
    EXPECT_FALSE(none.autoProfile.has_value());

    EXPECT_EQ(InvocationOf({u"auto", u"list"}).autoAction, AutoAction::kList);
}

TEST(CommandLine, UseTakesAProfileAndMacroTextAFileATextAndItsOptions) {
    const Invocation use = InvocationOf({u"use", u"3"});
    EXPECT_EQ(use.command, Command::kUse);
    EXPECT_EQ(use.profile, 2);

    // The text with a space is a single argument, so it arrives whole. Options left out stay empty
    // instead of taking a default here, which lets later code tell "not given" from a given value.
    const Invocation text =
        InvocationOf({u"macro", u"text", u"hello", u"Hi there!", u"--layout", u"de", u"--delay", u"120"});
    EXPECT_EQ(text.command, Command::kMacro);
    EXPECT_EQ(text.file, u"hello");
    EXPECT_EQ(text.text, u"Hi there!");
    EXPECT_EQ(text.layout, u"de");
    EXPECT_EQ(text.delay, 120u);
    const Invocation plain = InvocationOf({u"macro", u"text", u"hello", u"x"});
    EXPECT_FALSE(plain.layout.has_value());
    EXPECT_FALSE(plain.delay.has_value());
}

// Entry numbers are not shifted as profile numbers are: 12 stays 12 and 15 stays 15. With one
// entry given to diff, otherEntry stays empty.
TEST(CommandLine, HistoryCommandsTakeEntryNumbersAndFiles) {
    const Invocation diff = InvocationOf({u"diff", u"12", u"15"});
    EXPECT_EQ(diff.command, Command::kDiff);
    EXPECT_EQ(diff.entry, 12u);
    EXPECT_EQ(diff.otherEntry, 15u);
    EXPECT_FALSE(InvocationOf({u"diff", u"3"}).otherEntry.has_value());
    EXPECT_EQ(InvocationOf({u"revert", u"7"}).entry, 7u);
    EXPECT_EQ(InvocationOf({u"export", u"setup.cvs"}).file, u"setup.cvs");
    EXPECT_EQ(InvocationOf({u"import", u"setup.cvs"}).command, Command::kImport);
    EXPECT_EQ(InvocationOf({u"history"}).command, Command::kHistory);
}

TEST(CommandLine, OptionsMayComeBeforeOperands) {
    // The option must consume the 4 as its value; otherwise 4 would be read as the folder and the
    // real folder as a surplus argument.
    const Invocation restore = InvocationOf({u"restore", u"--profile", u"4", u"D:\\backup"});
    EXPECT_EQ(restore.folder, u"D:\\backup");
    EXPECT_EQ(restore.profile, 3);

    const Invocation all = InvocationOf({u"restore", u"D:\\backup"});
    EXPECT_FALSE(all.profile.has_value());
}

TEST(CommandLine, HelpForTheOverviewAndForEachCommand) {
    // The first element spells out its type because the list's element type is deduced from it;
    // the bare braces after it then convert to the same vector.
    for (const auto& args : {std::vector<std::u16string>{u"--help"}, {u"help"}, {u"-h"}}) {
        const ParsedCommandLine parsed = Parse(args);
        ASSERT_TRUE(std::holds_alternative<HelpRequest>(parsed));
        EXPECT_FALSE(std::get<HelpRequest>(parsed).topic.has_value());
    }
    for (Command command :
         {Command::kStatus, Command::kBackup, Command::kRestore, Command::kShow, Command::kApply,
          Command::kAuto, Command::kUse, Command::kMacro, Command::kHistory, Command::kDiff, Command::kRevert,
          Command::kExport, Command::kImport}) {
        const std::u16string name(CommandName(command));
        // --help wins over operands that are missing or wrong.
        for (const auto& args :
             {std::vector<std::u16string>{name, u"--help"}, {u"help", name}, {name, u"9", u"-h"}}) {
            const ParsedCommandLine parsed = Parse(args);
            ASSERT_TRUE(std::holds_alternative<HelpRequest>(parsed));
            EXPECT_EQ(std::get<HelpRequest>(parsed).topic, command);
        }
        // The usage line is built from the same name the parser accepted, so a command renamed in
        // one place but not in the other fails here.
        EXPECT_NE(HelpText(command).find(u"Usage: kbctl " + name), std::u16string_view::npos);
    }
}

// One refused line and its message. The message starts with the command's name once a command is
// recognised, and holds the complete text, not a fragment.
struct BadCase {
    std::vector<std::u16string> args;
    std::u16string message;
};

class CommandLineRefuses : public ::testing::TestWithParam<BadCase> {};

// The comparison is exact, so a change in wording or punctuation must be made in the table as
// well.
TEST_P(CommandLineRefuses, WithAMessageNamingTheFault) {
    const ParsedCommandLine parsed = Parse(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
    EXPECT_EQ(std::get<UsageError>(parsed).message, GetParam().message);
}

// Profile numbers must be exactly one digit from 1 to 4, so '01' and '1x' fail although both begin
// like a number. A missing operand is reported with the command's full operand list, as 'apply 2'
// shows by naming both. Options are checked per command: --macros belongs to apply and is unknown
// to show. In '--delay -5' the -5 is taken as the value, so the complaint is about the delay and
// not about an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefuses,
    ::testing::Values(
        BadCase{{}, u"no command given"}, BadCase{{u"flash"}, u"unknown command 'flash'"},
        BadCase{{u"help", u"flash"}, u"help: no command named 'flash'"},
        BadCase{{u"show"}, u"show: missing profile number"},
        BadCase{{u"show", u"0"}, u"show: profile must be 1, 2, 3 or 4, not '0'"},
        BadCase{{u"show", u"5"}, u"show: profile must be 1, 2, 3 or 4, not '5'"},
        BadCase{{u"show", u"1x"}, u"show: profile must be 1, 2, 3 or 4, not '1x'"},
        BadCase{{u"show", u"01"}, u"show: profile must be 1, 2, 3 or 4, not '01'"},
        BadCase{{u"show", u"1", u"2"}, u"show: unexpected argument '2'"},
        BadCase{{u"show", u"1", u"--macros", u"x"}, u"show: unknown option '--macros'"},
        BadCase{{u"status", u"now"}, u"status: unexpected argument 'now'"},
        BadCase{{u"backup"}, u"backup: missing folder"},
        BadCase{{u"restore", u"D:\\b", u"--profile"}, u"restore: --profile needs a value"},
        BadCase{{u"restore", u"D:\\b", u"--profile", u"all"},
                u"restore: profile must be 1, 2, 3 or 4, not 'all'"},
        BadCase{{u"apply", u"2"}, u"apply: missing profile number and profile file"},
        BadCase{{u"apply", u"2", u"a.oxp", u"--macros", u"m", u"--macros", u"n"},
                u"apply: --macros given twice"},
        BadCase{{u"auto"}, u"auto: missing list, set, remove or default"},
        BadCase{{u"auto", u"add", u"x.exe"}, u"auto: unknown action 'add'"},
        BadCase{{u"auto", u"set", u"x.exe"}, u"auto: missing program and profile number"},
        BadCase{{u"auto", u"set", u"x.exe", u"5"}, u"auto: profile must be 1, 2, 3 or 4, not '5'"},
        BadCase{{u"auto", u"remove"}, u"auto: missing program"},
        BadCase{{u"auto", u"default", u"off"}, u"auto: profile must be 1, 2, 3 or 4, not 'off'"},
        BadCase{{u"auto", u"list", u"all"}, u"auto: unexpected argument 'all'"},
        BadCase{{u"auto", u"list", u"--json"}, u"auto: unknown option '--json'"},
        BadCase{{u"use"}, u"use: missing profile number"},
        BadCase{{u"use", u"5"}, u"use: profile must be 1, 2, 3 or 4, not '5'"},
        BadCase{{u"macro"}, u"macro: missing 'text'"},
        BadCase{{u"macro", u"type", u"f", u"t"}, u"macro: unknown action 'type'"},
        BadCase{{u"macro", u"text", u"f"}, u"macro: missing macro file and text"},
        BadCase{{u"macro", u"text", u"f", u"t", u"--layout", u"fr"},
                u"macro: layout must be us, de or jp, not 'fr'"},
        BadCase{{u"macro", u"text", u"f", u"t", u"--delay", u"-5"},
                u"macro: delay must be a number of milliseconds, not '-5'"},
        BadCase{{u"macro", u"text", u"f", u"t", u"--delay", u"1.5"},
                u"macro: delay must be a number of milliseconds, not '1.5'"},
        BadCase{{u"show", u"1", u"--delay", u"5"}, u"show: unknown option '--delay'"},
        BadCase{{u"revert"}, u"revert: missing history entry"},
        BadCase{{u"revert", u"x1"},
                u"revert: a history entry is a number as 'kbctl history' lists it, not 'x1'"},
        BadCase{{u"diff", u"1", u"2", u"3"}, u"diff: unexpected argument '3'"},
        BadCase{{u"export"}, u"export: missing file"},
        BadCase{{u"history", u"all"}, u"history: unexpected argument 'all'"}));

}  // namespace
}  // namespace corvane::kbctl
