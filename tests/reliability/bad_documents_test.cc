// What the organiser's tool is handed from outside the pool: CSV sheets and
// .picks files to import, documents to restore, names on standard input.
// Each is refused with a line that says what is wrong, or read as its writer
// meant it, and none changes the pool when refused, not even when the memory
// runs out while reading it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "organiser/picks_csv.h"
#include "organiser/picks_format.h"
#include "process.h"
#include "support/organiser_run.h"

namespace dribloto::reliability {
namespace {

using test_support::ChoicesFrom;
using test_support::Lines;
using test_support::SmallPool;
using test_support::TeamNames;
using test_support::ToolRun;
using testing::HasSubstr;

// The copy puts the first name in entry 1 and leaves entry 0 an empty string, because teams are
// counted from 1 here. A TeamList therefore needs room for one entry more than there are names.
TeamList Teams() {
  const Lines names = TeamNames();
  TeamList teams{};
  std::copy(names.begin(), names.end(), teams.begin() + 1);
  return teams;
}

// The picks don't depend on the name: the choice is 2 for odd numbers and 1 for even ones. Two
// members made here differ in name alone, so a refusal of one of them comes down to its name.
Member Named(const std::string& name) {
  const Lines winners =
      test_support::Winners(TeamNames(), ChoicesFrom([](int s) { return s % 2 + 1; }));
  Member member{name, {}};
  // Entry 0 is skipped on both sides, as the winners are counted from 1 as well.
  std::copy(winners.begin() + 1, winners.end(), member.picks.begin() + 1);
  return member;
}

// Replaces every occurrence, and returns the text unchanged if there is none. `from` must not be
// empty: an empty string is found at every position and the loop would not end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text. The case that doubles a member's "name" key needs
  // this, since its replacement begins with the very text searched for and would otherwise be
  // found again for ever.
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The small pool's own export, compact: keys in order, one line.
nlohmann::json Exported() {
  ToolRun run(SmallPool(1));
  // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
  EXPECT_EQ(run.Run({"export", "-o", "pool.json"}), 0) << run.complaint();
  return nlohmann::json::parse(run.documents["pool.json"]);
}

// Sets a key at the top level, replacing the value it had. A JSON object here holds a key once, so
// the cases with a key twice are made by editing the text instead.
std::string WithKey(const char* key, const nlohmann::json& value) {
  nlohmann::json document = Exported();
  document[key] = value;
  return document.dump();
}

std::string PicksOfAString() {
  nlohmann::json document = Exported();
  // Element 0 of the array is the one the tool's complaint calls "member 1".
  document["members"][0]["picks"] = "x";
  return document.dump();
}

// Round 1's winners of the small pool, one a line, `end` after each.
std::string RoundOneNames(const std::string& end) {
  const Lines winners = test_support::Winners(TeamNames(), ChoicesFrom([](int) { return 1; }));
  std::string text;
  // Entry 0 is no winner, so the slots run from 1 to 32. The last name gets its `end` too.
  for (int slot = 1; slot <= 32; ++slot) text += winners[slot] + end;
  return text;
}

TEST(BadDocuments, EachIsRefusedSayingWhyOrReadAsMeant) {
  const std::string csv = organiser::WritePicksCsv({Named("Kim")});
  // Cut before the CR, so the header has no line end of its own and the case that uses it adds
  // one.
  const std::string header = csv.substr(0, csv.find('\r'));
  const std::string picks = organiser::WritePicksText(Teams(), Named("Kim"));
  const std::string digest = organiser::PoolDigest(Teams());
  std::string upper = digest;
  // toupper is undefined for a negative value, which a plain char can have, hence the cast to
  // unsigned char.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Everything above the first game line is kept as written, so the reader gets past the opening
  // lines and meets 5000 faulty ones. The case expects them to be summed up at the end, not all
  // printed.
  std::string many_faults = picks.substr(0, picks.find("game 1:"));
  for (int k = 0; k < 5000; ++k) many_faults += "x\n";
  // Without blanks or line breaks the exact text to replace is known, and the closing brace is the
  // last byte, which the case with "version" twice cuts off and puts back.
  const std::string compact = Exported().dump();
  struct Case {
    const char* what;
    std::vector<std::string> words;  // the document, if any, is "doc"
    std::string document;
    std::string input;
    int status;
    std::string said;  // in the output or the complaint
  };
  // The NUL is joined on as a char, since a string literal would end at it. It follows
  // compact.size() bytes, so counted from 1 it is byte compact.size() + 1.
  const Case cases[] = {
      {"CSV with lone CR line ends",
       {"import", "doc"},
       Replaced(csv, "\r\n", "\r"),
       "",
       0,
       "added member 3: \"Kim\""},
      {"CSV of one line of text",
       {"import", "doc"},
       "hello world\n",
       "",
       1,
       "doc: row 1 (line 1): not the header row"},
      {"CSV of a header alone",
       {"import", "doc"},
       header + "\r\n",
       "",
       1,
       "doc: no member's row below the header row"},
      {"CSV of a header of one field",
       {"import", "doc"},
       "Name\r\n",
       "",
       1,
       "doc: row 1 (line 1): not the header row"},
      {"CSV of semicolons",
       {"import", "doc"},
       Replaced(csv, ",", ";"),
       "",
       1,
       "picks (fields are separated by commas, not semicolons)"},
      {"CSV header in other case and blanks",
       {"import", "doc"},
       Replaced(Replaced(csv, "Name,", " NAME ,"), "Game 7,", "game 7 ,"),
       "",
       0,
       "added member 3: \"Kim\""},
      {"CSV name with a leading blank",
       {"import", "doc"},
       organiser::WritePicksCsv({Named(" Member 1")}),
       "",
       1,
       "\" Member 1\" is already a member of the pool"},
      {"CSV name twice, one with a trailing blank",
       {"import", "doc"},
       organiser::WritePicksCsv({Named("Kim"), Named("Kim ")}),
       "",
       1,
       "\"Kim \" comes twice in this import"},
      {".picks with lone CR line ends",
       {"import", "doc.picks"},
       Replaced(picks, "\n", "\r"),
       "",
       0,
       "added member 3: \"Kim\" (doc.picks, line 3)"},
      {".picks with the pool's hash in upper case",
       {"import", "doc.picks"},
       Replaced(picks, digest, upper),
       "",
       0,
       "added member 3"},
      {".picks of a name with a leading blank",
       {"import", "doc.picks"},
       Replaced(picks, "name Kim", "name  Member 2"),
       "",
       1,
       "is already a member of the pool"},
      {".picks with a fault on every line",
       {"import", "doc.picks"},
       many_faults,
       "",
       1,
       "... and 4961 more problems\n"},
      {".picks of an unknown version on one long line",
       {"import", "doc.picks"},
       "dribloto picks 2" + std::string(3000, 'z'),
       "",
       1,
       "not a picks file: its first line is not"},
      {"JSON with a NUL after the document",
       {"restore", "doc"},
       compact + '\0' + "junk",
       "",
       1,
       "doc: not a JSON document (byte " + std::to_string(compact.size() + 1) + ": a NUL byte)"},
      {"JSON with a key twice",
       {"restore", "doc"},
       compact.substr(0, compact.size() - 1) + ",\"version\":1}",
       "",
       1,
       "the key \"version\" twice in one object"},
      {"JSON with a key twice in a member",
       {"restore", "doc"},
       Replaced(compact, "{\"name\":\"Member 1\"", "{\"name\":\"Member 1\",\"name\":\"Kim\""),
       "",
       1,
       "the key \"name\" twice in one object"},
      {"JSON results of null",
       {"restore", "doc"},
       WithKey("results", nullptr),
       "",
       1,
       "doc: results: null where an array belongs"},
      {"JSON members of an object",
       {"restore", "doc"},
       WithKey("members", nlohmann::json::object()),
       "",
       1,
       "doc: members: an object where an array belongs"},
      {"JSON picks of a string",
       {"restore", "doc"},
       PicksOfAString(),
       "",
       1,
       "member 1: picks: a string where an array belongs"},
      {"names after a byte order mark",
       {"enter", "--dry-run", "-"},
       "",
       "\xEF\xBB\xBF" + RoundOneNames("\n"),
       0,
       "not entered: a dry run changes nothing"},
      {"names with lone CR line ends",
       {"enter", "--dry-run", "-"},
       "",
       RoundOneNames("\r"),
       0,
       "not entered: a dry run changes nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A restore starts with no files at all, the other commands with the small pool.
    const bool restore = c.words[0] == "restore";
    ToolRun run(restore ? std::map<std::string, std::string>{} : SmallPool(0), c.input);
    // The last word names the document. For the enter cases that word is "-", and their text comes
    // through the input instead.
    run.documents[c.words.back()] = c.document;
    const auto before = run.files();
    EXPECT_EQ(run.Run(c.words), c.status) << run.out() << run.complaint();
    EXPECT_THAT(run.out() + run.complaint(), HasSubstr(c.said));
    // Even 5000 faults must not flood the screen.
    EXPECT_LT(run.out().size(), 20000u);
    // A dry run ends with status 0 and still may change nothing. Imports that succeed are left
    // out, as they are meant to change the pool.
    if (c.status != 0 || c.words[1] == "--dry-run") {
      EXPECT_EQ(run.files(), before);
    }
  }
}

// Two of these compare equal only if the same names are listed with the same contents, so a file
// added, removed or altered shows.
std::map<std::string, std::optional<std::string>> Snapshot(const TempFolder& folder) {
  std::map<std::string, std::optional<std::string>> files;
  for (const std::string& name : folder.List()) files[name] = folder.Read(name);
  return files;
}

ProcessResult RunWithin(long megabytes, const std::vector<std::string>& args,
                        const std::string& folder, const std::string& input = "") {
  ProcessOptions options;
  options.program = DRIBLOTO_POOL_BINARY;
  options.args = args;
  options.folder = folder;
  options.input = input;
  // The limit is set in bytes: 3 megabytes become 3 << 20 = 3145728.
  options.memory_limit = megabytes << 20;
  return RunDribloto(options);
}

// The real tool run under ever larger limits on its address space, from the
// least it starts in to enough to read the whole document: each run ends
// with exit status 1 and one plain line, never by a signal, and leaves the
// folder as it was.
TEST(BadDocuments, MemoryRunningOutWhileReadingIsAPlainErrorAndChangesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory needs more address space than any limit here";
#endif
  // One "x" and 63 times ",x" make 64 fields, a name and 63 picks. With its line end a row is 129
  // bytes, so 30000 rows come to 3870000 bytes.
  std::string row = "x";
  for (int field = 1; field <= 63; ++field) row += ",x";
  // Written for no members, this is the header row alone. It has to be right, or the import would
  // stop there and never read the rows.
  std::string rows = organiser::WritePicksCsv({});
  for (int k = 0; k < 30000; ++k) rows += row + "\r\n";
  std::string names;
  while (names.size() < (3u << 20)) names += "Team\n";
  std::string nested = "{\"members\":[";
  while (nested.size() < (3u << 20)) nested += "{},";
  // The last object has no comma after it, so the text stays well-formed JSON and is read to its
  // end. It holds 1048573 empty objects.
  nested += "{}]}";
  struct Case {
    const char* what;
    std::vector<std::string> words;
    std::string document;  // written to the file "doc" and given as input
  };
  const Case cases[] = {
      {"a CSV of a fault on every field", {"import", "doc"}, rows},
      {"a document of a million objects", {"-C", "empty", "restore", "doc"}, nested},
      {"names on standard input", {"enter", "-"}, std::string(3u << 20, 'x') + "\n"},
      {"a file of a million team names", {"-C", "empty", "new", "--yes", "doc"}, names},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    for (const auto& [name, bytes] : SmallPool(0)) folder.Write(name, bytes);
    folder.Write("doc", c.document);
    // For the cases with -C, which need a folder without a pool.
    std::filesystem::create_directory(folder / "empty");
    // Taken once for all limits: each run must leave the folder as the next one expects it.
    const auto before = Snapshot(folder);
    // Below this the loader or the C++ runtime cannot set up at all; the
    // megabyte above leaves the tool room to look at the pool.
    long least = 1;
    while (least < 64 && RunWithin(least, {"--version"}, folder.path()).exit_status != 0) ++least;
    // Guards against a test that proves nothing: at least one run must have ended for want of
    // memory before one gets through.
    bool ran_out = false;
    // Goes up a megabyte at a time and stops at the first run that doesn't report a lack of
    // memory, or at 256.
    for (long megabytes = least + 1; megabytes <= 256; ++megabytes) {
      SCOPED_TRACE(std::to_string(megabytes) + " MB");
      const ProcessResult result =
          RunWithin(megabytes, c.words, folder.path(), c.words.back() == "-" ? c.document : "");
      ASSERT_TRUE(result.exited) << result.output;
      // Also holds for the run with memory enough, because each of these documents is refused for
      // its contents.
      EXPECT_EQ(result.exit_status, 1) << result.output;
      EXPECT_EQ(Snapshot(folder), before);
      const bool out =
          result.output.find("in the memory there is; nothing changed") != std::string::npos;
      if (out) {
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
        ran_out = true;
        continue;
      }
      // This run read the whole document and gives its ordinary refusal, which must stay short
      // however many faults there are.
      EXPECT_TRUE(ran_out) << result.output;
      EXPECT_LT(result.output.size(), 20000u);
      break;
    }
    EXPECT_TRUE(ran_out);
  }
}

}  // namespace
}  // namespace dribloto::reliability
