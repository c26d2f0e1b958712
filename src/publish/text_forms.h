// How the programs turn a pool's texts into what their outputs hold: the
// pool's files hold bytes, while JSON, CSV and a page need UTF-8, and a name
// on a page must be safe wherever it stands.
#pragma once

#include <string>
#include <string_view>

namespace dribloto {

// `bytes` with every byte that does not start a valid UTF-8 sequence
// replaced by U+FFFD; valid sequences pass unchanged.
std::string ToUtf8(std::string_view bytes);

// Appends c's character reference to `html` when c is one of & < > " ',
// the characters that markup or a quoted attribute would read; false (and
// nothing appended) for any other.
bool AppendHtmlReference(char c, std::string& html);

// `bytes` as HTML text: UTF-8 as ToUtf8 gives it, control characters as
// U+FFFD, and & < > " ' as character references, so it is safe in element
// content and in a quoted attribute alike.
std::string HtmlText(std::string_view bytes);

// A text cell of a CSV output as a spreadsheet must take it: one that starts
// with = + - @, a tab or a CR would be read as a formula, so it gets a
// leading "'", the mark spreadsheets themselves use for "this is text". A
// text that is already apostrophes before one of those gets one more, so
// that UnguardCell gives back any text exactly. Numbers are no text cells
// and never pass through here.
std::string GuardCell(std::string_view text);

// A cell as GuardCell wrote it, its guard taken off; any other text as it is.
std::string UnguardCell(std::string_view cell);

// A name as HTML element content: HtmlText inside <bdi>, so that a name
// written right to left, or holding bidi controls, cannot reorder the text
// that stands beside it.
std::string HtmlName(std::string_view bytes);

// A name where markup cannot isolate it (an attribute, an SVG title or
// text): HtmlText with the bidi embedding, override and isolate controls as
// U+FFFD, between U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL
// ISOLATE, the characters that do what <bdi> does.
std::string IsolatedText(std::string_view bytes);

// `text` (UTF-8) as a JSON string literal that is also safe inside a
// <script> element: <, > and & as \u escapes (so neither "</script" nor
// "<!--" can appear), U+2028 and U+2029 escaped as well.
std::string ScriptString(std::string_view text);

// "round 1" .. "round 4", "semi-final", "final": the round of a slot.
std::string RoundName(int slot);

}  // namespace dribloto
