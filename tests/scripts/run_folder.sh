#!/usr/bin/env bash
# scripts/run starts the dialogue in a FOLDER taken from where the command was
# typed, and as a user without root it stops at the one apt-get line to run.
# That the packages and builds are right is proved on a fresh root
# (scripts/fresh); here dpkg-query, id, apt-get and cmake are stand-ins that log
# what they are asked, so nothing is installed or built.
# Usage: run_folder.sh SOURCE_DIR
set -euo pipefail
source=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
repo=$tmp/repo
mkdir -p "$repo/scripts" "$repo/build" "$tmp/bin" "$tmp/typed-here"
cp "$source/scripts/run" "$source/scripts/setup" "$repo/scripts/"
log=$tmp/log

stand_in() {
  printf '#!/bin/sh\n%s\n' "$2" >"$tmp/bin/$1"
  chmod +x "$tmp/bin/$1"
}
stand_in dpkg-query 'exit 1'  # nothing is installed
stand_in id 'echo "${FAKE_UID:-0}"'
for tool in apt-get cmake; do stand_in "$tool" "echo \"$tool \$*\" >>'$log'"; done
# The program as a build would leave it: it tells where it was started.
printf '#!/bin/sh\npwd\n' >"$repo/build/dribloto"
chmod +x "$repo/build/dribloto"
export PATH=$tmp/bin:$PATH

status=0
fail() { echo "FAIL: $*"; status=1; }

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

# Not root: the one apt-get line to run, with the program's packages only.
: >"$log"
if out=$(cd "$tmp/typed-here" && FAKE_UID=1000 "$repo/scripts/run" mypool); then
  fail "scripts/run went on without its packages"
fi
[[ $(grep -c 'apt-get install -y' <<<"$out") == 1 ]] || fail "scripts/run as a user says: $out"
# Only what the programs need: no test package is asked for.
[[ $out != *libgtest-dev* && $out != *cups* ]] || fail "scripts/run as a user asks for: $out"
[[ ! -s $log ]] || fail "scripts/run as a user ran: $(cat "$log")"

exit "$status"
