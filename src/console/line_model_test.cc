/*
 * Checks how items turn into columns, wraps and line ends, and how stored bytes turn into shown
 * and printed text. The line tests push items through a LineModel into a sink that records text,
 * wraps and line ends in one string, so their order is compared along with the content. The rest
 * call the pure functions directly, several with tables of cases. A UTF-8 flag is passed in
 * throughout, so no result depends on the locale the tests run in.
 */
#include "console/line_model.h"

#include <gtest/gtest.h>

namespace dribloto {
namespace {

// Records what a line model sends, with "|" for a wrap and "\n" for a line end.
class RecordingSink : public LineSink {
 public:
  void Put(std::string_view bytes) override { out.append(bytes); }
  void Wrap() override { out += "|"; }
  void EndLine() override { out += "\n"; }
  std::string out;
};

// A value of zero or more has a blank where the minus sign would stand, and each form ends in a
// blank. 2000000 does not fit in 16 bits, so the form must handle wider values.
TEST(NumberForm, SignBlankAndTrailingBlank) {
  EXPECT_EQ(NumberForm(17), " 17 ");
  EXPECT_EQ(NumberForm(-3), "-3 ");
  EXPECT_EQ(NumberForm(0), " 0 ");
  EXPECT_EQ(NumberForm(-32768), "-32768 ");
  EXPECT_EQ(NumberForm(2000000), " 2000000 ");
}

// Zones start at columns 1, 15, 29, 43 and 57. One starting at 71 would have only 10 of its 14
// columns before column 80, so a move from column 57 or later starts a new line instead.
TEST(LineModel, ZoneMoves) {
  struct Case {
    int start_column;  // where the zone move begins
    int column_after;  // 1 means a new line was started
    bool new_line;
  };
  const Case cases[] = {{1, 15, false},  {2, 15, false}, {15, 29, false}, {43, 57, false},
                        {56, 57, false}, {57, 1, true},  {60, 1, true},   {80, 1, true}};
  for (const Case& c : cases) {
    RecordingSink sink;
    LineModel model(false);
    // The filler leaves the model at start_column: 14 characters bring it to column 15. Column 1
    // needs none, as a new model starts there.
    if (c.start_column > 1) model.Item(sink, std::string(c.start_column - 1, 'x'), Sep::kAdjacent);
    // Drops the filler, so that the comparison below sees only what the zone move itself sends.
    sink.out.clear();
    model.Item(sink, "", Sep::kNextZone);
    EXPECT_EQ(model.column(), c.column_after) << c.start_column;
    EXPECT_EQ(sink.out == "\n", c.new_line) << c.start_column;
  }
}

// The "1" takes column 1 and 13 blanks fill columns 2 to 14. The move is made of blanks sent to
// the sink, not of a cursor jump, so it works on paper too.
TEST(LineModel, GameLineContenderStartsInColumn15) {
  RecordingSink sink;
  LineModel model(false);
  model.Item(sink, "1", Sep::kNextZone);
  model.Item(sink, "Duke", Sep::kLineEnd);
  EXPECT_EQ(sink.out, "1             Duke\n");
}

// 70 and 20 columns make 90, but the second item fits on a line of its own, so it moves whole. The
// break is recorded as "\n" and not as "|": line fit ends the line before the item, while a wrap
// happens inside one.
TEST(LineModel, LineFitMovesALongItemToTheNextLine) {
  RecordingSink sink;
  LineModel model(false);
  model.Item(sink, std::string(70, 'a'), Sep::kAdjacent);
  model.Item(sink, std::string(20, 'b'), Sep::kAdjacent);
  EXPECT_EQ(sink.out, std::string(70, 'a') + "\n" + std::string(20, 'b'));
  EXPECT_EQ(model.column(), 21);
}

// The trailing blank counts although nobody sees it. After 77 characters the three columns of "
// 17" would still fit, but the whole form needs four.
TEST(LineModel, NumberFormCountsWholeForLineFit) {
  RecordingSink sink;
  LineModel model(false);
  model.Item(sink, std::string(76, 'a'), Sep::kAdjacent);
  model.Item(sink, NumberForm(17), Sep::kLineEnd);  // 4 columns, 4 left: fits
  model.Item(sink, std::string(77, 'a'), Sep::kAdjacent);
  model.Item(sink, NumberForm(17), Sep::kLineEnd);  // 3 left: next line
  EXPECT_EQ(sink.out, std::string(76, 'a') + " 17 \n" + std::string(77, 'a') + "\n 17 \n");
}

// After 80 characters the column is 81 and the line waits. The line end uses up that pending move;
// wrapping at once would leave an empty line before "next".
TEST(LineModel, FullLineThenLineEndIsOneLine) {
  RecordingSink sink;
  LineModel model(false);
  model.Item(sink, std::string(80, 'a'), Sep::kLineEnd);
  model.Item(sink, "next", Sep::kLineEnd);
  EXPECT_EQ(sink.out, std::string(80, 'a') + "\nnext\n");
}

// An item too long for any line still starts on a fresh one when something stands before it. It
// then fills 80 columns, wraps, and leaves 20 characters on the last line.
TEST(LineModel, ItemLongerThanALineWraps) {
  RecordingSink sink;
  LineModel model(false);
  model.Item(sink, "x", Sep::kAdjacent);
  model.Item(sink, std::string(100, 'a'), Sep::kLineEnd);
  EXPECT_EQ(sink.out, "x\n" + std::string(80, 'a') + "|" + std::string(20, 'a') + "\n");
}

// Printer::EmptyLine relies on this: it writes an empty text with a line end.
TEST(LineModel, EmptyItemWithLineEndIsAnEmptyLine) {
  RecordingSink sink;
  LineModel model(false);
  model.Item(sink, "", Sep::kLineEnd);
  EXPECT_EQ(sink.out, "\n");
}

// The name is 7 bytes long but takes 6 columns, since the two bytes of the second letter count
// once.
TEST(LineModel, Utf8CharactersTakeOneColumn) {
  RecordingSink sink;
  LineModel model(true);
  std::string shown = DisplayText("Z\xC3\xBCrich", true);  // "Zürich"
  EXPECT_EQ(ColumnCount(shown, true), 6);
  model.Item(sink, shown, Sep::kNextZone);
  EXPECT_EQ(model.column(), 15);
}

// A limit counted in bytes would cut the second case after \xC3 and leave half a character.
TEST(FitColumns, CutsBetweenCharactersAsTheLineModelCountsThem) {
  struct Case {
    std::string shown;
    int columns;
    bool utf8;
    std::string fitted;
  };
  const Case cases[] = {
      {"Z\xC3\xBCrich", 6, true, "Z\xC3\xBCrich"},
      {"Z\xC3\xBCrich", 2, true, "Z\xC3\xBC"},
      {"Z\xC3\xBCrich", 1, true, "Z"},
      {"\xE2\x96\x93\xE2\x96\x93", 1, true, "\xE2\x96\x93"},
      {"Z\xC3\xBCrich", 2, false, "Z\xC3\xBC"},  // valid UTF-8 goes whole in any locale
      {"Z\xFCrich", 2, false, "Z\xFC"},
      {"abc", 5, false, "abc"},
      {"abc", 0, true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitColumns(c.shown, c.columns, c.utf8), c.fitted) << c.shown << " " << c.columns;
    // Fitting and counting must agree, or a text cut to fit could still overrun its columns.
    EXPECT_LE(ColumnCount(FitColumns(c.shown, c.columns, c.utf8), c.utf8), c.columns);
  }
}

TEST(DisplayText, GlyphsForBlocksAndControls) {
  EXPECT_EQ(DisplayText("\xB2", true), "\u2593");
  EXPECT_EQ(DisplayText("\xB2", false), "\xB2");
  // The literal is split because a hex escape takes every hex digit that follows: "\x01b" would be
  // one escape, not a control character and a "b".
  EXPECT_EQ(DisplayText("a\x01"
                        "b",
                        true),
            "a\u263Ab");
  // Replacing the ESC alone is enough to break the sequence; the "[2J" after it is ordinary text.
  EXPECT_EQ(DisplayText("a\x1b[2J", false), "a?[2J");
  EXPECT_EQ(DisplayText("\x7f", true), "\u2302");
  EXPECT_EQ(DisplayText("caf\xC3\xA9", true), "caf\xC3\xA9");  // valid UTF-8 passes
  EXPECT_EQ(DisplayText("caf\xE9", true), "caf\u0398");        // a lone byte is a glyph
}

// The s suffix keeps the NUL inside the text; a string made from a plain literal would end at
// "Ab". The row with four lone bytes tests the edges of 128..159: \x80 and \x9F become "?", \xA0
// and \xFF pass.
TEST(DisplayText, NulAndC1ControlsNeverPassRaw) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    bool utf8;
    std::string shown;
  } cases[] = {
      {"Ab\0cd"s, true, "Ab\uFFFDcd"},
      {"Ab\0cd"s, false, "Ab?cd"},
      {"a\xC2\x9B"
       "2J",
       true,
       "a\uFFFD"
       "2J"},  // U+009B, the one-character CSI
      {"a\xC2\x80\xC2\x9F\xC2\xA0", true, "a\uFFFD\uFFFD\u00A0"},
      {"a\x9B"
       "2J",
       false, "a?2J"},
      {"\x80\x9F\xA0\xFF", false, "??\xA0\xFF"},
      {"\x9B", true, "\u00A2"},  // a lone byte is its glyph, as before
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayText(c.text, c.utf8), c.shown) << c.text << " utf8=" << c.utf8;
  }
}

// How a name reaches the screen and the printer under a UTF-8 locale and
// without one.
TEST(DisplayText, ValidUtf8PassesInEveryLocaleAndNoControlDoes) {
  // Screen and printer differ in one row only: under UTF-8 the lone byte \xB2 is a glyph on the
  // screen but goes raw to the printer. Its neighbour \x9B is in the C1 range and is replaced for
  // both.
  const struct {
    std::string text;
    bool utf8;
    std::string shown;    // DisplayText
    std::string printed;  // PrintText
  } cases[] = {
      {"\u0141\u00F3d\u017A \u20ACuro", false, "\u0141\u00F3d\u017A \u20ACuro",
       "\u0141\u00F3d\u017A \u20ACuro"},
      {"\u6771 \U0001F3C0", false, "\u6771 \U0001F3C0", "\u6771 \U0001F3C0"},
      {"a\u0085b", false, "a?b", "a?b"},  // a C1 control inside valid UTF-8
      {"\u202EniW I", false, "?niW I", "?niW I"},
      {"\u202EniW I", true, "\uFFFDniW I", "\uFFFDniW I"},
      {"\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069", true,
       "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD",
       "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\u2029\u200F\u206A", true, "\u2029\u200F\u206A", "\u2029\u200F\u206A"},  // beside them
      {"\xE2\x80", false, "\xE2?", "\xE2?"},  // cut short: lone bytes
      {"\xB2\x9B", true, "\u2593\u00A2", "\xB2\u00A2"},
      {"\xB2\x9B", false, "\xB2?", "\xB2?"},
      {"a\x07\x1B[2J", true, "a\u2022\u2190[2J", "a\u2022\u2190[2J"},
      {"a\x07\x1B[2J", false, "a??[2J", "a??[2J"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayText(c.text, c.utf8), c.shown) << c.text << " utf8=" << c.utf8;
    EXPECT_EQ(PrintText(c.text, c.utf8), c.printed) << c.text << " utf8=" << c.utf8;
    // Text already in display form must come through unchanged, so converting it a second time
    // does no harm.
    EXPECT_EQ(DisplayText(c.shown, c.utf8), c.shown) << "shown twice: " << c.text;
  }
}

// The first euro sign takes column 80 with all three of its bytes, so the second has to wrap. The
// count of 8 mixes both kinds: six letters, one of them two bytes long, a blank and a lone byte.
TEST(LineModel, WithoutUtf8AValidCharacterIsOneColumnAndNeverCut) {
  RecordingSink sink;
  LineModel model(false);
  model.Item(sink, std::string(79, 'a'), Sep::kAdjacent);
  model.Flow(sink, "\u20AC\u20AC");  // the second wraps whole
  EXPECT_EQ(sink.out, std::string(79, 'a') + "\u20AC|\u20AC");
  EXPECT_EQ(ColumnCount("Z\u00FCrich \xFC", false), 8);
}

}  // namespace
}  // namespace dribloto
