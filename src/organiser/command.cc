/*
 * Turns a command line into a run of one command, and its outcome into an exit status. RunTool
 * finds the command in the table, answers --help itself, and otherwise calls the command's run
 * function, which reports trouble by throwing: a UsageError becomes 2, another Failure 1, or 3
 * once context.changed is set. RunConfig shows the order for a change: ClaimPool, RequirePool, the
 * write, then LogChange, which sets that flag.
 */
#include "organiser/command.h"

#include <getopt.h>

#include <filesystem>
#include <map>

#include "console/change_log.h"
#include "console/data_files.h"
#include "console/line_model.h"
#include "organiser/check.h"
#include "organiser/config.h"
#include "organiser/correct.h"
#include "organiser/enter.h"
#include "organiser/export.h"
#include "organiser/form.h"
#include "organiser/import.h"
#include "organiser/new_pool.h"
#include "organiser/restore.h"
#include "organiser/results.h"
#include "organiser/weights.h"
#include "outcomes/results_file.h"
#include "tournament/master_file.h"

namespace dribloto::organiser {

// Built on the first call and not altered afterwards, which keeps the pointers that FindCommand
// returns valid. The fields go by position: name, synopsis, summary, help, run.
const std::vector<Command>& Commands() {
  static const std::vector<Command> kCommands = {
      {"new", "new [--yes] TEAMS", "a new pool from a file of the 64 team names", kNewHelp, RunNew},
      {"weights", "weights [W1 W2 W3 W4 W5 W6]", "the points per correct pick, round by round",
       kWeightsHelp, RunWeights},
      {"config", "config [--unset] [KEY [VALUE...]]",
       "the pool's settings: its title and the regions' names", kConfigHelp, RunConfig},
      {"check", "check", "the pool's state, and every problem in its files", kCheckHelp, RunCheck},
      {"results", "results", "every game: round, contenders, winner or \"to play\"", kResultsHelp,
       RunResults},
      {"enter", "enter [--dry-run] WINNER...", "the next round's winners by team name", kEnterHelp,
       RunEnter},
      {"correct", "correct [--dry-run] [--yes] GAME WINNER", "put right one result already entered",
       kCorrectHelp, RunCorrect},
      {"export", "export [--csv] [--force] [-o FILE]",
       "the whole pool as one JSON document, or the members' picks as CSV", kExportHelp, RunExport},
      {"restore", "restore FILE", "make a pool from such a document, in a folder that holds none",
       kRestoreHelp, RunRestore},
      {"form", "form [--title TEXT] FILE.html", "a pick form for this pool's 64 teams", kFormHelp,
       RunForm},
      {"import", "import [--dry-run] [--allow-same-name] [--late] FILE...",
       "add members from .picks files or CSV", kImportHelp, RunImport},
  };
  return kCommands;
}

const Command* FindCommand(const std::string& name) {
  for (const Command& command : Commands()) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

std::string ToolHelp() {
  std::string text = std::string("Usage: ") + kTool +
                     " [-C FOLDER] COMMAND [ARGS]\n"
                     "The organiser's tool for a dribloto pool: makes a new pool, sets its\n"
                     "weights and settings, checks its files, enters and corrects results,\n"
                     "exports and restores the whole pool, makes pick forms and imports the\n"
                     "members' picks.\n\n"
                     "  -C FOLDER   the pool's folder (default: the current folder)\n"
                     "  --help      this text; COMMAND --help tells about one command\n"
                     "  --version   the version\n\nCommands:\n";
  for (const Command& command : Commands()) {
    text += std::string("  ") + command.synopsis + "\n      " + command.summary + "\n";
  }
  return text +
         "\nExit status: 0 done, 1 refused (nothing changed), 2 usage error, 3 the pool\n"
         "changed but its output or its log line failed.\n";
}

std::string CommandHelp(const Command& command) {
  return std::string("Usage: ") + kTool + " [-C FOLDER] " + command.synopsis + "\n" + command.help;
}

// Builds the tables of getopt_long from `known` and collects the flags under their long names
// however they were typed: -n and --dry-run both give "dry-run", and so does the prefix --dry
// while no other flag starts with it. getopt keeps its place in global variables, so two parses
// must not run at once.
Flags ParseFlags(const std::string& command, const std::vector<std::string>& args,
                 const std::vector<FlagInfo>& known) {
  std::vector<option> options;
  std::string letters = ":";  // a missing value is told apart from an unknown flag
  std::map<int, std::string> names;
  std::vector<FlagInfo> all = known;
  all.push_back({"help", 0, false});
  for (size_t k = 0; k < all.size(); ++k) {
    // A flag without a letter gets a number from 1000 up, clear of the character codes of the
    // letters: for `config`, unset is 1000 and help 1001.
    const int value = all[k].letter != 0 ? all[k].letter : static_cast<int>(1000 + k);
    options.push_back(
        {all[k].name, all[k].takes_value ? required_argument : no_argument, nullptr, value});
    names[value] = all[k].name;
    if (all[k].letter != 0)
      letters += std::string(1, all[k].letter) + (all[k].takes_value ? ":" : "");
  }
  options.push_back({nullptr, 0, nullptr, 0});
  // getopt_long expects a program name first, here the command, and a null at the end. The
  // pointers in argv aim into `storage`, which must not grow or go away once they are taken.
  std::vector<std::string> storage = {command};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(storage.size() + 1);
  for (std::string& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);

  Flags flags;
  // Keeps getopt from printing a message of its own; the error is thrown below instead.
  opterr = 0;
  optind = 0;  // starts getopt afresh, as each command parses its own
  for (;;) {
    const int got = getopt_long(static_cast<int>(argv.size() - 1), argv.data(), letters.c_str(),
                                options.data(), nullptr);
    if (got == -1) break;
    if (got == '?' || got == ':') {
      // optopt tells which flag failed: a letter below 256, a number from 1000 up for a known long
      // flag, or 0 for an unknown long one, where the word that optind has just passed is shown.
      const std::string flag = optopt != 0
                                   ? (optopt < 256 ? "-" + std::string(1, static_cast<char>(optopt))
                                                   : "--" + names[optopt])
                                   : std::string(argv[optind - 1]);
      throw UsageError(got == ':' ? flag + " needs a value" : "unknown option " + flag, command);
    }
    flags.given.insert(names[got]);
    if (optarg != nullptr) flags.values[names[got]] = optarg;
  }
  // getopt_long normally moves the operands behind the flags, so they run from optind up to the
  // closing null: `correct 5 --yes Ohio` leaves 5 and Ohio.
  for (int k = optind; k < static_cast<int>(argv.size() - 1); ++k)
    flags.operands.push_back(argv[k]);
  return flags;
}

namespace {

// Fits a message in behind "file: " by lowering its first letter, unless a second capital follows:
// "Cannot read" becomes "cannot read", but "FIFO" stays.
std::string Lower(std::string text) {
  if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z')) {
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  }
  return text;
}

std::string Hint(const std::string& command) {
  return std::string(" (try '") + kTool + (command.empty() ? "" : " " + command) + " --help')";
}

}  // namespace

int RunTool(Context& context, const std::vector<std::string>& words, std::string* complaint) {
  complaint->clear();
  if (words.empty()) {
    *complaint = "a COMMAND is needed" + Hint("");
    return 2;
  }
  const Command* command = FindCommand(words[0]);
  if (command == nullptr) {
    *complaint = "no command " + Shown(words[0]) + Hint("");
    return 2;
  }
  const std::vector<std::string> args(words.begin() + 1, words.end());
  // A --help ahead of any "--" wins over the other arguments: they go unchecked, the command is
  // not run and nothing is locked.
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "--help") {
      context.out << CommandHelp(*command);
      return 0;
    }
  }
  try {
    // The handler for UsageError has to stay first: a UsageError is a Failure too, and would
    // otherwise end as 1 without its hint.
    return command->run(context, args);
  } catch (const UsageError& error) {
    *complaint = Shown(error.what()) + Hint(command->name);
    return 2;
  } catch (const Failure& failure) {
    const std::string& detail = failure.detail();
    *complaint =
        Shown(detail.empty() ? failure.what()
                             : InFolder(context.folder, detail) + ": " + Lower(failure.what()));
    return context.changed ? kChangedStatus : 1;
  }
}

void ClaimPool(Context& context) {
  try {
    DataFiles(context.fs).ClaimFolder();
  } catch (const Failure&) {
    throw Failure("another run is using this pool");
  }
  // The log is written after the change: one that could not be read then
  // (a link, a FIFO, a folder, an unreadable file) stops the change before
  // it is made. One at its size limit is read no further: the change starts
  // a new one.
  std::string log;
  // ENOENT is a pool with no log yet, which is no reason to refuse.
  if (const int err = context.fs.ReadOwnFile(kChangeLogFile, &log);
      err != 0 && err != ENOENT && err != EOVERFLOW) {
    throw Failure(FileErrorMessage(err) + "; a change could not be logged, so none is made",
                  kChangeLogFile);
  }
}

// Inspects the folder afresh on each call. A command that goes on to write must hold the lock from
// ClaimPool before it calls this, or the pool may change between the look and the write.
Inspection RequirePool(Context& context, bool results_only) {
  Inspection inspection = Inspect(context.fs, context.list());
  for (const Problem& problem : inspection.problems) {
    if (!problem.blocks) continue;
    // `config` passes results_only, so trouble in a member's file does not stop a change of title.
    if (results_only && problem.file != kMasterFile && problem.file != kResultsFile) continue;
    throw Failure(ProblemLine(problem, context.folder) + " ('" + kTool +
                  " check' lists every problem)");
  }
  if (!inspection.teams_entered) {
    throw Failure(InFolder(context.folder, kMasterFile) + ": the teams are not entered yet (" +
                  std::string(kTool) + " new, or the dialogue's first run, enters them)");
  }
  return inspection;
}

void LogChange(Context& context, const std::string& command, const std::string& what) {
  // Set before the log is written, so that a failure there leaves RunTool with 3 and not 1. A
  // script that saw 1 would take the change as not made and do it again.
  context.changed = true;
  try {
    AppendChange(context.fs, context.now(), command, Shown(what));
  } catch (const Failure& failure) {
    throw Failure(InFolder(context.folder, kChangeLogFile) + ": " + failure.what() +
                  "; the change is made, but this log line is missing: " + Shown(what));
  }
}

std::string Shown(const std::string& text) {
  return DisplayText(text, true);
}

std::string Quoted(const std::string& text) {
  return "\"" + Shown(text) + "\"";
}

// "forms/pool.html" passes; "forms/" has an empty last part and fails.
bool NamesAFile(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  return !name.empty() && name != "." && name != "..";
}

std::string RoundName(int round) {
  switch (round) {
    case 5:
      return "the semi-finals";
    case 6:
      return "the final";
    default:
      return "Round " + std::to_string(round);
  }
}

}  // namespace dribloto::organiser
