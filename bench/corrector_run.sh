#!/usr/bin/env bash
# Times whole headless runs of `TAKTWERK.EXE /OA` on a stage-3 record, each a process started
# through `pc` (launcher, machine state, program, record written back), and prints the median,
# beside that of a bare `pc clock`. Targets: under 20 ms, and at most twice a bare `pc clock`.
#
#   bench/corrector_run.sh [BUILD_DIR] [RUNS]      (default: build, 50 runs)
# A build directory that does not exist yet is configured as a Release build.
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
data="$machine/C/TAKTWERK/TAKTWERK.DAT"

# Stage 3, driftFactor 0.01 (7A 71 3D 0A D7 23), summer time, stamp two days back: the run steps
# the clock by 28.8 s, counts and writes the record, the whole work of a start of the machine.
# Put back before every run, outside the timed part.
prepare() {
  printf '\xcc\x07\x04\x00\x01\x00\x09\x00\x00\x00\x00\x00\x03\x00\x00' >"$data"
  printf '\x7a\x71\x3d\x0a\xd7\x23\x00\x00\x00\x00\x00\x00\x01' >>"$data"
  touch -d '1996-05-08 14:05:00 UTC' "$data"
}
run=("$build/pc" --machine "$machine" run --headless --clock "1996-05-10 14:05:00"
     'C:\TAKTWERK\TAKTWERK.EXE' /OA)

check() {
  local count
  count=$(od -An -tu2 -j13 -N2 "$data" | tr -d ' ')
  [ "$count" = 1 ] || { echo "corrector_run: the run did not step and count (correctionCount $count)" >&2; exit 1; }
}

prepare
"${run[@]}" >/dev/null  # creates the machine's state
check

# The median wall time of RUNS runs of a command in ms; `prepare` (a function, or :) runs before
# each, outside the timed part.
median_ms() {  # prepare, command...
  local prepare="$1"
  shift
  if command -v hyperfine >/dev/null; then
    hyperfine --shell bash --warmup 3 --runs "$runs" --prepare "$prepare" --export-json "$machine/times.json" \
      "${*@Q}" >/dev/null
    python3 -c 'import json,sys; print("%.2f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' \
      "$machine/times.json"
    return
  fi
  local times=() start end i
  for ((i = 0; i < runs; i++)); do
    "$prepare"
    start=${EPOCHREALTIME/./}  # microseconds, without a process of its own
    "$@" >/dev/null
    end=${EPOCHREALTIME/./}
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n |
    awk '{a[NR] = $1} END {printf "%.2f", (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) / 1000}'
}

export -f prepare
export data
run_ms=$(median_ms prepare "${run[@]}")
check
clock_ms=$(median_ms : "$build/pc" --machine "$machine" clock)

echo "TAKTWERK.EXE /OA, stage 3, one headless run through pc: median $run_ms ms over $runs runs (target: under 20 ms)"
echo "a bare pc clock: median $clock_ms ms; the run takes $(awk -v a="$run_ms" -v b="$clock_ms" 'BEGIN {printf "%.2f", a / b}') times as long (target: at most 2)"
