#!/usr/bin/env bash
# scripts/format --check names each tracked C++ file that clang-format would
# change, changes nothing and fails; scripts/format then formats them, after
# which the check passes. File names are taken as hostile: a leading dash, a
# space, an untracked file that must be left alone.
# Usage: format_check.sh SOURCE_DIR
set -euo pipefail
source=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
repo=$tmp/repo
mkdir -p "$repo/scripts" "$repo/src"
cp "$source/scripts/format" "$repo/scripts/"
cp "$source/.clang-format" "$repo/"
cd "$repo"
git init -q .
printf 'int f() {\n  return 1;\n}\n' >src/ok.cc
printf 'int   g( ){return 2;}\n' >'src/-bad name.cc'
printf 'struct   S{int a;};\n' >src/bad.h
printf 'int   untracked( ){return 3;}\n' >src/untracked.cc
git add src/ok.cc 'src/-bad name.cc' src/bad.h
before=$(cat src/* | md5sum)

status=0
fail() { echo "FAIL: $*"; status=1; }
if out=$(scripts/format --check 2>&1); then fail "the check passed: $out"; fi
for want in 'src/-bad name.cc' src/bad.h; do
  grep -qxF "not formatted: $want" <<<"$out" || fail "the check does not name $want: $out"
done
[[ $out != *ok.cc* && $out != *untracked* ]] || fail "the check names a file it should not: $out"
[[ $(cat src/* | md5sum) == "$before" ]] || fail "the check changed a file"

scripts/format
out=$(scripts/format --check 2>&1) || fail "the check fails after formatting: $out"
[[ $(cat src/untracked.cc) == 'int   untracked( ){return 3;}' ]] || fail "an untracked file was formatted"
exit "$status"
