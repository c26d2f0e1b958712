#include "publish/text_width.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "console/line_model.h"

namespace dribloto {
namespace {

struct Range {
  char32_t first, last;
};

// East Asian Wide and Fullwidth characters, rounded up to whole blocks where
// a block is mostly wide: counting a narrow character as wide only leaves a
// blank, the other way round would pass the line's end.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0x33FF},   {0x3400, 0x4DBF},   {0x4E00, 0xA4CF},   {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF},
    {0x1B000, 0x1B2FF}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F200, 0x1F251}, {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF},
    {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD},
};

// Combining marks that every terminal draws over the character before.
constexpr Range kCombining[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F},
};

template <size_t N>
bool In(const Range (&table)[N], char32_t code) {
  const Range* it = std::lower_bound(std::begin(table), std::end(table), code,
                                     [](const Range& r, char32_t c) { return r.last < c; });
  return it != std::end(table) && it->first <= code;
}

// Length of the character at `s[i]` and its code; a byte that starts no
// character counts as one of its own.
size_t Decode(std::string_view s, size_t i, char32_t* code) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (i + n > s.size()) {
    *code = lead;
    return 1;
  }
  char32_t value = n == 1 ? lead : lead & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) value = value << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  *code = value;
  return n;
}

int ColumnsAt(std::string_view s, size_t i, bool utf8, size_t* length) {
  // Without UTF-8 a valid sequence still reaches the terminal whole (see
  // DisplayText); any other byte is a column of its own.
  if (!utf8 && Utf8SequenceLength(s.substr(i)) < 2) {
    *length = 1;
    return 1;
  }
  char32_t code;
  *length = Decode(s, i, &code);
  return CharColumns(code);
}

}  // namespace

int CharColumns(char32_t code) {
  if (In(kCombining, code)) return 0;
  return In(kWide, code) ? 2 : 1;
}

int TextColumns(std::string_view shown, bool utf8) {
  int columns = 0;
  for (size_t i = 0, n = 0; i < shown.size(); i += n) columns += ColumnsAt(shown, i, utf8, &n);
  return columns;
}

std::string_view TextHead(std::string_view shown, int columns, bool utf8) {
  int used = 0;
  for (size_t i = 0, n = 0; i < shown.size(); i += n) {
    used += ColumnsAt(shown, i, utf8, &n);
    if (used > columns) return shown.substr(0, i);
  }
  return shown;
}

std::string_view TextTail(std::string_view shown, int columns, bool utf8) {
  // The starts of the characters, so the text can be walked from its end.
  std::vector<size_t> starts;
  for (size_t i = 0, n = 0; i < shown.size(); i += n) {
    starts.push_back(i);
    ColumnsAt(shown, i, utf8, &n);
  }
  int used = 0;
  size_t from = shown.size();
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    size_t n;
    used += ColumnsAt(shown, *it, utf8, &n);
    if (used > columns) break;
    from = *it;
  }
  return shown.substr(from);
}

std::string PadText(std::string_view shown, int columns, bool utf8) {
  std::string padded(shown);
  const int used = TextColumns(shown, utf8);
  if (used < columns) padded.append(static_cast<size_t>(columns - used), ' ');
  return padded;
}

std::string_view CutMark(bool utf8) {
  return utf8 ? "\u2026" : "~";
}

std::string CutText(std::string_view shown, int columns, bool utf8, std::string_view ending) {
  if (TextColumns(shown, utf8) <= columns) return std::string(shown);
  if (columns <= 0) return "";
  const int room = std::max(columns - 1 - TextColumns(ending, utf8), 0);
  std::string cut(TextHead(shown, room, utf8));
  cut.append(CutMark(utf8));
  cut.append(TextHead(ending, columns - TextColumns(cut, utf8), utf8));
  return cut;
}

std::string CutText(std::string_view shown, int columns, bool utf8) {
  // A third of the room, up to six columns, for the end: names that share a
  // long start most often differ there.
  const int tail = std::min(6, (columns - 1) / 3);
  return CutText(shown, columns, utf8, TextTail(shown, std::max(tail, 0), utf8));
}

}  // namespace dribloto
