#!/bin/sh
# The man page must render without a single warning, both through groff with
# every warning turned on and through man itself.
# Usage: man_page.sh dribloto.1
set -eu
page=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT

groff -man -ww -z "$page" 2>"$log"
if [ -s "$log" ]; then
  echo "groff warnings:"; cat "$log"; exit 1
fi

MANWIDTH=80 man --warnings -l "$page" 2>"$log" >/dev/null
if [ -s "$log" ]; then
  echo "man warnings:"; cat "$log"; exit 1
fi

# A .TP tag is its one next line: a tag whose brackets do not close there has
# been split, and the rest of it shows as the start of the paragraph.
split=$(awk 'tag { o = gsub(/\[/, "["); c = gsub(/\]/, "]"); if (o != c) print FNR ": " $0; tag = 0 }
             /^\.TP/ { tag = 1 }' "$page")
if [ -n "$split" ]; then
  echo "tags split over two lines:"; echo "$split"; exit 1
fi
