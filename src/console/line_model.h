// The line model shared by the console and the printer: the number form, the
// display form of a text, line fit, print zones and separators. Everything here
// is pure or works on a LineSink, so it is tested without any device.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace dribloto {

inline constexpr int kLineWidth = 80;
inline constexpr int kZoneWidth = 14;

enum class Sep { kLineEnd, kAdjacent, kNextZone };

// " 17 ", "-3 ", " 0 ".
std::string NumberForm(int32_t value);

// How a stored text is shown. Texts are bytes; a valid UTF-8 sequence passes
// through under every locale. Under a UTF-8 locale any other byte shows as its
// code page 437 glyph (so byte 178 becomes U+2593); without UTF-8 such a byte
// passes unchanged, but one of 128..159 shows as "?". Control characters
// (1..31, 127) never reach a device raw: their code page 437 glyph under UTF-8,
// else "?". Nor do NUL, the C1 controls U+0080..U+009F and the bidi embedding,
// override and isolate controls (U+202A..U+202E, U+2066..U+2069): each shows
// as the mark U+FFFD under UTF-8, else "?".
std::string DisplayText(std::string_view text, bool utf8);

// How a stored text goes to the printer: as DisplayText shows it, except that
// a byte of 160..255 that starts no valid UTF-8 sequence passes unchanged, as
// it always has (a code page 437 printer prints its glyph). No control
// character, C1 byte or bidi control reaches the printer raw.
std::string PrintText(std::string_view text, bool utf8);

// Bytes of the character of `shown` (display form) that starts at `i`: under
// UTF-8 the lead byte and its continuations; else a valid UTF-8 sequence, or
// one byte.
size_t ShownCharacterLength(std::string_view shown, size_t i, bool utf8);

// Length of the valid UTF-8 sequence at the start of `s`, or 0 if none
// (an overlong form, a code point above U+10FFFF, a cut sequence).
size_t Utf8SequenceLength(std::string_view s);

// Columns that `shown` (the output of DisplayText) takes: a character a
// column, as ShownCharacterLength counts them.
int ColumnCount(std::string_view shown, bool utf8);

// The longest start of `shown` that takes at most `columns` columns, as
// ColumnCount counts them, never cut inside a character.
std::string_view FitColumns(std::string_view shown, int columns, bool utf8);

// Where a line model's output goes. Put receives whole characters only.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void Put(std::string_view bytes) = 0;
  // The output passed the last column in the middle of an item.
  virtual void Wrap() = 0;
  virtual void EndLine() = 0;
};

// Column bookkeeping of one output channel. Column kLineWidth + 1 means the
// line is full and waits: the next character, or a line end, moves on.
class LineModel {
 public:
  explicit LineModel(bool utf8) : utf8_(utf8) {}

  // Writes an item already in display form, then its separator.
  void Item(LineSink& sink, std::string_view shown, Sep sep);
  // Writes bytes as typed characters would go: no line fit, only wrapping.
  void Flow(LineSink& sink, std::string_view shown);
  void EndLine(LineSink& sink);

  int column() const { return column_; }
  void Home() { column_ = 1; }
  bool utf8() const { return utf8_; }

 private:
  void NextZone(LineSink& sink);

  bool utf8_;
  int column_ = 1;
};

}  // namespace dribloto
