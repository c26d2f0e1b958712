// dribloto-standings: reads a pool folder, works out where every member
// stands and who can still win, and reports it as text, CSV or JSON on
// stdout, and as a page with --html. It only ever reads the pool folder.
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "console/data_files.h"
#include "console/failure.h"
#include "console/file_system.h"
#include "console/line_model.h"
#include "standings/analysis.h"
#include "standings/csv_report.h"
#include "standings/dated_files.h"
#include "standings/failure_message.h"
#include "standings/html_report.h"
#include "standings/json_report.h"
#include "standings/load.h"
#include "standings/options.h"
#include "standings/progress.h"
#include "standings/text_report.h"

namespace {

using namespace dribloto;
using namespace dribloto::standings;

constexpr const char* kProgram = "dribloto-standings";

bool g_utf8 = false;

// One line on stderr, shown as the dialogue shows texts (a name from a file
// may hold control characters).
void Complain(const std::string& line) {
  const std::string shown = DisplayText(line, g_utf8);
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

// The folder and the name of the page's file.
struct PageTarget {
  std::string folder;
  std::string name;
};

PageTarget TargetOf(const std::string& file) {
  const std::filesystem::path path(file);
  const std::string folder = path.parent_path().string();
  return {folder.empty() ? "." : folder, path.filename().string()};
}

bool SameFolder(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string Report(const Options& options, const Standings& standings) {
  switch (options.format) {
    case Format::kJson:
      return JsonReport(standings);
    case Format::kCsv:
      return CsvReport(standings);
    case Format::kText:
      break;
  }
  return TextReport(standings, g_utf8);
}

int Run(const Options& options) {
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
  const PageTarget page = TargetOf(options.html);
  if (!options.html.empty()) {
    struct stat page_folder {};
    if (page.name.empty() || page.name == "." || page.name == "..") {
      return UsageError("--html needs a file name, not a folder");
    }
    if (::stat(page.folder.c_str(), &page_folder) != 0 || !S_ISDIR(page_folder.st_mode)) {
      Complain(page.folder + ": no such folder for the page");
      return 1;
    }
    if (SameFolder(pool_folder, page_folder)) {
      return UsageError("the page cannot go in the pool folder, which is only read: " +
                        options.html);
    }
  }

  const std::string* failing_folder = &options.folder;
  try {
    RealFileSystem disk(options.folder);
    DatedFiles dated(disk, options.folder);
    DataFiles files(dated);
    const Pool pool = LoadStandingsPool(files);
    ProgressReporter progress(STDERR_FILENO);
    // The page shows whom to root for, the title scenarios and the race.
    const bool page_figures = !options.html.empty();
    const Standings standings =
        Analyze(pool, {.samples = options.samples, .threads = 0, .progress = progress.Callback()},
                {.model = {}, .scenarios = page_figures, .history = page_figures});
    progress.Stop();
    const std::string report = Report(options, standings);
    if (!options.html.empty()) {
      failing_folder = &page.folder;
      RealFileSystem out(page.folder);
      DataFiles(out).Replace(
          page.name, HtmlReport(standings, {.title = options.title, .data_time = dated.newest()}));
    }
    if (!WriteAll(STDOUT_FILENO, report)) {
      Complain(std::string("standard output: ") + std::strerror(errno));
      return 1;
    }
  } catch (const Failure& failure) {
    Complain(DescribeFailure(failure, *failing_folder));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::setlocale(LC_CTYPE, "");
  g_utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.error.empty()) return UsageError(parsed.error);
  if (parsed.options.help) {
    return WriteAll(STDOUT_FILENO, UsageText()) ? 0 : 1;
  }
  if (parsed.options.version) {
    return WriteAll(STDOUT_FILENO, std::string(kProgram) + " " DRIBLOTO_VERSION "\n") ? 0 : 1;
  }
  try {
    return Run(parsed.options);
  } catch (const std::exception& error) {
    Complain(error.what());
    return 1;
  }
}
