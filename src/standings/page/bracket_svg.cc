#include "standings/page/bracket_svg.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "publish/text_width.h"
#include "standings/reports/report_forms.h"

namespace dribloto::standings {
namespace {

constexpr int kBoxWidth = 128;  // the least; wider when a name needs it
constexpr int kBoxHeight = 20;
constexpr int kGap = 12;           // between columns
constexpr int kPicksWidth = 22;    // room kept for the number of picks
constexpr int kTextBaseline = 14;  // from the top of a box
constexpr int kMargin = 2;
constexpr int kTextLeft = 5;      // from the left of a box to its name
constexpr int kNameGap = 4;       // at least, between a name and its count
constexpr double kFontSize = 12;  // the style sheet's, for svg text

// The width of a character at most, in ems, in the usual sans-serif faces
// and in bold (a winner's name is bold): a box sized by it never clips its
// name nor runs it into the count.
double CharWidth(char32_t code) {
  const int columns = CharColumns(code);
  if (columns != 1) return columns == 0 ? 0 : 1.1;
  if (code >= 0x80) return 0.86;
  const char c = static_cast<char>(code);
  if (std::string_view(" ijlI!.,:;'|`").find(c) != std::string_view::npos) return 0.45;
  if (std::string_view("frtJ()[]{}-\"/").find(c) != std::string_view::npos) return 0.55;
  if (std::string_view("mwMW").find(c) != std::string_view::npos) return 1.12;
  if ((c >= 'A' && c <= 'Z') || c == '@' || c == '%' || c == '&') return 0.86;
  return 0.72;
}

// Pixels that `name` (bytes, shown as UTF-8) takes at most.
double NameWidth(std::string_view name) {
  const std::string text = ToUtf8(name);
  double ems = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t code = n == 1 ? lead : lead & (0x7F >> n);
    for (size_t k = 1; k < n && i + k < text.size(); ++k) {
      code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    ems += CharWidth(code);
    i += n;
  }
  return ems * kFontSize;
}

enum class Look { kWon, kLost, kOpen, kUndecided, kChampion };

const char* ClassOf(Look look) {
  switch (look) {
    case Look::kWon:
      return "e won";
    case Look::kLost:
      return "e lost";
    case Look::kOpen:
      return "e open";
    case Look::kUndecided:
      return "e tbd";
    case Look::kChampion:
      return "e champ";
  }
  return "e";
}

struct Entry {
  Look look = Look::kUndecided;
  std::string name;
  int picks = -1;  // shown when 0 or more
};

// The two contenders of a game as entries of its column.
void AddGame(std::vector<Entry>& column, const GameView& game) {
  for (int side = 0; side < 2; ++side) {
    const Contender& who = game.sides[side];
    Entry entry;
    if (who.known) {
      entry.name = who.name;
      if (game.played) {
        entry.look = side == game.winner ? Look::kWon : Look::kLost;
      } else {
        entry.look = Look::kOpen;
        entry.picks = who.picks;
      }
    }
    column.push_back(entry);
  }
}

// Who came through `game`, for the column after the last game.
Entry Through(const GameView& game, Look look) {
  Entry entry;
  if (game.played) {
    entry.look = look;
    entry.name = game.sides[game.winner].name;
  }
  return entry;
}

std::string Number(int value) {
  return std::to_string(value);
}

// The width of every box of a picture: room for its longest name.
int BoxWidth(const std::vector<std::vector<Entry>>& columns) {
  int width = kBoxWidth;
  for (const std::vector<Entry>& column : columns) {
    for (const Entry& entry : column) {
      if (entry.name.empty()) continue;
      const int right = entry.picks >= 0 ? kPicksWidth + kNameGap : 4;
      width =
          std::max(width, kTextLeft + static_cast<int>(std::ceil(NameWidth(entry.name))) + right);
    }
  }
  return width;
}

std::string Box(const Entry& entry, int x, int y, int box_width) {
  std::string svg = "<g class=\"" + std::string(ClassOf(entry.look)) + "\">";
  if (!entry.name.empty()) {
    svg += "<title>" + IsolatedText(entry.name);
    if (entry.picks >= 0) {
      svg += " (" + Number(entry.picks) + (entry.picks == 1 ? " member" : " members") +
             " picked it to win this game)";
    }
    svg += "</title>";
  }
  svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(box_width) +
         "\" height=\"" + Number(kBoxHeight) + "\" rx=\"3\"/>";
  if (!entry.name.empty()) {
    const int room = box_width - (entry.picks >= 0 ? kPicksWidth : 4);
    // A nested picture keeps the name inside its box should a face be
    // wider still than BoxWidth allows for. The name is alone in its text
    // element, a bidi paragraph of its own, so it cannot reorder others.
    svg += "<svg x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(room) +
           "\" height=\"" + Number(kBoxHeight) + "\"><text x=\"" + Number(kTextLeft) + "\" y=\"" +
           Number(kTextBaseline) + "\">" + HtmlText(entry.name) + "</text></svg>";
  }
  if (entry.picks >= 0) {
    svg += "<text class=\"n\" x=\"" + Number(x + box_width - 5) + "\" y=\"" +
           Number(y + kTextBaseline) + "\" text-anchor=\"end\">" + Number(entry.picks) + "</text>";
  }
  return svg + "</g>";
}

// Columns of entries, each half as long as the one before; entry i of a
// column sits level with the middle of entries 2i and 2i+1 of the one before.
std::string Ladder(const std::vector<std::vector<Entry>>& columns, int pitch,
                   const std::string& label) {
  const int rows = static_cast<int>(columns[0].size());
  const int box_width = BoxWidth(columns);
  const int width = static_cast<int>(columns.size()) * (box_width + kGap) - kGap + 2 * kMargin;
  const int height = rows * pitch + 2 * kMargin;
  auto x_of = [&](size_t c) { return kMargin + static_cast<int>(c) * (box_width + kGap); };
  auto middle = [&](size_t c, size_t i) {
    return kMargin + static_cast<int>((2 * i + 1) * (size_t{1} << c)) * pitch / 2;
  };
  std::string svg = "<svg class=\"bracket\" viewBox=\"0 0 " + Number(width) + " " + Number(height) +
                    "\" width=\"" + Number(width) + "\" height=\"" + Number(height) +
                    "\" role=\"img\" aria-label=\"" + HtmlText(label) + "\">";
  std::string links;
  for (size_t c = 0; c + 1 < columns.size(); ++c) {
    const int right = x_of(c) + box_width;
    const int joint = right + kGap / 2;
    for (size_t i = 0; i + 1 < columns[c].size(); i += 2) {
      const int top = middle(c, i), bottom = middle(c, i + 1), next = middle(c + 1, i / 2);
      links += "M" + Number(right) + " " + Number(top) + "H" + Number(joint) + "V" +
               Number(bottom) + "H" + Number(right) + "M" + Number(joint) + " " + Number(next) +
               "H" + Number(x_of(c + 1));
    }
  }
  svg += "<path class=\"link\" d=\"" + links + "\"/>";
  for (size_t c = 0; c < columns.size(); ++c) {
    for (size_t i = 0; i < columns[c].size(); ++i) {
      svg += Box(columns[c][i], x_of(c), middle(c, i) - kBoxHeight / 2, box_width);
    }
  }
  return svg + "</svg>";
}

}  // namespace

std::string DivisionPicture(const BracketView& games, int division, const std::string& name) {
  std::vector<std::vector<Entry>> columns;
  for (int round = 1; round <= 4; ++round) {
    const int per_division = 1 << (4 - round);
    const int first = bracket::FirstSlot(round) + (division - 1) * per_division;
    std::vector<Entry> column;
    for (int slot = first; slot < first + per_division; ++slot) AddGame(column, games[slot]);
    columns.push_back(column);
  }
  columns.push_back({Through(games[bracket::FirstSlot(4) + division - 1], Look::kWon)});
  return Ladder(columns, 24, name);
}

std::string FinalsPicture(const BracketView& games) {
  std::vector<std::vector<Entry>> columns(2);
  AddGame(columns[0], games[bracket::FirstSlot(5)]);
  AddGame(columns[0], games[bracket::LastSlot(5)]);
  AddGame(columns[1], games[bracket::kSlots]);
  columns.push_back({Through(games[bracket::kSlots], Look::kChampion)});
  return Ladder(columns, 36, "Semi-finals and final");
}

}  // namespace dribloto::standings
