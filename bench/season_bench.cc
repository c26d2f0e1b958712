// Replays the scripted season against real binaries and reports what each
// run cost the machine: wall time, user and system CPU time and peak memory,
// as the kernel accounts them for the child (wait4), median of several
// seasons. Every season starts in an empty folder and is checked at its end,
// so a script that drifted from the dialogue cannot pass as a fast run.
//
//   season_bench scripts DIR                 the typed lines, one file per run
//   season_bench prepare DIR BINARY RUNS     plays the first RUNS runs in DIR
//   season_bench season N BINARY [BINARY2]   N seasons each, side by side
//   season_bench weights N BINARY            weights of 1 against 32767
//   season_bench floor N BINARY FLOOR        the shortest run and an empty program
//   season_bench replay N BINARY DIR INPUT [PRINTER]
//                                            one repeatable run, N times, in DIR
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "season.h"

namespace fs = std::filesystem;
using dribloto::bench::ScriptedRun;

namespace {

// What one child process cost. The zero defaults let Record start from an empty Usage and add runs
// to it.
struct Usage {
  double wall_ms = 0;
  double user_ms = 0;
  double sys_ms = 0;
  // Comes straight from ru_maxrss, which Linux reports in kilobytes. It is a high-water mark, so
  // runs are combined by maximum and not by sum.
  long peak_kb = 0;
  double cpu_ms() const { return user_ms + sys_ms; }
};

// Turns a seconds-and-microseconds pair into milliseconds: 1 s and 250000 us give 1000 + 250 =
// 1250.
double Ms(const timeval& tv) {
  return tv.tv_sec * 1e3 + tv.tv_usec / 1e3;
}

// Milliseconds on the monotonic clock, which setting the system time does not move. Its zero point
// is arbitrary, so only the difference of two readings means anything.
double Now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Throws instead of exiting, so the stack unwinds through the Scratch destructors, which then keep
// their folders, before main prints the message and returns 1.
void Fail(const std::string& what) {
  throw std::runtime_error(what);
}

// A file that cannot be opened reads as an empty string, so callers notice a missing file by its
// content. Binary mode keeps the "\r\n" pairs that CheckSeason looks for.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Replaces an existing file. A failed open leaves the stream in a failed state, so the single test
// after the write reports that too.
void WriteAll(const fs::path& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << data;
  if (!out) Fail("cannot write " + path.string());
}

// Ends every line with a newline, the last one included: "y" and "n" become "y\nn\n".
std::string Joined(const ScriptedRun& run) {
  std::string text;
  for (const std::string& line : run.lines) text += line + "\n";
  return text;
}

// Counts matches that do not overlap, because each search resumes after the previous match. The
// needle must not be empty, or the search position would never advance.
int Count(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size())) {
    ++n;
  }
  return n;
}

// Runs `binary` in `folder` with `input` as standard input and `output` as
// standard output and error, the printer going to printer.txt in the folder.
Usage RunOnce(const std::string& binary, const fs::path& folder, const fs::path& input,
              const fs::path& output, const char* printer = "printer.txt") {
  // Read before the fork, so the wall time also covers starting the process and not just the
  // program's own work.
  double start = Now();
  pid_t child = fork();
  if (child < 0) Fail("fork");
  if (child == 0) {
    // Both files are opened before chdir, so relative paths still refer to the directory the
    // benchmark was started in.
    int in = open(input.c_str(), O_RDONLY);
    int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child leaves through _exit, which neither flushes output buffers copied from the parent
    // nor runs its exit handlers. Status 126 means the set-up failed, 127 below that the binary
    // could not be started.
    if (in < 0 || out < 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    setenv("DRIBLOTO_PRINTER", printer, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    // The working directory has already changed here, so a relative path would be looked up inside
    // the folder. The commands therefore receive absolute paths from main.
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // Fills in the usage of this one child, where getrusage for all children would add up every run
  // so far.
  if (wait4(child, &status, 0, &usage) != child) Fail("wait4");
  Usage u;
  u.wall_ms = Now() - start;
  u.user_ms = Ms(usage.ru_utime);
  u.sys_ms = Ms(usage.ru_stime);
  u.peak_kb = usage.ru_maxrss;
  // Death by a signal counts as a failure too. The message shows the raw wait status, so on Linux
  // an exit code of 1 appears as 256.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Fail(binary + " ended with status " + std::to_string(status) + "; see " + output.string());
  }
  return u;
}

// A scratch folder that removes itself.
class Scratch {
 public:
  // mkdtemp writes the generated name over the X's, so the template has to be a writable array and
  // not a string literal.
  Scratch() {
    char name[] = "/tmp/dribloto-bench.XXXXXX";
    if (!mkdtemp(name)) Fail("mkdtemp");
    path_ = name;
  }
  // A folder is kept when a failure names a file in it.
  ~Scratch() {
    // Above zero only while an exception is unwinding the stack, which is how Fail reaches this
    // point.
    if (std::uncaught_exceptions() > 0) return;
    // The overload with an error code reports a failed removal without throwing, as a destructor
    // must not throw.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Plays runs [0, count) of the season in `folder`; the inputs and
// transcripts stay in `work`.
std::vector<Usage> PlayRuns(const std::string& binary, const fs::path& folder, const fs::path& work,
                            const std::vector<ScriptedRun>& runs, size_t count) {
  // count must not exceed runs.size(), as the loop indexes without a check. The order matters:
  // each run continues from the files that the runs before it left in the folder.
  std::vector<Usage> usages;
  for (size_t i = 0; i < count; ++i) {
    fs::path input = work / ("run" + std::to_string(i + 1) + ".in");
    fs::path output = work / ("run" + std::to_string(i + 1) + ".out");
    WriteAll(input, Joined(runs[i]));
    usages.push_back(RunOnce(binary, folder, input, output));
    std::string transcript = ReadAll(output);
    // A zero exit status does not prove that the answers met the questions they were written for.
    // The closing line must appear, and a "Redo from start" anywhere fails the run even if it
    // finished.
    if (transcript.find("Thank you for using DRIBLOTO ...") == std::string::npos ||
        transcript.find("Redo from start") != std::string::npos) {
      Fail("run " + std::to_string(i + 1) + " left the script; see " + output.string());
    }
  }
  return usages;
}

// What a whole season must have left behind.
void CheckSeason(const fs::path& folder) {
  // The three files are read without an existence check: a missing one gives empty text and fails
  // the comparisons below.
  std::string results = ReadAll(folder / "dribloto.dat");
  std::string printed = ReadAll(folder / "printer.txt");
  std::string master = ReadAll(folder / "dribloto.mas");
  // A knockout of 64 teams has 32+16+8+4+2+1 = 63 games, one line each. The six rounds print six
  // result sheets and 6 * 15 = 90 scores. The literals "15\r\n" and "dribloto.015" have to change
  // together with kMembers. The size test comes before substr, so that size() - 4 cannot wrap
  // around.
  bool ok = Count(results, "\r\n") == 63 &&
            ReadAll(folder / "dribloto.wgt") == "1\r\n2\r\n4\r\n8\r\n16\r\n32\r\n" &&
            master.size() > 4 && master.substr(master.size() - 4) == "15\r\n" &&
            fs::exists(folder / "dribloto.015") && Count(printed, "Final Four Summary") == 1 &&
            Count(printed, "DRIBLOTO Results") == 6 &&
            Count(printed, "DRIBLOTO Score = ") == 6 * dribloto::bench::kMembers;
  if (!ok) Fail("the season did not leave the expected files in " + folder.string());
}

// Sorts its own copy, so the caller's samples keep their order. An even count averages the middle
// two: {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5. There must be at least one value, so repeat counts
// start at 1.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The samples of one binary, one entry per season in each vector. Times are season totals and peak
// is the largest of any run; run_cpu[i] holds the samples of run i alone.
struct SeasonFigures {
  std::vector<double> wall, user, sys, cpu, peak;
  std::vector<std::vector<double>> run_cpu;  // by run
};

// Folds the runs of one season into a single sample. The resize changes nothing after the first
// season, as every season has the same number of runs.
void Record(SeasonFigures& f, const std::vector<Usage>& runs) {
  Usage total;
  f.run_cpu.resize(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    total.wall_ms += runs[i].wall_ms;
    total.user_ms += runs[i].user_ms;
    total.sys_ms += runs[i].sys_ms;
    // The runs are separate processes, one after the other, so the season needs only as much
    // memory as its largest run.
    total.peak_kb = std::max(total.peak_kb, runs[i].peak_kb);
    f.run_cpu[i].push_back(runs[i].cpu_ms());
  }
  f.wall.push_back(total.wall_ms);
  f.user.push_back(total.user_ms);
  f.sys.push_back(total.sys_ms);
  // Summed per season before any median is taken, so the printed user+system median need not equal
  // the user median plus the system median.
  f.cpu.push_back(total.cpu_ms());
  f.peak.push_back(static_cast<double>(total.peak_kb));
}

// Prints one table line with the median of each column. A value takes 10 + 1 + 2 = 13 characters,
// the width of the headings, so the two must change together.
void Row(const char* name, const std::vector<const std::vector<double>*>& columns,
         const char* unit) {
  std::printf("| %-26s |", name);
  for (const auto* c : columns) std::printf(" %10.2f %-2s |", Median(*c), unit);
  // The second median divided by the first: above 1.00x the second column costs more. With one
  // column there is no ratio.
  if (columns.size() == 2) std::printf(" %6.2fx |", Median(*columns[1]) / Median(*columns[0]));
  std::printf("\n");
}

int SeasonCommand(int repeat, const std::vector<std::string>& binaries) {
  std::vector<ScriptedRun> runs = dribloto::bench::Season();
  std::vector<SeasonFigures> figures(binaries.size());
  for (int r = 0; r < repeat; ++r) {
    // The binaries take turns within each repetition, so a slow change in the machine's load is
    // spread over both columns.
    for (size_t b = 0; b < binaries.size(); ++b) {
      // Created anew for each season and removed at the end of the pass, so no season sees
      // another's files. The binary works in "pool", while inputs and transcripts stay outside it.
      Scratch work;
      fs::create_directory(work.path() / "pool");
      Record(figures[b],
             PlayRuns(binaries[b], work.path() / "pool", work.path(), runs, runs.size()));
      CheckSeason(work.path() / "pool");
    }
  }
  std::printf("Whole season: %zu runs, median of %d seasons\n\n", runs.size(), repeat);
  std::printf("| %-26s |", "");
  // The heading is the name of the directory that holds the binary: build/old/dribloto shows as
  // "old".
  for (const std::string& b : binaries)
    std::printf(" %13s |", fs::path(b).parent_path().filename().c_str());
  if (binaries.size() == 2) std::printf("  ratio  |");
  std::printf("\n|%s|", std::string(28, '-').c_str());
  for (size_t b = 0; b < binaries.size(); ++b) std::printf("%s|", std::string(15, '-').c_str());
  if (binaries.size() == 2) std::printf("---------|");
  std::printf("\n");
  // Collects pointers to the chosen vector of every binary. They point into figures, which must
  // not grow or shrink while the rows are printed.
  auto column = [&](auto member) {
    std::vector<const std::vector<double>*> c;
    for (const SeasonFigures& f : figures) c.push_back(&(f.*member));
    return c;
  };
  Row("wall time", column(&SeasonFigures::wall), "ms");
  Row("user CPU", column(&SeasonFigures::user), "ms");
  Row("system CPU", column(&SeasonFigures::sys), "ms");
  Row("user+system CPU", column(&SeasonFigures::cpu), "ms");
  Row("peak memory (max RSS)", column(&SeasonFigures::peak), "KB");
  for (size_t i = 0; i < runs.size(); ++i) {
    std::vector<const std::vector<double>*> c;
    for (const SeasonFigures& f : figures) c.push_back(&f.run_cpu[i]);
    std::string name = "run " + std::to_string(i + 1) + " CPU";
    Row(name.c_str(), c, "ms");
  }
  std::printf("\n");
  for (size_t i = 0; i < runs.size(); ++i) {
    std::printf("run %zu: %s (%zu typed lines)\n", i + 1, runs[i].label.c_str(),
                runs[i].lines.size());
  }
  return 0;
}

int WeightsCommand(int repeat, const std::string& binary) {
  std::vector<ScriptedRun> season = dribloto::bench::Season();
  Scratch work;
  fs::path pool = work.path() / "pool";
  fs::create_directory(pool);
  // Plays a whole season untimed, just to have a finished pool. All timed runs below then share
  // that folder.
  PlayRuns(binary, pool, work.path(), season, season.size());
  const int weights[] = {1, 32767};
  std::vector<double> cpu[2], wall[2], peak[2];
  for (int r = 0; r < repeat; ++r) {
    for (int w = 0; w < 2; ++w) {
      // As a one-entry list this is run 1 for PlayRuns, so each pass overwrites run1.in and
      // run1.out and goes through the same transcript check.
      std::vector<ScriptedRun> one = {dribloto::bench::WeightsRun(weights[w])};
      Usage u = PlayRuns(binary, pool, work.path(), one, 1)[0];
      cpu[w].push_back(u.cpu_ms());
      wall[w].push_back(u.wall_ms);
      peak[w].push_back(static_cast<double>(u.peak_kb));
    }
  }
  // The inner loop ends with weight 32767, so run1.out now holds the last run with the large
  // weights. Only that transcript is searched for all 15 scores.
  std::string transcript = ReadAll(work.path() / "run1.out");
  if (Count(transcript, "DRIBLOTO Score: ") != dribloto::bench::kMembers) {
    Fail("the summary with weights 32767 did not list every member; see run1.out");
  }
  std::printf("Summary run on a finished season, median of %d runs each\n\n", repeat);
  std::printf("| %-26s | %13s | %13s |  ratio  |\n", "", "weights 1", "weights 32767");
  std::printf("|----------------------------|---------------|---------------|---------|\n");
  Row("user+system CPU", {&cpu[0], &cpu[1]}, "ms");
  Row("wall time", {&wall[0], &wall[1]}, "ms");
  Row("peak memory (max RSS)", {&peak[0], &peak[1]}, "KB");
  return 0;
}

int FloorCommand(int repeat, const std::string& binary, const std::string& floor) {
  Scratch work;
  WriteAll(work.path() / "decline.in", "\nn\n");
  WriteAll(work.path() / "empty.in", "");
  std::vector<double> cpu[2], peak[2];
  for (int r = 0; r < repeat; ++r) {
    // Recreated for every repetition, because the shortest run relies on finding no data files.
    // The empty program goes first and fills column 0, so the ratio says how many times its cost
    // the real binary needs.
    fs::path pool = work.path() / "pool";
    fs::create_directory(pool);
    Usage a = RunOnce(floor, pool, work.path() / "empty.in", work.path() / "empty.out");
    Usage b = RunOnce(binary, pool, work.path() / "decline.in", work.path() / "decline.out");
    cpu[0].push_back(a.cpu_ms());
    cpu[1].push_back(b.cpu_ms());
    peak[0].push_back(static_cast<double>(a.peak_kb));
    peak[1].push_back(static_cast<double>(b.peak_kb));
    fs::remove_all(pool);
  }
  std::printf(
      "One process, median of %d runs: an empty program linked like dribloto, and\n"
      "dribloto's shortest run (the opening key, \"n\" at the missing-files screen)\n\n",
      repeat);
  std::printf("| %-26s | %13s | %13s |  ratio  |\n", "", "empty program", "shortest run");
  std::printf("|----------------------------|---------------|---------------|---------|\n");
  Row("user+system CPU", {&cpu[0], &cpu[1]}, "ms");
  Row("peak memory (max RSS)", {&peak[0], &peak[1]}, "KB");
  return 0;
}

int ReplayCommand(int repeat, const std::string& binary, const fs::path& folder,
                  const fs::path& input, const std::string& printer) {
  Scratch work;
  std::vector<double> cpu, wall, peak;
  for (int r = 0; r < repeat; ++r) {
    // The folder is used as it is, neither reset nor checked, so the input must leave it in a
    // state where the same lines work again. Only the exit status is tested.
    Usage u = RunOnce(binary, folder, input, work.path() / "replay.out", printer.c_str());
    cpu.push_back(u.cpu_ms());
    wall.push_back(u.wall_ms);
    peak.push_back(static_cast<double>(u.peak_kb));
  }
  std::printf("%s in %s, median of %d runs\n\n", input.filename().c_str(), folder.c_str(), repeat);
  std::printf("| %-26s | %13s |\n|----------------------------|---------------|\n", "",
              fs::path(binary).parent_path().filename().c_str());
  Row("user+system CPU", {&cpu}, "ms");
  Row("wall time", {&wall}, "ms");
  Row("peak memory (max RSS)", {&peak}, "KB");
  return 0;
}

// Plays nothing. It writes the inputs under the names PlayRuns uses and prints a tab-separated
// list of file, number of lines and label.
int ScriptsCommand(const fs::path& dir) {
  fs::create_directories(dir);
  std::vector<ScriptedRun> runs = dribloto::bench::Season();
  for (size_t i = 0; i < runs.size(); ++i) {
    WriteAll(dir / ("run" + std::to_string(i + 1) + ".in"), Joined(runs[i]));
    std::printf("run%zu.in\t%zu\t%s\n", i + 1, runs[i].lines.size(), runs[i].label.c_str());
  }
  for (int w : {1, 32767}) {
    WriteAll(dir / ("weights-" + std::to_string(w) + ".in"),
             Joined(dribloto::bench::WeightsRun(w)));
  }
  WriteAll(dir / "first-game.in", Joined(dribloto::bench::ToFirstGame()));
  return 0;
}

int PrepareCommand(const fs::path& dir, const std::string& binary, size_t count) {
  std::vector<ScriptedRun> runs = dribloto::bench::Season();
  fs::create_directories(dir);
  Scratch work;
  // A count beyond the season plays all seven runs, and 0 plays none. The data files stay in dir,
  // while inputs and transcripts vanish with the scratch folder on success.
  PlayRuns(binary, dir, work.path(), runs, std::min(count, runs.size()));
  return 0;
}

// Status 2 marks a wrong command line, as opposed to 1 for a run that failed.
int Usage_() {
  std::fprintf(stderr,
               "usage: season_bench scripts DIR | prepare DIR BINARY RUNS |\n"
               "       season N BINARY [BINARY2] | weights N BINARY | floor N BINARY FLOOR |\n"
               "       replay N BINARY DIR INPUT [PRINTER]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    // Each command needs its exact number of arguments, and anything else falls through to the
    // usage text. A number that stoi or stoul cannot read throws and ends in the catch below.
    if (args.size() == 2 && args[0] == "scripts") return ScriptsCommand(args[1]);
    if (args.size() == 4 && args[0] == "prepare") {
      return PrepareCommand(args[1], fs::absolute(args[2]), std::stoul(args[3]));
    }
    if ((args.size() == 3 || args.size() == 4) && args[0] == "season") {
      std::vector<std::string> binaries;
      for (size_t i = 2; i < args.size(); ++i) binaries.push_back(fs::absolute(args[i]));
      return SeasonCommand(std::stoi(args[1]), binaries);
    }
    if (args.size() == 3 && args[0] == "weights") {
      return WeightsCommand(std::stoi(args[1]), fs::absolute(args[2]));
    }
    if ((args.size() == 5 || args.size() == 6) && args[0] == "replay") {
      // The printer is passed on as typed, unlike the paths: it goes into an environment variable
      // and is not opened here.
      return ReplayCommand(std::stoi(args[1]), fs::absolute(args[2]), fs::absolute(args[3]),
                           fs::absolute(args[4]), args.size() == 6 ? args[5] : "printer.txt");
    }
    if (args.size() == 4 && args[0] == "floor") {
      return FloorCommand(std::stoi(args[1]), fs::absolute(args[2]), fs::absolute(args[3]));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "season_bench: %s\n", e.what());
    return 1;
  }
  return Usage_();
}
