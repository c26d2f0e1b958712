#!/bin/sh
# The operator's manual goes straight to a line printer: every line must end
# in CR LF, fit in 80 columns and hold nothing but printable ASCII (a tab, a
# form feed or an 8-bit character prints differently from printer to printer).
# Usage: manual_format.sh DRIBLOTO.DOC
set -eu
manual=$1
[ -s "$manual" ] || { echo "$manual: missing or empty"; exit 1; }

if [ "$(tail -c 2 "$manual" | od -An -c | tr -d ' ')" != '\r\n' ]; then
  echo "$manual: the last line does not end in CR LF"
  exit 1
fi

LC_ALL=C awk -v max=80 '
  {
    if (sub(/\r$/, "") == 0) { printf "line %d: ends without CR\n", NR; bad = 1 }
    if (index($0, "\r")) { printf "line %d: stray CR\n", NR; bad = 1 }
    if (length($0) > max) { printf "line %d: %d columns\n", NR, length($0); bad = 1 }
    if ($0 ~ /[^ -~\r]/) { printf "line %d: not printable ASCII\n", NR; bad = 1 }
  }
  END { exit bad }
' "$manual"
