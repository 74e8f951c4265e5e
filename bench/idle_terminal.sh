#!/bin/sh
# What a program waiting in a poll loop costs the host through the terminal front: CPU time of
# the run (pc and the program) over 10 s, and the bytes sent to the terminal per second while
# only the clock field changes. Targets: under 0.1 % of one core, under 20 bytes/s.
#
#   bench/idle_terminal.sh [--size COLSxROWS] [BUILD_DIR]   (default: 80x25, build; needs tmux
#                                                            and script)
#
# --size: the terminal is made that size once the program runs (80x24 shows 24 rows, a smaller
# one the front's message, behind which the program waits as well).
set -eu

size=80x25
if [ "${1:-}" = --size ]; then
  size=${2:?--size needs COLSxROWS, e.g. 80x24}
  shift 2
fi
columns=${size%x*}
rows=${size#*x}
build=$(cd "${1:-build}" && pwd)
seconds=10
for tool in tmux script; do
  command -v "$tool" >/dev/null || { echo "idle_terminal: $tool is not installed" >&2; exit 2; }
done
[ -x "$build/pc" ] && [ -x "$build/bench/IDLE.EXE" ] ||
  { echo "idle_terminal: build pc and idle_clock in $build first" >&2; exit 2; }

work=$(mktemp -d)
socket="taktwerk-bench-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

log="$work/terminal.log"
cat >"$work/run.sh" <<SCRIPT
export LANG=C.UTF-8 LC_ALL=C.UTF-8
exec script -q -f -c "'$build/pc' --machine '$work/machine' --mount D='$build/bench' run 'D:\\\\IDLE.EXE'" '$log'
SCRIPT
tmux -u -L "$socket" -f /dev/null new-session -d -s bench -x 80 -y 25 "sh '$work/run.sh'"
pane=$(tmux -L "$socket" display-message -p -t bench '#{pane_pid}')

# The pane's process and all below it (script, pc, the program).
descendants() {
  for child in $(cat /proc/"$1"/task/*/children 2>/dev/null); do
    echo "$child"
    descendants "$child"
  done
}
cpu_ticks() {
  total=0
  for pid in "$pane" $(descendants "$pane"); do
    # Fields 14 and 15 (utime, stime) after the ")" that ends the command name.
    ticks=$(sed 's/.*) //' /proc/"$pid"/stat 2>/dev/null | awk '{print $12 + $13}')
    total=$((total + ${ticks:-0}))
  done
  echo "$total"
}

i=0
until tmux -L "$socket" capture-pane -p -t bench | grep -q 'Akt. Uhr: *[0-9][0-9]:'; do
  i=$((i + 1))
  [ "$i" -lt 100 ] || { echo "idle_terminal: the program did not start" >&2; exit 1; }
  sleep 0.1
done
if [ "$size" != 80x25 ]; then
  tmux -L "$socket" resize-window -t bench -x "$columns" -y "$rows"
fi
sleep 2  # past the first full drawing

ticks0=$(cpu_ticks)
bytes0=$(stat -c %s "$log")
sleep "$seconds"
ticks1=$(cpu_ticks)
bytes1=$(stat -c %s "$log")
hz=$(getconf CLK_TCK)

tmux -L "$socket" send-keys -t bench q
awk -v t=$((ticks1 - ticks0)) -v hz="$hz" -v s="$seconds" -v b=$((bytes1 - bytes0)) 'BEGIN {
  printf "cpu: %.2f %% of one core over %d s at '"$size"' (target < 0.1 %%)\n", 100 * t / hz / s, s
  printf "terminal output: %.1f bytes/s (target < 20 bytes/s)\n", b / s
}'
