/*
 * Runs tables of names through the column counting, cutting and padding functions, with and
 * without UTF-8. Each UTF-8 count is also held against the C library's answer, so the expected
 * numbers do not rest on the report's own table alone. The cutting tests compare the exact text
 * and then count its columns again.
 */
#include "publish/text_width.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

namespace dribloto {
namespace {

// What the C library of a UTF-8 locale says the text takes on a terminal:
// the rule the report's own table must never fall short of.
int LibraryColumns(const std::string& utf8) {
  // Decoding and widths both follow LC_CTYPE. uselocale switches it for the calling thread only,
  // so the process locale stays as it was.
  locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  EXPECT_NE(locale, locale_t{});
  const locale_t old = uselocale(locale);
  // A character takes at least one byte, so the byte count plus a terminator is always room
  // enough.
  std::wstring wide(utf8.size() + 1, L'\0');
  const size_t n = std::mbstowcs(wide.data(), utf8.c_str(), wide.size());
  const int columns = n == static_cast<size_t>(-1) ? -1 : wcswidth(wide.data(), n);
  // The old locale goes back first, because a locale still in use must not be freed.
  uselocale(old);
  freelocale(locale);
  return columns;
}

TEST(TextColumns, CountsWhatATerminalShows) {
  const struct {
    std::string shown;
    bool utf8;
    int columns;
  } cases[] = {
      {"Ann", true, 3},
      {"Überlänge", true, 9},
      {"日本語チーム", true, 12},
      {"김민준", true, 6},
      {"Ｆｕｌｌ", true, 8},
      {"e\u0301t\u0301e\u0301", true, 3},  // combining accents
      {"\U0001F3C0 Hoops", true, 8},
      {"\u2593\u263A", true, 2},  // code page glyphs are narrow
      {"\xC3\xBC"
       "ber",
       false, 4},  // without UTF-8 a valid character is still one column
      {"\xFC"
       "ber",
       false, 4},  // and so is any other byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextColumns(c.shown, c.utf8), c.columns) << c.shown;
    // The helper always decodes as UTF-8, so it has no say on the byte cases: a lone \xFC would
    // give -1.
    if (c.utf8) {
      EXPECT_EQ(LibraryColumns(c.shown), c.columns) << c.shown;
    }
  }
}

TEST(TextHead, CutsAndPadsByColumnsNeverInsideACharacter) {
  const struct {
    std::string shown;
    int columns;
    bool utf8;
    std::string head;
  } cases[] = {
      {"Ann", 5, true, "Ann"},
      {"Überlänge", 4, true, "Über"},
      {"Überlänge", 6, true, "Überlä"},
      {"日本語チーム", 3, true, "日"},
      {"日本語チーム", 6, true, "日本語"},
      {"\xC3\xBC"
       "ber",
       2, false,
       "\xC3\xBC"
       "b"},
      {"\xC3\xBC"
       "ber",
       1, false, "\xC3\xBC"},
      {"", 2, true, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextHead(c.shown, c.columns, c.utf8), c.head) << c.shown << " " << c.columns;
    // A wide character can leave a column over: at 3 columns the head is one character of 2, and
    // one blank fills the rest.
    const std::string padded = PadText(TextHead(c.shown, c.columns, c.utf8), c.columns, c.utf8);
    EXPECT_EQ(TextColumns(padded, c.utf8), c.columns) << c.shown << " " << c.columns;
  }
  // Two wide characters take 4 of the 5 columns; a third would need 6.
  EXPECT_EQ(TextTail("日本語チーム", 5, true), "ーム");
}

TEST(CutText, ACutNameShowsItsMarkAndKeepsItsEnd) {
  // At 19 columns, 12 of the start, 1 for the mark and 6 of the end make up the whole width.
  const struct {
    std::string shown;
    int columns;
    bool utf8;
    std::string cut;
  } cases[] = {
      {"Alexandra Konstantinova", 23, true, "Alexandra Konstantinova"},  // fits
      {"Alexandra Konstantinova", 19, true, "Alexandra Ko\u2026tinova"},
      {"Alexandra Konstantinidis", 19, true, "Alexandra Ko\u2026inidis"},
      {"Alexandra Konstantinova", 19, false, "Alexandra Ko~tinova"},
      {"日本語チームの名前", 9, true, "日本語\u2026前"},
      {"Midwest Galaxy", 13, true, "Midwest \u2026laxy"},
      {"Galaxy", 2, true, "G\u2026"},
      {"Galaxy", 1, true, "\u2026"},
  };
  for (const auto& c : cases) {
    const std::string cut = CutText(c.shown, c.columns, c.utf8);
    EXPECT_EQ(cut, c.cut) << c.shown << " " << c.columns;
    EXPECT_LE(TextColumns(cut, c.utf8), c.columns) << cut;
  }
  // A given ending replaces the name's own end: 10 + 1 + 3 columns make 14.
  EXPECT_EQ(CutText("Alexandra Konstantinova", 14, false, "#12"), "Alexandra ~#12");
}

}  // namespace
}  // namespace dribloto
