#!/usr/bin/env bash
# Runs a private CUPS scheduler in the foreground, as root, listening on
# 127.0.0.1:PORT only, with every file it reads or writes under DIR. Nothing of
# the machine's own CUPS set-up is used or touched.
#
#   tests/e2e/cups/start-cupsd.sh DIR PORT &     # DIR/cupsd.pid holds its PID
#   export CUPS_SERVER=127.0.0.1:PORT
#   lpadmin -p lineprinter -v file://DIR/out.prn -P tests/e2e/cups/passthrough.ppd -E
#   tests/e2e/cups/stop-cupsd.sh DIR
#
# The script replaces itself with cupsd, so its PID is the scheduler's and the
# caller can wait for it.
set -euo pipefail

if (($# != 2)); then
  echo "usage: $0 DIR PORT" >&2
  exit 2
fi
dir=$(realpath -m "$1")
port=$2

if [[ $(id -u) -ne 0 ]]; then
  echo "$0: cupsd must run as root (it runs its filters as user lp)" >&2
  exit 1
fi
cupsd=$(command -v cupsd || true)
[[ -z $cupsd && -x /usr/sbin/cupsd ]] && cupsd=/usr/sbin/cupsd
if [[ -z $cupsd ]]; then
  echo "$0: cupsd is not installed (Debian package cups-daemon; scripts/setup installs it)" >&2
  exit 1
fi

mkdir -p "$dir"/{etc,spool/tmp,log,state,cache}
# The filters run as lp and must reach the spooled files.
chmod 755 "$dir"

cat >"$dir/etc/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF

cat >"$dir/etc/cups-files.conf" <<CONF
FileDevice Yes
SystemGroup root
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
StateDir $dir/state
CacheDir $dir/cache
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
CONF

echo $$ >"$dir/cupsd.pid"
exec "$cupsd" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf"
