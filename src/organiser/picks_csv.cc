#include "organiser/picks_csv.h"

#include <algorithm>

#include "standings/text_forms.h"

namespace dribloto::organiser {
namespace {

constexpr size_t kWidth = 1 + bracket::kSlots;

class CsvParser {
 public:
  explicit CsvParser(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
  }
  CsvParse Parse();

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  bool AtRecordEnd() const {
    return AtEnd() || text_[pos_] == '\n' ||
           (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n');
  }
  void SkipRecordEnd() {
    if (AtEnd()) return;
    if (text_[pos_] == '\r') ++pos_;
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
  const int start = line_;
  for (++pos_;; ++pos_) {
    if (AtEnd()) {
      error = "line " + std::to_string(start) + ": a quoted field is not closed";
      return false;
    }
    const char c = text_[pos_];
    if (c == '"') {
      if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
        field += '"';
        ++pos_;
        continue;
      }
      ++pos_;
      break;
    }
    if (c == '\n') ++line_;
    field += c;
  }
  if (!AtEnd() && text_[pos_] != ',' && !AtRecordEnd()) {
    error = "line " + std::to_string(line_) +
            ": after a quoted field's closing quote comes something other than a comma or the "
            "row's end (a double quote inside a field is written twice)";
    return false;
  }
  return true;
}

bool CsvParser::PlainField(std::string& field, std::string& error) {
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

CsvParse CsvParser::Parse() {
  CsvParse parse;
  while (!AtEnd()) {
    CsvRecord record;
    record.line = line_;
    for (;;) {
      std::string field;
      const bool ok = !AtEnd() && text_[pos_] == '"' ? QuotedField(field, parse.error)
                                                     : PlainField(field, parse.error);
      if (!ok) return parse;
      record.fields.push_back(std::move(field));
      if (AtEnd() || text_[pos_] != ',') break;
      ++pos_;
    }
    SkipRecordEnd();
    parse.records.push_back(std::move(record));
  }
  return parse;
}

bool AllEmpty(const CsvRecord& record) {
  return std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& field) { return field.empty(); });
}

std::string Place(int row, const CsvRecord& record) {
  return "row " + std::to_string(row) + " (line " + std::to_string(record.line) + ")";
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
    csv += CsvField(standings::GuardCell(member.name));
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      csv += "," + CsvField(standings::GuardCell(member.picks[slot]));
    }
    csv += "\r\n";
  }
  return csv;
}

CsvParse ParseCsv(std::string_view text) {
  return CsvParser(text).Parse();
}

ReadOutcome ReadPicksCsv(std::string_view text, const std::string& source, const TeamList& teams) {
  ReadOutcome outcome;
  const CsvParse parse = ParseCsv(text);
  if (!parse.error.empty()) {
    outcome.errors.push_back(source + ": " + parse.error);
    return outcome;
  }
  if (parse.records.empty() || AllEmpty(parse.records[0])) {
    outcome.errors.push_back(source + ": no header row (Name, Game 1, ..., Game 63)");
    return outcome;
  }
  const CsvRecord& header = parse.records[0];
  if (header.fields.size() == kWidth &&
      (header.fields[1] == teams[1] || header.fields[1] == teams[2])) {
    outcome.errors.push_back(source + ": " + Place(1, header) +
                             ": a member's row where the header row (Name, Game 1, ..., Game 63) "
                             "should be");
    return outcome;
  }
  for (size_t i = 1; i < parse.records.size(); ++i) {
    const CsvRecord& record = parse.records[i];
    const int row = static_cast<int>(i) + 1;
    if (AllEmpty(record)) continue;
    if (record.fields.size() != kWidth) {
      outcome.errors.push_back(source + ": " + Place(row, record) + ": " + WidthError(record));
      continue;
    }
    ImportEntry entry;
    entry.source = source;
    entry.name = standings::UnguardCell(record.fields[0]);
    entry.name_place = Place(row, record);
    for (int slot = 1; slot <= bracket::kSlots; ++slot) {
      entry.picks[slot] = standings::UnguardCell(record.fields[slot]);
      entry.pick_places[slot] = entry.name_place;
    }
    outcome.members.push_back(std::move(entry));
  }
  return outcome;
}

}  // namespace dribloto::organiser
