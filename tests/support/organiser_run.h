// For tests of the organiser's tool: a pool folder in memory over the
// season scripts' teams, and command lines run in it as the tool runs them.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "organiser/command.h"
#include "support/memory_file_system.h"
#include "support/season_script.h"

namespace dribloto::test_support {

// The folder's files after a season: `members` members whose picks follow
// `pick_rules`, and `rounds` rounds of `outcome`.
struct PoolPlan {
  std::vector<Choices> members;
  Choices outcome;
  int rounds = 0;
  std::array<int, 6> weights = {1, 1, 1, 1, 1, 1};
};

inline std::map<std::string, std::string> PoolFolderFiles(const PoolPlan& plan,
                                                          const Lines& teams = TeamNames()) {
  std::map<std::string, std::string> files;
  files["dribloto.mas"] = MasterFile(teams, static_cast<int>(plan.members.size()));
  for (size_t k = 0; k < plan.members.size(); ++k) {
    files[PicksFileName(static_cast<int>(k + 1))] =
        PicksFile("Member " + std::to_string(k + 1), Winners(teams, plan.members[k]));
  }
  files["dribloto.dat"] = ResultsFile(Winners(teams, plan.outcome), plan.rounds);
  files["dribloto.wgt"] = WeightsFile(plan.weights);
  return files;
}

// A pool of two members (one picks every first contender, one every second)
// and the first contender winning every game, `rounds` rounds in.
inline std::map<std::string, std::string> SmallPool(int rounds) {
  const Choices ones = ChoicesFrom([](int) { return 1; });
  const Choices twos = ChoicesFrom([](int) { return 2; });
  return PoolFolderFiles({{ones, twos}, ones, rounds});
}

class ToolRun {
 public:
  explicit ToolRun(std::map<std::string, std::string> files = {}, std::string input = "")
      : in_(std::move(input)) {
    fs.files() = std::move(files);
  }

  // Runs `words` (the command's name first): the exit status; out() and
  // complaint() tell the rest.
  int Run(const std::vector<std::string>& words) {
    out_.str("");
    organiser::Context context{
        .fs = through != nullptr ? *through : static_cast<FileSystem&>(fs),
        .folder = ".",
        .list = [this] { return Names(); },
        .out = out_,
        .in = in_,
        .terminal = terminal,
        .now = [] { return std::string("2025-03-21 14:02:11"); },
        .read_document =
            [this](const std::string& path) {
              const auto found = documents.find(path);
              if (found == documents.end()) throw Failure(path + ": file not found");
              return found->second;
            },
        .write_document = [this](const std::string& path, const std::string& bytes,
                                 std::string_view, bool) { documents[path] = bytes; }};
    return organiser::RunTool(context, words, &complaint_);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : const_cast<MemoryFileSystem&>(fs).files())
      names.push_back(name);
    return names;
  }
  std::string out() const { return out_.str(); }
  const std::string& complaint() const { return complaint_; }
  std::map<std::string, std::string>& files() { return fs.files(); }

  MemoryFileSystem fs;
  FileSystem* through = nullptr;  // in place of fs, when set (a failing folder over it)
  bool terminal = false;
  std::map<std::string, std::string> documents;  // paths outside the folder

 private:
  std::ostringstream out_;
  std::istringstream in_;
  std::string complaint_;
};

}  // namespace dribloto::test_support
