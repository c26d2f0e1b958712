// The CSV and JSON forms, read back the way a spreadsheet or a script reads
// them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "console/line_model.h"
#include "standings/reports/csv_report.h"
#include "standings/reports/json_report.h"
#include "standings/reports/report_forms.h"

namespace dribloto::standings {
namespace {

// The three UTF-8 bytes of U+FFFD, expected wherever a name holds a byte that is not UTF-8.
constexpr const char* kReplacement = "\xEF\xBF\xBD";

// Two members whose order by rank is the reverse of their order by number, so a report that mixes
// up table order and participant order is caught. The first name holds a comma, quotes, CR LF, a
// backslash, a control character and a byte that is not UTF-8, which exercises the quoting and
// escaping of both forms.
Standings Sample() {
  Standings standings;
  standings.games_played = 48;
  standings.games_left = 15;
  standings.weights = {0, 1, 2, 4, 8, 16, -32};
  standings.teams[7] = "East <Bears>";
  MemberStanding a;
  a.number = 1;
  a.name = "Smith, \"Ace\"\r\nJr \\ \x01 \xB2";
  a.score = 40;
  a.rank = 2;
  a.behind = 2;
  a.correct = {30, 5, 0, 0, 0, 0};
  a.max_possible = 90;
  a.champion = "East <Bears>";
  a.champion_alive = true;
  a.can_win = true;
  // One winner for each of the 15 games left, all of them team 7.
  a.path = std::vector<int>(15, 7);
  a.win_chance = 1.0 / 3;
  // The copy shares every figure not set again below, such as the correct counts and max_possible
  // of 90.
  MemberStanding b = a;
  b.number = 2;
  b.name = "Bob";
  b.score = 42;
  b.rank = 1;
  b.behind = 0;
  b.champion = "West Owls";
  b.champion_alive = false;
  b.can_win = false;
  // The copied path has to be cleared, because a member who cannot win is to show null for it.
  b.path.reset();
  b.win_chance = 2.0 / 3;
  standings.members = {a, b};
  return standings;
}

// RFC 4180 fields of one CSV text (quoted fields may hold CR LF).
std::vector<std::vector<std::string>> ParseCsv(const std::string& csv) {
  // There is always a current row with a current field, so the loop can append to
  // rows.back().back() without testing for an empty table.
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (size_t i = 0; i < csv.size(); ++i) {
    const char c = csv[i];
    std::string& field = rows.back().back();
    if (quoted) {
      // Inside quotes a doubled quote stands for one, and the extra step over the second keeps it
      // from closing the field. This has to be tested before the single quote: "a""b" reads as
      // a"b.
      if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      // A comma opens the next field at once, so a row ending in a comma gets a last empty field,
      // as Bob's row does.
      rows.back().emplace_back();
    } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
      // Skips the LF of the pair. A CR or LF on its own falls through to the last branch and stays
      // in the field as data.
      ++i;
      rows.emplace_back(1);
    } else {
      field += c;
    }
  }
  EXPECT_FALSE(quoted) << "a quoted field is not closed";
  // The final CR LF has opened a row with one empty field. Anything else there means that the text
  // did not end with a line end; the spare row is then dropped.
  EXPECT_EQ(rows.back(), std::vector<std::string>(1)) << "the last row is not ended by CR LF";
  rows.pop_back();
  return rows;
}

// Bob comes first with number 2 because he has rank 1. His last three fields are empty: no
// movement is set, and a member who cannot win gets no team to root for.
TEST(CsvReport, OneQuotedRowPerMemberInTableOrder) {
  const auto rows = ParseCsv(CsvReport(Sample()));
  ASSERT_EQ(rows.size(), 3u);
  const std::vector<std::string> header = {"rank",
                                           "tied",
                                           "number",
                                           "name",
                                           "score",
                                           "behind",
                                           "max_possible",
                                           "correct_round_1",
                                           "correct_round_2",
                                           "correct_round_3",
                                           "correct_round_4",
                                           "correct_semis",
                                           "correct_final",
                                           "champion",
                                           "champion_alive",
                                           "can_win",
                                           "win_chance",
                                           "movement",
                                           "root_for",
                                           "root_for_swing"};
  EXPECT_EQ(rows[0], header);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1",
                                               "false",
                                               "2",
                                               "Bob",
                                               "42",
                                               "0",
                                               "90",
                                               "30",
                                               "5",
                                               "0",
                                               "0",
                                               "0",
                                               "0",
                                               "West Owls",
                                               "false",
                                               "false",
                                               "0.6666666666666666",
                                               "",
                                               "",
                                               ""}));
  // Control characters as the text report shows them.
  EXPECT_EQ(rows[2][3], "Smith, \"Ace\"\u266A\u25D9Jr \\ \u263A " + std::string(kReplacement));
  EXPECT_EQ(rows[2][13], "East <Bears>");
  EXPECT_EQ(rows[2][16], "0.3333333333333333");
  // A member still in it gets the team to root for; the movement when known.
  Standings scenarios = Sample();
  // The first team name holds a comma, so it has to be quoted to come back as one field.
  scenarios.next_games = {{49, 3, {7, 8}, {"East, Bears", "Owls"}, 0.5, {1, 1}}};
  // The member wins with chance 0.25 if the first side wins and 0.5 if the second does, so the row
  // names the second side, Owls, with a swing of 0.5 - 0.25 = 0.25.
  scenarios.members[0].rooting = {{49, {0.25, 0}, {0.5, 0}}};
  scenarios.members[0].movement = -3;
  const auto with = ParseCsv(CsvReport(scenarios));
  // Columns 17 to 19 are movement, root_for and root_for_swing.
  EXPECT_EQ(std::vector<std::string>(with[2].begin() + 17, with[2].end()),
            (std::vector<std::string>{"-3", "Owls", "0.25"}));
  // With 0.75 against 0.5 the better outcome is now the first side, so the name in column 18
  // changes.
  scenarios.members[0].rooting[0] = {49, {0.75, 0}, {0.5, 0}};
  EXPECT_EQ(ParseCsv(CsvReport(scenarios))[2][18], "East, Bears");
  EXPECT_EQ(CsvField("plain text"), "plain text");
  EXPECT_EQ(CsvField("a\"b"), "\"a\"\"b\"");
}

// Checks the report through an independent parser, so names and numbers are compared after
// unescaping and not as raw text.
TEST(JsonReport, TheShapeWithMembersInParticipantOrder) {
  const std::string text = JsonReport(Sample());
  const nlohmann::json json = nlohmann::json::parse(text);  // throws on a syntax error
  std::vector<std::string> keys;
  // The parser keeps object keys sorted, so this list checks which keys exist and not the order in
  // which the report writes them. A new top-level field has to be added to the expected list in
  // its alphabetical place.
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"games_left", "games_played", "history", "members", "method",
                                      "model", "next_games", "samples", "scenarios_method",
                                      "title_scenarios", "weights", "what_if"}));
  EXPECT_EQ(json["what_if"], nlohmann::json::array());
  EXPECT_EQ(json["games_played"], 48);
  EXPECT_EQ(json["games_left"], 15);
  EXPECT_EQ(json["weights"], nlohmann::json({1, 2, 4, 8, 16, -32}));
  EXPECT_EQ(json["method"], "exact");
  EXPECT_TRUE(json["samples"].is_null());
  ASSERT_EQ(json["members"].size(), 2u);
  // Entry 0 is member 1, although that member has rank 2.
  const nlohmann::json& first = json["members"][0];
  std::vector<std::string> member_keys;
  for (const auto& [key, value] : first.items()) member_keys.push_back(key);
  EXPECT_EQ(member_keys,
            (std::vector<std::string>{"behind", "can_win", "champion", "champion_alive", "correct",
                                      "max_possible", "movement", "name", "number", "path", "rank",
                                      "rooting", "score", "tied", "win_chance"}));
  EXPECT_EQ(first["number"], 1);
  // Parsing undoes the escapes, so CR LF and the control character come back as themselves, where
  // the CSV shows glyphs. Only the byte that is not UTF-8 is lost to the replacement.
  EXPECT_EQ(first["name"], std::string("Smith, \"Ace\"\r\nJr \\ \x01 ") + kReplacement);
  EXPECT_EQ(first["correct"], nlohmann::json({30, 5, 0, 0, 0, 0}));
  EXPECT_EQ(first["path"].size(), 15u);
  EXPECT_EQ(first["path"][0], "East <Bears>");
  EXPECT_DOUBLE_EQ(first["win_chance"].get<double>(), 1.0 / 3);
  EXPECT_EQ(json["members"][1]["number"], 2);
  EXPECT_TRUE(json["members"][1]["path"].is_null());
  EXPECT_EQ(json["members"][1]["can_win"], false);
  // No raw control character reaches the text.
  for (char c : text) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20);

  Standings sampled = Sample();
  // Only the method and the sample count are looked at here; the standard errors that come with
  // sampling are checked in a later test.
  sampled.exact = false;
  sampled.samples = 1000000;
  const nlohmann::json other = nlohmann::json::parse(JsonReport(sampled));
  EXPECT_EQ(other["method"], "sampled");
  EXPECT_EQ(other["samples"], 1000000);
  // Standings without members still have to give valid JSON with an empty array, not null or a
  // missing key.
  EXPECT_EQ(nlohmann::json::parse(JsonReport(Standings{}))["members"], nlohmann::json::array());
}

// Every figure of a CSV row is the JSON member's figure of the same name,
// and every figure of a JSON member is a CSV column (its list of winners and
// its six counts, which CSV spreads over correct_round_1 .. correct_final,
// aside).
TEST(MachineReports, CsvAndJsonCarryTheSameFiguresUnderTheSameNames) {
  // The third member copies the first, rank included, so the data holds a tie. Its number must be
  // 3, since the lookup below takes a member's number less one as its index in the JSON array.
  Standings standings = Sample();
  standings.members.push_back(standings.members[0]);
  standings.members[2].number = 3;
  standings.members[2].name = "Cy";
  const auto rows = ParseCsv(CsvReport(standings));
  const nlohmann::json json = nlohmann::json::parse(JsonReport(standings));
  const std::vector<std::string>& header = rows[0];
  for (const auto& [key, value] : json["members"][0].items()) {
    // These three are lists in JSON and have no column of the same name. This loop goes from JSON
    // to CSV; the ASSERT_TRUE further down covers the other direction.
    if (key == "path" || key == "correct" || key == "rooting") continue;
    EXPECT_NE(std::find(header.begin(), header.end(), key), header.end()) << key;
  }
  // Row 0 is the header. The rows are in rank order, so each is matched to its JSON member by the
  // number in column 2 and not by position.
  for (size_t r = 1; r < rows.size(); ++r) {
    const int number = std::stoi(rows[r][2]);
    const nlohmann::json& member = json["members"][number - 1];
    ASSERT_EQ(member["number"], number);
    for (size_t col = 0; col < header.size(); ++col) {
      if (header[col].rfind("correct_", 0) == 0) {
        // The first count is in column 7, so correct_round_2 in column 8 is compared with entry 1
        // of the array, which is 5 for every member here.
        EXPECT_EQ(rows[r][col], member["correct"][col - 7].dump()) << header[col];
        continue;
      }
      // The CSV's summary of JSON's rooting list.
      if (header[col].rfind("root_for", 0) == 0) continue;
      ASSERT_TRUE(member.contains(header[col])) << header[col];
      const nlohmann::json& figure = member[header[col]];
      // A figure JSON gives as null is an empty CSV field.
      // A text as the CSV shows it: control characters as glyphs, guarded.
      const std::string text = figure.is_null() ? ""
                               : figure.is_string()
                                   ? GuardCell(DisplayText(figure.get<std::string>(), true))
                                   : figure.dump();
      // The comparison is between texts, so a number in the CSV must have the very digits that the
      // parser's dump() gives, such as 0.3333333333333333 for a third.
      EXPECT_EQ(rows[r][col], text) << header[col] << " of member " << number;
    }
  }
  EXPECT_EQ(json["members"][0]["tied"], true);  // members 1 and 3 share second place
  EXPECT_EQ(json["members"][1]["tied"], false);
  EXPECT_EQ(json["members"][0]["behind"], 2);
}

// The scenario parts, a sampled report with its standard errors and a
// chance nobody can know as null.
TEST(JsonReport, NextGamesRootingTitleScenariosAndHistory) {
  // The report as a whole stays exact in the first half, so no standard error may appear outside
  // the history.
  Standings standings = Sample();
  standings.model = "ratings";
  standings.teams[7] = "East <Bears>";
  standings.teams[8] = "Owls";
  standings.next_games = {{49, 3, {7, 8}, {"East <Bears>", "Owls"}, 0.75, {2, 0}}};
  // The missing value stands for a chance that is not known, which must come out as null and not
  // as 0.
  standings.members[0].rooting = {{49, {0.5, 0}, {std::nullopt, 0}}};
  standings.members[1].rooting = {{49, {0.25, 0}, {1, 0}}};
  standings.members[0].movement = 2;
  standings.title_scenarios = {{7, "East <Bears>", 0.6, {{0.1, 0}, {0.9, 0}}}};
  // The first point is sampled and the second exact, within one exact report: the first must show
  // its 1000 samples and its errors, the second null for samples and no errors.
  standings.history = {{0, false, 1000, {{1, 0, 1, 0.4, 0.01}, {2, 0, 1, 0.6, 0.01}}},
                       {32, true, 0, {{1, 30, 2, 0.3, 0}, {2, 31, 1, 0.7, 0}}}};
  const nlohmann::json json = nlohmann::json::parse(JsonReport(standings));
  EXPECT_EQ(json["model"], "ratings");
  // Parsed values are compared, so spacing and the order of keys do not matter.
  EXPECT_EQ(json["next_games"], nlohmann::json::parse(R"([{"slot": 49, "round": 3,
      "contenders": ["East <Bears>", "Owls"], "chance_first": 0.75, "picked": [2, 0]}])"));
  EXPECT_EQ(json["members"][0]["rooting"],
            nlohmann::json::parse(R"([{"slot": 49, "if_first": 0.5, "if_second": null}])"));
  EXPECT_EQ(json["members"][0]["movement"], 2);
  EXPECT_TRUE(json["members"][1]["movement"].is_null());
  EXPECT_EQ(json["title_scenarios"], nlohmann::json::parse(R"([{"team": "East <Bears>",
      "number": 7, "chance": 0.6, "win_chances": [0.1, 0.9]}])"));
  EXPECT_EQ(json["history"], nlohmann::json::parse(R"([
      {"games_played": 0, "method": "sampled", "samples": 1000, "members": [
        {"number": 1, "score": 0, "rank": 1, "win_chance": 0.4, "win_chance_error": 0.01},
        {"number": 2, "score": 0, "rank": 1, "win_chance": 0.6, "win_chance_error": 0.01}]},
      {"games_played": 32, "method": "exact", "samples": null, "members": [
        {"number": 1, "score": 30, "rank": 2, "win_chance": 0.3},
        {"number": 2, "score": 31, "rank": 1, "win_chance": 0.7}]}])"));

  // The two flags are independent: the first governs the member's win_chance_error, the second the
  // errors of rooting and title scenarios. Both are cleared so that each kind shows up.
  standings.exact = false;
  standings.scenarios_exact = false;
  // The errors differ between the two sides, so a mix-up of if_first_error and if_second_error
  // would show.
  standings.members[1].rooting[0] = {49, {0.25, 0.02}, {1, 0.03}};
  standings.members[1].win_chance_error = 0.004;
  standings.title_scenarios[0].win_chances[1].error = 0.05;
  const nlohmann::json sampled = nlohmann::json::parse(JsonReport(standings));
  EXPECT_EQ(sampled["members"][1]["rooting"], nlohmann::json::parse(R"([{"slot": 49,
      "if_first": 0.25, "if_first_error": 0.02, "if_second": 1, "if_second_error": 0.03}])"));
  EXPECT_EQ(sampled["members"][1]["win_chance_error"], 0.004);
  // Only the second error was set, so the first stays 0 and the array must still hold both
  // entries.
  EXPECT_EQ(sampled["title_scenarios"][0]["win_chances_error"], nlohmann::json({0, 0.05}));
  EXPECT_EQ(sampled["scenarios_method"], "sampled");
  // This document was parsed before the flags changed, so it still tells the exact case.
  EXPECT_EQ(json["scenarios_method"], "exact");
}

}  // namespace
}  // namespace dribloto::standings
