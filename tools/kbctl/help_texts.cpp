/*
 * Holds the help of kbctl as fixed text and picks the piece for a topic. Each text is a run of
 * adjacent literals that the compiler joins into one, so a line ends only where its literal has
 * \n. Nothing ties the wording to the code it describes: exit codes, limits, file names and sample
 * lines are written out by hand and have to be changed together with the commands. HelpText is the
 * single way in, and without a topic it gives the list of all commands.
 */
#include "tools/kbctl/help_texts.h"

namespace corvane::kbctl {
namespace {

// The exit codes 0 to 8 repeat the values of ExitCode, and the 60 s repeat kDefaultBusyWaitMs
// (60000 ms). Descriptions start 34 characters into the line; a usage too long for that, such as
// the one of macro, puts its description on the next line behind 34 spaces. A new command needs a
// line here as well as its own text and its case in HelpText.
constexpr std::u16string_view kOverview =
    u"kbctl: back up, restore, inspect and apply the keyboard's configuration.\n"
    u"\n"
    u"Usage: kbctl <command> [arguments]\n"
    u"\n"
    u"Commands:\n"
    u"  status                          whether a keyboard answers, its firmware and profile\n"
    u"  backup DIR                      save all four profiles and their macros into DIR\n"
    u"  restore DIR [--profile N]       write the profiles saved in DIR back to the keyboard\n"
    u"  show N [--json]                 list what the keys of profile N do\n"
    u"  apply N FILE.oxp [--macros F]   write one profile file to profile N\n"
    u"  use N                           make profile N the keyboard's current one\n"
    u"  macro text FILE TEXT [--layout us|de|jp] [--delay MS]\n"
    u"                                  add the keys that type TEXT to a macro file\n"
    u"  history                         the changes kept before they reached the keyboard\n"
    u"  diff A [B]                      what changed from history entry A to B, or to now\n"
    u"  revert N                        put history entry N back on the keyboard\n"
    u"  export FILE                     the whole setup into one file\n"
    u"  import FILE                     a whole setup back from such a file\n"
    u"  auto list|set PROGRAM N|remove PROGRAM|default N|none\n"
    u"                                  the program's automatic profiles\n"
    u"\n"
    u"Profiles are numbered 1 to 4. 'kbctl <command> --help' explains a command.\n"
    u"\n"
    u"Exit codes: 0 done, 1 wrong usage, 2 no keyboard, 3 file or folder missing\n"
    u"(or its path too long), 4 file refused (wrong size, a value the keyboard does\n"
    u"not take, far too large, a backup that is not whole), 5 macros over the\n"
    u"keyboard's limit, 6 the keyboard refused a read or write, 7 an output file\n"
    u"cannot be written (or its path would be too long), 8 the keyboard is busy\n"
    u"with another program (which kept writing for 60 s; KBCTL_BUSY_WAIT_MS sets\n"
    u"the wait). Nothing is written to the keyboard when an input file is refused,\n"
    u"and a restore of several profiles writes all of them or puts back the ones\n"
    u"it wrote.\n";

// The 2 is kExitNoKeyboard. It is spelled out here because the exit code alone answers a script
// that only wants to know whether a keyboard is there.
constexpr std::u16string_view kStatusHelp =
    u"Usage: kbctl status\n"
    u"\n"
    u"Tells whether a keyboard answers and, when one does, its firmware version\n"
    u"and the profile it is using. Exit code 2 when no keyboard answers.\n";

// The file names are a contract with other texts: restore names profileN.oxp, ProfileMacro0N and
// the manifest, and apply takes the macro files and libraries written here for --macros. A doubled
// backslash prints as one, so the columns in the source look one character wider for each than
// they are on screen. Exit code 6 is kExitDeviceFailed.
constexpr std::u16string_view kBackupHelp =
    u"Usage: kbctl backup DIR\n"
    u"\n"
    u"Reads the four profiles and their macros from the keyboard, the way the\n"
    u"program reads them when it starts, and writes into DIR (created when missing):\n"
    u"  profile1.oxp ... profile4.oxp       the profile files\n"
    u"  ProfileMacro01 ... ProfileMacro04   the macro set of each profile\n"
    u"  macros1\\macros1.amcp ... macros4\\macros4.amcp\n"
    u"                                      each profile's macros as a macro library the\n"
    u"                                      program can import, with one file per macro\n"
    u"  backup.manifest                     what was read, every file's size and CRC-32\n"
    u"The backup is written whole or not at all: into DIR.kbctl-new first, read back,\n"
    u"the manifest last, and then put in DIR's place. DIR may be new, empty or an\n"
    u"earlier backup. When the keyboard does not return a profile nothing is written\n"
    u"(exit code 6). The keyboard does not keep the paths of programs that keys\n"
    u"launch, so launch keys are saved without a path.\n";

// Profile 4 ends up active because applying a profile includes making it the active one, and in a
// full restore the fourth is the last to be applied. The sentence depends on that order and would
// have to change with it. The promise that nothing is written after a refusal holds for the whole
// set of files, not file by file, which is why the check comes before the first write.
constexpr std::u16string_view kRestoreHelp =
    u"Usage: kbctl restore DIR [--profile N]\n"
    u"\n"
    u"Writes every profile saved in DIR by 'kbctl backup' (or only profile N) back\n"
    u"to the keyboard: profileN.oxp with the macro set ProfileMacro0N, applied the\n"
    u"way the program applies a profile (macros, key assignments, the program's\n"
    u"automatic profile file, active profile), so after a full restore profile 4\n"
    u"is the active one. All files are checked first, against the backup's manifest\n"
    u"too; when one is missing or refused, or the manifest is missing or does not\n"
    u"match, nothing is written to the keyboard.\n";

// The samples have the form "key: what it does", the same pairing of name and value that the diff
// prints on both sides of its arrow. Names of macros and paths of programs come from files beside
// kbctl, so the same keyboard can be listed differently from another folder.
constexpr std::u16string_view kShowHelp =
    u"Usage: kbctl show N [--json]\n"
    u"\n"
    u"Reads profile N (1 to 4) from the keyboard and lists its settings and every\n"
    u"key that does not do its default, one line per key, for example:\n"
    u"  A: Ctrl+C\n"
    u"  F1: macro 'boss' play 3 times\n"
    u"  Num_1: launch C:\\Tools\\app.exe\n"
    u"  ESC: disabled\n"
    u"Macros are named as you named them and launch keys show their program, from\n"
    u"the program's files beside kbctl (the keyboard keeps neither).\n"
    u"Keys are named in the keyboard layout of the program's language setting\n"
    u"(config.ini beside kbctl), as the program shows them.\n"
    u"--json prints the same as one JSON object.\n";

// Leaving out --macros is fine for a profile without macro keys; a single macro key makes the file
// refused, since there is nothing for it to call. A refused file ends with kExitBadFile (4) and
// macros over the limit with kExitMacroLimit (5), and both codes stand for an untouched keyboard.
constexpr std::u16string_view kApplyHelp =
    u"Usage: kbctl apply N FILE.oxp [--macros FILE]\n"
    u"\n"
    u"Writes the profile file FILE.oxp to profile N (1 to 4) the way the program\n"
    u"applies a profile. The macros its macro keys call come from --macros: a\n"
    u"profile macro file (ProfileMacro01 ... written by the program or by backup)\n"
    u"or a macro library (.amcp, exported by the program or written by backup).\n"
    u"A key calling a macro the macros do not hold (or any macro key, without\n"
    u"--macros), or one without a key or delay step to play, refuses the file.\n"
    u"The files are checked first; when one is refused nothing is written to the\n"
    u"keyboard.\n";

// Exit codes are listed again because they mean more here than in the general list: 1 also covers
// a missing rule, an impossible name and too many rules. The codes that concern the keyboard, 2, 6
// and 8, are left out, as these commands work on the rules file alone. A bare file name matches
// that program in any folder, a path only the one file.
constexpr std::u16string_view kAutoHelp =
    u"Usage: kbctl auto list\n"
    u"       kbctl auto set PROGRAM N\n"
    u"       kbctl auto remove PROGRAM\n"
    u"       kbctl auto default N|none\n"
    u"\n"
    u"The program's automatic profiles: when a program comes to the front, the\n"
    u"keyboard switches to the profile its rule names (1 to 4), and every program\n"
    u"without a rule to the default, or, with 'default none', the profile stays\n"
    u"as it is. PROGRAM is an executable's file name (game.exe) or the path of one\n"
    u"(C:\\Games\\game.exe, which then names that file only), compared without\n"
    u"regard to case. 'set' gives a program its profile (a new rule or a changed\n"
    u"one), 'remove' takes its rule away, 'list' shows the rules, the default and\n"
    u"whether switching is on. The rules live in profile\\AutoProfiles beside the\n"
    u"program, which a running program reads again as soon as it changes; no\n"
    u"keyboard is needed. Exit codes: 1 also for a program without a rule to\n"
    u"remove, a name that cannot be a program's, or more than 100 rules; 3 when the\n"
    u"file cannot be read; 4 when it is damaged (it is left as it is); 7 when it\n"
    u"cannot be written.\n";

// Two things change, the keyboard's current profile and the start profile kept in config.ini. The
// last sentence sets use apart from apply, which overwrites the contents of a profile.
constexpr std::u16string_view kUseHelp =
    u"Usage: kbctl use N\n"
    u"\n"
    u"Makes profile N (1 to 4) the keyboard's current profile, as the profile\n"
    u"buttons of the program and the keyboard's own profile key do, and keeps it\n"
    u"as the profile the program shows when it starts (config.ini beside kbctl).\n"
    u"Nothing of the profiles themselves changes.\n";

// The 333 counts steps, not characters, and includes those the macro already has, because new
// steps go after them: a macro of 300 steps has room for 33 more. The two refusals differ in their
// code, 1 for a character the layout lacks and 5 for a text that is too long, so a script can tell
// whether shortening the text would help.
constexpr std::u16string_view kMacroHelp =
    u"Usage: kbctl macro text FILE TEXT [--layout us|de|jp] [--delay MS]\n"
    u"\n"
    u"Adds to the macro file FILE the key steps that type TEXT: for each character\n"
    u"its key pressed and released, with Shift (and AltGr) held around it where the\n"
    u"keyboard layout needs them, and a delay of MS milliseconds between two\n"
    u"characters (none without --delay). The steps go after the macro's own; a\n"
    u"FILE that does not exist yet becomes a new macro named after the file. The\n"
    u"layout is the one the computer that plays the macro types with: us, de\n"
    u"(German) or jp (Japanese); without --layout, the one of the program's\n"
    u"language. Each character is checked by typing the steps back through the\n"
    u"layout. A character the layout has no key for is named and nothing is\n"
    u"written (exit code 1); so is a text longer than the macro has room for\n"
    u"(333 steps; exit code 5, with how many characters fit). A macro file is what\n"
    u"the program keeps for each macro in its profile folder, and what a macro\n"
    u"library (.amcp) lists beside itself.\n";

// The order given for a line, number, time, change and profiles, is the order in which RunHistory
// puts it together. The limits of 100 entries and 16 MB are plain words here, so a change to them
// in the storage has to be repeated in this text.
constexpr std::u16string_view kHistoryHelp =
    u"Usage: kbctl history\n"
    u"\n"
    u"Lists the configuration history: before every change that reaches the\n"
    u"keyboard (a save or a default in the program, kbctl apply, restore, revert\n"
    u"and import) what the keyboard held is kept, with the profile files and the\n"
    u"macros of the program, as a numbered entry in profile\\History beside the\n"
    u"program. The last 100 entries are kept (16 MB at most). Each line: the\n"
    u"entry's number, when it was made, the change it came before, its profiles.\n";

constexpr std::u16string_view kDiffHelp =
    u"Usage: kbctl diff A [B]\n"
    u"\n"
    u"What changed from history entry A to entry B, or, without B, from A to what\n"
    u"the keyboard and the program's files hold now, one line per setting, key and\n"
    u"macro, for example:\n"
    u"  A: default \u2192 disabled\n"
    u"  macro 'copy': 4 steps \u2192 6 steps\n";

// That a revert can itself be reverted rests on RunRevert keeping the present state before it
// writes anything. The all-or-none promise covers the keyboard's records; the program's files are
// written as a separate part, with a failure message of their own.
constexpr std::u16string_view kRevertHelp =
    u"Usage: kbctl revert N\n"
    u"\n"
    u"Puts history entry N back: the keyboard gets the records it held then, for\n"
    u"every profile of the entry or for none (when one is not taken, the others\n"
    u"get back what they held), and the program's files of those profiles their\n"
    u"contents of then. What the keyboard holds before is kept as a new entry, so\n"
    u"a revert can be reverted. A running program shows it after it reads the\n"
    u"keyboard again.\n";

// The format's version and the check sum are mentioned because import depends on them: they are
// how a newer or a damaged file is told from a good one.
constexpr std::u16string_view kExportHelp =
    u"Usage: kbctl export FILE\n"
    u"\n"
    u"Writes the whole setup into FILE: the four profiles as the keyboard holds\n"
    u"them with every key, their macros with the names you gave them (those no key\n"
    u"calls too) and launch programs, the settings, the automatic profiles, the\n"
    u"parts module's keys and the language, with the format's version and a check\n"
    u"sum. 'kbctl import' or the program's Import reads it on any computer.\n";

// Both refusals share exit code 4 and are told apart by their message. They leave everything as it
// was because RunImport decodes the whole file before it opens the keyboard.
constexpr std::u16string_view kImportHelp =
    u"Usage: kbctl import FILE\n"
    u"\n"
    u"Reads a setup written by export and puts it all back, keyboard and files,\n"
    u"or nothing: a file that is damaged, cut off or of a newer format is refused\n"
    u"(exit code 4) and nothing changes. The setup before is kept in the history.\n";

}  // namespace

// The returned view points into a string literal, so it stays valid for as long as the program
// runs and the caller has nothing to free.
std::u16string_view HelpText(std::optional<Command> topic) {
    // Has to come before the switch, which reads the optional's value and may do so only when
    // there is one.
    if (!topic) return kOverview;
    // There is no default case, so a compiler with that warning turned on names a command that was
    // added without a help text.
    switch (*topic) {
        case Command::kStatus:
            return kStatusHelp;
        case Command::kBackup:
            return kBackupHelp;
        case Command::kRestore:
            return kRestoreHelp;
        case Command::kShow:
            return kShowHelp;
        case Command::kApply:
            return kApplyHelp;
        case Command::kAuto:
            return kAutoHelp;
        case Command::kUse:
            return kUseHelp;
        case Command::kMacro:
            return kMacroHelp;
        case Command::kHistory:
            return kHistoryHelp;
        case Command::kDiff:
            return kDiffHelp;
        case Command::kRevert:
            return kRevertHelp;
        case Command::kExport:
            return kExportHelp;
        case Command::kImport:
            return kImportHelp;
    }
    // Only a value without a case above gets here; it is given the list of commands, where running
    // off the end of the function would be undefined.
    return kOverview;
}

}  // namespace corvane::kbctl
