// The input ends after k answers, for every k of two runs of a season: the
// program must end at once (never loop), with a non-zero status and the fatal
// error report, and keep every file whole with all it had confirmed.
#include <gtest/gtest.h>

#include "memory_run.h"
#include "process.h"
#include "support/season_oracle.h"

namespace dribloto {
namespace {

using reliability::ProcessOptions;
using reliability::ProcessResult;
using reliability::TempFolder;
using season::Found;
using season::Plan;
using season::Script;
using season::State;

// The state of `script` once its first `taken` answers have been dealt with.
State AfterAnswers(const State& from, const Script& script, size_t taken) {
  State state = from;
  for (const season::Commit& commit : script.commits) {
    if (commit.line < taken) state = commit.state;
  }
  return state;
}

// Each k gets its own process and a fresh copy of the starting files. The ASSERTs return from this
// helper at the first k that fails, so the remaining ones are not tried.
void EndInputAtEveryQuestion(const State& from, const Plan& plan) {
  const Script script = season::ScriptFor(from, plan);
  TempFolder folder;
  // The bound is inclusive: a script of 30 answers gives 31 runs, and the last one, with nothing
  // cut off, must finish normally.
  for (size_t k = 0; k <= script.lines.size(); ++k) {
    // The previous run may have saved new state, so the folder is rebuilt or this run would not
    // start from `from`.
    folder.Clear();
    for (const auto& [name, contents] : season::Files(from)) folder.Write(name, contents);
    ProcessOptions options;
    options.folder = folder.path();
    options.input = reliability::InputOf(
        std::vector<std::string>(script.lines.begin(), script.lines.begin() + k));
    options.timeout_s = 10;
    const ProcessResult result = reliability::RunDribloto(options);
    const std::string where = "input ended after " + std::to_string(k) + " of " +
                              std::to_string(script.lines.size()) + " answers, from " +
                              season::Describe(from);
    ASSERT_FALSE(result.timed_out) << where;
    ASSERT_TRUE(result.exited) << where;
    if (k < script.lines.size()) {
      ASSERT_EQ(result.exit_status, 1) << where;
      // rfind with position 0 tests for a prefix, leaving the rest of the message free to vary
      // with the question reached.
      ASSERT_EQ(reliability::ReportMessage(result.output).rfind("Input past end of file", 0), 0u)
          << where << "\n"
          << result.output.substr(result.output.size() > 400 ? result.output.size() - 400 : 0);
    } else {
      ASSERT_EQ(result.exit_status, 0) << where;
    }
    const Found found =
        season::Inspect([&folder](const std::string& name) { return folder.Read(name); },
                        [&folder] { return folder.List(); }, from.weights);
    ASSERT_EQ(found.problems, std::vector<std::string>{}) << where;
    ASSERT_EQ(found.temporaries, std::vector<std::string>{}) << where;
    // Equality works both ways: a confirmed step that is missing fails, and so does an unconfirmed
    // one that reached the files.
    ASSERT_EQ(found.state, AfterAnswers(from, script, k)) << where;
  }
}

TEST(EndOfInput, FirstRunOfASeason) {
  EndInputAtEveryQuestion(State{}, Plan{.add = 2,
                                        .passes = 2,
                                        .consensus = true,
                                        .rounds = 1,
                                        .change_weights = true,
                                        .sheets = true,
                                        .summary = 'b',
                                        .detours = true});
}

// Starts with two members, one round played and one weight change on file; the five rounds entered
// here bring it to six, the full season.
TEST(EndOfInput, RunThatFinishesTheSeason) {
  EndInputAtEveryQuestion(reliability::MidSeason(2, 1, 1), Plan{.add = 1,
                                                                .rounds = 5,
                                                                .change_weights = true,
                                                                .sheets = true,
                                                                .summary = 'p',
                                                                .detours = true});
}

}  // namespace
}  // namespace dribloto
