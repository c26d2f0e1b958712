/*
 * Feeds ReadRatings whole files built by File, intact or with one row replaced, and checks either
 * the model's chances or the exact message and detail of the Failure. LoadRatingsFile is tried in
 * a temporary folder on a FIFO, the folder itself, an absent path, an oversized file and a good
 * one.
 */
#include "standings/ratings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "console/failure.h"

namespace dribloto::standings {
namespace {

TeamList Teams() {
  TeamList teams{};
  for (int team = 1; team <= bracket::kTeams; ++team) teams[team] = "T" + std::to_string(team);
  // The comma and the quotes force this name to be quoted in the file, so an intact file also
  // exercises quoted fields and doubled quotes.
  teams[2] = "Owls, \"the\"";
  teams[40] = teams[3];  // a name shared by two teams, rated once
  return teams;
}

// A whole file: the header, then every distinct name with rating 1000 + its
// first team number, with `replace` put in place of row `row` (1 = the
// first after the header) when given.
std::string File(int row = 0, const std::string& replace = "", const std::string& end = "\n") {
  const TeamList teams = Teams();
  std::string bytes = "team,rating" + end;
  int n = 0;
  for (int team = 1; team <= bracket::kTeams; ++team) {
    if (team == 40) continue;
    ++n;
    std::string name = teams[team];
    if (name.find_first_of(",\"") != std::string::npos) {
      std::string quoted = "\"";
      for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      name = quoted + "\"";
    }
    const std::string line = n == row ? replace : name + "," + std::to_string(1000 + team);
    // An empty replacement drops the row altogether instead of leaving a blank line.
    if (!line.empty() || n != row) bytes += line + end;
  }
  return bytes;
}

TEST(RatingsFile, ReadsEveryTeamsRating) {
  // Both line ends, each with and without a leading byte order mark, must give the same model.
  for (const std::string& end : {"\n", "\r\n"}) {
    for (const std::string& bytes : {File(0, "", end), "\xEF\xBB\xBF" + File(0, "", end)}) {
      const GameModel model = ReadRatings(bytes, "r.csv", Teams());
      EXPECT_TRUE(model.rated());
      // T1 (1001) against T2 (1002), and the shared name's two teams alike.
      EXPECT_NEAR(model.Chance(1, 2), 1 / (1 + std::pow(10.0, 1.0 / 400)), 1e-15);
      EXPECT_DOUBLE_EQ(model.Chance(3, 40), 0.5);
      EXPECT_DOUBLE_EQ(model.Chance(2, 1) + model.Chance(1, 2), 1.0);
    }
  }
  // Blanks around a rating, decimals and a negative one.
  const GameModel model = ReadRatings(File(5, "T5, -12.5 "), "r.csv", Teams());
  // Team 5 has -12.5 and team 6 its usual 1006, so the difference is 1018.5.
  EXPECT_NEAR(model.Chance(5, 6), 1 / (1 + std::pow(10.0, (1006 + 12.5) / 400)), 1e-15);
}

TEST(RatingsFile, NamesTheFileAndLineOfWhatIsWrong) {
  struct Case {
    std::string bytes;
    std::string message;
  };
  const Case cases[] = {
      {"name,rating\nT1,1\n", "line 1: the first line must be the header team,rating"},
      {"", "line 1: the first line must be the header team,rating"},
      {File(4, "T4"), "line 5: a row holds a team name and its rating, 1 fields found"},
      {File(4, "T4,1,2"), "line 5: a row holds a team name and its rating, 3 fields found"},
      {File(4, "T4,fast"), "line 5: \"fast\" is not a rating (a number such as 1500)"},
      {File(4, "T4,1e3"), "line 5: \"1e3\" is not a rating (a number such as 1500)"},
      {File(4, "T4,"), "line 5: \"\" is not a rating (a number such as 1500)"},
      {File(4, "Nobody,1"), "line 5: no team is named \"Nobody\""},
      {File(4, "T1,1"), "line 5: \"T1\" is rated twice (first on line 2)"},
      {File(4, "\"T4,1"), "line 5: a quoted field is not closed"},
      {File(4, "\"T4\"x,1"), "line 5: text after a closing quote"},
      {File(4, "T\"4,1"), "line 5: a quote inside a field that does not start with one"},
      {File(4, ""), "line 64: no rating for \"T4\" (the file ends here)"},
  };
  for (const Case& c : cases) {
    try {
      ReadRatings(c.bytes, "dir/r.csv", Teams());
      ADD_FAILURE() << c.message << ": accepted";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.what(), c.message);
      EXPECT_EQ(failure.detail(), "dir/r.csv");
    }
  }
}

TEST(RatingsFile, RefusesWhatIsNoPlainFileWithoutReadingIt) {
  // mkdtemp writes the final name over the X's, so the template must be a writable array.
  char folder[] = "/tmp/ratings_test_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string base = folder;
  // Nothing opens this FIFO for writing, so a loader that waited for a writer would hang the test.
  ASSERT_EQ(mkfifo((base + "/fifo").c_str(), 0600), 0);
  // One byte over the limit, the smallest size that must be refused.
  std::ofstream(base + "/big") << std::string((1 << 20) + 1, 'x');
  std::ofstream(base + "/good") << File();
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {{base + "/fifo", "not a regular file"},
                        {base, "not a regular file"},
                        {base + "/none", "no such file"},
                        {base + "/big", "larger than a megabyte, too large for a ratings file"}};
  for (const Case& c : cases) {
    try {
      LoadRatingsFile(c.path);
      ADD_FAILURE() << c.path;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.what(), c.message);
      EXPECT_EQ(failure.detail(), c.path);
    }
  }
  EXPECT_EQ(LoadRatingsFile(base + "/good"), File());
  // rmdir removes only an empty folder, so the files go first; /none was never made.
  for (const char* name : {"/fifo", "/big", "/good"}) ::unlink((base + name).c_str());
  ::rmdir(folder);
}

}  // namespace
}  // namespace dribloto::standings
