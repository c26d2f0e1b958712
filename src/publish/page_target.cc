/*
 * Gathers the names a page must not overwrite and hands them to the general output check. Both
 * functions below use the one list, so a new kind of pool file needs adding only there.
 */
#include "publish/page_target.h"

#include "console/change_log.h"
#include "console/pool_settings.h"
#include "outcomes/results_file.h"
#include "pool/picks_file.h"
#include "scoring/weights_file.h"
#include "tournament/master_file.h"

namespace dribloto {

const std::vector<std::string>& PoolFileNames() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list = {kMasterFile,    kResultsFile,  kWeightsFile, "dribloto.prn",
                                     kChangeLogFile, kSettingsFile, kLockFile};
    for (int k = 1; k <= kPoolCapacity; ++k) list.push_back(PicksFileName(k));
    for (int k = 1; k <= kOldLogs; ++k) list.push_back(OldLogName(k));
    return list;
  }();
  return names;
}

bool IsPoolFileName(std::string_view name) {
  // The second argument selects the general overload; this is not a call to itself.
  return dribloto::IsPoolFileName(name, PoolFileNames());
}

PageCheck CheckPageTarget(const std::string& file, const std::string& pool_folder,
                          const struct stat& pool) {
  return CheckOutputTarget(file, pool_folder, pool, PoolFileNames(),
                           {.option = "--html", .what = "the page"});
}

}  // namespace dribloto
