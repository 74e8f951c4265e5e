#!/usr/bin/env bash
# Times whole headless runs of `TAKTWERK.EXE /OA` on a stage-3 record, each a process started
# through `pc` (launcher, machine state, the program in a process of its own), and prints their
# medians beside those of the commands they are measured against:
#
# - a run that does not step (the drift part is 0.29 s: nothing is set or written) against a
#   bare `pc clock`. Target: at most twice as long, for it is two processes (pc and the program,
#   which takes the machine over and hands it back) where `pc clock` is one, and it writes
#   nothing;
# - a run that steps the clock by 28.8 s, counts and writes the record, the whole work of a start,
#   against the run that does not step and the writes its guarantees take: the machine's state
#   (a new file, on the disk before it is renamed into place) and the record (the same, and its
#   folder synced), each a durable write as `pc clock set` makes one. Target: at most the run
#   that does not step plus three such writes (one `pc clock set` less a bare `pc clock` each),
#   and under 20 ms.
#
#   bench/corrector_run.sh [BUILD_DIR] [RUNS]      (default: build, 50 runs)
# A build directory that does not exist yet is configured as a Release build. Uses hyperfine when
# it is there, else times each run with bash's EPOCHREALTIME.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-50}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target pc taktwerk_exe -j4 >/dev/null
if grep -q '^TAKTWERK_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "corrector_run: note: $build is a sanitizer build; its figures are not the target's" >&2
fi

machine="$(mktemp -d)"
trap 'rm -rf "$machine"' EXIT
mkdir -p "$machine/C/TAKTWERK"
cp "$build/dist/TAKTWERK.EXE" "$machine/C/TAKTWERK/"
export data="$machine/C/TAKTWERK/TAKTWERK.DAT" pc_bin="$build/pc" machine
pc=("$build/pc" --machine "$machine")
# A day of summer time (the record says so), from which the PC clock runs on with the host's.
"${pc[@]}" clock set "1996-05-10 14:05:00"

# Stage 3, summer time, the stamp two days before the PC clock as it stands, driftFactor 0.01 s a minute
# (7A 71 3D 0A D7 23: the step) or 0.0001 (73 E2 58 17 B7 51: 0.29 s, no step). Put back before
# every run, outside the timed part.
record() {  # the factor's six bytes, as printf escapes
  printf '\xcc\x07\x04\x00\x01\x00\x09\x00\x00\x00\x00\x00\x03\x00\x00' >"$data"
  # shellcheck disable=SC2059 # the factor comes as escapes for printf to turn into bytes
  printf "$1"'\x00\x00\x00\x00\x00\x00\x01' >>"$data"
  local now
  now="$("$pc_bin" --machine "$machine" clock)"
  touch -d "@$(($(date -u -d "${now:0:19}" +%s) - 2 * 86400))" "$data"
}
stepping() { record '\x7a\x71\x3d\x0a\xd7\x23'; }
quiet() { record '\x73\xe2\x58\x17\xb7\x51'; }
export -f record stepping quiet
run=("${pc[@]}" run --headless 'C:\TAKTWERK\TAKTWERK.EXE' /OA)

count() { od -An -tu2 -j13 -N2 "$data" | tr -d ' '; }
check() {  # prepare, the correctionCount the run leaves
  "$1"
  "${run[@]}" >/dev/null
  [ "$(count)" = "$2" ] ||
    { echo "corrector_run: after the $1 run correctionCount is $(count), not $2" >&2; exit 1; }
}
check stepping 1
check quiet 0

# The median wall time of RUNS runs of a command in ms; `prepare` (a function, or :) runs before
# each, outside the timed part.
median_ms() {  # prepare, command...
  local prepare="$1"
  shift
  if command -v hyperfine >/dev/null; then
    hyperfine --shell bash --warmup 3 --runs "$runs" --prepare "$prepare" \
      --export-json "$machine/times.json" "${*@Q}" >/dev/null
    python3 -c 'import json,sys; print("%.2f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' \
      "$machine/times.json"
    return
  fi
  local times=() start end i
  for ((i = 0; i < runs + 3; i++)); do
    "$prepare"
    start=${EPOCHREALTIME/./}  # microseconds, without a process of its own
    "$@" >/dev/null
    end=${EPOCHREALTIME/./}
    ((i < 3)) || times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n |
    awk '{a[NR] = $1} END {printf "%.2f", (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) / 1000}'
}

clock_ms=$(median_ms : "${pc[@]}" clock)
set_ms=$(median_ms : "${pc[@]}" clock set "1996-05-10 14:05:00")
"${pc[@]}" clock set "1996-05-10 14:05:00"
quiet_ms=$(median_ms quiet "${run[@]}")
step_ms=$(median_ms stepping "${run[@]}")
check stepping 1

verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b ? "met" : "MISSED") }'; }
write_ms=$(awk -v s="$set_ms" -v c="$clock_ms" 'BEGIN { printf "%.2f", s - c }')
quiet_target=$(awk -v c="$clock_ms" 'BEGIN { printf "%.2f", 2 * c }')
step_target=$(awk -v q="$quiet_ms" -v w="$write_ms" 'BEGIN { printf "%.2f", q + 3 * w }')
echo "medians over $runs runs each (wall time of the whole process):"
echo "  a bare pc clock: $clock_ms ms; pc clock set, one durable write of the state: $set_ms ms (the write: $write_ms ms)"
echo "  TAKTWERK.EXE /OA, no step: $quiet_ms ms, $(awk -v a="$quiet_ms" -v b="$clock_ms" 'BEGIN { printf "%.2f", a / b }') times a bare pc clock (target: at most 2, $quiet_target ms): $(verdict "$quiet_ms" "$quiet_target")"
echo "  TAKTWERK.EXE /OA, a step of 28.8 s with the record written: $step_ms ms (target: at most the run without a step and three durable writes, $step_target ms, and under 20 ms): $(verdict "$step_ms" "$step_target")$( awk -v a="$step_ms" 'BEGIN { if (a >= 20) printf ", 20 ms MISSED" }')"
