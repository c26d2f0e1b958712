/*
 * Picks, from the open games on a member's winning path, those whose results lift that member most
 * above the rest of the pool. The path first fills the open slots in a copy of the winners, so
 * both teams of a later game can be read from it. Each open game is then valued, the best are
 * kept, and those go back into slot order. Members are looked up by number less one, so the member
 * list must stay in number order.
 */
#include "standings/reports/needs.h"

#include <algorithm>

#include "standings/reports/report_forms.h"

namespace dribloto::standings {
namespace {

struct Valued {
  Need need;
  int64_t value;
};

// The winners of every slot when the member's path completes the results
// (the what-ifs among them): its winners go to the open slots in order.
std::array<int, bracket::kSlots + 1> WinnersAlong(const Standings& standings,
                                                  const std::vector<int>& path) {
  std::array<int, bracket::kSlots + 1> winners = standings.winners;
  size_t step = 0;
  for (int slot = 1; slot <= bracket::kSlots && step < path.size(); ++slot) {
    if (winners[slot] == 0) winners[slot] = path[step++];
  }
  return winners;
}

}  // namespace

Needs NeedsOf(const Standings& standings, const MemberStanding& member, int most) {
  Needs needs;
  if (!member.can_win || !member.path || standings.games_left == 0) return needs;
  // A chance of 1 proves a sure win only when the standings are exact; a sampled 1 goes on to the
  // games below.
  if (standings.exact && member.win_chance >= 1) {
    needs.certain = true;
    return needs;
  }
  const auto winners = WinnersAlong(standings, *member.path);
  const int count = static_cast<int>(standings.members.size());
  const int self = member.number - 1;
  std::vector<Valued> valued;
  Need final_game;
  for (int slot = 1; slot <= bracket::kSlots; ++slot) {
    if (standings.winners[slot] != 0) continue;
    const bracket::Contenders c = bracket::ContendersOf(slot);
    // A contender is either a team itself or the slot whose winner plays here, which the path has
    // already filled in.
    const int a = c.from_teams ? c.first : winners[c.first];
    const int b = c.from_teams ? c.second : winners[c.second];
    const int winner = winners[slot];
    const int loser = winner == a ? b : a;
    Need need{slot, standings.teams[winner], standings.teams[loser]};
    // Noted before the filters below, so the final can stand in when no game has a value above 0.
    if (slot == bracket::kSlots) final_game = need;
    if (need.winner == need.loser) continue;
    const int weight = standings.weights[bracket::RoundOf(slot)];
    auto gain = [&](int k) {
      const bracket::TeamMask pick = standings.members[k].picks[slot];
      return static_cast<int64_t>(weight) *
             (bracket::Holds(pick, winner) - bracket::Holds(pick, loser));
    };
    // With three members and a weight of 16, when one rival gains along with the member and the
    // other loses, the value is 2 * 16 - 16 + 16 = 32. When everyone gains alike it is 0 and the
    // game drops out.
    int64_t value = static_cast<int64_t>(count - 1) * gain(self);
    for (int k = 0; k < count; ++k) {
      if (k != self) value -= gain(k);
    }
    if (value > 0) valued.push_back({need, value});
  }
  std::stable_sort(valued.begin(), valued.end(), [](const Valued& x, const Valued& y) {
    return x.value != y.value ? x.value > y.value : x.need.slot > y.need.slot;
  });
  if (valued.size() > static_cast<size_t>(most)) valued.resize(static_cast<size_t>(most));
  for (const Valued& v : valued) needs.games.push_back(v.need);
  std::sort(needs.games.begin(), needs.games.end(),
            [](const Need& x, const Need& y) { return x.slot < y.slot; });
  if (needs.games.empty()) needs.games.push_back(final_game);
  return needs;
}

std::string NeedText(const Need& need, const std::function<std::string(std::string_view)>& shown) {
  return shown(need.winner) + " over " + shown(need.loser) + " (" + RoundName(need.slot) + ")";
}

}  // namespace dribloto::standings
