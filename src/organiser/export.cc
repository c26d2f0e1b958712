/*
 * Lays out the pool document as JSON text by hand, so that indentation and key order are fixed and
 * the same pool gives the same bytes. RunExport checks the command line, then the pool, then
 * builds either the picks as CSV or the JSON document from the pool, settings and log. The
 * finished text goes to standard output or to the file named by -o. Texts pass through JsonText,
 * which spells each one for JSON.
 */
#include "organiser/export.h"

#include "console/change_log.h"
#include "console/pool_settings.h"
#include "organiser/json_text.h"
#include "organiser/picks_csv.h"

namespace dribloto::organiser {
namespace {

// A list of texts, one a line at `indent`, as the document lays them out.
template <typename Texts>
std::string TextList(const Texts& texts, size_t first, size_t end, const std::string& indent) {
  // The range is half open and set by the caller: teams and picks start at index 1, as their index
  // is the team or game number, while result lines start at 0. An empty range must give "[]" here,
  // since the loop alone would leave an open line.
  if (first == end) return "[]";
  std::string json = "[\n";
  for (size_t k = first; k < end; ++k) {
    json += indent + "  " + JsonText(texts[k]) + (k + 1 < end ? ",\n" : "\n");
  }
  return json + indent + "]";
}

// The settings as an object, a key for each one set.
std::string SettingsObject(const PoolSettings& settings) {
  // The keys are gathered first, so that a comma goes between two of them and none follows the
  // last, whichever are set.
  std::vector<std::string> keys;
  if (!settings.title.empty()) keys.push_back("    \"title\": " + JsonText(settings.title));
  if (!settings.regions.empty()) {
    std::string regions = "    \"regions\": [";
    for (size_t k = 0; k < settings.regions.size(); ++k) {
      regions += (k == 0 ? "" : ", ") + JsonText(settings.regions[k]);
    }
    keys.push_back(regions + "]");
  }
  if (keys.empty()) return "{}";
  std::string json = "{\n";
  for (size_t k = 0; k < keys.size(); ++k) json += keys[k] + (k + 1 < keys.size() ? ",\n" : "\n");
  return json + "  }";
}

std::string MembersList(const std::vector<Member>& members) {
  if (members.empty()) return "[]";
  std::string json;
  for (size_t k = 0; k < members.size(); ++k) {
    const Member& member = members[k];
    // The number is the member's place in the list, counted from 1; it is not stored with the
    // member.
    json += std::string(k == 0 ? "[\n" : ",\n") +
            "    {\n      \"number\": " + std::to_string(k + 1) +
            ",\n      \"name\": " + JsonText(member.name) +
            ",\n      \"picks\": " + TextList(member.picks, 1, member.picks.size(), "      ") +
            "\n    }";
  }
  return json + "\n  ]";
}

}  // namespace

std::string ExportDocument(const PoolDocument& document) {
  const Pool& pool = document.pool;
  std::string json =
      "{\n  \"format\": \"dribloto-pool\",\n  \"version\": " + std::to_string(kDocumentVersion) +
      ",\n";
  json += "  \"teams\": " + TextList(pool.teams, 1, pool.teams.size(), "  ") + ",\n";
  json += "  \"members\": " + MembersList(pool.members);
  json += ",\n  \"results\": " +
          TextList(pool.results.lines, 0, static_cast<size_t>(pool.results.played()), "  ");
  json += ",\n  \"weights\": [";
  for (int round = 1; round <= bracket::kRounds; ++round) {
    json += (round == 1 ? "" : ", ") + std::to_string(pool.weights[round]);
  }
  json += "],\n  \"settings\": " + SettingsObject(document.settings);
  // One text, not a list of lines: the log may grow past the count of values
  // a document may hold, and as one text its bytes come back exactly.
  json += ",\n  \"log\": " + JsonText(document.log);
  return json + "\n}\n";
}

int RunExport(Context& context, const std::vector<std::string>& args) {
  const Flags flags =
      ParseFlags("export", args, {{"output", 'o', true}, {"csv", 0, false}, {"force", 'f', false}});
  if (!flags.operands.empty()) throw UsageError("export takes no arguments but -o FILE", "export");
  // Checked before the pool is read, so a wrong -o gives a usage error even where the pool has a
  // problem.
  if (flags.has("output") && !NamesAFile(flags.values.at("output"))) {
    throw UsageError("-o needs a file name, not a folder", "export");
  }
  const Inspection inspection = RequirePool(context);
  std::string document;
  if (flags.has("csv")) {
    // The CSV form holds members' names and picks alone, so neither the settings nor the log is
    // read for it.
    document = WritePicksCsv(inspection.pool.members);
  } else {
    PoolDocument whole;
    whole.pool = inspection.pool;
    whole.settings = ReadSettings(context.fs).settings;
    whole.log = ReadLog(context.fs);
    document = ExportDocument(whole);
  }
  // By now the text is complete: a failure while reading or building has already left by
  // exception, with nothing written. --force has a meaning only on this path.
  if (flags.has("output")) {
    context.write_document(flags.values.at("output"), document, "the document", flags.has("force"));
  } else {
    context.out << document;
  }
  return 0;
}

}  // namespace dribloto::organiser
