// The pool's change log, "dribloto.log": one line of UTF-8 text for each
// change the organiser's tool makes, "YYYY-MM-DD HH:MM:SS COMMAND: what
// changed". The dialogue never reads it; the standings show the corrections.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/data_files.h"
#include "console/file_system.h"

namespace dribloto {

inline constexpr char kChangeLogFile[] = "dribloto.log";

// A log is kept readable (no larger than kLargestReadableFile): the line
// that would take it past that starts a new log, and the full one is kept
// beside it as "dribloto.log.1", the next as ".2", up to kOldLogs of them.
inline constexpr int kOldLogs = 9;
// The name of old log `number`, 1 (the oldest) to kOldLogs.
std::string OldLogName(int number);

// Adds "`when` `command`: `what`" as the log's last line, by atomic replace
// of the whole log (a missing log is started; a full one is moved aside
// first). The log is never read through a link. Throws Failure as
// DataFiles::Replace does, for a log that exists but cannot be read or is
// not a regular file, or when every old log's name is taken.
void AppendChange(FileSystem& fs, std::string_view when, std::string_view command,
                  std::string_view what);

// A correction as the standings show it.
struct Correction {
  std::string when;  // "2025-03-21 14:02:11"
  std::string what;  // "game 12: East Owls, was West Bison; rounds 3-4 removed"
  bool operator==(const Correction&) const = default;
};

// The lines of `command` in `log` (a log's bytes), oldest first, each as
// its time and what changed. Lines of other commands, and lines not in the
// log's form, are passed over.
std::vector<Correction> ChangesIn(std::string_view log, std::string_view command);

// The corrections in `log`: its lines of `correct`.
std::vector<Correction> CorrectionsIn(std::string_view log);

// The log's bytes (the current log, not the old ones), "" when there is
// none. Throws Failure naming the log when it is there but cannot be read:
// a copy of the pool without it would lose the corrections members were
// shown.
std::string ReadLog(FileSystem& fs);

// The corrections in the folder's old logs and log, oldest first; a part
// that is there but cannot be read (or is no regular file) is passed over
// and its name added to `*unread`, so that the reader can say so (the log
// only tells, it never decides).
std::vector<Correction> ReadCorrections(FileSystem& fs, std::vector<std::string>* unread);
// The lines of `command` in the folder's old logs and log, read as
// ReadCorrections reads.
std::vector<Correction> ReadChanges(FileSystem& fs, std::string_view command,
                                    std::vector<std::string>* unread);

}  // namespace dribloto
