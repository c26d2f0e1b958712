// How much room a text takes in the standings' text report, in the columns
// of a terminal or a printer: a wide (East Asian) character takes two, a
// combining mark none. The report cuts names that do not fit with a mark, so
// that a cut name never passes for a whole one.
#pragma once

#include <string>
#include <string_view>

namespace dribloto {

// Columns of one character: 2 for wide and fullwidth characters, 0 for
// combining marks, else 1. The table is the report's own, so the report
// reads the same under every locale.
int CharColumns(char32_t code);

// Columns that `shown` (display form, see DisplayText) takes: each character
// by CharColumns; without UTF-8 a byte that starts no valid sequence is a
// column.
int TextColumns(std::string_view shown, bool utf8);

// The longest start of `shown` that takes at most `columns` columns; under
// UTF-8 never cut inside a character.
std::string_view TextHead(std::string_view shown, int columns, bool utf8);

// The longest end of `shown` that takes at most `columns` columns.
std::string_view TextTail(std::string_view shown, int columns, bool utf8);

// `shown` with blanks after it up to `columns` columns.
std::string PadText(std::string_view shown, int columns, bool utf8);

// The mark of a cut: U+2026 under UTF-8, else "~".
std::string_view CutMark(bool utf8);

// `shown` when it fits in `columns`; else a start of it, the cut mark and
// `ending`, in `columns` at most.
std::string CutText(std::string_view shown, int columns, bool utf8, std::string_view ending);

// `shown` when it fits in `columns`; else its start, the cut mark and its
// last few columns ("Alexandra Ko…tinova"), in `columns` at most.
std::string CutText(std::string_view shown, int columns, bool utf8);

}  // namespace dribloto
