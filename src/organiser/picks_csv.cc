/*
 * Reads and writes members' picks as CSV, one row a member. CsvParser walks the text a record at a
 * time and keeps the line number for messages. ReadPicksCsv runs it twice, first for quoting
 * faults alone and then to check the header and hand each row's entry to the caller. WritePicksCsv
 * writes the header that IsHeader accepts and guards each cell, which reading undoes.
 */
#include "organiser/picks_csv.h"

#include <algorithm>
#include <cctype>

#include "publish/text_forms.h"

namespace dribloto::organiser {
namespace {

// 64 fields: the name in field 0, and the winner of game k in field k.
constexpr size_t kWidth = 1 + bracket::kSlots;

// Holds a view, so the text must outlive the parser. pos_ is the next unread byte and line_ its
// line, counted from 1. After an error the parser is not meant to go on: Next has stopped in the
// middle of a record.
class CsvParser {
 public:
  explicit CsvParser(std::string_view text) : text_(text) {
    // A byte order mark would otherwise become part of the first field, and "Name" would not be
    // recognised.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
  }
  // The next record; false at the end of the text or at a quoting error,
  // which `error` then tells.
  bool Next(CsvRecord& record, std::string& error);

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  // LF, CR LF or a lone CR, as old spreadsheets end their rows.
  bool AtRecordEnd() const { return AtEnd() || text_[pos_] == '\n' || text_[pos_] == '\r'; }
  // Reads the current byte unchecked, so it must not be called at the end of the text.
  bool AtLoneCr() const {
    return text_[pos_] == '\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n');
  }
  void SkipRecordEnd() {
    if (AtEnd()) return;
    // Steps over the CR of a CR LF pair, so that the pair ends one record and counts as one line.
    if (text_[pos_] == '\r' && !AtLoneCr()) ++pos_;
    ++pos_;
    ++line_;
  }
  // A quoted field from its opening quote; false at a quoting error.
  bool QuotedField(std::string& field, std::string& error);
  bool PlainField(std::string& field, std::string& error);

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

bool CsvParser::QuotedField(std::string& field, std::string& error) {
  // line_ moves on when the field holds line breaks; an unclosed quote is reported at the line
  // where it opened.
  const int start = line_;
  for (++pos_;; ++pos_) {
    if (AtEnd()) {
      error = "line " + std::to_string(start) + ": a quoted field is not closed";
      return false;
    }
    const char c = text_[pos_];
    if (c == '"') {
      // Two quotes inside the field stand for one: "a ""b""" gives a "b". A single quote ends the
      // field.
      if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
        field += '"';
        ++pos_;
        continue;
      }
      ++pos_;
      break;
    }
    // A CR LF inside the field counts once, at its LF; the break itself is kept in the field.
    if (c == '\n' || AtLoneCr()) ++line_;
    field += c;
  }
  // Text such as "ab"c is refused rather than joined into one field.
  if (!AtEnd() && text_[pos_] != ',' && !AtRecordEnd()) {
    error = "line " + std::to_string(line_) +
            ": after a quoted field's closing quote comes something other than a comma or the "
            "row's end (a double quote inside a field is written twice)";
    return false;
  }
  return true;
}

bool CsvParser::PlainField(std::string& field, std::string& error) {
  // Stops on the comma or row end without passing it; a comma straight away gives an empty field.
  while (!AtEnd() && text_[pos_] != ',' && !AtRecordEnd()) {
    if (text_[pos_] == '"') {
      error = "line " + std::to_string(line_) +
              ": a double quote inside a field that does not start with one (quote the whole "
              "field and write the quote twice)";
      return false;
    }
    field += text_[pos_++];
  }
  return true;
}

bool CsvParser::Next(CsvRecord& record, std::string& error) {
  // The line is taken before any field is read, so a record that spans lines is placed at its
  // first.
  record = {{}, line_};
  // The end leaves `error` untouched, which is how a caller tells it from a fault.
  if (AtEnd()) return false;
  for (;;) {
    std::string field;
    const bool ok =
        !AtEnd() && text_[pos_] == '"' ? QuotedField(field, error) : PlainField(field, error);
    if (!ok) return false;
    record.fields.push_back(std::move(field));
    // After a comma another field is always read, so "a," gives two fields, the second empty, even
    // at the end of the text.
    if (AtEnd() || text_[pos_] != ',') break;
    ++pos_;
  }
  SkipRecordEnd();
  return true;
}

// Holds for a blank line, which parses as one empty field, and for a row of commas alone.
bool AllEmpty(const CsvRecord& record) {
  return std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& field) { return field.empty(); });
}

std::string Place(int row, const CsvRecord& record) {
  return "row " + std::to_string(row) + " (line " + std::to_string(record.line) + ")";
}

constexpr char kHeaderText[] = "Name, Game 1, ..., Game 63";

// `text` is `word`, but for blanks at its ends and the case of its letters.
bool SameWord(std::string_view text, const std::string& word) {
  const size_t start = text.find_first_not_of(" \t");
  // A field of blanks alone matches only an empty word.
  if (start == std::string_view::npos) return word.empty();
  text = text.substr(start, text.find_last_not_of(" \t") - start + 1);
  // With both ends given, texts of different length are unequal: "Game 1" does not match "Game
  // 10".
  return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

bool IsHeader(const CsvRecord& record) {
  if (record.fields.size() != kWidth) return false;
  for (size_t k = 0; k < kWidth; ++k) {
    if (!SameWord(record.fields[k], k == 0 ? "Name" : "Game " + std::to_string(k))) return false;
  }
  return true;
}

std::string HeaderError(const CsvRecord& header, const TeamList& teams) {
  // If the field for game 1 names team 1 or 2, the only teams in that game, the row is taken for a
  // member's and the message says so.
  if (header.fields.size() == kWidth &&
      (header.fields[1] == teams[1] || header.fields[1] == teams[2])) {
    return Place(1, header) + ": a member's row where the header row (" + kHeaderText +
           ") should be";
  }
  // A row separated by semicolons and without commas parses as one field, which allows this hint.
  const bool semicolons =
      header.fields.size() == 1 && header.fields[0].find(';') != std::string::npos;
  return Place(1, header) + ": not the header row (" + kHeaderText +
         "), so not a file of members' picks" +
         (semicolons ? " (fields are separated by commas, not semicolons)" : "");
}

std::string WidthError(const CsvRecord& record) {
  std::string what = std::to_string(record.fields.size()) +
                     (record.fields.size() == 1 ? " field" : " fields") +
                     "; a row has 64: the name, then the winners of games 1 to 63";
  if (record.fields.size() == 1 && record.fields[0].find(';') != std::string::npos) {
    what += " (fields are separated by commas, not semicolons)";
  }
  return what;
}

}  // namespace

// Quotes only where needed: commas, quotes, line breaks, or a space at either end. A field such as
// a "b" is written "a ""b""".
std::string CsvField(std::string_view text) {
  // A field that starts with a byte order mark is quoted too: at the start of
  // a file the reader would take the mark for the file's own.
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' ')) ||
                     text.substr(0, 3) == "\xEF\xBB\xBF";
  if (!quote) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

std::string WritePicksCsv(const std::vector<Member>& members) {
  std::string csv = "Name";
  for (int slot = 1; slot <= bracket::kSlots; ++slot) csv += ",Game " + std::to_string(slot);
  csv += "\r\n";
  for (const Member& member : members) {
    // GuardCell is applied before quoting, and reading removes the two in the opposite order.
    csv += CsvField(GuardCell(member.name));
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      csv += "," + CsvField(GuardCell(member.picks[slot]));
    }
    csv += "\r\n";
  }
  return csv;
}

CsvParse ParseCsv(std::string_view text) {
  CsvParse parse;
  CsvParser parser(text);
  // Records read before a quoting error stay in the result, so a caller must look at `error` as
  // well.
  for (CsvRecord record; parser.Next(record, parse.error);) parse.records.push_back(record);
  return parse;
}

void ReadPicksCsv(std::string_view text, const std::string& source, const TeamList& teams,
                  Problems& problems, const EntrySink& take) {
  // The whole text is looked over first, a record at a time, so that a file
  // with a quoting fault gives that fault alone and nothing is kept.
  std::string error;
  CsvRecord record;
  // The loop has no body: it runs only to set `error`.
  for (CsvParser check(text); check.Next(record, error);) {
  }
  if (!error.empty()) return problems.push_back(source + ": " + error);
  CsvParser parser(text);
  // The header must be the first record; a blank line above it is reported as no header.
  if (!parser.Next(record, error) || AllEmpty(record)) {
    return problems.push_back(source + ": no header row (" + kHeaderText + ")");
  }
  if (!IsHeader(record)) return problems.push_back(source + ": " + HeaderError(record, teams));
  bool rows = false;
  // Rows count records, blank ones included, so after a field with a line break the row and line
  // in a message differ.
  for (int row = 2; parser.Next(record, error); ++row) {
    if (AllEmpty(record)) continue;
    // Set before the width check, so a file whose rows are all of the wrong width is not also said
    // to have none.
    rows = true;
    if (record.fields.size() != kWidth) {
      problems.push_back(source + ": " + Place(row, record) + ": " + WidthError(record));
      // A row of the wrong width is reported and left out; the rows after it are still read.
      continue;
    }
    ImportEntry entry;
    entry.source = source;
    entry.name = UnguardCell(record.fields[0]);
    entry.name_place = Place(row, record);
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      entry.picks[slot] = UnguardCell(record.fields[slot]);
      // A member's picks share one row, so each has the same place as the name.
      entry.pick_places[slot] = entry.name_place;
    }
    take(std::move(entry));
  }
  if (!rows) problems.push_back(source + ": no member's row below the header row");
}

// Collects the entries in a list. Errors and members can both be filled, as a bad row does not
// stop the good ones.
ReadOutcome ReadPicksCsv(std::string_view text, const std::string& source, const TeamList& teams) {
  ReadOutcome outcome;
  ReadPicksCsv(text, source, teams, outcome.errors,
               [&outcome](ImportEntry&& entry) { outcome.members.push_back(std::move(entry)); });
  return outcome;
}

}  // namespace dribloto::organiser
