/*
 * Checks the command line from the caller's side: what each set of arguments yields, what each
 * mistake is answered with, and that the help text names the options and fits a terminal. Parse
 * stands in for main by building an argv from strings, and every parsing case goes through it.
 * Many parses run in one process, so the tests also rely on ParseOptions resetting getopt each
 * time.
 */
#include "standings/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace dribloto::standings {
namespace {

// Takes the arguments without the program's name and puts one in front, as getopt_long starts
// reading at argv[1]. The vector is taken by value because argv needs writable characters, and
// `args` must not change once its pointers are collected. The result outlives them, since Options
// keeps its own strings.
ParsedOptions Parse(std::vector<std::string> args) {
  args.insert(args.begin(), "dribloto-standings");
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // The count comes from `args`, so it leaves out the closing null pointer, as argc does.
  return ParseOptions(static_cast<int>(args.size()), argv.data());
}

TEST(ParseOptions, WhatEachCommandLineAsksFor) {
  struct Case {
    std::vector<std::string> args;
    Format format;
    std::string html;
    int64_t samples;
    std::string folder;
  };
  // "--sam" stands for --samples because no other option begins that way; a new option with the
  // same start would break the case. After "--" nothing is read as an option, so "--json" becomes
  // the folder.
  const Case cases[] = {
      {{}, Format::kText, "", 0, "."},
      {{"pool"}, Format::kText, "", 0, "pool"},
      {{"--json", "pool"}, Format::kJson, "", 0, "pool"},
      {{"pool", "--csv"}, Format::kCsv, "", 0, "pool"},
      {{"--html", "out.html", "--samples=500"}, Format::kText, "out.html", 500, "."},
      {{"--html=page.html", "--json", "--samples", "7", "p"}, Format::kJson, "page.html", 7, "p"},
      {{"--sam", "9"}, Format::kText, "", 9, "."},
      {{"--samples", "1000000000000"},
       Format::kText,
       "",
       1'000'000'000'000,
       "."},  // the most  // a unique prefix, as getopt_long allows
      {{"--", "--json"}, Format::kText, "", 0, "--json"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = Parse(c.args);
    // The arguments serve as the label, as these cases have no names of their own.
    const std::string label = testing::PrintToString(c.args);
    EXPECT_EQ(parsed.error, "") << label;
    EXPECT_EQ(parsed.options.format, c.format) << label;
    EXPECT_EQ(parsed.options.html, c.html) << label;
    EXPECT_EQ(parsed.options.samples, c.samples) << label;
    EXPECT_EQ(parsed.options.folder, c.folder) << label;
    EXPECT_FALSE(parsed.options.help || parsed.options.version) << label;
    EXPECT_EQ(parsed.options.ratings, "") << label;
  }
  EXPECT_EQ(Parse({"--ratings", "r.csv", "p"}).options.ratings, "r.csv");
  EXPECT_EQ(Parse({"p", "--rat=x/r.csv"}).options.ratings, "x/r.csv");
  EXPECT_EQ(Parse({"--title", "Office <pool>", "p"}).options.title, "Office <pool>");
  EXPECT_EQ(Parse({"p"}).options.title, "");
  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_TRUE(Parse({"-h"}).options.help);
  // Asking for help neither stops the parse nor conflicts with a format or a folder.
  EXPECT_TRUE(Parse({"--json", "-h", "pool"}).options.help);
  EXPECT_TRUE(Parse({"--version"}).options.version);
  EXPECT_TRUE(Parse({"--all", "p"}).options.all);
  EXPECT_FALSE(Parse({"p"}).options.all);
  // Any order; a name holds anything after the first "=", "=" too.
  const std::vector<std::pair<int, std::string>> what_if = {{49, "East Owls"}, {1, "A=B"}};
  // "01" is read as game 1, and only the first "=" splits, which leaves "A=B" as the team. The
  // list keeps the order typed, 49 before 1.
  EXPECT_EQ(Parse({"--what-if", "49=East Owls", "p", "--what=01=A=B"}).options.what_if, what_if);
  EXPECT_TRUE(Parse({"p"}).options.what_if.empty());
}

TEST(ParseOptions, UsageErrorsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The sample counts fail in different ways under one message: 99999999999999999999 overflows
  // int64_t, 9223372036854775807 just fits it but is over the limit, and 1000000000001 is one past
  // the most allowed. For --what-if, " 7=A" and "7.0=A" are errors of form, while "64=A" is well
  // formed but names no game.
  const Case cases[] = {
      {{"--json", "--csv"}, "--json and --csv cannot go together"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--html"}, "option '--html' needs a value"},
      {{"--html="}, "--html needs a file name"},
      {{"--title="}, "--title needs a text"},
      {{"--title"}, "option '--title' needs a value"},
      {{"--samples", "0"}, "--samples needs a whole number from 1 to 1000000000000"},
      {{"--samples", "-5"}, "--samples needs a whole number from 1 to 1000000000000"},
      {{"--samples", "12abc"}, "--samples needs a whole number from 1 to 1000000000000"},
      {{"--samples", "99999999999999999999"},
       "--samples needs a whole number from 1 to 1000000000000"},
      {{"--samples", "9223372036854775807"},
       "--samples needs a whole number from 1 to 1000000000000"},
      {{"--samples", "1000000000001"}, "--samples needs a whole number from 1 to 1000000000000"},
      {{"a", "b"}, "one pool folder at most ('b' is a second)"},
      {{""}, "the pool folder's name is empty"},
      {{"--json=yes"}, "unknown option '--json=yes'"},
      {{"--ratings"}, "option '--ratings' needs a value"},
      {{"--ratings="}, "--ratings needs a file name"},
      {{"--what-if", "7"}, "--what-if needs SLOT=TEAM, a game number and a team name ('7' is not)"},
      {{"--what-if", " 7=A"},
       "--what-if needs SLOT=TEAM, a game number and a team name (' 7=A' is not)"},
      {{"--what-if", "+7=A"},
       "--what-if needs SLOT=TEAM, a game number and a team name ('+7=A' is not)"},
      {{"--what-if", "7.0=A"},
       "--what-if needs SLOT=TEAM, a game number and a team name ('7.0=A' is not)"},
      {{"--what-if", "64=A"}, "--what-if 64=A: there is no game 64 (games are 1 to 63)"},
      {{"--what-if", "7=A", "--what-if", "007=B"}, "--what-if: game 7 is given twice"},
  };
  for (const Case& c : cases) {
    // Only the message is compared; the options read before the mistake are left unchecked.
    EXPECT_EQ(Parse(c.args).error, c.error) << testing::PrintToString(c.args);
  }
}

TEST(UsageText, NamesEveryOptionWithinEightyColumns) {
  const std::string text = UsageText();
  // The last entry spans a line break, so rewrapping that paragraph of the help means changing it
  // here too.
  for (const char* option :
       {"--json", "--csv", "--html FILE", "--title TEXT", "--samples N", "--help", "--version",
        "--what-if SLOT=TEAM", "FOLDER", "N at most\n                 1000000000000"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
  size_t start = 0;
  // Each pass measures one line without its newline. Text after the last newline would go
  // unmeasured, so the help has to end with one. Bytes equal columns here only while the text
  // stays ASCII.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
  }
}

}  // namespace
}  // namespace dribloto::standings
