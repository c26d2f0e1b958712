// A whole run of the program fed from the fuzzer's bytes: one answer per line,
// in memory. Lines at the start may set the scene:
//   @season M R W   a pool of M members, R rounds of results, weights set W
//   @file NAME      the lines up to "@end" become file NAME (CR LF each)
//   @fault N E S    file operation N fails with errno E (0 ENOSPC, 1 EACCES,
//                   2 EIO), from then on when S is 1
//   @printer K      the printer runs out of paper at its K-th line
// Whatever the answers and files, the run must end, with status 0 or with the
// fatal error report, and every data file it wrote must be whole.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/data_files.h"
#include "console/failure.h"
#include "console/file_system.h"
#include "console/printer.h"
#include "fuzz_check.h"
#include "run/run.h"
#include "support/memory_file_system.h"
#include "support/memory_screen.h"
#include "support/season_oracle.h"
#include "support/string_port.h"

namespace {

using namespace dribloto;

constexpr size_t kMaxLines = 4000;

class FailingPort : public PrinterPort {
 public:
  explicit FailingPort(long fail_at) : fail_at_(fail_at) {}
  void Send(std::string_view) override {
    if (++lines_ == fail_at_) throw Failure("Out of paper", "printer");
  }
  void Close() override {}

 private:
  long fail_at_;
  long lines_ = 0;
};

struct Scene {
  std::map<std::string, std::string> files;
  long fault_at = 0;
  int fault_errno = ENOSPC;
  bool fault_sticky = false;
  long printer_fails_at = 0;
};

void Seed(Scene& scene, long members, long rounds, long weights) {
  members = std::clamp(members, 0L, 15L);
  scene.files["dribloto.mas"] = season::MasterFile(static_cast<int>(members));
  for (int k = 1; k <= members; ++k) scene.files[season::PicksFileName(k)] = season::PicksFile(k);
  scene.files["dribloto.dat"] = season::ResultsFile(static_cast<int>(std::clamp(rounds, 0L, 6L)));
  scene.files["dribloto.wgt"] = season::WeightsFile(static_cast<int>(std::clamp(weights, 0L, 7L)));
}

// Reads the directives; returns the index of the first answer line.
size_t ReadScene(const std::vector<std::string>& lines, Scene& scene) {
  size_t i = 0;
  while (i < lines.size() && !lines[i].empty() && lines[i][0] == '@') {
    std::istringstream words(lines[i].substr(1));
    std::string verb;
    words >> verb;
    long a = 0, b = 0, c = 0;
    if (verb == "season") {
      words >> a >> b >> c;
      Seed(scene, a, b, c);
    } else if (verb == "file") {
      std::string name;
      words >> name;
      std::string contents;
      for (++i; i < lines.size() && lines[i] != "@end"; ++i) contents += lines[i] + "\r\n";
      if (!name.empty()) scene.files[name] = contents;
    } else if (verb == "fault") {
      words >> a >> b >> c;
      scene.fault_at = std::max(0L, a);
      scene.fault_errno = b == 1 ? EACCES : b == 2 ? EIO : ENOSPC;
      scene.fault_sticky = c == 1;
    } else if (verb == "printer") {
      words >> a;
      scene.printer_fails_at = a;
    }
    ++i;
  }
  return std::min(i, lines.size());  // a file left open takes the rest
}

int Values(const std::string& contents) {
  try {
    return ValueReader(contents, "").CountValues();
  } catch (const Failure&) {
    return -1;
  }
}

int LastInteger(const std::string& contents) {
  ValueReader reader(contents, "");
  for (int i = 0; i < 64; ++i) reader.ReadText();
  return reader.ReadInteger();
}

// A participant count as a complete master file holds it; 0 otherwise.
int CountIn(const std::map<std::string, std::string>& files) {
  auto it = files.find("dribloto.mas");
  if (it == files.end() || Values(it->second) != 65) return 0;
  try {
    return LastInteger(it->second);
  } catch (const Failure&) {
    return 0;
  }
}

// False when file `name` was edited so that a value read from it holds a
// double quote: such a value (a team name, a winner) cannot be written back
// whole, whatever the program does.
bool Storable(const std::map<std::string, std::string>& files, const std::string& name) {
  auto it = files.find(name);
  if (it == files.end()) return true;
  ValueReader reader(it->second, "");
  try {
    while (!reader.AtEnd()) {
      if (reader.ReadText().find('"') != std::string::npos) return false;
    }
  } catch (const Failure&) {
  }
  return true;
}

void CheckFiles(const std::map<std::string, std::string>& before,
                const std::map<std::string, std::string>& after, bool faults) {
  auto changed = [&](const std::string& name) {
    auto a = after.find(name);
    if (a == after.end()) return false;
    auto b = before.find(name);
    return b == before.end() || b->second != a->second;
  };
  for (const auto& [name, contents] : after) {
    FUZZ_CHECK(faults || before.count(name) || !IsTemporaryName(name));
    if (!changed(name)) continue;
    int values = Values(contents);
    if (name == "dribloto.mas") {
      if (!Storable(before, name)) continue;
      FUZZ_CHECK((values == 0 && before.count(name) == 0) || values == 65);
    } else if (name == "dribloto.dat") {
      if (!Storable(before, name) || !Storable(before, "dribloto.mas")) continue;
      FUZZ_CHECK(values == 0 || values == 32 || values == 48 || values == 56 || values == 60 ||
                 values == 62 || values == 63);
    } else if (name == "dribloto.wgt") {
      FUZZ_CHECK(values == 6);
    } else if (name.rfind("dribloto.0", 0) == 0 && Storable(before, "dribloto.mas")) {
      FUZZ_CHECK(values == 64);
    }
  }
  // A count raised in this run counts only members whose files it wrote whole.
  if (changed("dribloto.mas") && Storable(before, "dribloto.mas")) {
    int old_count = CountIn(before);
    int new_count = CountIn(after);
    FUZZ_CHECK(new_count >= 0 && new_count <= 15);
    for (int k = std::max(old_count, 0) + 1; k <= new_count; ++k) {
      auto picks = after.find(season::PicksFileName(k));
      FUZZ_CHECK(picks != after.end() && Values(picks->second) == 64);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lines;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (size_t begin = 0; begin < input.size() && lines.size() < kMaxLines;) {
    size_t end = input.find('\n', begin);
    if (end == std::string_view::npos) end = input.size();
    lines.emplace_back(input.substr(begin, end - begin));
    begin = end + 1;
  }
  Scene scene;
  size_t first_answer = ReadScene(lines, scene);
  std::vector<std::string> answers(lines.begin() + static_cast<long>(first_answer), lines.end());

  MemoryFileSystem memory;
  memory.files() = scene.files;
  FaultyFileSystem faulty(memory);
  if (scene.fault_at > 0) faulty.FailAt(scene.fault_at, scene.fault_errno, scene.fault_sticky);
  MemoryScreen screen(answers);
  Console console(screen);
  DataFiles files(faulty);
  std::string printed;
  std::unique_ptr<PrinterPort> port;
  if (scene.printer_fails_at > 0) {
    port = std::make_unique<FailingPort>(scene.printer_fails_at);
  } else {
    port = std::make_unique<StringPort>(&printed);
  }
  Printer printer(std::move(port));
  Io io{console, printer, files};
  int status = Run(io);

  const std::string& transcript = screen.transcript();
  if (std::getenv("DRIBLOTO_FUZZ_SHOW") != nullptr) {  // to look into a failing input
    std::fprintf(stderr, "status %d\n%s\n", status, transcript.c_str());
    for (const auto& [name, contents] : memory.files()) {
      std::fprintf(stderr, "--- %s (%d values)\n%s", name.c_str(), Values(contents),
                   contents.c_str());
    }
  }
  FUZZ_CHECK(status == 0 || status == 1);
  // Every answer is taken by one read at most; a read past the end ends the run.
  FUZZ_CHECK(static_cast<size_t>(screen.reads()) <= answers.size() + 1);
  if (status == 1) {
    const std::string last = "Hit any key to return to system\n";
    FUZZ_CHECK(transcript.size() >= last.size() &&
               transcript.compare(transcript.size() - last.size(), last.size(), last) == 0);
  } else {
    FUZZ_CHECK(transcript.find("Thank you for using DRIBLOTO ...") != std::string::npos ||
               transcript.find("Do you wish to continue (y or n)? ") != std::string::npos);
  }
  CheckFiles(scene.files, memory.files(), faulty.failed());
  return 0;
}
