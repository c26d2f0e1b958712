// Printing through a real CUPS queue: a season printed with lp must reach the
// queue's device as exactly the bytes the file printer gets.
#include <chrono>
#include <fstream>
#include <sstream>

#include "cups_server.h"
#include "harness.h"
#include "support/season_script.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A first season that prints all three reports: the consensus report, a
// result sheet for each of two members (one name typed in quotes for its
// comma), and the summary on both.
Lines PrintingSeason() {
  const Lines teams = TeamNames();
  Lines lines = {"", "y"};
  Append(lines, TeamEntryAnswers(teams));
  Append(lines,
         AddMembersAnswers(0, {{"Ann", ChoicesFrom([](int) { return 1; })},
                               {"\"Bob, Jr.\"", ChoicesFrom([](int s) { return s % 2 + 1; })}}));
  Append(lines, {"n", "y"});  // no more members; consensus printed
  Append(lines, RoundAnswers(1, ChoicesFrom([](int s) { return s % 3 == 0 ? 2 : 1; })));
  Append(lines, {"n", "y", "y", "b"});  // not Round 2; weights; sheets; summary on both
  return lines;
}

TEST(CupsPrinting, SeasonThroughQueueMatchesFilePrinter) {
  std::string why;
  std::unique_ptr<CupsServer> cups = CupsServer::Start(&why);
  ASSERT_TRUE(cups) << "This machine cannot run the CUPS printing test: " << why;
  const std::string device = cups->dir() + "/lineprinter.out";
  ASSERT_TRUE(cups->AddFileQueue("lineprinter", device, &why)) << why;

  const Lines season = PrintingSeason();
  PlainResult queued = PlainRun(
      season, {},
      {{"DRIBLOTO_PRINTER", "|lp -d lineprinter -o raw -s"}, {"CUPS_SERVER", cups->address()}});
  ASSERT_EQ(queued.exit.code, 0) << queued.exit << "\n" << queued.errors;
  ASSERT_TRUE(cups->WaitUntilIdle(std::chrono::seconds(20))) << "jobs still queued\n"
                                                             << cups->ErrorLog();

  PlainResult filed = PlainRun(season);
  ASSERT_EQ(filed.exit.code, 0) << filed.exit << "\n" << filed.errors;
  EXPECT_EQ(queued.transcript, filed.transcript);

  // A season that printed nothing would match trivially.
  for (const char* report : {"Final Four Summary\r\n", "Pool participant :Ann\r\n",
                             "Pool participant :Bob, Jr.\r\n", "DRIBLOTO Results\r\n"}) {
    EXPECT_NE(filed.printed.find(report), std::string::npos) << report;
  }
  std::string delivered = ReadWhole(device);
  EXPECT_EQ(delivered.size(), filed.printed.size());
  EXPECT_TRUE(delivered == filed.printed) << "the queue changed the printed bytes\n"
                                          << cups->ErrorLog();
}

}  // namespace
}  // namespace dribloto::e2e
