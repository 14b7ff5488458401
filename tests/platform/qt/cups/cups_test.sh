#!/usr/bin/env bash
# Real-paper tests: starts a private CUPS server of its own, adds test queues from the PPD files
# beside this script, runs the printing checks against them and stops the server again.
#
#   tests/platform/qt/cups/cups_test.sh TEST_PROGRAM [ARGUMENTS...]
#
# The server has its own configuration, spool and socket in a fresh folder under /tmp, so the
# system's CUPS (running or not) and /etc/cups are never touched; clients reach it through
# CUPS_SERVER. Queues:
#   waybill_custom  cups-pdf, A4 + 220x127 + 210x127, user-defined sizes allowed, 12 pt margins
#   waybill_fixed   cups-pdf, the same papers, no user-defined sizes
#   plain_custom    cups-pdf, A4 only (no waybill paper), user-defined sizes allowed
#   plain_fixed     cups-pdf, A4 only, no user-defined sizes
#   waybill_file    file device, as waybill_custom but passing the PDF through with its fonts
#   waybill_rejecting  as waybill_custom, but rejecting jobs (cupsreject)
#   waybill_stopped    as waybill_custom, taking jobs but stopped (cupsdisable): they wait
#   waybill_recorder   as waybill_file, but its backend keeps every job: the document as
#                      $VR_CUPS_RECORDED/<job id>.pdf and a line "<job id> TAB <arrival time in
#                      seconds since the epoch> TAB <job name>" in $VR_CUPS_RECORDED/arrivals,
#                      and "<job id> TAB <time its last byte was kept>" in .../finished
# cups-pdf writes into ~/PDF of the submitting user; whatever this run adds there is removed.
# Run as root (as CI does): cupsd must start its backends. Safe to run again, also after a run
# that was killed: a server left behind by an earlier run of this script is stopped first.
set -euo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 TEST_PROGRAM [ARGUMENTS...]" >&2
    exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"

for tool in cupsd lpadmin lpstat cupsreject cupsdisable pdftotext pdftoppm; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "cups_test: $tool is missing (packages cups, printer-driver-cups-pdf, poppler-utils)" >&2
        exit 1
    fi
done
if [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
    echo "cups_test: the cups-pdf backend is missing (package printer-driver-cups-pdf)" >&2
    exit 1
fi

# A server this script started earlier and never stopped (the run was killed): its folder holds
# its pid and the pid of the run that started it, and its command line names that folder. A run
# that is still going (another build folder's tests) keeps its server.
for old in /tmp/vrparcel-cups.*; do
    [ -d "$old" ] || continue
    if [ -f "$old/owner.pid" ]; then
        owner="$(cat "$old/owner.pid")"
        if [ -n "$owner" ] && tr '\0' ' ' <"/proc/$owner/cmdline" 2>/dev/null | grep -qF cups_test.sh; then
            continue
        fi
    fi
    # Just made by a run that has not yet written down who it is.
    if [ ! -f "$old/owner.pid" ] && [ -n "$(find "$old" -maxdepth 0 -mmin -1)" ]; then
        continue
    fi
    if [ -f "$old/cupsd.pid" ]; then
        pid="$(cat "$old/cupsd.pid")"
        if [ -n "$pid" ] && tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF "$old/"; then
            kill "$pid" 2>/dev/null || true
            for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        fi
    fi
    rm -rf "$old"
done

state="$(mktemp -d /tmp/vrparcel-cups.XXXXXX)"
# The filters run as the unprivileged lp user and must reach the PPDs and the spool.
chmod 755 "$state"
echo "$$" >"$state/owner.pid"
pdf_home="$(getent passwd "$(id -un)" | cut -d: -f6)"
pdf_dir="$pdf_home/PDF"
pdf_dir_existed=0
[ -d "$pdf_dir" ] && pdf_dir_existed=1
before="$state/pdf-before.txt"
if [ $pdf_dir_existed = 1 ]; then ls -1 "$pdf_dir" >"$before"; else : >"$before"; fi
cupsd_pid=""

cleanup() {
    local status=$?
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null || true
        for _ in $(seq 100); do kill -0 "$cupsd_pid" 2>/dev/null || break; sleep 0.1; done
    fi
    if [ -d "$pdf_dir" ]; then
        # Only what this run added to the user's PDF folder goes.
        { ls -1 "$pdf_dir" | grep -vxF -f "$before" || true; } | while IFS= read -r made; do
            rm -f -- "$pdf_dir/$made"
        done
        [ $pdf_dir_existed = 1 ] || rmdir "$pdf_dir" 2>/dev/null || true
    fi
    if [ $status -ne 0 ] && [ -f "$state/log/error_log" ]; then
        echo "== last lines of the CUPS error log" >&2
        grep -v '^D' "$state/log/error_log" | tail -n 30 >&2 || true
    fi
    rm -rf "$state"
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

mkdir -p "$state/etc/ppd" "$state/spool/tmp" "$state/cache" "$state/run" "$state/log" "$state/out"

# The server's programs are the system's, plus a backend that keeps each job apart with the time
# it arrived (the system's file device writes every job over the one before).
mkdir -p "$state/bin/backend" "$state/recorded"
chmod 777 "$state/recorded"
for part in /usr/lib/cups/*; do
    [ "$(basename "$part")" = backend ] || ln -s "$part" "$state/bin/$(basename "$part")"
done
for backend in /usr/lib/cups/backend/*; do
    ln -s "$backend" "$state/bin/backend/$(basename "$backend")"
done
cat >"$state/bin/backend/recorder" <<'BACKEND'
#!/bin/sh
# recorder:/FOLDER - keeps each job as FOLDER/<job id>.pdf and notes when it arrived.
if [ $# -eq 0 ]; then
    echo 'direct recorder "Unknown" "Job recorder"'
    exit 0
fi
arrived="$(date +%s.%N)"
folder="${DEVICE_URI#recorder:}"
if [ -n "$6" ]; then cat "$6"; else cat; fi >"$folder/.$1.pdf" || exit 1
mv "$folder/.$1.pdf" "$folder/$1.pdf"
printf '%s\t%s\n' "$1" "$(date +%s.%N)" >>"$folder/finished"
printf '%s\t%s\t%s\n' "$1" "$arrived" "$3" >>"$folder/arrivals"
BACKEND
chmod 755 "$state/bin/backend/recorder"
cat >"$state/etc/cups-files.conf" <<EOF
ServerRoot $state/etc
RequestRoot $state/spool
TempDir $state/spool/tmp
CacheDir $state/cache
StateDir $state/run
AccessLog $state/log/access_log
ErrorLog $state/log/error_log
PageLog $state/log/page_log
ServerBin $state/bin
FileDevice Yes
Sandboxing Relaxed
EOF
cat >"$state/etc/cupsd.conf" <<EOF
LogLevel debug
Listen $state/cups.sock
Browsing Off
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

cupsd -f -c "$state/etc/cupsd.conf" -s "$state/etc/cups-files.conf" >"$state/log/cupsd.out" 2>&1 &
cupsd_pid=$!
echo "$cupsd_pid" >"$state/cupsd.pid"
export CUPS_SERVER="$state/cups.sock"
ready=0
for _ in $(seq 100); do
    if lpstat -r 2>/dev/null | grep -q 'is running'; then ready=1; break; fi
    kill -0 "$cupsd_pid" 2>/dev/null || break
    sleep 0.1
done
if [ $ready != 1 ]; then
    echo "cups_test: the private cupsd did not start" >&2
    cat "$state/log/cupsd.out" >&2 || true
    exit 1
fi

# The same printers without their 127 mm papers, for the fallbacks of the paper check.
grep -v 'W2[12]0H127' "$here/ppd/waybill-custom.ppd" >"$state/plain-custom.ppd"
grep -v 'W2[12]0H127' "$here/ppd/waybill-fixed.ppd" >"$state/plain-fixed.ppd"

add_queue() { # name device ppd
    # A job whose filter fails is dropped rather than held, so a failure shows as missing output
    # instead of a queue that never empties.
    lpadmin -p "$1" -E -v "$2" -P "$3" -o printer-is-shared=false -o printer-error-policy=abort-job 2>&1 |
        grep -v 'Printer drivers are deprecated' >&2 || true
    lpstat -p "$1" >/dev/null 2>&1 || { echo "cups_test: queue $1 was not added" >&2; exit 1; }
}
add_queue waybill_custom cups-pdf:/ "$here/ppd/waybill-custom.ppd"
add_queue waybill_fixed cups-pdf:/ "$here/ppd/waybill-fixed.ppd"
add_queue plain_custom cups-pdf:/ "$state/plain-custom.ppd"
add_queue plain_fixed cups-pdf:/ "$state/plain-fixed.ppd"
add_queue waybill_file "file://$state/out/waybill_file.pdf" "$here/ppd/waybill-pdfpass.ppd"
add_queue waybill_recorder "recorder:$state/recorded" "$here/ppd/waybill-pdfpass.ppd"
# A queue that takes no jobs and one that takes them but does not print, each with the reason an
# administrator gave; the tests read the reasons from these variables.
add_queue waybill_rejecting cups-pdf:/ "$here/ppd/waybill-custom.ppd"
add_queue waybill_stopped cups-pdf:/ "$here/ppd/waybill-custom.ppd"
export VR_CUPS_REJECT_REASON="paper is being changed"
export VR_CUPS_STOP_REASON="toner is being replaced"
cupsreject -r "$VR_CUPS_REJECT_REASON" waybill_rejecting
cupsdisable -r "$VR_CUPS_STOP_REASON" waybill_stopped
lpadmin -d waybill_custom

export VR_CUPS_FILE_OUTPUT="$state/out/waybill_file.pdf"
export VR_CUPS_RECORDED="$state/recorded"
export VR_CUPS_PDF_FOLDER="$pdf_dir"
export VR_CUPS_WORK="$state/work"
mkdir -p "$VR_CUPS_WORK"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

set +e
"$@"
result=$?
set -e
exit $result
