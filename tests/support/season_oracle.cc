/*
 * Models runs of the console program as data: the lines to type, and the files that must exist
 * after them. ScriptFor drives a Builder through the run's questions in order, and the Builder
 * updates a State and records it at each commit. The typed answers and the expected file bytes
 * come from the same choice functions, so they agree by construction. Inspect goes the other way,
 * from the files found back to a State by comparing whole contents, and Lost then holds that State
 * against a lower bound.
 */
#include "support/season_oracle.h"

#include <algorithm>
#include <cstdio>

#include "bracket/bracket.h"
#include "console/file_system.h"
#include "support/season_script.h"

namespace dribloto::season {
namespace {

using bracket::kSlots;
using bracket::kTeams;

// Pairs what the files hold with what is typed to get it. Blanks around an unquoted name are
// dropped, as for team 33, while quotes keep the leading blanks of team 20 and the comma of team
// 9.
struct Name {
  std::string stored;
  std::string typed;
};

// A few names that need quotes, keep blanks, or run long; the rest plain.
Name TeamName(int team) {
  switch (team) {
    case 5:
      return {"St. Mary's", "St. Mary's"};
    case 9:
      return {"Texas, Austin", "\"Texas, Austin\""};
    case 20:
      return {"  Wide  Name", "\"  Wide  Name\""};
    case 33:
      return {"Northern Southwestern Polytechnic Institute of Technology X",
              "  Northern Southwestern Polytechnic Institute of Technology X  "};
    default: {
      char name[16];
      std::snprintf(name, sizeof name, "Team %02d", team);
      return {name, name};
    }
  }
}

Name MemberName(int member) {
  if (member == 3) return {"O'Neil, Pat", "\"O'Neil, Pat\""};
  return {"Member " + std::to_string(member), "Member " + std::to_string(member)};
}

// For one member, 2 comes up in two of every five successive slots: member 1 gives 2 at slot 1 (10
// % 5 = 0) and 1 at slot 2 (13 % 5 = 3). Members five apart pick alike.
int MemberChoice(int member, int slot) {
  return (member * 7 + slot * 3) % 5 < 2 ? 2 : 1;
}
int WinnerChoice(int slot) {
  return slot * 5 % 3 == 0 ? 2 : 1;
}

constexpr std::array<std::array<int, 6>, 8> kWeightSets = {{
    {1, 1, 1, 1, 1, 1},
    {1, 2, 4, 8, 16, 32},
    {10, 1, 1, 1, 1, 1},
    {-2, 0, 3, 5, 7, 9},
    {0, 0, 0, 0, 0, 0},
    {1000, 2000, 4000, 8000, 16000, 32000},
    {3, 3, 3, 3, 3, 3},
    {2, 4, 6, 8, 10, 12},
}};

// The count wraps, so change 9 uses row 1 again. Neighbouring rows differ, the last and the first
// included, which lets Inspect tell the old weights from the new.
const std::array<int, 6>& Weights(int changes) {
  return kWeightSets[changes % kWeightSets.size()];
}

test_support::Lines StoredTeams() {
  test_support::Lines teams;
  for (int team = 1; team <= kTeams; ++team) teams.push_back(TeamName(team).stored);
  return teams;
}

// The 63 winners a list of choices gives, slot by slot.
test_support::Lines Bracket(const std::function<int(int)>& choice) {
  return test_support::Winners(StoredTeams(), test_support::ChoicesFrom(choice));
}

class Builder {
 public:
  explicit Builder(const State& from) : state_(from) {}

  void Add(std::string line) { script_.lines.push_back(std::move(line)); }
  // Ties the state to the line last added, so it must follow both the Add whose answer makes the
  // change and the state update.
  void Commit() { script_.commits.push_back({script_.lines.size() - 1, state_}); }
  State& state() { return state_; }

  // The games of one entry part and its confirmation; with a detour, a
  // refused game answer and a "no" that asks the whole part again.
  void Part(int first, int last, const std::function<int(int)>& choice, bool detour) {
    // Choices 1, 2 with a detour become 3, 1, 2, n, 0, 1, 2, yes, y; without one, just 1, 2, y.
    for (int pass = detour ? 0 : 1; pass <= 1; ++pass) {
      for (int slot = first; slot <= last; ++slot) {
        if (detour && slot == first) Add(pass == 0 ? "3" : "0");
        Add(std::to_string(choice(slot)));
      }
      if (detour && pass == 1) Add("yes");
      Add(pass == 0 ? "n" : "y");
    }
  }

  void SetUp(bool detour) {
    if (detour) Add("yes");
    Add("y");
    // Each missing file resets its own part of the state, so these tests must come before the
    // flags are all set.
    if (!state_.master_exists) state_.teams_entered = false;
    if (!state_.results_exists) state_.rounds = 0;
    if (!state_.weights_exists) state_.weights = 0;
    state_.master_exists = state_.results_exists = state_.weights_exists = true;
    Commit();
  }

  void TeamEntry(bool detour) {
    for (int region = 1; region <= 4; ++region) {
      for (int pass = detour && region == 3 ? 0 : 1; pass <= 1; ++pass) {
        for (int team = 16 * region - 15; team <= 16 * region; ++team) Add(TeamName(team).typed);
        Add(pass == 0 ? "n" : "y");
      }
    }
    state_.teams_entered = true;
    state_.members = 0;
    Commit();
  }

  void AddMembers(int total_to_add, int passes, bool detour) {
    for (int pass = 0; pass < passes; ++pass) {
      // The remainder goes to the first passes: 5 members in 2 passes are added as 3 and 2.
      int n = total_to_add / passes + (pass < total_to_add % passes ? 1 : 0);
      if (n == 0) continue;
      Add("y");
      // The answer is the new total, not the number to add: 4 members and 3 more give 7.
      Add(std::to_string(state_.members + n));
      Add("y");
      for (int i = 0; i < n; ++i) {
        int member = state_.members + 1;
        Add(MemberName(member).typed);
        Add("y");
        auto choice = [member](int slot) { return MemberChoice(member, slot); };
        for (size_t part = 0; part < bracket::kEntryParts.size(); ++part) {
          const bracket::EntryPart& p = bracket::kEntryParts[part];
          Part(p.first, p.last, choice, detour && pass == 0 && i == 0 && (part == 2 || part == 6));
        }
        // The member counts once the last entry part is confirmed, so a run stopped inside the
        // picks still stands at the previous commit.
        state_.members = member;
        Commit();
      }
    }
    Add("n");
  }

  // Returns false when the run ends at the Round 1 question.
  bool Outcomes(int rounds, bool detour) {
    if (state_.rounds >= 6) return true;
    // Rounds stop at 6: with 5 done, a plan of 2 plays one, and the closing "n" is left out
    // because no round remains to decline.
    int last = std::min(6, state_.rounds + rounds);
    for (int round = state_.rounds + 1; round <= last; ++round) {
      Add("y");
      if (round == 1) {
        Part(1, 16, WinnerChoice, false);
        Part(17, 32, WinnerChoice, detour);
      } else {
        Part(bracket::FirstSlot(round), bracket::LastSlot(round), WinnerChoice, false);
      }
      state_.rounds = round;
      Commit();
    }
    if (state_.rounds < 6) {
      Add("n");
      if (state_.rounds == 0) return false;
    }
    return true;
  }

  void Weights(bool change) {
    if (change) {
      Add("n");
      // The qualifier is needed because this method's own name hides the free function. The commit
      // falls on the sixth weight, before the "y" that accepts them.
      for (int weight : season::Weights(state_.weights + 1)) Add(std::to_string(weight));
      ++state_.weights;
      Commit();
    }
    Add("y");
  }

  Script Finish(bool completes) {
    script_.end = state_;
    script_.completes = completes;
    return std::move(script_);
  }

 private:
  State state_;
  Script script_;
};

}  // namespace

std::string Describe(const State& s) {
  std::string text = s.AllFilesExist() ? "" : "files missing, ";
  text += s.teams_entered ? "teams entered" : "no teams";
  return text + ", " + std::to_string(s.members) + " members, " + std::to_string(s.rounds) +
         " rounds, " + std::to_string(s.weights) + " weight changes";
}

Script ScriptFor(const State& from, const Plan& plan) {
  Builder b(from);
  b.Add("");  // the key at the opening screen
  if (!from.AllFilesExist()) b.SetUp(plan.detours);
  if (!b.state().teams_entered) b.TeamEntry(plan.detours);
  b.AddMembers(plan.add, std::max(1, plan.passes), plan.detours);
  if (b.state().members > 0) b.Add(plan.consensus ? "y" : "n");
  // Declining Round 1 ends the run here but still counts as complete, unlike declining the set-up.
  if (!b.Outcomes(plan.rounds, plan.detours)) return b.Finish(true);
  b.Weights(plan.change_weights);
  b.Add(plan.sheets ? "y" : "n");
  b.Add(std::string(1, plan.summary));
  return b.Finish(true);
}

Script DeclineSetUp(const State& from) {
  Builder b(from);
  b.Add("");
  b.Add("n");
  return b.Finish(false);
}

// Which draws are made depends on the starting State, so repeating a plan takes both the same
// State and the same generator state. Members stay within 15: from 13, one or two are added.
Plan RandomPlan(const State& from, std::mt19937& rng) {
  auto chance = [&rng](int percent) { return static_cast<int>(rng() % 100) < percent; };
  Plan plan;
  int members = from.teams_entered ? from.members : 0;
  if (members < 15 && chance(70)) {
    plan.add = 1 + static_cast<int>(rng() % std::min(5, 15 - members));
    plan.passes = plan.add >= 2 && chance(40) ? 2 : 1;
  }
  plan.consensus = chance(25);
  plan.rounds = from.rounds < 6 ? 1 + static_cast<int>(rng() % 2) : 0;
  if (from.rounds == 0 && plan.add > 0 && chance(15)) plan.rounds = 0;  // declines Round 1
  plan.change_weights = chance(40);
  plan.sheets = chance(30);
  plan.summary = "spb"[rng() % 3];
  plan.detours = chance(20);
  return plan;
}

// Leads on to `to`, with the remaining answers taken from `like`. It needs a `to` that is not
// behind `from` and at most one weight change ahead, as one run makes no more than one.
Plan PlanTo(const State& from, const State& to, const Plan& like) {
  Plan plan = like;
  plan.add = to.members - (from.teams_entered ? from.members : 0);
  plan.passes = 1;
  plan.rounds = to.rounds - from.rounds;
  plan.change_weights = to.weights > from.weights;
  return plan;
}

std::string MasterFile(int members) {
  return test_support::MasterFile(StoredTeams(), members);
}

std::string PicksFile(int member) {
  return test_support::PicksFile(MemberName(member).stored, Bracket([member](int slot) {
                                   return MemberChoice(member, slot);
                                 }));
}

std::string ResultsFile(int rounds) {
  return test_support::ResultsFile(Bracket(WinnerChoice), rounds);
}

std::string WeightsFile(int changes) {
  return test_support::WeightsFile(Weights(changes));
}

std::string PicksFileName(int member) {
  return test_support::PicksFileName(member);
}

std::map<std::string, std::string> Files(const State& state) {
  std::map<std::string, std::string> files;
  // Before the teams are entered the master file exists but is empty; a file the state lacks has
  // no entry in the map.
  if (state.master_exists)
    files["dribloto.mas"] = state.teams_entered ? MasterFile(state.members) : "";
  for (int k = 1; k <= state.members; ++k) files[PicksFileName(k)] = PicksFile(k);
  if (state.results_exists) files["dribloto.dat"] = ResultsFile(state.rounds);
  if (state.weights_exists) files["dribloto.wgt"] = WeightsFile(state.weights);
  return files;
}

Found Inspect(const ReadFn& read, const ListFn& list, int weights_before) {
  Found found;
  State& s = found.state;
  auto problem = [&found](const std::string& text) { found.problems.push_back(text); };

  if (std::optional<std::string> master = read("dribloto.mas")) {
    s.master_exists = true;
    for (int count = 0; count <= kPicksFiles && !master->empty(); ++count) {
      if (*master == MasterFile(count)) {
        s.teams_entered = true;
        s.members = count;
      }
    }
    if (!master->empty() && !s.teams_entered) {
      problem("dribloto.mas is damaged (" + std::to_string(master->size()) + " bytes)");
    }
  }
  for (int member = 1; member <= kPicksFiles; ++member) {
    std::optional<std::string> picks = read(PicksFileName(member));
    bool whole = picks && *picks == PicksFile(member);
    if (picks && !whole) problem(PicksFileName(member) + " is damaged");
    // A whole picks file above the count is no problem: with 3 members counted, file 4 may exist,
    // but file 2 must.
    if (member <= s.members && !whole) {
      problem("the master file counts " + std::to_string(s.members) + " members but " +
              PicksFileName(member) + (picks ? " is not whole" : " is missing"));
    }
  }
  if (std::optional<std::string> results = read("dribloto.dat")) {
    s.results_exists = true;
    // -1 marks no match, since 0 rounds is a valid result; it goes back to 0 after the report.
    s.rounds = -1;
    for (int rounds = 0; rounds <= 6; ++rounds) {
      if (*results == ResultsFile(rounds)) s.rounds = rounds;
    }
    if (s.rounds < 0) {
      problem("dribloto.dat does not hold whole rounds (" + std::to_string(results->size()) +
              " bytes)");
      s.rounds = 0;
    }
  }
  if (std::optional<std::string> weights = read("dribloto.wgt")) {
    s.weights_exists = true;
    // A run changes the weights at most once, so these two counts are the ones to expect.
    if (*weights == WeightsFile(weights_before + 1)) {
      s.weights = weights_before + 1;
    } else if (*weights == WeightsFile(weights_before)) {
      s.weights = weights_before;
    } else {
      problem("dribloto.wgt holds neither the old nor the new weights");
    }
  }
  for (const std::string& name : list()) {
    if (IsTemporaryName(name)) {
      found.temporaries.push_back(name);
    }
  }
  return found;
}

// Being ahead is fine: 4 members found against 3 expected loses nothing. The closing line comes
// only with a loss, so an empty list means none.
std::vector<std::string> Lost(const State& found, const State& at_least) {
  std::vector<std::string> lost;
  if (at_least.master_exists && !found.master_exists) lost.push_back("the master file is gone");
  if (at_least.results_exists && !found.results_exists) lost.push_back("the results file is gone");
  if (at_least.weights_exists && !found.weights_exists) lost.push_back("the weights file is gone");
  if (at_least.teams_entered && !found.teams_entered) lost.push_back("the team names are lost");
  if (found.members < at_least.members) lost.push_back("members lost");
  if (found.rounds < at_least.rounds) lost.push_back("rounds lost");
  if (found.weights < at_least.weights) lost.push_back("changed weights lost");
  if (!lost.empty()) lost.push_back("expected at least: " + Describe(at_least));
  return lost;
}

}  // namespace dribloto::season
