// Scenarios estimated from drawn completions: each next game's outcome and
// each champion splits the draws, and a chance given one of them is the
// share won among the draws where it happened.

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "standings/engine/draw_eighths.h"
#include "standings/engine/draw_stream.h"
#include "standings/engine/scenarios.h"
#include "standings/engine/win_count.h"
#include "standings/engine/workers.h"

namespace dribloto::standings {
namespace {

// Each run of draws has its own stream, so the figures do not depend on how
// the runs are shared out among threads.
constexpr int64_t kDrawsPerTask = 1 << 14;
constexpr uint64_t kSeed = 0x64726962'6c6f746fULL;

// Share units won and their squares, and how many draws they came from.
struct Sum {
  int64_t draws = 0;
  std::array<int64_t, kLanes> units{};
  std::array<__int128, kLanes> squares{};
};

struct Tally {
  Sum all;
  std::vector<Sum> first;  // by next game: the draws where its first contender won
  std::array<Sum, bracket::kTeams + 1> champion{};
};

// Four 32-bit lanes in one register, in the compiler's own vector type, so
// that the same code is SSE2 on x86-64 and NEON on arm64.
using Vec4 = int32_t __attribute__((vector_size(16)));

inline Vec4 Quarter(const Lanes& lanes, int q) {
  Vec4 v;
  std::memcpy(&v, lanes.lane.data() + 4 * q, sizeof v);
  return v;
}

class Drawer {
 public:
  Drawer(const Field& field, const GameModel& model, const std::vector<NextGameSlot>& next,
         bool scenarios, bool by_eighths)
      : field_(field), model_(model), scenarios_(scenarios), next_of_(bracket::kSlots + 1, -1) {
    for (size_t g = 0; g < next.size(); ++g) next_of_[next[g].slot] = static_cast<int>(g);
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      if (field.Played(slot)) continue;
      const bracket::Contenders c = bracket::ContendersOf(slot);
      const int team = Field::FirstTeamUnder(slot);
      games_.push_back({slot, c.from_teams, c.first, c.second,
                        next_of_[slot] >= 0 ? uint64_t{1} << next_of_[slot] : 0, team,
                        &field.PointsOf(slot, team)});
    }
    for (int a = 1; a <= bracket::kTeams; ++a) {
      for (int b = 1; b <= bracket::kTeams; ++b) {
        threshold_[a][b] = static_cast<uint32_t>(
            std::min(4294967295.0, std::floor(model.Chance(a, b) * 4294967296.0)));
      }
    }
    if (by_eighths && field.played() == 0) {
      std::vector<uint64_t> next_bit(bracket::kSlots + 1, 0);
      for (size_t g = 0; g < next.size(); ++g) next_bit[next[g].slot] = uint64_t{1} << g;
      eighths_.emplace(field, next_bit, model.rated() ? &threshold_ : nullptr);
    }
  }

  void Run(int64_t task, int64_t count, Tally& tally) const {
    if (model_.rated()) {
      RunAs<true>(task, count, tally);
    } else {
      RunAs<false>(task, count, tally);
    }
  }

 private:
  // A game to play: where its contenders come from, and the members' points
  // by its winner's team number.
  struct Game {
    int slot;
    bool from_teams;
    int first;
    int second;
    uint64_t next_bit;    // its bit among the next games; 0 for a later game
    int first_team;       // the lowest numbered team under the slot
    const Lanes* points;  // by winner, from first_team
  };

  // How many numbers a draw takes from the stream: under ratings 32 bits a
  // game, so two games a number, or with the eighths' tables 32 bits an
  // eighth and a later game (four numbers each); under the equal model a
  // bit a game, and the 63 games at most fit the one number a draw starts
  // on.
  template <bool kRated>
  int64_t NumbersPerDraw() const {
    if (!kRated) return 1;
    if (eighths_) return 2 * kEighthsNumbers;
    return std::max<int64_t>(1, (static_cast<int64_t>(games_.size()) + 1) / 2);
  }
  // The numbers of the eighths' outcomes, two an number, as of the later games.
  static constexpr int kEighthsNumbers = EighthTables::kEighths / 2;

  // One draw under way: its place in the stream, its unused random bits
  // and the score in four registers (the compiler would not keep a Lanes
  // apart from the winners and add it lane by lane).
  struct Under {
    uint64_t state;
    uint64_t coins;          // under the equal model, its bits not yet used
    const uint32_t* halves;  // under ratings, its numbers' halves, one a game
    Vec4 s0, s1, s2, s3;
    uint64_t firsts;
    Lanes Score() const {
      Lanes out;
      int32_t* lanes = out.lane.data();
      std::memcpy(lanes, &s0, sizeof s0);
      std::memcpy(lanes + 4, &s1, sizeof s1);
      std::memcpy(lanes + 8, &s2, sizeof s2);
      std::memcpy(lanes + 12, &s3, sizeof s3);
      return out;
    }
  };

  // A draw from `state` on; under ratings its numbers go to `halves`.
  template <bool kRated>
  Under Start(uint64_t state, uint32_t* halves) const {
    Under u{state,
            0,
            halves,
            Quarter(field_.base(), 0),
            Quarter(field_.base(), 1),
            Quarter(field_.base(), 2),
            Quarter(field_.base(), 3),
            0};
    if constexpr (kRated) {
      const int64_t numbers = NumbersPerDraw<kRated>();
      if (eighths_) {
        // The eighths' numbers first, then the later games' by their slots.
        DrawHalves(state, kEighthsNumbers, halves);
        DrawHalves(state + kEighthsNumbers * kGamma, kEighthsNumbers,
                   halves + EighthTables::kLaterSlot - 1);
      } else {
        DrawHalves(state, static_cast<int>(numbers), halves);
      }
      u.state = state + static_cast<uint64_t>(numbers) * kGamma;
    } else {
      u.coins = SplitMix(u.state);
    }
    return u;
  }

  // Game `g` of draw `u`, whose earlier winners are in `winners`.
  template <bool kRated>
  __attribute__((always_inline)) void Play(int g, Under& u,
                                           std::array<int, bracket::kSlots + 1>& winners) const {
    const Game& game = games_[g];
    const int a = game.from_teams ? game.first : winners[game.first];
    const int b = game.from_teams ? game.second : winners[game.second];
    // Whether the second contender won, as 0 or 1, and the winner chosen
    // by arithmetic: a branch on a coin is mispredicted every other game.
    uint32_t second;
    if constexpr (kRated) {
      second = u.halves[g] >= threshold_[a][b];
    } else {
      second = static_cast<uint32_t>(u.coins & 1);
      u.coins >>= 1;
    }
    const int winner = a ^ ((a ^ b) & -static_cast<int>(second));
    winners[game.slot] = winner;
    u.firsts |= game.next_bit & (uint64_t{second} - 1);
    const Lanes& points = game.points[winner - game.first_team];
    u.s0 += Quarter(points, 0);
    u.s1 += Quarter(points, 1);
    u.s2 += Quarter(points, 2);
    u.s3 += Quarter(points, 3);
  }

  // The games of draw `u` up to Round 4 by the eighths' tables (only where
  // the Drawer made them: with no game played).
  template <bool kRated>
  void Settle(Under& u, std::array<int, bracket::kSlots + 1>& winners) const {
    for (int e = 0; e < EighthTables::kEighths; ++e) {
      const int outcome =
          kRated ? eighths_->Drawn(u.halves[e], e) : EighthTables::OutcomeOf(u.coins, e);
      const Lanes& points = eighths_->Points(e, outcome);
      u.s0 += Quarter(points, 0);
      u.s1 += Quarter(points, 1);
      u.s2 += Quarter(points, 2);
      u.s3 += Quarter(points, 3);
      u.firsts |= eighths_->Firsts(e, outcome);
      winners[EighthTables::kLaterSlot - EighthTables::kEighths + e] = eighths_->Winner(e, outcome);
    }
    u.coins >>= EighthTables::kLaterSlot - 1;
  }

  // Two draws at a time, each from where the stream would be had they been
  // drawn one after the other (a draw takes a whole number of numbers from
  // it): the same draws, and while one waits for a game's winner the other
  // goes on.
  template <bool kRated>
  void RunAs(int64_t task, int64_t count, Tally& tally) const {
    uint64_t state = kSeed ^ (static_cast<uint64_t>(task) * 0xd1342543de82ef95ULL);
    const uint64_t stride = static_cast<uint64_t>(NumbersPerDraw<kRated>()) * kGamma;
    std::array<int, bracket::kSlots + 1> winners{}, other{};
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      if (field_.Played(slot)) winners[slot] = other[slot] = field_.Winner(slot);
    }
    const int games = static_cast<int>(games_.size());
    // The games that the eighths' tables settle, where there are tables.
    const bool settle = eighths_.has_value();
    const int from = settle ? EighthTables::kLaterSlot - 1 : 0;
    alignas(64) uint32_t halves[2][bracket::kSlots + 1];
    int64_t draw = 0;
    for (; draw + 2 <= count; draw += 2) {
      Under first = Start<kRated>(state, halves[0]);
      Under next = Start<kRated>(state + stride, halves[1]);
      if (settle) {
        Settle<kRated>(first, winners);
        Settle<kRated>(next, other);
      }
      for (int g = from; g < games; ++g) {
        Play<kRated>(g, first, winners);
        Play<kRated>(g, next, other);
      }
      state = next.state;
      Credit(first.Score(), first.firsts, winners[bracket::kSlots], tally);
      Credit(next.Score(), next.firsts, other[bracket::kSlots], tally);
    }
    if (draw < count) {
      Under last = Start<kRated>(state, halves[0]);
      if (settle) Settle<kRated>(last, winners);
      for (int g = from; g < games; ++g) Play<kRated>(g, last, winners);
      Credit(last.Score(), last.firsts, winners[bracket::kSlots], tally);
    }
  }

  void Credit(const Lanes& score, uint64_t firsts, int champion, Tally& tally) const {
    const int members = field_.members();
    const int32_t best = MaxOf(score, members);
    // The members on top, as bits: most draws have one, and each sum below
    // then adds to that one alone.
    unsigned top = 0;
    int tied = 0;  // counted here: a popcount without the instruction is a call
    for (int k = 0; k < members; ++k) {
      top |= static_cast<unsigned>(score[k] == best) << k;
      tied += score[k] == best;
    }
    const int64_t share = kShareUnit / tied;
    const __int128 square = static_cast<__int128>(share) * share;
    auto add = [&](Sum& sum) {
      ++sum.draws;
      for (unsigned rest = top; rest; rest &= rest - 1) {
        const int k = __builtin_ctz(rest);
        sum.units[k] += share;
        sum.squares[k] += square;
      }
    };
    add(tally.all);
    if (!scenarios_) return;
    for (uint64_t rest = firsts; rest; rest &= rest - 1) add(tally.first[__builtin_ctzll(rest)]);
    add(tally.champion[champion]);
  }

  const Field& field_;
  const GameModel& model_;
  bool scenarios_;
  std::vector<int> next_of_;  // by slot: its index among the next games, or -1
  std::vector<Game> games_;
  std::optional<EighthTables> eighths_;
  Thresholds threshold_{};
};

void Merge(const Sum& from, Sum& into) {
  into.draws += from.draws;
  for (int k = 0; k < kLanes; ++k) {
    into.units[k] += from.units[k];
    into.squares[k] += from.squares[k];
  }
}

// The mean share of member k over a sum's draws, with its standard error.
Estimate Mean(const Sum& sum, int k) {
  if (sum.draws == 0) return {std::numeric_limits<double>::quiet_NaN(), 0};
  const double n = static_cast<double>(sum.draws);
  const double unit = static_cast<double>(kShareUnit);
  const double mean = static_cast<double>(sum.units[k]) / unit / n;
  const double mean_square = static_cast<double>(sum.squares[k]) / (unit * unit) / n;
  const double variance = sum.draws > 1 ? (mean_square - mean * mean) * n / (n - 1) : 0;
  return {mean, variance > 0 ? std::sqrt(variance / n) : 0};
}

Sum Rest(const Sum& all, const Sum& part) {
  Sum rest;
  rest.draws = all.draws - part.draws;
  for (int k = 0; k < kLanes; ++k) {
    rest.units[k] = all.units[k] - part.units[k];
    rest.squares[k] = all.squares[k] - part.squares[k];
  }
  return rest;
}

}  // namespace

ScenarioFigures SampleScenarios(const Field& field, const GameModel& model, int64_t samples,
                                int threads, bool scenarios, bool by_eighths) {
  // A member's sum of share units is 64-bit: kShareUnit for every draw.
  assert(samples >= 1 && samples <= INT64_MAX / kShareUnit);
  threads = ThreadCount(threads);
  std::vector<NextGameSlot> next = NextGames(field, model);
  const Drawer drawer(field, model, next, scenarios, by_eighths);
  std::vector<Tally> tallies(threads);
  for (Tally& tally : tallies) tally.first.resize(next.size());
  const int64_t tasks = (samples + kDrawsPerTask - 1) / kDrawsPerTask;
  RunTasks(threads, tasks,
           [&](int worker, int64_t task) {
             drawer.Run(task, std::min(kDrawsPerTask, samples - task * kDrawsPerTask),
                        tallies[worker]);
           },
           {});
  Tally total;
  total.first.resize(next.size());
  for (const Tally& tally : tallies) {
    Merge(tally.all, total.all);
    for (size_t g = 0; g < next.size(); ++g) Merge(tally.first[g], total.first[g]);
    for (int team = 1; team <= bracket::kTeams; ++team) {
      Merge(tally.champion[team], total.champion[team]);
    }
  }
  ScenarioFigures figures;
  figures.exact = false;
  figures.samples = samples;
  figures.champion = ChampionChances(field, model);
  const int members = field.members();
  for (int k = 0; k < members; ++k) figures.win.push_back(Mean(total.all, k));
  if (scenarios) {
    for (size_t g = 0; g < next.size(); ++g) {
      const Sum second = Rest(total.all, total.first[g]);
      std::vector<Estimate> if_first, if_second;
      for (int k = 0; k < members; ++k) {
        if_first.push_back(Mean(total.first[g], k));
        if_second.push_back(Mean(second, k));
      }
      figures.if_first.push_back(std::move(if_first));
      figures.if_second.push_back(std::move(if_second));
    }
    figures.if_champion.resize(bracket::kTeams + 1);
    for (int team = 1; team <= bracket::kTeams; ++team) {
      if (figures.champion[team] <= 0) continue;
      for (int k = 0; k < members; ++k) {
        figures.if_champion[team].push_back(Mean(total.champion[team], k));
      }
    }
  }
  figures.next = std::move(next);
  return figures;
}

}  // namespace dribloto::standings
