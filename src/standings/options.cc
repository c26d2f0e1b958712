/*
 * Turns the command line into an Options value or one usage error, and holds the help text.
 * ParseOptions loops over getopt_long and hands each result to TakeOption, which stores the value
 * or returns a message; the first message ends the loop. What depends on several arguments, such
 * as the format and the folder, is settled only after the loop. The helpers share getopt's globals
 * optarg, optopt and optind, so they must run before the next getopt_long call, and two parses
 * must not overlap.
 */
#include "standings/options.h"

#include <getopt.h>

#include <charconv>

#include "standings/engine/analysis.h"

namespace dribloto::standings {
namespace {

static_assert(kMostSamples == 1'000'000'000'000, "the usage text and its message state the limit");

// Starting at 1000 keeps these values clear of the characters getopt_long can return, such as 'h',
// ':' and '?'. kJson has to stay the smallest, since UnknownOption uses it as the border between
// the two kinds.
enum : int {
  kJson = 1000,
  kCsv,
  kHtml,
  kTitle,
  kSamples,
  kRatings,
  kAll,
  kWhatIf,
  kHelp,
  kVersion
};

// With a null flag field getopt_long returns the last field of the entry it matched. The all-null
// entry marks the end of the table and must stay last.
constexpr option kLongOptions[] = {
    {"json", no_argument, nullptr, kJson},
    {"csv", no_argument, nullptr, kCsv},
    {"html", required_argument, nullptr, kHtml},
    {"title", required_argument, nullptr, kTitle},
    {"samples", required_argument, nullptr, kSamples},
    {"ratings", required_argument, nullptr, kRatings},
    {"all", no_argument, nullptr, kAll},
    {"what-if", required_argument, nullptr, kWhatIf},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// Looks an option up backwards, from its value to its long name; the null check passes over the
// table's end marker.
std::string NameOf(int value) {
  for (const option& o : kLongOptions) {
    if (o.name != nullptr && o.val == value) return o.name;
  }
  return "?";
}

// A sample count: a whole number from 1 to kMostSamples; 0 when `text` is
// anything else.
int64_t SampleCount(const char* text) {
  const std::string_view digits(text);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Without the test on `end`, "12abc" would pass as 12. A number too large for int64_t fails
  // through `ec` instead, and "-5" parses well but falls to the range check below.
  const bool whole = ec == std::errc() && end == digits.data() + digits.size();
  return whole && value >= 1 && value <= kMostSamples ? value : 0;
}

// One --what-if: "SLOT=TEAM", the game number in decimal digits and the
// team's name as typed; the usage error it makes, or "".
std::string TakeWhatIf(const std::string& arg, Options& options) {
  const size_t equals = arg.find('=');
  int slot = 0;
  // With no "=" the range to parse is empty, so from_chars reports an invalid argument rather than
  // reading past the number.
  const char* end = arg.data() + (equals == std::string::npos ? 0 : equals);
  auto [stop, ec] = std::from_chars(arg.data(), end, slot);
  // from_chars takes a leading minus by itself, so signs are refused here; "-7=A" is then a matter
  // of form, not of a missing game.
  const bool digits = equals != std::string::npos && equals > 0 && arg[0] != '-' && arg[0] != '+';
  if (!digits || ec == std::errc::invalid_argument || stop != end || equals + 1 == arg.size()) {
    return "--what-if needs SLOT=TEAM, a game number and a team name ('" + arg + "' is not)";
  }
  // Digits too many for an int still reach `end`, so they pass the check of form above and are
  // answered here as a game that does not exist. The message quotes the number as typed, since
  // `slot` is not set in that case.
  if (ec != std::errc() || slot < 1 || slot > bracket::kSlots) {
    return "--what-if " + arg + ": there is no game " + arg.substr(0, equals) +
           " (games are 1 to 63)";
  }
  // Numbers are compared after parsing, so "7=A" and "007=B" clash.
  for (const auto& [given, team] : options.what_if) {
    if (given == slot) return "--what-if: game " + std::to_string(slot) + " is given twice";
  }
  options.what_if.emplace_back(slot, arg.substr(equals + 1));
  return "";
}

// The option getopt_long did not know: the one character of a short
// option, else the whole argument.
std::string UnknownOption(char* const argv[]) {
  // For an unknown long option optopt is 0, and for one given a value it does not take, as in
  // "--json=yes", it is that option's own value, 1000 or more. Both fall to the whole argument,
  // which getopt_long has just stepped past.
  return optopt > 0 && optopt < kJson ? std::string("-") + static_cast<char>(optopt)
                                      : std::string(argv[optind - 1]);
}

// Takes one option getopt_long returned; the usage error it makes, or "".
std::string TakeOption(int c, char* const argv[], Options& options, bool& json, bool& csv) {
  // A repeated option that takes a value overwrites the earlier one, except --what-if, which adds
  // to its list.
  switch (c) {
    case kJson:
      json = true;
      return "";
    case kCsv:
      csv = true;
      return "";
    case kHtml:
      options.html = optarg;
      // "--html=" does carry a value, an empty one, so getopt_long does not report it as missing
      // and it has to be caught here.
      return options.html.empty() ? "--html needs a file name" : "";
    case kRatings:
      options.ratings = optarg;
      return options.ratings.empty() ? "--ratings needs a file name" : "";
    case kTitle:
      options.title = optarg;
      return options.title.empty() ? "--title needs a text" : "";
    case kSamples:
      options.samples = SampleCount(optarg);
      return options.samples ? "" : "--samples needs a whole number from 1 to 1000000000000";
    case kAll:
      options.all = true;
      return "";
    case kWhatIf:
      return TakeWhatIf(optarg, options);
    case 'h':
    case kHelp:
      // Parsing goes on after a help or version option, so a wrong option later in the line still
      // gives an error.
      options.help = true;
      return "";
    case kVersion:
      options.version = true;
      return "";
    // The colon that opens the option string in ParseOptions makes getopt_long return ':' for a
    // missing value, apart from '?' for an unknown option. optopt then holds the option's value
    // from the table.
    case ':':
      return "option '--" + NameOf(optopt) + "' needs a value";
    default:
      return "unknown option '" + UnknownOption(argv) + "'";
  }
}

}  // namespace

ParsedOptions ParseOptions(int argc, char* const argv[]) {
  ParsedOptions parsed;
  Options& options = parsed.options;
  bool json = false, csv = false;
  opterr = 0;
  optind = 0;  // a full reset, so the arguments can be parsed more than once
  // GNU getopt_long by default moves plain arguments behind the options, so "pool --csv" works and
  // optind ends at the first plain argument.
  for (int c; (c = getopt_long(argc, argv, ":h", kLongOptions, nullptr)) != -1;) {
    parsed.error = TakeOption(c, argv, options, json, csv);
    if (!parsed.error.empty()) return parsed;
  }
  // Checked after the loop so that the order of the two does not matter.
  if (json && csv) {
    parsed.error = "--json and --csv cannot go together";
    return parsed;
  }
  options.format = json ? Format::kJson : csv ? Format::kCsv : Format::kText;
  if (optind < argc) options.folder = argv[optind++];
  if (optind < argc)
    parsed.error = "one pool folder at most ('" + std::string(argv[optind]) + "' is a second)";
  // The folder starts as ".", so it is empty only when an empty argument was given.
  if (options.folder.empty()) parsed.error = "the pool folder's name is empty";
  return parsed;
}

// The layout is tested: no line may pass 80 columns, and the break before the sample limit is part
// of a text searched for.
std::string UsageText() {
  return "Usage: dribloto-standings [--json | --csv] [--html FILE] [--title TEXT]\n"
         "                          [--samples N] [--ratings FILE] [--all]\n"
         "                          [--what-if SLOT=TEAM]... [FOLDER]\n"
         "Where every member of the pool kept in FOLDER (default: the current folder)\n"
         "stands, who can still win, and how likely each is to.\n"
         "\n"
         "  --json         the standings as JSON instead of text\n"
         "  --csv          the standings table as CSV instead of text\n"
         "  --html FILE    also write the standings page (with the bracket) to FILE,\n"
         "                 anywhere but over one of the pool's own files\n"
         "  --title TEXT   the page's heading (default: the pool's title, set by\n"
         "                 dribloto-pool config, or Pool standings)\n"
         "  --samples N    estimate the win chances from N random completions of the\n"
         "                 games left instead of counting every one (N at most\n"
         "                 1000000000000)\n"
         "  --ratings FILE a team's chance to win each game by its rating, from the\n"
         "                 CSV file FILE (header team,rating) rather than even odds\n"
         "  --all          until Round 1 is in, list every game and every champion\n"
         "                 in the text (else the 8 that matter most of each)\n"
         "  --what-if SLOT=TEAM  every report as if TEAM (its name as dribloto-pool enter\n"
         "                 takes it) won game SLOT (1-63), on top of the results;\n"
         "                 repeatable, for games whose two contenders are known\n"
         "  -h, --help     show this help and stop\n"
         "  --version      show the version and stop\n"
         "\n"
         "No pool file is ever changed. Exit status: 0 done, 1 the pool could not be\n"
         "read, the ratings file is wrong or the page not written, 2 a wrong command\n"
         "line.\n";
}

}  // namespace dribloto::standings
