#include "console/line_model.h"

#include <algorithm>

namespace dribloto {
namespace {

// Code page 437 glyphs for bytes 0..31, as UTF-8. Entry 0 is never used.
constexpr const char* kLowGlyphs[32] = {" ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙",
                                        "♂", "♀", "♪", "♫", "☼", "►", "◄", "↕", "‼", "¶", "§",
                                        "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};

// Code page 437 glyphs for bytes 128..255, as UTF-8.
constexpr const char* kHighGlyphs[128] = {
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00a0"};

// Leaves out 0, which DisplayText handles in a branch of its own.
bool IsControl(unsigned char c) {
  return (c >= 1 && c < 32) || c == 127;
}

// What stands for a control character that has no glyph of its own.
constexpr const char* kReplacement = "\uFFFD";

// Whether the UTF-8 sequence at the start of `s` (length `n`) is a C1
// control, U+0080..U+009F: a terminal may take U+009B as the start of an
// escape sequence.
bool IsC1(std::string_view s, size_t n) {
  // These controls are encoded as C2 80 to C2 9F. C2 A0, the no-break space, is the first one past
  // them and is kept.
  return n == 2 && static_cast<unsigned char>(s[0]) == 0xC2 &&
         static_cast<unsigned char>(s[1]) < 0xA0;
}

// Whether the UTF-8 sequence at the start of `s` (length `n`) is a bidi
// embedding, override or isolate control, U+202A..U+202E or U+2066..U+2069:
// shown raw, "\u202EniW I" would read "I Win" and could turn the text after
// it round as well.
bool IsBidiControl(std::string_view s, size_t n) {
  if (n != 3 || static_cast<unsigned char>(s[0]) != 0xE2) return false;
  const auto second = static_cast<unsigned char>(s[1]);
  const auto third = static_cast<unsigned char>(s[2]);
  return (second == 0x80 && third >= 0xAA && third <= 0xAE) ||
         (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

}  // namespace

// Needs a non-empty `s`, since it reads the first byte at once. Bytes after the sequence do not
// matter.
size_t Utf8SequenceLength(std::string_view s) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = b(0);
  size_t n = lead < 0x80         ? 1
             : (lead >> 5) == 6  ? 2
             : (lead >> 4) == 14 ? 3
             : (lead >> 3) == 30 ? 4
                                 : 0;
  // Lead bytes C0 and C1 could only encode values below 0x80, which have a one-byte form.
  if (n == 0 || n > s.size() || (n == 2 && lead < 0xC2)) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
  }
  // E0 followed by less than A0 would encode a value below U+0800, which fits in two bytes.
  if (n == 3 && lead == 0xE0 && b(1) < 0xA0) return 0;
  // In the same way F0 needs at least 90 to reach U+10000, while F4 with more than 8F would pass
  // U+10FFFF.
  if (n == 4 && (lead > 0xF4 || (lead == 0xF0 && b(1) < 0x90) || (lead == 0xF4 && b(1) > 0x8F))) {
    return 0;
  }
  return n;
}

std::string NumberForm(int32_t value) {
  // Negated in 64 bits, because 2147483648, the magnitude of the smallest int32_t, does not fit in
  // 32.
  std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

namespace {

// DisplayText, and PrintText when `keep_high` leaves a lone byte of 160..255
// as it is.
std::string Shown(std::string_view text, bool utf8, bool keep_high) {
  const std::string_view mark = utf8 ? std::string_view(kReplacement) : std::string_view("?");
  std::string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsControl(c)) {
      shown += !utf8 ? "?" : c == 127 ? "⌂" : kLowGlyphs[c];
      ++i;
    } else if (c == 0) {
      shown += mark;
      ++i;
    } else if (c < 0x80) {  // NOLINT(bugprone-branch-clone): the UTF-8 test must come between
      shown += static_cast<char>(c);
      ++i;
    } else if (size_t n = Utf8SequenceLength(text.substr(i)); n > 0) {
      // A valid character passes whatever the locale: a terminal without a
      // UTF-8 locale most often still draws UTF-8, and the bytes are the
      // name as typed.
      const std::string_view character = text.substr(i, n);
      shown.append(IsC1(character, n) || IsBidiControl(character, n) ? mark : character);
      i += n;
    } else if (keep_high && c >= 0xA0) {
      shown += static_cast<char>(c);
      ++i;
    } else if (utf8) {
      shown += kHighGlyphs[c - 0x80];
      ++i;
    } else {
      // Without UTF-8 a lone byte of the C1 range would be a control itself.
      shown += c < 0xA0 ? '?' : static_cast<char>(c);
      ++i;
    }
  }
  return shown;
}

}  // namespace

std::string DisplayText(std::string_view text, bool utf8) {
  return Shown(text, utf8, false);
}

std::string PrintText(std::string_view text, bool utf8) {
  return Shown(text, utf8, true);
}

size_t ShownCharacterLength(std::string_view shown, size_t i, bool utf8) {
  if (!utf8) return std::max<size_t>(Utf8SequenceLength(shown.substr(i)), 1);
  size_t end = i + 1;
  while (end < shown.size() && (static_cast<unsigned char>(shown[end]) & 0xC0) == 0x80) ++end;
  return end - i;
}

int ColumnCount(std::string_view shown, bool utf8) {
  int count = 0;
  for (size_t i = 0; i < shown.size(); i += ShownCharacterLength(shown, i, utf8)) ++count;
  return count;
}

std::string_view FitColumns(std::string_view shown, int columns, bool utf8) {
  int count = 0;
  for (size_t i = 0; i < shown.size(); i += ShownCharacterLength(shown, i, utf8)) {
    if (++count > columns) return shown.substr(0, i);
  }
  return shown;
}

void LineModel::Item(LineSink& sink, std::string_view shown, Sep sep) {
  int columns = ColumnCount(shown, utf8_);
  // An item that does not fit starts on a new line: at column 71 there is room for 10, so 20
  // columns move down. At column 1 a new line would gain nothing, so a longer item goes on to wrap
  // in Flow.
  if (column_ != 1 && columns > kLineWidth - column_ + 1) EndLine(sink);
  Flow(sink, shown);
  switch (sep) {
    case Sep::kLineEnd:
      EndLine(sink);
      break;
    case Sep::kAdjacent:
      break;
    case Sep::kNextZone:
      NextZone(sink);
      break;
  }
}

void LineModel::Flow(LineSink& sink, std::string_view shown) {
  size_t start = 0;
  while (start < shown.size()) {
    if (column_ > kLineWidth) {
      sink.Wrap();
      column_ = 1;
    }
    // Hand the sink as much as fits on the current line in one piece.
    size_t end = start;
    int room = kLineWidth - column_ + 1;
    while (end < shown.size() && room > 0) {
      end += ShownCharacterLength(shown, end, utf8_);
      --room;
      ++column_;
    }
    sink.Put(shown.substr(start, end - start));
    start = end;
  }
}

void LineModel::EndLine(LineSink& sink) {
  sink.EndLine();
  column_ = 1;
}

void LineModel::NextZone(LineSink& sink) {
  int blanks = kZoneWidth - (column_ - 1) % kZoneWidth;
  // Moves only if a whole zone fits after the blanks. From column 56 one blank leads to 57; from
  // 57 the next zone would start at 71 with 10 columns left, so a new line begins.
  if (kLineWidth - column_ + 1 < blanks + kZoneWidth) {
    EndLine(sink);
    return;
  }
  sink.Put(std::string(blanks, ' '));
  column_ += blanks;
}

}  // namespace dribloto
