#!/bin/sh
# `cmake --install` into a fresh prefix puts the programs, their man pages and
# the manual where users look for them, unchanged, and the installed programs
# run.
# Usage: install_tree.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null

status=0
for f in bin/dribloto share/man/man1/dribloto.1 share/doc/dribloto/DRIBLOTO.DOC \
         bin/dribloto-standings share/man/man1/dribloto-standings.1 \
         bin/dribloto-pool share/man/man1/dribloto-pool.1 \
         share/bash-completion/completions/dribloto-pool; do
  [ -f "$tmp/prefix/$f" ] || { echo "not installed: $f"; status=1; }
done
[ -x "$tmp/prefix/bin/dribloto" ] || { echo "bin/dribloto is not executable"; status=1; }
[ -x "$tmp/prefix/bin/dribloto-standings" ] ||
  { echo "bin/dribloto-standings is not executable"; status=1; }
cmp "$source/DRIBLOTO.DOC" "$tmp/prefix/share/doc/dribloto/DRIBLOTO.DOC" ||
  { echo "the installed manual differs from the source"; status=1; }
cmp "$source/docs/dribloto.1" "$tmp/prefix/share/man/man1/dribloto.1" ||
  { echo "the installed man page differs from the source"; status=1; }
cmp "$source/docs/dribloto-standings.1" "$tmp/prefix/share/man/man1/dribloto-standings.1" ||
  { echo "the installed standings man page differs from the source"; status=1; }
cmp "$source/docs/dribloto-pool.1" "$tmp/prefix/share/man/man1/dribloto-pool.1" ||
  { echo "the installed dribloto-pool man page differs from the source"; status=1; }
[ -x "$tmp/prefix/bin/dribloto-pool" ] || { echo "bin/dribloto-pool is not executable"; status=1; }
[ "$status" -eq 0 ] || exit 1

# Declining the set-up in an empty folder: a normal end that leaves no file.
mkdir "$tmp/pool"
cd "$tmp/pool"
rc=0
printf '\nn\n' | "$tmp/prefix/bin/dribloto" >"$tmp/out" 2>&1 || rc=$?
if [ "$rc" -ne 0 ] || [ -n "$(ls -A)" ]; then
  echo "installed dribloto: exit status $rc, files: $(ls -A)"
  cat "$tmp/out"
  exit 1
fi

# The standings of a folder that is no pool: exit status 1, one line naming
# the file, and still no file.
rc=0
"$tmp/prefix/bin/dribloto-standings" >"$tmp/out" 2>"$tmp/err" || rc=$?
if [ "$rc" -ne 1 ] || [ -s "$tmp/out" ] || [ "$(cat "$tmp/err")" != \
     "dribloto-standings: dribloto.mas: file not found" ] || [ -n "$(ls -A)" ]; then
  echo "installed dribloto-standings: exit status $rc, files: $(ls -A)"
  cat "$tmp/out" "$tmp/err"
  exit 1
fi
"$tmp/prefix/bin/dribloto-standings" --version | grep -qx 'dribloto-standings [0-9.]*' ||
  { echo "installed dribloto-standings --version is wrong"; exit 1; }
"$tmp/prefix/bin/dribloto-pool" --version | grep -qx 'dribloto-pool [0-9.]*' ||
  { echo "installed dribloto-pool --version is wrong"; exit 1; }

# The page's what-if module, where the build made one: installed unchanged
# under share/dribloto/, where the installed dribloto-standings finds it and
# puts it in the page; without it the page says that the what-if needs it.
if [ -f "$build/dribloto-what-if.wasm" ]; then
  module=$tmp/prefix/share/dribloto/dribloto-what-if.wasm
  cmp "$build/dribloto-what-if.wasm" "$module" ||
    { echo "the installed what-if module differs from the built one"; exit 1; }
  mkdir "$tmp/pools"
  "$build/tests/write_pools" "$tmp/pools" >/dev/null
  "$tmp/prefix/bin/dribloto-standings" --html "$tmp/page.html" "$tmp/pools/round2" >/dev/null
  grep -q '"module": "AGFzbQ' "$tmp/page.html" ||
    { echo "the installed dribloto-standings did not put its module in the page"; exit 1; }
  rm "$module"
  "$tmp/prefix/bin/dribloto-standings" --html "$tmp/page.html" "$tmp/pools/round2" >/dev/null
  grep -q 'id="what-if-missing"' "$tmp/page.html" && ! grep -q '<script' "$tmp/page.html" ||
    { echo "a page without the module does not say that the what-if needs it"; exit 1; }
fi
