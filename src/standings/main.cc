// dribloto-standings: reads a pool folder, works out where every member
// stands and who can still win, and reports it as text, CSV or JSON on
// stdout, and as a page with --html. It never changes a pool file.
#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "console/change_log.h"
#include "console/data_files.h"
#include "console/failure.h"
#include "console/file_system.h"
#include "console/line_model.h"
#include "console/pool_settings.h"
#include "console/standard_streams.h"
#include "publish/page_target.h"
#include "standings/dated_files.h"
#include "standings/engine/analysis.h"
#include "standings/engine/kernel.h"
#include "standings/failure_message.h"
#include "standings/late_members.h"
#include "standings/load.h"
#include "standings/module_file.h"
#include "standings/net_corrections.h"
#include "standings/options.h"
#include "standings/page/html_report.h"
#include "standings/progress.h"
#include "standings/ratings_file.h"
#include "standings/reports/csv_report.h"
#include "standings/reports/json_report.h"
#include "standings/reports/text_report.h"
#include "standings/what_if.h"

namespace {

using namespace dribloto;
using namespace dribloto::standings;

constexpr const char* kProgram = "dribloto-standings";

bool g_utf8 = false;
const std::string kAsGiven;

// One line on stderr, shown as the dialogue shows texts (a name from a file
// may hold control characters).
void Complain(const std::string& line) {
  const std::string shown = DisplayText(line, g_utf8);
  // NOLINTNEXTLINE(cert-err33-c): nowhere is left to report a failing stderr
  std::fprintf(stderr, "%s: %s\n", kProgram, shown.c_str());
}

int UsageError(const std::string& what) {
  Complain(what + " (try '" + std::string(kProgram) + " --help')");
  return 2;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string Report(const Options& options, const Standings& standings,
                   const std::vector<Correction>& corrections, const std::vector<int>& late) {
  switch (options.format) {
    case Format::kJson:
      return JsonReport(standings);
    case Format::kCsv:
      return CsvReport(standings);
    case Format::kText:
      break;
  }
  return TextReport(standings, g_utf8, corrections, options.all, late);
}

// Whether the folder and the page's target may be used; on a refusal, the
// exit status after its message (1, or 2 for a page path that is a usage
// error), else 0 with `page` set.
int CheckTargets(const Options& options, PageTarget& page) {
  struct stat pool_folder {};
  if (::stat(options.folder.c_str(), &pool_folder) != 0) {
    Complain(options.folder + ": " +
             (errno == ENOENT || errno == ENOTDIR ? "no such folder" : std::strerror(errno)));
    return 1;
  }
  if (!S_ISDIR(pool_folder.st_mode)) {
    Complain(options.folder + ": not a folder");
    return 1;
  }
  if (options.html.empty()) return 0;
  const PageCheck check = CheckPageTarget(options.html, options.folder, pool_folder);
  if (check.status == 2) return UsageError(check.problem);
  if (check.status != 0) {
    Complain(check.problem);
    return 1;
  }
  page = check.target;
  return 0;
}

// The game model: even odds, or the ratings file's. Throws Failure naming
// the file as given (not inside the pool folder) through `failing_folder`.
GameModel ModelOf(const Options& options, const Pool& pool, const std::string*& failing_folder) {
  if (options.ratings.empty()) return GameModel();
  const std::string* pool_folder = failing_folder;
  failing_folder = &kAsGiven;
  GameModel model = ReadInMemory(options.ratings, [&] {
    return ReadRatings(LoadRatingsFile(options.ratings), options.ratings, pool.teams);
  });
  failing_folder = pool_folder;
  return model;
}

int Run(const Options& options, Kernel kernel) {
  PageTarget page;
  if (const int status = CheckTargets(options, page); status != 0) return status;
  const std::string* failing_folder = &options.folder;
  try {
    RealFileSystem disk(options.folder);
    DatedFiles dated(disk, options.folder);
    DataFiles files(dated);
    const Pool pool = LoadStandingsPool(files);
    const WhatIfCheck what_if = CheckWhatIfs(pool, options.what_if);
    if (!what_if.error.empty()) return UsageError(what_if.error);
    std::vector<std::string> unread_logs;
    const std::vector<Correction> corrections = NetCorrections(
        ReadCorrections(disk, &unread_logs), bracket::CompleteRounds(pool.results.count()));
    for (const std::string& log : unread_logs) {
      const std::string& folder = options.folder;
      Complain((folder.empty() || folder == "." ? "" : folder + (folder.back() == '/' ? "" : "/")) +
               log +
               ": not read (not a regular file, or unreadable); its corrections are not shown");
    }
    std::vector<std::string> told;  // the same logs: said above already
    const std::vector<int> late = LateMembers(ReadChanges(disk, "import", &told));
    const AnalysisScope scope{
        .model = ModelOf(options, pool, failing_folder), .scenarios = true, .history = true};
    ProgressReporter progress(STDERR_FILENO);
    const Standings standings = Analyze(pool,
                                        {.samples = options.samples,
                                         .threads = 0,
                                         .kernel = kernel,
                                         .progress = progress.Callback()},
                                        scope, what_if.games);
    progress.Stop();
    const std::string report = Report(options, standings, corrections, late);
    // The page goes on disk first but into place only once the report is
    // out, so that exit status 1 always means nothing was changed.
    RealFileSystem out(page.folder.empty() ? "." : page.folder);
    std::optional<StagedFile> staged;
    if (!options.html.empty()) {
      // The settings are the organiser's: a line of them that cannot be read
      // is for `dribloto-pool check` to report, not a reason to stop the page.
      const PoolSettings settings = ReadSettings(disk).settings;
      const PageFacts facts{.title = options.title.empty() ? settings.title : options.title,
                            .data_time = dated.newest(),
                            .corrections = corrections,
                            .regions = settings.regions,
                            .late = late,
                            .what_if_module = FindWhatIfModule(ProgramFolder()),
                            .ratings = scope.model.ratings()};
      failing_folder = &page.folder;
      staged.emplace(DataFiles(out).Stage(page.name, HtmlReport(standings, facts)));
    }
    if (!WriteAll(STDOUT_FILENO, report)) {
      Complain(std::string("standard output: ") + std::strerror(errno));
      return 1;
    }
    if (staged) staged->Commit();
  } catch (const Failure& failure) {
    Complain(DescribeFailure(failure, *failing_folder));
    return 1;
  }
  return 0;
}

// The kernel of the exact counts: the fastest this processor has, unless
// DRIBLOTO_KERNEL names one (the tests run the program on each in turn);
// nothing when it names none that this build and processor can run.
std::optional<Kernel> KernelAsked() {
  // NOLINTNEXTLINE(concurrency-mt-unsafe): read before any thread starts
  const char* name = std::getenv("DRIBLOTO_KERNEL");
  if (name == nullptr || *name == '\0') return FastestKernel();
  const std::optional<Kernel> kernel = KernelNamed(name);
  if (!kernel || !KernelRuns(*kernel)) return std::nullopt;
  return kernel;
}

}  // namespace

int main(int argc, char* argv[]) {
  HoldClosedStandardStreams();
  // NOLINTNEXTLINE(cert-err33-c): an unknown locale leaves the C locale in place
  std::setlocale(LC_CTYPE, "");
  // A closed pipe on stdout is a failed write (exit 1, no page), not a death.
  // NOLINTNEXTLINE(cert-err33-c): cannot fail for a valid signal
  std::signal(SIGPIPE, SIG_IGN);
  g_utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.error.empty()) return UsageError(parsed.error);
  if (parsed.options.help) {
    return WriteAll(STDOUT_FILENO, UsageText()) ? 0 : 1;
  }
  if (parsed.options.version) {
    return WriteAll(STDOUT_FILENO, std::string(kProgram) + " " DRIBLOTO_VERSION "\n") ? 0 : 1;
  }
  const std::optional<Kernel> kernel = KernelAsked();
  if (!kernel) {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): read before any thread starts
    Complain(std::string("DRIBLOTO_KERNEL: no kernel '") + std::getenv("DRIBLOTO_KERNEL") +
             "' runs here (portable, or wide on x86-64 with AVX2)");
    return 2;
  }
  try {
    return Run(parsed.options, *kernel);
  } catch (const std::exception& error) {
    Complain(error.what());
    return 1;
  }
}
