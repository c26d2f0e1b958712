/*
 * Rebuilds a pool's data files from one exported JSON document. The document is surveyed for size
 * and doubled keys, parsed into a tree, checked field by field into a PoolDocument, and turned
 * into named files by running the ordinary writers against an in-memory file system. Only then is
 * the folder looked at and written to, so a bad document is refused before any pool file changes.
 * The list of files keeps its order throughout, with the master file last, and both the writing
 * and the clean-up after a failure depend on that.
 */
#include "organiser/restore.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "console/change_log.h"
#include "console/data_files.h"
#include "console/pool_settings.h"
#include "organiser/check.h"
#include "organiser/document_parts.h"
#include "organiser/import_check.h"
#include "organiser/json_text.h"
#include "outcomes/results_file.h"
#include "pool/picks_file.h"
#include "scoring/weights_file.h"
#include "tournament/master_file.h"

namespace dribloto::organiser {
namespace {

using nlohmann::json;

// Keeps what the dialogue's writers write, in the order they finish a file.
class CapturedFiles : public FileSystem {
 public:
  // No file can be read here, so to the writers the folder looks empty.
  int ReadFile(const std::string&, std::string*) override { return ENOENT; }
  // next_ serves both as the handle and as the number in the temporary name, so two files open at
  // once stay apart.
  int CreateTemporary(const std::string& target, std::string* name, int* handle) override {
    *name = TemporaryNameFor(target, static_cast<uint64_t>(next_));
    open_[next_] = {*name, ""};
    *handle = next_++;
    return 0;
  }
  int Write(int handle, std::string_view data) override {
    open_[handle].second.append(data);
    return 0;
  }
  int Sync(int) override { return 0; }
  int Close(int handle) override {
    // The bytes are filed under the temporary name, because Rename is given names and not handles.
    written_[open_[handle].first] = open_[handle].second;
    return 0;
  }
  int Rename(const std::string& from, const std::string& to) override {
    // A file counts as finished only at its rename, so files_ holds target names in the order of
    // the renames.
    files_.emplace_back(to, written_[from]);
    return 0;
  }
  int SyncFolder() override { return 0; }
  int Remove(const std::string&) override { return 0; }

  // The result: target name and bytes of each finished file, read directly by PoolFiles.
  std::vector<std::pair<std::string, std::string>> files_;

 private:
  // Handle to temporary name and the bytes written so far.
  std::map<int, std::pair<std::string, std::string>> open_;
  std::map<std::string, std::string> written_;
  int next_ = 1;
};

// A text the data files can hold: no double quote, no line end.
std::string StorableText(const json& value, const std::string& where) {
  std::string text;
  try {
    text = TextFromJson(value);
  } catch (const Failure& failure) {
    // Thrown anew to put the place in front, so the message says which name of the document is at
    // fault.
    throw Failure(where + ": " + failure.what());
  }
  if (text.find_first_of("\"\r\n") != std::string::npos) {
    throw Failure(where + ": a name cannot hold a double quote or a line end");
  }
  if (const int count = CharacterCount(text); count > kMaxNameCharacters) {
    throw Failure(where + ": " + std::to_string(count) + " characters, more than the " +
                  std::to_string(kMaxNameCharacters) + " a typed line holds");
  }
  return text;
}

// "null where an array belongs", "an object where an array belongs".
std::string WrongType(const json& value, const char* belongs) {
  const std::string type = value.type_name();
  const char* article = value.is_null() ? "" : value.is_array() || value.is_object() ? "an " : "a ";
  return article + type + " where " + belongs + " belongs";
}

// Returns the array under `key` once its length is within low..high, both included; `what` is the
// message for a wrong length. The reference points into `object`, which must outlive it.
const json& Array(const json& object, const char* key, size_t low, size_t high,
                  const std::string& what) {
  const json& value = object.at(key);
  if (!value.is_array()) throw Failure(std::string(key) + ": " + WrongType(value, "an array"));
  if (value.size() < low || value.size() > high) throw Failure(std::string(key) + ": " + what);
  return value;
}

// The keys must match the set exactly, none extra and none missing. Callers run this before they
// use [] on the const object, where looking up an absent key is undefined.
void OnlyKeys(const json& object, const std::set<std::string>& keys, const std::string& where) {
  for (const auto& [key, value] : object.items()) {
    if (keys.count(key) == 0) throw Failure(where + "unknown key " + JsonText(key));
  }
  for (const std::string& key : keys) {
    if (!object.contains(key)) throw Failure(where + "the key \"" + key + "\" is missing");
  }
}

// Every entry of `winners` (by slot, slots 1..last) a contender of its game.
void CheckContenders(const TeamList& teams, const PickList& winners, int last,
                     const std::string& where, const char* fault) {
  // Slots are taken upwards, so the fault reported is that of the earliest game. With `last` 0,
  // for a pool without results, nothing is checked.
  for (int slot = 1; slot <= last; ++slot) {
    const auto [a, b] = ContenderNames(teams, winners, slot);
    if (winners[slot] != a && winners[slot] != b) {
      throw Failure(where + "game " + std::to_string(slot) + ": " + Quoted(winners[slot]) + fault +
                    Quoted(a) + " v " + Quoted(b) + ")");
    }
  }
}

Member ParseMember(const TeamList& teams, const json& value, int number) {
  const std::string where = "member " + std::to_string(number) + ": ";
  if (!value.is_object()) throw Failure(where + WrongType(value, "an object"));
  OnlyKeys(value, {"number", "name", "picks"}, where);
  // The stored number must equal the member's place in the array, counted from 1, so a gap, a
  // repeat or a changed order is refused. The type is tested first, so that a string or a fraction
  // gets this message and not a conversion error.
  if (!value["number"].is_number_integer() || value["number"].get<int64_t>() != number) {
    throw Failure(where + "\"number\" is not " + std::to_string(number));
  }
  Member member;
  member.name = StorableText(value["name"], where + "name");
  const json& picks = value["picks"];
  if (!picks.is_array()) throw Failure(where + "picks: " + WrongType(picks, "an array"));
  if (picks.size() != bracket::kSlots) throw Failure(where + "not 63 picks");
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    // JSON arrays count from 0 and slots from 1, so game 1 is picks[0].
    member.picks[slot] = StorableText(picks[slot - 1], where + "game " + std::to_string(slot));
  }
  // Runs after all 63 picks are in place, so the list handed over is complete.
  CheckContenders(teams, member.picks, bracket::kSlots, where, " is no contender of that game (");
  return member;
}

PoolDocument ParseFields(const json& root) {
  if (!root.is_object()) throw Failure("not a JSON object");
  // contains comes first because [] on a const object needs the key to exist. The version is
  // settled before the other keys, since it decides which of them are allowed.
  if (!root.contains("version") || !root["version"].is_number_integer() || root["version"] < 1 ||
      root["version"] > kDocumentVersion) {
    throw Failure("\"version\" is not 1 or 2, those this tool reads");
  }
  const bool first_form = root["version"] == 1;
  std::set<std::string> keys = {"format", "version", "teams", "members", "results", "weights"};
  // The first form has neither key, so a version 1 document that holds one is refused as having an
  // unknown key, and its settings and log keep their defaults.
  if (!first_form) keys.insert({"settings", "log"});
  OnlyKeys(root, keys, "");
  if (root["format"] != "dribloto-pool") throw Failure("\"format\" is not \"dribloto-pool\"");
  PoolDocument document;
  if (!first_form) {
    document.settings = SettingsFromJson(root["settings"]);
    document.log = LogFromJson(root["log"]);
  }
  Pool& pool = document.pool;
  const json& teams = Array(root, "teams", 64, 64, "not 64 names");
  // The teams are read before members and results, because the contender checks of both look names
  // up in them.
  for (int team = 1; team <= bracket::kTeams; ++team) {
    pool.teams[team] = StorableText(teams[team - 1], "team " + std::to_string(team));
  }
  const json& members = Array(root, "members", 0, kPoolCapacity, "more than 15 members");
  for (size_t k = 0; k < members.size(); ++k) {
    pool.members.push_back(ParseMember(pool.teams, members[k], static_cast<int>(k + 1)));
  }
  const json& results = Array(root, "results", 0, bracket::kSlots, "more than 63 results");
  const int count = static_cast<int>(results.size());
  // Rounding down to whole rounds must give the same count back. 48 games are two rounds and
  // Boundary gives 48; 40 games hold one whole round, Boundary gives 32, and the document is
  // refused.
  if (bracket::Boundary(bracket::CompleteRounds(count)) != count) {
    throw Failure("results: " + std::to_string(count) +
                  " games, not whole rounds (0, 32, 48, 56, 60, 62 or 63)");
  }
  // The same winners are kept twice: by slot for the contender check, and as lines in game order
  // in the pool's results.
  PickList winners{};
  for (int slot = 1; slot <= count; ++slot) {
    winners[slot] = StorableText(results[slot - 1], "results: game " + std::to_string(slot));
    pool.results.lines.push_back(winners[slot]);
  }
  CheckContenders(pool.teams, winners, count, "results: ", " did not play in that game (");
  const json& weights = Array(root, "weights", 6, 6, "not 6 weights");
  for (int round = 1; round <= bracket::kRounds; ++round) {
    const json& weight = weights[round - 1];
    if (!weight.is_number_integer() || weight < -32768 || weight > 32767) {
      throw Failure("weights: round " + std::to_string(round) +
                    ": not a whole number from -32768 to 32767");
    }
    pool.weights[round] = static_cast<int16_t>(weight.get<int64_t>());
  }
  return document;
}

// A pool's document holds some 3,000 values (teams, picks, results, and
// names written as bytes); the tree built of one with many more would only
// take memory, and its destruction, should the memory run out while it is
// built, takes more.
constexpr size_t kMostValues = 20000;

// Looks a document over before its tree is built: a key twice in one object
// is refused (the tree would keep the last), and so is a document of more
// values than any pool's. Faults of the JSON itself are left to the reader
// that builds the tree, which tells them the same way.
class Survey : public nlohmann::json_sax<json> {
 public:
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override {
    // Each open object has its own set of keys, so {"a": {"a": 1}} passes while {"a": 1, "a": 2}
    // does not.
    keys_.emplace_back();
    return Value();
  }
  bool key(string_t& key) override {
    if (keys_.back().insert(key).second) return true;
    problem_ = "the key " + JsonText(key) + " twice in one object";
    // Returning false ends the parse at once; the text in problem_ tells this stop from a fault of
    // the JSON itself.
    return false;
  }
  bool end_object() override {
    keys_.pop_back();
    return true;
  }
  bool start_array(std::size_t) override { return Value(); }
  bool end_array() override { return true; }
  // problem_ stays empty here, which is how ParseDocument knows to go on to the full parser for
  // the message.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

  const std::string& problem() const { return problem_; }

 private:
  bool Value() {
    // Objects and arrays count as one value each besides what they hold; keys do not count.
    // Exactly kMostValues values still pass.
    if (++values_ <= kMostValues) return true;
    problem_ = "more than " + std::to_string(kMostValues) + " values, more than any pool's holds";
    return false;
  }

  std::vector<std::set<std::string>> keys_;  // of each object open
  size_t values_ = 0;
  std::string problem_;
};

std::string Summary(const std::string& path, const Pool& pool) {
  const int rounds = bracket::CompleteRounds(pool.results.count());
  return "from " + path + ": 64 teams, " + std::to_string(pool.members.size()) +
         (pool.members.size() == 1 ? " member, " : " members, ") +
         (rounds == 0 ? std::string("no results") : RoundsText(1, rounds) + " in");
}

}  // namespace

// Refuses a folder that already holds a pool file. The exception is a file other than the master
// with exactly the bytes about to be written, such as an earlier run that broke off can leave, so
// the same command can be run again. A master file is refused even when its bytes are the same.
void CheckNoPool(Context& context, const std::vector<std::pair<std::string, std::string>>& files,
                 const std::string& command) {
  const std::map<std::string, std::string> writes(files.begin(), files.end());
  std::vector<std::string> names = context.list();
  // The master file named first, when there is one: it makes the pool.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::make_pair(a != kMasterFile, a) < std::make_pair(b != kMasterFile, b);
  });
  for (const std::string& name : names) {
    // Names without the prefix, temporary files and the lock file are no sign of a pool.
    if (name.rfind("dribloto.", 0) != 0 || IsTemporaryName(name) || name == kLockFile) continue;
    std::string bytes;
    const auto write = writes.find(name);
    if (name != kMasterFile && write != writes.end() && context.fs.ReadFile(name, &bytes) == 0 &&
        bytes == write->second) {
      continue;
    }
    throw Failure(InFolder(context.folder, name) + ": the folder holds a pool file already; " +
                  command + " makes a pool only where there is none");
  }
}

void WritePoolFiles(Context& context,
                    const std::vector<std::pair<std::string, std::string>>& files) {
  DataFiles data(context.fs);
  std::vector<std::string> new_files;  // those the folder did not hold, in the order written
  // Has to be found out before the first Replace, since afterwards the new files can't be told
  // from those already there. Files that were there before are left alone when the writing fails.
  for (const auto& [name, bytes] : files) {
    if (data.IsMissing(name)) new_files.push_back(name);
  }
  try {
    // Written in the order given, so `files` must have the master file last, as PoolFiles returns
    // it; the reversed clean-up then starts with it.
    for (const auto& [name, bytes] : files) data.Replace(name, bytes);
  } catch (const Failure&) {
    // Best effort, the master file first: whatever is left has the bytes a
    // new run writes, and without the master file no reader takes it for a
    // pool. With the master file left, every other file was in place before.
    for (auto name = new_files.rbegin(); name != new_files.rend(); ++name) context.fs.Remove(*name);
    throw;
  }
}

PoolDocument ParseDocument(std::string_view document) {
  // The length is tested before any work that grows with it.
  if (document.size() > kMostDocumentBytes) throw Failure("longer than any pool's document");
  // The reader would take a NUL for the end of the text and pass over
  // whatever follows it; no JSON text holds one.
  if (const size_t nul = document.find('\0'); nul != std::string_view::npos) {
    throw Failure("not a JSON document (byte " + std::to_string(nul + 1) + ": a NUL byte)");
  }
  Survey survey;
  // The return value is not needed: a stop by the survey leaves a problem, and a syntax fault is
  // met again by json::parse below, which gives its byte.
  json::sax_parse(document, &survey);
  if (!survey.problem().empty()) throw Failure("not a pool's document: " + survey.problem());
  json root;
  try {
    root = json::parse(document);
  } catch (const json::parse_error& error) {
    throw Failure("not a JSON document (byte " + std::to_string(error.byte) + ")");
  } catch (const json::exception&) {
    // The reader refuses a number too large for any type it has.
    throw Failure("not a JSON document (a number out of range)");
  }
  try {
    return ParseFields(root);
  } catch (const json::exception& error) {
    throw Failure(std::string("not a pool's document: ") + error.what());
  }
}

// Wraps the pool in a document with default settings and an empty log, so neither of those files
// is among the result.
std::vector<std::pair<std::string, std::string>> PoolFiles(const Pool& pool) {
  PoolDocument document;
  document.pool = pool;
  return PoolFiles(document);
}

std::vector<std::pair<std::string, std::string>> PoolFiles(const PoolDocument& document) {
  const Pool& pool = document.pool;
  CapturedFiles captured;
  // The usual writers run against `captured`, so the bytes are those they would put in a folder,
  // and nothing touches the disk.
  DataFiles files(captured);
  for (size_t k = 0; k < pool.members.size(); ++k) {
    WritePicksFile(files, static_cast<int>(k + 1), pool.members[k]);
  }
  WriteWeightsFile(files, pool.weights);
  PickList winners{};
  for (int slot = 1; slot <= pool.results.played(); ++slot)
    winners[slot] = pool.results.Winner(slot);
  StoreRound(files, winners, bracket::CompleteRounds(pool.results.count()));
  // Default settings and an empty log give no file at all, as with any version 1 document.
  if (document.settings != PoolSettings{}) WriteSettings(captured, document.settings);
  if (!document.log.empty()) files.Replace(kChangeLogFile, document.log);
  // Stays last: WritePoolFiles keeps this order, so a master file appears only once the files it
  // stands for are in place.
  WriteMasterFile(files, pool.teams, static_cast<int16_t>(pool.members.size()));
  return captured.files_;
}

int RunRestore(Context& context, const std::vector<std::string>& args) {
  const Flags flags = ParseFlags("restore", args, {});
  if (flags.operands.size() != 1) throw UsageError("restore needs one FILE", "restore");
  const std::string& path = flags.operands[0];
  // Parsing happens inside the callback, and the inner catch puts the path in front of whatever
  // ParseDocument refuses.
  const PoolDocument parsed = ReadInMemory(Shown(path), [&] {
    const std::string document = context.read_document(path);
    try {
      return ParseDocument(document);
    } catch (const Failure& failure) {
      throw Failure(Shown(path) + ": " + failure.what());
    }
  });
  const Pool& pool = parsed.pool;
  // Built before ClaimPool because CheckNoPool needs the bytes to compare with files already in
  // the folder.
  const auto files = PoolFiles(parsed);
  ClaimPool(context);
  CheckNoPool(context, files, "restore");
  WritePoolFiles(context, files);
  context.out << "restored " << Summary(Shown(path), pool) << "\n";
  // Logged after the files are written, because a log carried by the document is one of them and
  // would replace an entry made earlier.
  LogChange(context, "restore", Summary(path, pool));
  return 0;
}

}  // namespace dribloto::organiser
