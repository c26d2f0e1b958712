#include "publish/text_forms.h"

#include <cstdio>

#include "bracket/bracket.h"
#include "console/line_model.h"

namespace dribloto {
namespace {

// Length of the UTF-8 character at the start of `s`, or 0 if none. The
// console's rule, less the surrogate halves, which are no characters in a
// JSON string or a page.
size_t Utf8Length(std::string_view s) {
  const size_t n = Utf8SequenceLength(s);
  const bool surrogate =
      n == 3 && static_cast<unsigned char>(s[0]) == 0xED && static_cast<unsigned char>(s[1]) > 0x9F;
  return surrogate ? 0 : n;
}

// Whether `text` is apostrophes (none or more) before a character that makes a
// spreadsheet read a cell as a formula.
bool NeedsGuard(std::string_view text) {
  const size_t first = text.find_first_not_of('\'');
  return first != std::string_view::npos &&
         std::string_view("=+-@\t\r").find(text[first]) != std::string_view::npos;
}

}  // namespace

std::string GuardCell(std::string_view text) {
  return NeedsGuard(text) ? "'" + std::string(text) : std::string(text);
}

std::string UnguardCell(std::string_view cell) {
  const bool guarded = !cell.empty() && cell.front() == '\'' && NeedsGuard(cell);
  return std::string(guarded ? cell.substr(1) : cell);
}

std::string ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    if (size_t n = Utf8Length(bytes.substr(i)); n > 0) {
      text.append(bytes.substr(i, n));
      i += n;
    } else {
      text += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return text;
}

bool AppendHtmlReference(char c, std::string& html) {
  switch (c) {
    case '&':
      html += "&amp;";
      return true;
    case '<':
      html += "&lt;";
      return true;
    case '>':
      html += "&gt;";
      return true;
    case '"':
      html += "&quot;";
      return true;
    case '\'':
      html += "&#39;";
      return true;
    default:
      return false;
  }
}

std::string HtmlText(std::string_view bytes) {
  std::string html;
  for (char c : ToUtf8(bytes)) {
    if (AppendHtmlReference(c, html)) continue;
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      html += "\xEF\xBF\xBD";
    } else {
      html += c;
    }
  }
  return html;
}

std::string HtmlName(std::string_view bytes) {
  return "<bdi>" + HtmlText(bytes) + "</bdi>";
}

std::string IsolatedText(std::string_view bytes) {
  std::string html = HtmlText(bytes);
  // Each of U+202A..U+202E and U+2066..U+2069 is E2 80 AA..AE or E2 81 A6..A9;
  // a PDI of the name's own would end the isolate early.
  for (size_t i = html.find('\xE2'); i != std::string::npos; i = html.find('\xE2', i + 1)) {
    if (i + 2 >= html.size()) break;
    const auto second = static_cast<unsigned char>(html[i + 1]);
    const auto third = static_cast<unsigned char>(html[i + 2]);
    if ((second == 0x80 && third >= 0xAA && third <= 0xAE) ||
        (second == 0x81 && third >= 0xA6 && third <= 0xA9)) {
      html.replace(i, 3, "\xEF\xBF\xBD");
    }
  }
  return "\u2068" + html + "\u2069";
}

std::string RoundName(int slot) {
  const int round = bracket::RoundOf(slot);
  if (round == bracket::kRounds) return "final";
  if (round == bracket::kRounds - 1) return "semi-final";
  return "round " + std::to_string(round);
}

std::string ScriptString(std::string_view text) {
  std::string js = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (text[i] == '"' || text[i] == '\\') {
      js += '\\';
      js += text[i];
    } else if (byte < 0x20 || byte == 0x7F || text[i] == '<' || text[i] == '>' || text[i] == '&') {
      char escape[8];
      // NOLINTNEXTLINE(cert-err33-c): the buffer holds every value of the format
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      js += escape;
    } else if (text.substr(i, 3) == "\xE2\x80\xA8" || text.substr(i, 3) == "\xE2\x80\xA9") {
      js += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      js += text[i];
    }
  }
  return js + "\"";
}

}  // namespace dribloto
