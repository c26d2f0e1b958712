/*
 * Adds lines to the change log and picks the corrections back out of it. Both sides share one line
 * form: a 19-character stamp, a space, the command with a colon and a space, then the text.
 * Writing replaces the whole log and throws on failure, while reading skips what does not fit.
 */
#include "console/change_log.h"

#include <cerrno>

#include "console/failure.h"

namespace dribloto {
namespace {

constexpr std::string_view kCorrect = "correct: ";
constexpr size_t kStampLength = 19;  // "YYYY-MM-DD HH:MM:SS"

}  // namespace

void AppendChange(FileSystem& fs, std::string_view when, std::string_view command,
                  std::string_view what) {
  std::string log;
  if (int err = fs.ReadFile(kChangeLogFile, &log); err != 0 && err != ENOENT) {
    throw Failure(FileErrorMessage(err), kChangeLogFile);
  }
  // A log whose last line has no line end would otherwise run together with the new entry.
  if (!log.empty() && log.back() != '\n') log += '\n';
  log.append(when).append(" ").append(command).append(": ").append(what).append("\n");
  DataFiles(fs).Replace(kChangeLogFile, log);
}

std::vector<Correction> CorrectionsIn(std::string_view log) {
  std::vector<Correction> corrections;
  while (!log.empty()) {
    const size_t end = log.find('\n');
    std::string_view line = log.substr(0, end);
    log.remove_prefix(end == std::string_view::npos ? log.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A correction needs at least 30 characters: 19 for the stamp, 1 space, 9 for "correct: " and
    // some text. Testing the length first keeps the index and the substr calls in range.
    if (line.size() <= kStampLength + 1 + kCorrect.size() || line[kStampLength] != ' ') continue;
    if (line.substr(kStampLength + 1, kCorrect.size()) != kCorrect) continue;
    corrections.push_back({std::string(line.substr(0, kStampLength)),
                           std::string(line.substr(kStampLength + 1 + kCorrect.size()))});
  }
  return corrections;
}

std::vector<Correction> ReadCorrections(FileSystem& fs) {
  std::string log;
  if (fs.ReadFile(kChangeLogFile, &log) != 0) return {};
  return CorrectionsIn(log);
}

}  // namespace dribloto
