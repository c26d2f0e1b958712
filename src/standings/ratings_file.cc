/*
 * Reads a regular file of limited size into memory, and separately parses such bytes as CSV into a
 * GameModel. CsvReader hands out one row at a time and counts lines as it goes, so that a Failure
 * about the contents can name its line. ReadRatings collects ratings by name first and then
 * spreads them over the team numbers, since several teams may share a name.
 */
#include "standings/ratings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "console/failure.h"

namespace dribloto::standings {
namespace {

constexpr size_t kMostBytes = 1 << 20;

struct Row {
  int line = 0;  // where the row starts
  std::vector<std::string> fields;
};

// Holds a view of the bytes and a reference to the file name, so both must outlive the reader.
class CsvReader {
 public:
  CsvReader(std::string_view bytes, const std::string& file) : bytes_(bytes), file_(file) {
    if (bytes_.substr(0, 3) == "\xEF\xBB\xBF") bytes_.remove_prefix(3);
  }

  // The next row; false at the end of the file.
  bool Next(Row& row) {
    if (at_ >= bytes_.size()) return false;
    // A row starts with one empty field, so a blank line comes out as a single empty field, which
    // ReadRatings skips.
    row = {line_, {std::string()}};
    for (;;) {
      // The end of the bytes also ends a row, so the last line needs no newline.
      if (at_ >= bytes_.size()) return true;
      const char c = bytes_[at_++];
      if (c == ',') {
        row.fields.emplace_back();
      } else if (c == '\n' || (c == '\r' && Peek() == '\n')) {
        // A \r belongs to the line end only when \n follows; otherwise it is kept as an ordinary
        // character of the field.
        if (c == '\r') ++at_;
        ++line_;
        return true;
      } else if (c == '"' && row.fields.back().empty()) {
        Quoted(row.fields.back());
      } else if (c == '"') {
        Fail(row.line, "a quote inside a field that does not start with one");
      } else {
        row.fields.back() += c;
      }
    }
  }

  int line() const { return line_; }
  [[noreturn]] void Fail(int line, const std::string& what) const {
    throw Failure("line " + std::to_string(line) + ": " + what, file_);
  }

 private:
  char Peek() const { return at_ < bytes_.size() ? bytes_[at_] : '\0'; }

  void Quoted(std::string& field) {
    // line_ moves on with each newline inside the quotes, so an unclosed field is reported where
    // it opened, not at the end of the file.
    const int start = line_;
    for (;;) {
      if (at_ >= bytes_.size()) Fail(start, "a quoted field is not closed");
      const char c = bytes_[at_++];
      if (c == '"' && Peek() == '"') {
        // Two quotes in a row stand for one: "a""b" reads as a"b.
        field += '"';
        ++at_;
      } else if (c == '"') {
        const char after = Peek();
        if (after != ',' && after != '\n' && after != '\r' && after != '\0') {
          Fail(line_, "text after a closing quote");
        }
        return;
      } else {
        if (c == '\n') ++line_;
        field += c;
      }
    }
  }

  std::string_view bytes_;
  const std::string& file_;
  size_t at_ = 0;
  int line_ = 1;
};

// Drops spaces at both ends, then requires from_chars to use up everything left. The fixed format
// stops before the e of 1e3, so that text is refused like any other with a tail. from_chars also
// accepts inf and nan, hence the finite test.
bool Rating(const std::string& text, double& value) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const size_t last = text.find_last_not_of(' ');
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  auto [stop, ec] = std::from_chars(begin, end, value, std::chars_format::fixed);
  return ec == std::errc() && stop == end && std::isfinite(value);
}

}  // namespace

GameModel ReadRatings(std::string_view bytes, const std::string& file, const TeamList& teams) {
  CsvReader reader(bytes, file);
  Row row;
  if (!reader.Next(row) || row.fields != std::vector<std::string>{"team", "rating"}) {
    reader.Fail(1, "the first line must be the header team,rating");
  }
  std::map<std::string, double> rated;
  std::map<std::string, int> rated_on;
  for (int team = 1; team <= bracket::kTeams; ++team) rated_on[teams[team]] = 0;
  while (reader.Next(row)) {
    if (row.fields == std::vector<std::string>{""}) continue;  // a blank line
    if (row.fields.size() != 2) {
      reader.Fail(row.line, "a row holds a team name and its rating, " +
                                std::to_string(row.fields.size()) + " fields found");
    }
    const std::string& name = row.fields[0];
    const auto known = rated_on.find(name);
    if (known == rated_on.end()) reader.Fail(row.line, "no team is named \"" + name + "\"");
    if (known->second) {
      reader.Fail(row.line, "\"" + name + "\" is rated twice (first on line " +
                                std::to_string(known->second) + ")");
    }
    double value = 0;
    if (!Rating(row.fields[1], value)) {
      reader.Fail(row.line, "\"" + row.fields[1] + "\" is not a rating (a number such as 1500)");
    }
    known->second = row.line;
    rated[name] = value;
  }
  std::array<double, bracket::kTeams + 1> ratings{};
  for (int team = 1; team <= bracket::kTeams; ++team) {
    if (!rated_on[teams[team]]) {
      reader.Fail(reader.line(), "no rating for \"" + teams[team] + "\" (the file ends here)");
    }
    ratings[team] = rated[teams[team]];
  }
  return GameModel(ratings);
}

std::string LoadRatingsFile(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, so that the type
  // check on the descriptor can refuse it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    throw Failure(errno == ENOENT ? "no such file" : std::strerror(errno), path);
  }
  struct stat info {};
  std::string bytes;
  const char* problem = nullptr;
  if (::fstat(fd, &info) != 0) {
    problem = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    problem = "not a regular file";
  } else if (static_cast<size_t>(info.st_size) > kMostBytes) {
    problem = "larger than a megabyte, too large for a ratings file";
  }
  char buffer[8192];
  while (!problem) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) problem = std::strerror(errno);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    // Checked again here because the file may grow after fstat, and some files report a size
    // smaller than what they yield.
    if (bytes.size() > kMostBytes) problem = "larger than a megabyte, too large for a ratings file";
  }
  ::close(fd);
  // Thrown only after the close, so that a refusal does not leave the descriptor open.
  if (problem) throw Failure(problem, path);
  return bytes;
}

}  // namespace dribloto::standings
