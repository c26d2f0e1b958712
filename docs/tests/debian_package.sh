#!/bin/sh
# CPack builds a .deb that holds the programs, their man pages and the manual in
# the system's places and that depends on the libraries the program links
# against (libreadline8 above all, and libc6). It is what Debian policy asks
# for, as lintian sees it: a compressed man page, a copyright file and a
# changelog for its version.
# Usage: debian_package.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if ! (cd "$tmp" && cpack -G DEB -B "$tmp/out" --config "$build/CPackConfig.cmake" \
        >"$tmp/cpack.log" 2>&1); then
  cat "$tmp/cpack.log"; exit 1
fi
set -- "$tmp"/out/*.deb
[ "$#" -eq 1 ] && [ -f "$1" ] || { echo "expected one .deb, found: $*"; exit 1; }
deb=$1

status=0
field() { dpkg-deb -f "$deb" "$1"; }

[ "$(field Package)" = dribloto ] || { echo "Package: $(field Package)"; status=1; }
[ "$(field Section)" = misc ] || { echo "Section: $(field Section)"; status=1; }
[ -n "$(field Maintainer)" ] || { echo "no Maintainer"; status=1; }
[ -n "$(field Description)" ] || { echo "no Description"; status=1; }
depends=$(field Depends)
# Package names only: "libc6 (>= 2.34), libreadline8 (>= 6.3)" -> one per line.
echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' >"$tmp/depends"
for lib in libreadline8 libc6 libstdc++6; do
  grep -qxF "$lib" "$tmp/depends" || { echo "Depends lacks $lib: $depends"; status=1; }
done

dpkg-deb -c "$deb" | awk '{print $NF}' >"$tmp/contents"
for f in ./usr/bin/dribloto ./usr/share/man/man1/dribloto.1.gz \
         ./usr/bin/dribloto-standings ./usr/share/man/man1/dribloto-standings.1.gz \
         ./usr/bin/dribloto-pool ./usr/share/man/man1/dribloto-pool.1.gz \
         ./usr/share/bash-completion/completions/dribloto-pool \
         ./usr/share/doc/dribloto/DRIBLOTO.DOC ./usr/share/doc/dribloto/copyright \
         ./usr/share/doc/dribloto/changelog.gz; do
  grep -qx "$f" "$tmp/contents" || { echo "not in the package: $f"; status=1; }
done

dpkg-deb -x "$deb" "$tmp/root"
cmp "$source/DRIBLOTO.DOC" "$tmp/root/usr/share/doc/dribloto/DRIBLOTO.DOC" ||
  { echo "the packaged manual differs from the source"; status=1; }
[ -x "$tmp/root/usr/bin/dribloto" ] || { echo "usr/bin/dribloto is not executable"; status=1; }
gzip -dc "$tmp/root/usr/share/man/man1/dribloto.1.gz" | cmp - "$source/docs/dribloto.1" ||
  { echo "the packaged man page differs from the source"; status=1; }
# The newest changelog entry is the packaged version.
top=$(gzip -dc "$tmp/root/usr/share/doc/dribloto/changelog.gz" | head -n 1)
case $top in
  "dribloto ($(field Version)) "*) ;;
  *) echo "changelog starts with \"$top\", not version $(field Version)"; status=1 ;;
esac

if ! command -v lintian >/dev/null; then
  echo "lintian is missing: run scripts/setup"; status=1
elif ! lintian --fail-on error "$deb" >"$tmp/lintian" 2>&1; then
  echo "lintian finds errors:"; cat "$tmp/lintian"; status=1
fi
gzip -dc "$tmp/root/usr/share/man/man1/dribloto-standings.1.gz" |
  cmp - "$source/docs/dribloto-standings.1" ||
  { echo "the packaged standings man page differs from the source"; status=1; }
[ -x "$tmp/root/usr/bin/dribloto-standings" ] ||
  { echo "usr/bin/dribloto-standings is not executable"; status=1; }

# The page's what-if module, where the build made one.
if [ -f "$build/dribloto-what-if.wasm" ]; then
  cmp "$build/dribloto-what-if.wasm" "$tmp/root/usr/share/dribloto/dribloto-what-if.wasm" ||
    { echo "the packaged what-if module differs from the built one"; status=1; }
fi

if [ "$status" -ne 0 ]; then
  echo "package contents:"; cat "$tmp/contents"
fi
exit "$status"
