// The standings page in a real browser: headless Chromium renders the page of
// a mid-season pool, and the test reads the DOM it built and the network log
// it kept. The screenshots stay in the build folder for a person to look at.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "command.h"
#include "harness.h"
#include "support/season_script.h"
#include "support/text_search.h"

namespace dribloto::e2e {

using namespace test_support;
namespace {

using test_support::Count;

constexpr const char* kMarkupName = "<script>alert(1)</script>";
constexpr const char* kMarkupTeam = "<b>Storm</b> & Co";
// "Hal" written backwards behind a right-to-left override that it leaves open.
constexpr const char* kBidiName = "\u202ElaH";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Chromium() {
  for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
    if (access(path, X_OK) == 0) return path;
  }
  return "";
}

struct Rendering {
  std::string dom;
  std::string net_log;
};

// Renders `page` headless at `width` x `height`, with a profile of its own,
// the browser's own background traffic turned off as far as flags go, every
// host name unresolvable, and the network log on.
Rendering Render(const std::string& page, const std::string& screenshot, int width, int height) {
  const std::string browser = Chromium();
  EXPECT_NE(browser, "") << "chromium is not installed (scripts/setup installs it)";
  if (browser.empty()) return {};
  TempFolder scratch;
  const CommandResult run =
      RunCommand({browser, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                  "--user-data-dir=" + scratch / "profile", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--disable-extensions",
                  "--host-resolver-rules=MAP * ~NOTFOUND", "--log-net-log=" + scratch / "net.json",
                  "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                  "--screenshot=" + screenshot, "--dump-dom", "file://" + page},
                 scratch.path(), std::chrono::seconds(50));
  EXPECT_EQ(run.exit.code, 0) << run.exit << run.err;
  return {run.out, ReadAll(scratch / "net.json")};
}

// Where the page's parts lie in a browser window `width` wide, as
// page_boxes.py measures them with the page's own boxes; pictures of its
// parts go to `shots`-<part>.png.
nlohmann::json Measure(const std::string& page, int width, int height, const std::string& shots) {
  TempFolder scratch;
  const CommandResult run =
      RunCommand({"/usr/bin/python3", std::string(DRIBLOTO_SOURCE_DIR) + "/tests/e2e/page_boxes.py",
                  page, std::to_string(width), std::to_string(height), shots},
                 scratch.path(), std::chrono::seconds(50));
  EXPECT_EQ(run.exit.code, 0) << run.exit << run.err
                              << "\n(scripts/setup installs python3-selenium and chromium-driver)";
  return nlohmann::json::parse(run.out, nullptr, false);
}

// The URLs of requests the page made: events whose network isolation key is
// the page's own file:// site. The browser's own traffic has other keys.
std::vector<std::string> PageRequests(const std::string& net_log) {
  std::vector<std::string> urls;
  std::istringstream lines(net_log);
  std::string line;
  std::getline(lines, line);  // the constants, which name every scheme
  while (std::getline(lines, line)) {
    if (line.find("\"network_isolation_key\":\"file://") == std::string::npos) continue;
    const size_t at = line.find("\"url\":\"");
    urls.push_back(at == std::string::npos ? line
                                           : line.substr(at + 7, line.find('"', at + 7) - at - 7));
  }
  return urls;
}

TEST(StandingsPage, RendersInABrowserWithEveryMemberAndTeamAndFetchesNothing) {
  Lines teams = TeamNames();
  teams[6] = kMarkupTeam;  // East Storm
  const Choices outcome = ChoicesFrom([](int s) { return s * 7 % 5 < 2 ? 2 : 1; });
  const char* const kNames[] = {"Ann", "Bob",     "Cy Young", "Dee", "Eve", "Flo",
                                "Gus", kBidiName, "Ivy",      "Jo",  "Kim", kMarkupName};
  FileMap files = {{"dribloto.mas", MasterFile(teams, 12)},
                   {"dribloto.dat", ResultsFile(Winners(teams, outcome), 2)},
                   {"dribloto.wgt", WeightsFile({1, 2, 4, 8, 16, 32})}};
  for (int m = 0; m < 12; ++m) {
    const Choices picks = ChoicesFrom([&](int s) { return (s * (m + 2) + m) % 3 == 0 ? 2 : 1; });
    files[PicksFileName(m + 1)] = PicksFile(kNames[m], Winners(teams, picks));
  }
  TempFolder pool(files);
  const std::string page = std::string(DRIBLOTO_BUILD_DIR) + "/standings_page.html";
  const CommandResult made = RunStandings({"--html", page}, pool.path());
  ASSERT_EQ(made.exit.code, 0) << made.exit << made.err;

  const Rendering shown =
      Render(page, std::string(DRIBLOTO_BUILD_DIR) + "/standings_screenshot.png", 1280, 2400);
  const std::string& dom = shown.dom;
  ASSERT_NE(dom.find("<svg class=\"bracket\""), std::string::npos) << dom.substr(0, 2000);
  for (const char* section : {"guide", "scenarios", "race", "picks"}) {
    EXPECT_NE(dom.find("<section id=\"" + std::string(section) + "\">"), std::string::npos)
        << section;
  }
  for (const char* name : kNames) {
    if (name == std::string(kMarkupName)) continue;
    EXPECT_NE(dom.find("<td class=\"name\"><bdi>" + std::string(name) + "</bdi></td>"),
              std::string::npos)
        << name;
  }
  // The markup names stayed text: no element came of them, and the one
  // script is the page's own what-if, there when the build made its module.
  const bool module =
      std::filesystem::is_regular_file(std::string(DRIBLOTO_BUILD_DIR) + "/dribloto-what-if.wasm");
  EXPECT_EQ(Count(dom, "<script"), module ? 1u : 0u);
  EXPECT_EQ(Count(dom, "<script>const WHAT_IF = {"), module ? 1u : 0u);
  // In the what-if's table too, each name is text in its own <bdi>.
  EXPECT_EQ(Count(dom, "<td class=\"name\"><bdi>&lt;script&gt;alert(1)&lt;/script&gt;</bdi></td>"),
            module ? 2u : 1u);
  EXPECT_EQ(Count(dom, "<td class=\"name\"><bdi>\u202ElaH</bdi></td>"), module ? 2u : 1u);
  EXPECT_EQ(Count(dom, "<b>Storm"), 0u);
  EXPECT_NE(dom.find("<td class=\"name\"><bdi>&lt;script&gt;alert(1)&lt;/script&gt;</bdi></td>"),
            std::string::npos);
  for (const std::string& team : teams) {
    const std::string text = team == kMarkupTeam ? "&lt;b&gt;Storm&lt;/b&gt; &amp; Co" : team;
    EXPECT_NE(dom.find(">" + text + "</text>"), std::string::npos) << team;
  }
  EXPECT_EQ(PageRequests(shown.net_log), std::vector<std::string>{});
  // The phone-width picture, for review.
  Render(page, std::string(DRIBLOTO_BUILD_DIR) + "/standings_screenshot_phone.png", 412, 1600);

  // Laid out on a desktop and on a phone: every member's picks and line
  // of the chart are there (names as text), no name is cut, and on the phone the place, name,
  // score and chance of every row lie inside the window, with nothing to
  // scroll sideways.
  const std::set<std::string> members(std::begin(kNames), std::end(kNames));
  for (const int width : {1280, 390}) {
    SCOPED_TRACE(width);
    const nlohmann::json boxes =
        Measure(page, width, width < 600 ? 844 : 1000,
                std::string(DRIBLOTO_BUILD_DIR) + "/standings_" + std::to_string(width));
    ASSERT_TRUE(boxes.is_object()) << boxes;
    EXPECT_EQ(boxes["members"].get<std::set<std::string>>(), members);
    EXPECT_EQ(boxes["picks"], std::vector<int>(12, 63));
    EXPECT_EQ(boxes["chart_lines"], 12);  // a line a member, named in the legend
    EXPECT_EQ(boxes["legend"].size(), 12u);
    EXPECT_EQ(boxes["cut"], nlohmann::json::array());
    EXPECT_EQ(boxes["reordered"], nlohmann::json::array());
    EXPECT_LE(boxes["page"], boxes["view"]);
    // Only the bracket's own box scrolls sideways.
    for (const nlohmann::json& part : boxes["sideways"]) EXPECT_EQ(part, "bracket") << boxes;
    // Everyone's semi-finalists, finalists and champion, each in or out.
    ASSERT_EQ(boxes["final_fours"].size(), 12u);
    for (const nlohmann::json& row : boxes["final_fours"]) {
      EXPECT_EQ(row["teams"], (std::vector<int>{4, 2, 1})) << row;
      EXPECT_TRUE(row["inside"]) << row;
      for (const nlohmann::json& tag : row["tags"]) {
        EXPECT_TRUE(tag == "in" || tag == "out" || tag == "made it") << row;
      }
    }
    EXPECT_EQ(boxes["final_fours"][0]["member"], "Bob");
    if (width > 600) {
      // Read at a desktop's distance, a name needs 11 px at least.
      EXPECT_GE(boxes["bracket_font"], 11.0);
      EXPECT_TRUE(boxes["guide_matrix"]);
      EXPECT_EQ(boxes["cards"], nlohmann::json::array());
      continue;
    }
    // On the phone the guide is a card per member who can still win (8 of
    // them), each value beside its member's name and inside the window.
    EXPECT_FALSE(boxes["guide_matrix"]);
    ASSERT_EQ(boxes["cards"].size(), 8u);
    for (const nlohmann::json& card : boxes["cards"]) {
      EXPECT_TRUE(card["inside"]) << card;
      EXPECT_GE(card["games"], 1) << card;
    }
    EXPECT_EQ(boxes["standings_scroll"], 0);
    ASSERT_EQ(boxes["rows"].size(), 12u);
    for (const nlohmann::json& row : boxes["rows"]) {
      for (const char* cell : {"place", "name", "score", "chance"}) {
        EXPECT_GT(row[cell]["width"], 0) << cell << row;
        EXPECT_GE(row[cell]["left"], 0) << cell << row;
        EXPECT_LE(row[cell]["right"], boxes["view"]) << cell << row;
      }
    }
  }

  // The network check sees a page that does fetch something.
  TempFolder control;
  control.Write("fetches.html", "<!DOCTYPE html><p>x</p><img src=\"http://fetch.invalid/x.png\">");
  const Rendering fetching = Render(control / "fetches.html", control / "shot.png", 400, 300);
  EXPECT_EQ(PageRequests(fetching.net_log), std::vector<std::string>{"http://fetch.invalid/x.png"});
}

// Every name of the bracket inside its box, as the browser measures it: a
// script added to a copy of the page checks each name's drawn length
// against the room its box keeps beside the count.
TEST(StandingsPage, EveryBracketNameFitsItsBox) {
  Lines teams = TeamNames();
  teams[16] = "South Barracuda";
  teams[32] = "Midwest Thunder";
  teams[33] = "WWWWWWWWWWWWWWWWWWWW Mammoths";
  teams[48] = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\x81\xE3\x83\xBC\xE3\x83\xA0 West";
  teams[49] = "West Extraordinarily Long-Named Red Wings";
  const Choices outcome = ChoicesFrom([](int s) { return s % 3 == 0 ? 2 : 1; });
  FileMap files = {{"dribloto.mas", MasterFile(teams, 2)},
                   {"dribloto.dat", ResultsFile(Winners(teams, outcome), 2)},
                   {"dribloto.wgt", WeightsFile({1, 2, 4, 8, 16, 32})}};
  files[PicksFileName(1)] = PicksFile("Ann", Winners(teams, outcome));
  files[PicksFileName(2)] = PicksFile("Bob", Winners(teams, ChoicesFrom([](int) { return 2; })));
  TempFolder pool(files);
  TempFolder out;
  const CommandResult made = RunStandings({"--html", out / "page.html"}, pool.path());
  ASSERT_EQ(made.exit.code, 0) << made.exit << made.err;
  std::string page = *out.Read("page.html");
  // The page's policy allows its own script alone: the copy that measures
  // goes without it.
  const size_t policy = page.find("<meta http-equiv=\"Content-Security-Policy\"");
  ASSERT_NE(policy, std::string::npos);
  page.erase(policy, page.find('\n', policy) + 1 - policy);
  const std::string script =
      "<script>const bad=[];let seen=0;"
      "for(const inner of document.querySelectorAll('svg.bracket g svg')){"
      "const t=inner.querySelector('text');++seen;"
      "const end=t.x.baseVal[0].value+t.getComputedTextLength();"
      "if(end>inner.width.baseVal.value)bad.push(t.textContent+' "
      "'+end+'>'+inner.width.baseVal.value);}"
      "const pre=document.createElement('pre');pre.id='fit';"
      "pre.textContent=seen+' names, '+bad.length+' too long: '+bad.join('; ');"
      "document.body.appendChild(pre);</script>";
  page.insert(page.rfind("</body>"), script);
  out.Write("measured.html", page);
  const Rendering shown =
      Render(out / "measured.html",
             std::string(DRIBLOTO_BUILD_DIR) + "/standings_screenshot_long_names.png", 1400, 1000);
  const size_t at = shown.dom.find("<pre id=\"fit\">");
  ASSERT_NE(at, std::string::npos) << shown.dom.substr(0, 500);
  const std::string report = shown.dom.substr(at, shown.dom.find("</pre>", at) - at);
  EXPECT_NE(report.find(" 0 too long"), std::string::npos) << report;
  EXPECT_EQ(report.find("<pre id=\"fit\">0 names"), std::string::npos) << report;
}

}  // namespace
}  // namespace dribloto::e2e
