#!/usr/bin/env bash
# An include that climbs a layer fails the build. In a copy of the tree each
# case's library first builds as it is (so the check can fail), then with one
# include planted that its layer must not see, which must stop the build with
# that header not found.
# Usage: layers.sh SOURCE_DIR [CXX_COMPILER]
set -euo pipefail
source=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/tests"
cp -R "$source/CMakeLists.txt" "$source/cmake" "$source/src" "$tmp/"
cp -R "$source/tests/support" "$tmp/tests/"
cmake -S "$tmp" -B "$tmp/build" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
  ${2:+-DCMAKE_CXX_COMPILER="$2"} >"$tmp/configure.log" || { cat "$tmp/configure.log"; exit 1; }

status=0
fail() { echo "FAIL: $*"; status=1; }
build() { cmake --build "$tmp/build" -j 4 --target "$1" >"$tmp/build.log" 2>&1; }

# library | file the include is planted in | the header it must not reach
cases=(
  "dribloto_console|console/answers.cc|standings/reports/text_report.h"
  "dribloto_bracket|bracket/bracket.h|tournament/master_file.h"
  "dribloto_outcomes|outcomes/outcome_entry.cc|run/run.h"
  "dribloto_scoring|scoring/summary.cc|pool/add_members.h"
  "dribloto_loader|loader/load_pool.cc|scoring/summary.h"
  "dribloto_standings_engine|standings/engine/field.cc|standings/reports/needs.h"
  "dribloto_standings_reports|standings/reports/needs.cc|standings/page/html_report.h"
  "dribloto_standings_page|standings/page/html_report.cc|standings/options.h"
  "dribloto_publish|publish/page_target.cc|standings/engine/analysis.h"
  "dribloto_organiser|organiser/pick_form.cc|standings/reports/report_forms.h"
)
for case in "${cases[@]}"; do
  IFS='|' read -r library file header <<<"$case"
  planted=$tmp/src/$file
  [[ -f $planted && -f $tmp/src/$header ]] || { fail "$file or $header is not in the tree"; continue; }
  if ! build "$library"; then
    fail "$library does not build as it is"
    tail -20 "$tmp/build.log"
    continue
  fi
  cp "$planted" "$tmp/kept"
  { printf '#include "%s"\n' "$header"; cat "$tmp/kept"; } >"$planted"
  if build "$library"; then
    fail "$library built with $file including $header"
  elif ! grep -q "$header: No such file" "$tmp/build.log"; then
    fail "$library failed for another reason than $header:"
    grep -m5 -E 'error|Error' "$tmp/build.log"
  fi
  cp "$tmp/kept" "$planted"
done
exit $status
