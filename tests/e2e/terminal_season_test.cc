// A pool member entered at a real terminal: what the operator sees on the
// dialogue's screens and what the keys do there.
#include <string>

#include "harness.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

constexpr const char* kPoolQuestion = "Do you wish to add members to the pool (y or n)?";
constexpr const char* kNameEcho = "The name of pool member whose choices are to be entered is: ";
constexpr const char* kReAsk = "You must input either a 1 or a 2?";

// A pool with its teams and no members yet, at the add-members question.
class AtTheTerminal : public testing::Test {
 protected:
  AtTheTerminal()
      : files_{{"dribloto.mas", MasterFile(teams_, 0)},
               {"dribloto.dat", ""},
               {"dribloto.wgt", WeightsFile({1, 1, 1, 1, 1, 1})}},
        session_(Options(files_)) {}

  static PtyOptions Options(const FileMap& files) {
    PtyOptions options;
    options.files = files;
    return options;
  }

  // Leaves the opening screen with `key` and waits for the add-members question.
  void ToPoolQuestion(Key key) {
    ASSERT_TRUE(session_.WaitForRow(15, "    Press any key to continue ... v3.0"));
    session_.Press(key);
    ASSERT_TRUE(session_.WaitForRow(2, kPoolQuestion));
  }

  // From the add-members question to the name prompt of one new member.
  void ToNamePrompt() {
    session_.TypeLine("y");
    ASSERT_TRUE(session_.WaitForText("What would you like the total number to be? "));
    session_.TypeLine("1");
    ASSERT_TRUE(session_.WaitForText("Is this correct (y or n)? "));
    session_.TypeLine("y");
    ASSERT_TRUE(session_.WaitForText("(for clarity of results, avoid duplicate names!)? "));
  }

  // Answers one game; Type returns once the program waits for the next answer.
  void Answer(std::string_view answer) { session_.Type(std::string(answer) + "\r"); }

  const Lines teams_ = TeamNames();
  const FileMap files_;
  PtySession session_;
};

TEST_F(AtTheTerminal, MemberEnteredWithEditingAndTheOneOrTwoReAsk) {
  // The function key only ends the opening wait: the question's line is empty.
  ToPoolQuestion(Key::kF1);
  ASSERT_TRUE(session_.WaitForCursor(2, 50));
  ToNamePrompt();

  // "Xon Smithh", the extra h rubbed out, an "a" put in before the "n", and
  // the X overwritten.
  session_.Type("Xon Smithh");
  session_.Press(Key::kBackspace);
  session_.Press(Key::kLeft, 7);
  session_.Type("a");
  session_.Press(Key::kHome);
  session_.Press(Key::kInsert);
  session_.Type("J");
  session_.Enter();
  ASSERT_TRUE(session_.WaitForRow(1, std::string(kNameEcho) + "Joan Smith"));
  session_.TypeLine("y");

  const std::vector<std::string> game = {"Division 1 Contests; Round 1",
                                         "Contestant: Joan Smith",
                                         "",
                                         "Who is picked in the following game:",
                                         "1             East Bears",
                                         "versus",
                                         "2             East Hawks",
                                         "",
                                         "1 or 2?"};
  ASSERT_TRUE(session_.WaitForRow(9, "1 or 2?"));
  for (int row = 1; row <= 9; ++row) EXPECT_EQ(session_.Row(row), game[row - 1]) << "row " << row;
  EXPECT_EQ(session_.Cell(5, 14), " ");
  EXPECT_EQ(session_.Cell(5, 15), "E");
  EXPECT_EQ(session_.Cell(7, 15), "E");
  EXPECT_EQ(session_.Row(10), "");

  // 3 and 0 are asked again over row 9, which is not cleared first: the 0
  // typed after the longer prompt stays under the cursor. The game above
  // stays as it is.
  const struct {
    const char* answer;
    std::string row;
  } wrong[] = {{"3", kReAsk}, {"0", std::string(kReAsk) + " 0"}};
  for (const auto& c : wrong) {
    Answer(c.answer);
    EXPECT_EQ(session_.Row(9), c.row) << "after " << c.answer;
    EXPECT_EQ(session_.Cursor().row, 9);
    EXPECT_EQ(session_.Cursor().column, 35);
    EXPECT_EQ(session_.Row(7), game[6]);
    EXPECT_EQ(session_.Row(10), "");
  }
  Answer("2");
  EXPECT_EQ(session_.Row(5), "1             East Owls");

  Choices picks = ChoicesFrom([](int) { return 1; });
  picks[1] = 2;
  for (int slot = 2; slot <= 16; ++slot) Answer("1");
  EXPECT_EQ(session_.Row(1), "The winners selected in the first two divisions of Round 1 are:");
  EXPECT_EQ(session_.Row(2), "East Hawks");
  Answer("y");
  for (size_t part = 1; part < kEntryParts.size(); ++part) {
    for (const std::string& answer : PartAnswers(kEntryParts[part], picks)) Answer(answer);
  }
  ASSERT_TRUE(session_.WaitForText("Currently the number of pool participants is: 1 "));
  session_.TypeLine("n");
  ASSERT_TRUE(session_.WaitForText("(y or n)? "));
  session_.TypeLine("n");  // no consensus report
  ASSERT_TRUE(session_.WaitForText("Do you have Round 1 results (y or n)? "));
  session_.TypeLine("n");
  EXPECT_EQ(session_.WaitExit().code, 0);
  EXPECT_TRUE(session_.ModeRestored());

  FileMap expected = files_;
  expected["dribloto.mas"] = MasterFile(teams_, 1);
  expected["dribloto.001"] = PicksFile("Joan Smith", Winners(teams_, picks));
  EXPECT_EQ(session_.folder().Files(), expected);
}

TEST_F(AtTheTerminal, LongNameThenCtrlCAtAGame) {
  ToPoolQuestion(Key::kEnter);
  ToNamePrompt();
  session_.Type(std::string(256, 'n'));
  ASSERT_TRUE(session_.WaitForBells(1));
  EXPECT_EQ(session_.Bells(), 1);
  session_.Enter();
  ASSERT_TRUE(session_.WaitForText("Is this correct (y or n)? "));
  // The name does not fit after the echo's 60 columns, so it starts a line
  // of its own and takes three whole rows and 15 columns.
  EXPECT_EQ(session_.Row(1), "The name of pool member whose choices are to be entered is:");
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(session_.Row(row), std::string(80, 'n'));
  EXPECT_EQ(session_.Row(5), std::string(15, 'n'));
  session_.TypeLine("y");

  ASSERT_TRUE(session_.WaitForRow(9, "1 or 2?"));
  session_.Type("1");
  session_.Press(Key::kCtrlC);
  ASSERT_TRUE(session_.WaitForText("Hit any key to return to system"));
  EXPECT_EQ(session_.Row(9), "1 or 2? 1");
  EXPECT_EQ(session_.Row(10).substr(0, 7), "*Break*");
  EXPECT_EQ(session_.Row(11), "Hit any key to return to system");
  session_.Type("x");
  EXPECT_EQ(session_.WaitExit().code, 1);
  EXPECT_TRUE(session_.ModeRestored());
  // The member whose picks were cut short is not in the pool.
  EXPECT_EQ(session_.folder().Files(), files_);
}

}  // namespace
}  // namespace dribloto::e2e
