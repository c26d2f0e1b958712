// What every command of the organiser's tool shares: where it runs, how it
// reads its options, and the table the tool dispatches on.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "console/failure.h"
#include "console/file_system.h"
#include "organiser/inspection.h"

namespace dribloto::organiser {

inline constexpr char kTool[] = "dribloto-pool";

// The exit status of a command that changed the pool but could not tell it
// all (its output or its log line failed): a script must not do it again.
inline constexpr int kChangedStatus = 3;

// A command line the tool cannot take: exit status 2 and a hint, where a
// Failure is a refusal (exit status 1).
class UsageError : public Failure {
 public:
  explicit UsageError(const std::string& message, std::string command = "")
      : Failure(message), command_(std::move(command)) {}
  // The command whose --help the hint names; "" for the tool's own.
  const std::string& command() const { return command_; }

 private:
  std::string command_;
};

// Where a command runs, so that tests can give it a folder in memory and
// fixed answers.
struct Context {
  FileSystem& fs;
  std::string folder = ".";                        // as the user named it, for messages
  std::function<std::vector<std::string>()> list;  // the names in the folder
  std::ostream& out;
  std::istream& in;
  bool terminal = false;             // standard input and output are a terminal
  std::function<std::string()> now;  // local time, "YYYY-MM-DD HH:MM:SS"
  // A document's bytes by path ("-": standard input); throws Failure.
  std::function<std::string(const std::string& path)> read_document;
  // Writes a document (`what` it is, for messages: "the form") by atomic
  // replace, never over a pool file nor over what is not a regular file;
  // throws Failure.
  // Unless `replace_read_only`, a file the user may not write is refused.
  std::function<void(const std::string& path, const std::string& bytes, std::string_view what,
                     bool replace_read_only)>
      write_document;
  // Set once the command has changed the pool (see LogChange).
  bool changed = false;
};

struct Command {
  const char* name;
  const char* synopsis;  // what follows the tool's name in the usage
  const char* summary;   // one line for the tool's --help
  const char* help;      // the command's own --help, after its usage line
  int (*run)(Context& context, const std::vector<std::string>& args);
};

// Every command, in the order --help lists them. A new command is a new
// entry here.
const std::vector<Command>& Commands();

// nullptr for a name that is no command.
const Command* FindCommand(const std::string& name);

// The usage text of the tool, or of one command.
std::string ToolHelp();
std::string CommandHelp(const Command& command);

struct FlagInfo {
  const char* name;  // long name, without "--"
  char letter;       // short form, or 0
  bool takes_value;
};

struct Flags {
  std::set<std::string> given;                // the flags given, by long name
  std::map<std::string, std::string> values;  // the values of those that take one
  std::vector<std::string> operands;
  bool has(const std::string& name) const { return given.count(name) != 0; }
};

// Reads a command's arguments by getopt_long. Throws UsageError for an
// unknown flag or a missing value. "--help" is always known.
Flags ParseFlags(const std::string& command, const std::vector<std::string>& args,
                 const std::vector<FlagInfo>& known);

// Runs a command line, `words` (the command's name first), in `context`:
// the exit status, and the one line of a refusal or a usage error (with
// its hint) in `*complaint`. Whatever a command prints goes to context.out.
// A refusal after a change is kChangedStatus.
int RunTool(Context& context, const std::vector<std::string>& words, std::string* complaint);

// Takes the dialogue's lock on the pool folder for the rest of the run;
// throws Failure("another run is using this pool") while another holds it,
// and Failure naming the change log when it is there but cannot be read.
void ClaimPool(Context& context);

// The pool as a command needs it: teams entered and no problem that blocks,
// in every file, or with `results_only` in the master and results files
// alone. Throws Failure naming the first problem.
Inspection RequirePool(Context& context, bool results_only = false);

// Adds a line to the pool's change log, right after each change, and marks
// the pool as changed (context.changed). A log that cannot be written after
// the change itself was made is reported as such: the change stays.
void LogChange(Context& context, const std::string& command, const std::string& what);

// Texts as the tool shows them: valid UTF-8 as it is, control characters
// and other bytes as the dialogue's code page shows them.
std::string Shown(const std::string& text);
std::string Quoted(const std::string& text);  // "\"" + Shown(text) + "\""

// Whether `path` ends in a file's name (not in a folder: "", ".", "..", "/").
bool NamesAFile(const std::string& path);

// The round's name: "Round 1" .. "Round 4", "the semi-finals", "the final".
std::string RoundName(int round);

}  // namespace dribloto::organiser
