/*
 * Writes the change log and turns its lines back into corrections. AppendChange reads the whole
 * log, adds a line and hands the result to DataFiles::Replace, after moving a full log to a
 * numbered name. ReadChanges goes through the numbered logs and then the current one, and
 * ChangesIn picks out one command's lines.
 */
#include "console/change_log.h"

#include <cerrno>

#include "console/failure.h"

namespace dribloto {
namespace {

constexpr std::string_view kCorrect = "correct";
constexpr size_t kStampLength = 19;  // "YYYY-MM-DD HH:MM:SS"

}  // namespace

std::string OldLogName(int number) {
  return std::string(kChangeLogFile) + "." + std::to_string(number);
}

namespace {

// Moves the full log aside under the first old log name not taken. A crash
// after the move leaves no log, which the next change starts afresh.
void MoveLogAside(FileSystem& fs) {
  for (int number = 1; number <= kOldLogs; ++number) {
    const std::string name = OldLogName(number);
    std::string ignored;
    // Only ENOENT frees a name: an old log that exists but cannot be read counts as taken, so the
    // rename does not replace it.
    if (fs.ReadOwnFile(name, &ignored) != ENOENT) continue;
    if (const int err = fs.Rename(kChangeLogFile, name); err != 0) {
      throw Failure(FileErrorMessage(err), kChangeLogFile);
    }
    return;
  }
  throw Failure("Log full: " + std::to_string(kOldLogs) + " old logs are kept already",
                OldLogName(kOldLogs));
}

}  // namespace

void AppendChange(FileSystem& fs, std::string_view when, std::string_view command,
                  std::string_view what) {
  std::string log;
  const int err = fs.ReadOwnFile(kChangeLogFile, &log);
  if (err != 0 && err != ENOENT && err != EOVERFLOW) {
    throw Failure(FileErrorMessage(err), kChangeLogFile);
  }
  std::string line;
  line.append(when).append(" ").append(command).append(": ").append(what).append("\n");
  if (!log.empty() && log.back() != '\n') log += '\n';
  // EOVERFLOW is handled as a full log, not as an error. The size includes a newline added above,
  // and a sum equal to the limit still fits.
  if (err == EOVERFLOW || log.size() + line.size() > static_cast<size_t>(kLargestReadableFile)) {
    MoveLogAside(fs);
    log.clear();
  }
  DataFiles(fs).Replace(kChangeLogFile, log + line);
}

std::vector<Correction> ChangesIn(std::string_view log, std::string_view command) {
  std::vector<Correction> changes;
  // For `correct` this is 19 + 1 + 7 + 2 = 29, the index where the text of the change starts.
  // Shorter lines and lines without text are dropped, which keeps the indexing below in range.
  const size_t prefix = kStampLength + 1 + command.size() + 2;  // "STAMP command: "
  while (!log.empty()) {
    const size_t end = log.find('\n');
    std::string_view line = log.substr(0, end);
    log.remove_prefix(end == std::string_view::npos ? log.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() <= prefix || line[kStampLength] != ' ') continue;
    // The colon must follow at once, so a line of `corrected` does not match `correct`.
    const std::string_view named = line.substr(kStampLength + 1, command.size() + 2);
    if (named.substr(0, command.size()) != command || named.substr(command.size()) != ": ") {
      continue;
    }
    changes.push_back(
        {std::string(line.substr(0, kStampLength)), std::string(line.substr(prefix))});
  }
  return changes;
}

std::vector<Correction> CorrectionsIn(std::string_view log) {
  return ChangesIn(log, kCorrect);
}

std::string ReadLog(FileSystem& fs) {
  std::string log;
  if (int err = fs.ReadOwnFile(kChangeLogFile, &log); err == ENOENT) {
    return "";
  } else if (err != 0) {
    throw Failure(FileErrorMessage(err), kChangeLogFile);
  }
  return log;
}

std::vector<Correction> ReadChanges(FileSystem& fs, std::string_view command,
                                    std::vector<std::string>* unread) {
  std::vector<Correction> changes;
  auto read = [&](const std::string& name) {
    std::string log;
    if (const int err = fs.ReadOwnFile(name, &log); err == ENOENT) {
      return;
    } else if (err != 0) {
      unread->push_back(name);
      return;
    }
    for (Correction& c : ChangesIn(log, command)) changes.push_back(std::move(c));
  };
  // Reading the current log last keeps the newest changes at the end. A missing number is skipped,
  // not taken as the end of the old logs.
  for (int number = 1; number <= kOldLogs; ++number) read(OldLogName(number));
  read(kChangeLogFile);
  return changes;
}

std::vector<Correction> ReadCorrections(FileSystem& fs, std::vector<std::string>* unread) {
  return ReadChanges(fs, kCorrect, unread);
}

}  // namespace dribloto
