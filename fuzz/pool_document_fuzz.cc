// The reader of restore's documents over arbitrary bytes: every input gives
// a pool or a Failure, and a pool it gives is one the dialogue could have
// written, which exports to a document that reads back to the same files.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/change_log.h"
#include "console/failure.h"
#include "console/pool_settings.h"
#include "fuzz_check.h"
#include "organiser/export.h"
#include "organiser/inspection.h"
#include "organiser/restore.h"
#include "support/memory_file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view document(reinterpret_cast<const char*>(data), size);
  dribloto::organiser::PoolDocument pool;
  try {
    pool = dribloto::organiser::ParseDocument(document);
  } catch (const dribloto::Failure& failure) {
    FUZZ_CHECK(failure.detail().empty());
    FUZZ_CHECK(std::string_view(failure.what()).find('\n') == std::string_view::npos);
    return 0;
  }
  const auto files = dribloto::organiser::PoolFiles(pool);
  // The files it makes have no problem the tool's own check could find.
  dribloto::MemoryFileSystem fs;
  for (const auto& [name, bytes] : files) fs.Set(name, bytes);
  const dribloto::organiser::Inspection inspection = dribloto::organiser::Inspect(fs, {});
  FUZZ_CHECK(inspection.problems.empty());
  FUZZ_CHECK(inspection.teams_entered);
  // Exported again and read back, the same files, settings and log among them.
  dribloto::organiser::PoolDocument back;
  back.pool = inspection.pool;
  back.settings = dribloto::ReadSettings(fs).settings;
  back.log = dribloto::ReadLog(fs);
  const std::string again = dribloto::organiser::ExportDocument(back);
  FUZZ_CHECK(dribloto::organiser::PoolFiles(dribloto::organiser::ParseDocument(again)) == files);
  return 0;
}
