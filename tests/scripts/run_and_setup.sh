#!/usr/bin/env bash
# scripts/run installs and builds only the program and starts it in a FOLDER
# taken from where the command was typed; scripts/test installs everything and
# builds every target. dpkg-query, id, apt-get, cmake and ctest are stand-ins
# that log what they are asked, so nothing is installed or built.
# Usage: run_and_setup.sh SOURCE_DIR
set -euo pipefail
source=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
repo=$tmp/repo
mkdir -p "$repo/scripts" "$repo/build" "$tmp/bin" "$tmp/typed-here"
cp "$source/scripts/run" "$source/scripts/setup" "$source/scripts/test" "$repo/scripts/"
log=$tmp/log

stand_in() {
  printf '#!/bin/sh\n%s\n' "$2" >"$tmp/bin/$1"
  chmod +x "$tmp/bin/$1"
}
stand_in dpkg-query 'exit 1'  # nothing is installed
stand_in id 'echo "${FAKE_UID:-0}"'
for tool in apt-get cmake ctest; do stand_in "$tool" "echo \"$tool \$*\" >>'$log'"; done
# The program as a build would leave it: it tells where it was started.
printf '#!/bin/sh\npwd\n' >"$repo/build/dribloto"
chmod +x "$repo/build/dribloto"
export PATH=$tmp/bin:$PATH

status=0
fail() { echo "FAIL: $*"; status=1; }
installed() { sed -n 's/^apt-get install .*--no-install-recommends //p' "$log"; }
built() { grep '^cmake --build' "$log" || true; }
configured() { grep '^cmake -S' "$log" || true; }

# FOLDER relative to where the command was typed, absolute, or the default.
for case in "mypool:$tmp/typed-here/mypool" "$tmp/elsewhere:$tmp/elsewhere" ":$tmp/typed-here/pool"; do
  arg=${case%%:*}
  want=${case#*:}
  : >"$log"
  got=$(cd "$tmp/typed-here" && "$repo/scripts/run" ${arg:+"$arg"} | tail -n 1)
  [[ $got == "$want" ]] || fail "scripts/run ${arg:-(no folder)} started in $got, not $want"
  [[ -d $want ]] || fail "scripts/run did not make $want"
done
[[ ! -e $repo/mypool ]] || fail "scripts/run made the folder beside the scripts"
[[ $(installed) == "g++ cmake make pkg-config libreadline-dev" ]] ||
  fail "scripts/run installs: $(installed)"
[[ $(built) == *"--target dribloto"* ]] || fail "scripts/run builds: $(built)"
[[ $(configured) == *"-DBUILD_TESTING=OFF"* ]] || fail "scripts/run configures: $(configured)"

# Not root: the one apt-get line to run, with the program's packages only.
: >"$log"
if out=$(cd "$tmp/typed-here" && FAKE_UID=1000 "$repo/scripts/run" mypool); then
  fail "scripts/run went on without its packages"
fi
[[ $out == *"apt-get install -y g++ cmake make pkg-config libreadline-dev" ]] ||
  fail "scripts/run as a user says: $out"
[[ ! -s $log ]] || fail "scripts/run as a user ran: $(cat "$log")"

# scripts/test: the whole test set and every target, and then CTest.
: >"$log"
(cd "$tmp/typed-here" && "$repo/scripts/test") >/dev/null
for pkg in g++ libreadline-dev libgtest-dev libvterm-dev cups-daemon strace lintian clang; do
  [[ " $(installed) " == *" $pkg "* ]] || fail "scripts/test does not install $pkg: $(installed)"
done
[[ -n $(built) && $(built) != *--target* ]] || fail "scripts/test builds: $(built)"
[[ $(configured) == *"-DBUILD_TESTING=ON"* ]] || fail "scripts/test configures: $(configured)"
grep -q '^ctest --test-dir build' "$log" || fail "scripts/test did not run ctest"
exit "$status"
