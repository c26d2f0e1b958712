#include <algorithm>
#include <array>
#include <cmath>

#include "standings/page/html_parts.h"
#include "standings/reports/report_forms.h"

namespace dribloto::standings {
namespace {

// The drawing's frame, in its own units: the plot sits inside the margins.
constexpr double kWidth = 720, kHeight = 340;
// The first and last points stand far enough in that their labels fit.
constexpr double kLeft = 80, kRight = 16, kTop = 14, kBottom = 40, kInset = 50;

// Fifteen colours that tell apart on white; the second eight lines are
// dashed as well, so no two members look alike.
constexpr std::array<const char*, 15> kColours = {
    "#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2", "#17becf",
    "#393b79", "#ad494a", "#637939", "#bcbd22", "#7f7f7f", "#843c39", "#e6550d"};

bool Dashed(size_t member) {
  return member >= 8;
}

// One point of the race: the games played then, and every member's chance
// in participant order.
struct RacePoint {
  int games_played = 0;
  std::vector<double> chances;
};

std::vector<RacePoint> RacePoints(const Standings& standings) {
  std::vector<RacePoint> points;
  for (const HistoryPoint& point : standings.history) {
    RacePoint& race = points.emplace_back(RacePoint{point.games_played, {}});
    for (const HistoryMember& member : point.members) race.chances.push_back(member.win_chance);
  }
  RacePoint& now = points.emplace_back(RacePoint{standings.games_played, {}});
  for (const MemberStanding& member : standings.members) now.chances.push_back(member.win_chance);
  return points;
}

// A point's label under the chart: "start", "round 2", "semis" (after the
// semi-finals) or "now"; in short "R2" and "SF", for a narrow screen.
std::string PointLabel(int games_played, bool now, bool short_form = false) {
  if (now) return "now";
  if (games_played == 0) return "start";
  const int round = bracket::CompleteRounds(games_played);
  if (round == 5) return short_form ? "SF" : "semis";
  return (short_form ? "R" : "round ") + std::to_string(round);
}

// The top of the chance axis: the highest chance drawn, rounded up to a
// fifth, so that the four steps up to it are whole percentages.
double AxisTop(const std::vector<RacePoint>& points) {
  double top = 0;
  for (const RacePoint& point : points) {
    for (double chance : point.chances) top = std::max(top, chance);
  }
  return std::clamp(std::ceil(top * 5 - 1e-9) / 5, 0.2, 1.0);
}

std::string Axes(const std::vector<RacePoint>& points, double top, const std::vector<double>& xs) {
  std::string svg;
  for (int step = 0; step <= 4; ++step) {
    const double y = kTop + (kHeight - kTop - kBottom) * (1 - step / 4.0);
    svg += "<line class=\"grid\" x1=\"" + FixedText(kLeft, 1) + "\" x2=\"" +
           FixedText(kWidth - kRight, 1) + "\" y1=\"" + FixedText(y, 1) + "\" y2=\"" +
           FixedText(y, 1) + "\"/><text class=\"tick\" x=\"" + FixedText(kLeft - 6, 1) + "\" y=\"" +
           FixedText(y + 4, 1) + "\" text-anchor=\"end\">" + FixedText(top * step / 4 * 100, 0) +
           "%</text>";
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const bool now = i + 1 == points.size();
    const std::string at = "x=\"" + FixedText(xs[i], 1) + "\" y=\"" +
                           FixedText(kHeight - kBottom + 20, 1) + "\" text-anchor=\"middle\">";
    svg += "<text class=\"tick long\" " + at + PointLabel(points[i].games_played, now) +
           "</text><text class=\"tick short\" " + at +
           PointLabel(points[i].games_played, now, true) + "</text>";
  }
  return svg;
}

std::string MemberLine(const Standings& standings, const std::vector<RacePoint>& points,
                       const std::vector<double>& xs, double top, size_t member) {
  std::string dots, path;
  for (size_t i = 0; i < points.size(); ++i) {
    if (member >= points[i].chances.size()) continue;
    const double chance = points[i].chances[member];
    const double y = kTop + (kHeight - kTop - kBottom) * (1 - chance / top);
    const std::string at = FixedText(xs[i], 1) + "," + FixedText(y, 1);
    path += (path.empty() ? "" : " ") + at;
    dots += "<circle cx=\"" + FixedText(xs[i], 1) + "\" cy=\"" + FixedText(y, 1) +
            "\" r=\"3\"><title>" + IsolatedText(standings.members[member].name) + ", " +
            PointLabel(points[i].games_played, i + 1 == points.size()) + ": " +
            PercentText(chance) + "</title></circle>";
  }
  const char* colour = kColours[member % kColours.size()];
  return std::string("<g class=\"line\" stroke=\"") + colour + "\" fill=\"" + colour + "\"" +
         (Dashed(member) ? " stroke-dasharray=\"7 4\"" : "") + "><polyline points=\"" + path +
         "\"><title>" + IsolatedText(standings.members[member].name) + "</title></polyline>" +
         dots + "</g>";
}

std::string Legend(const Standings& standings) {
  std::string html = "<ul class=\"legend\">";
  for (const MemberStanding* m : ByRank(standings)) {
    const size_t k = static_cast<size_t>(m->number - 1);
    html += std::string("<li><span class=\"swatch\" style=\"border-top:3px ") +
            (Dashed(k) ? "dashed " : "solid ") + kColours[k % kColours.size()] +
            "\"></span><span class=\"member-name\">" + HtmlName(m->name) + "</span> " +
            PercentText(m->win_chance) + "</li>";
  }
  return html + "</ul>\n";
}

}  // namespace

// Which points were estimated from drawn completions rather than counted:
// " Estimated from random completions: start, round 1." or "".
std::string EstimatedNote(const Standings& standings) {
  std::string points;
  for (const HistoryPoint& point : standings.history) {
    if (!point.exact)
      points += (points.empty() ? "" : ", ") + PointLabel(point.games_played, false);
  }
  if (!standings.exact) points += (points.empty() ? "" : ", ") + std::string("now");
  return points.empty() ? "" : " Estimated from random completions: " + points + ".";
}

std::string RaceChart(const Standings& standings) {
  if (standings.history.empty() || standings.members.empty()) return "";
  const std::vector<RacePoint> points = RacePoints(standings);
  const double top = AxisTop(points);
  std::vector<double> xs;
  const double span = kWidth - kLeft - kRight - 2 * kInset;
  for (size_t i = 0; i < points.size(); ++i) {
    xs.push_back(kLeft + kInset +
                 span * static_cast<double>(i) / static_cast<double>(points.size() - 1));
  }
  std::string html =
      "<section id=\"race\">\n<h2>The race so far</h2>\n<p class=\"note\">Each member's win "
      "chance at the start, after each round, and now (after " +
      std::to_string(standings.games_played) +
      " games), as the results then stood. Members whose chances were the same share a "
      "line." +
      EstimatedNote(standings) +
      "</p>\n"
      "<figure class=\"race\"><svg class=\"chart\" viewBox=\"0 0 " +
      FixedText(kWidth, 0) + " " + FixedText(kHeight, 0) +
      "\" role=\"img\" aria-label=\"Win chance of each member after each round\">" +
      Axes(points, top, xs);
  for (size_t k = 0; k < standings.members.size(); ++k) {
    html += MemberLine(standings, points, xs, top, k);
  }
  return html + "</svg><figcaption>" + Legend(standings) + "</figcaption></figure>\n</section>\n";
}

}  // namespace dribloto::standings
