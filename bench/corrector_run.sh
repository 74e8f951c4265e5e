#!/usr/bin/env bash
# Times whole headless runs of `TAKTWERK.EXE /OA` on a stage-3 record, each a process started
# through `pc` (launcher, machine state, program, record written back), and prints the median.
# Target: under 20 ms.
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

if command -v hyperfine >/dev/null; then
  export -f prepare
  export data
  hyperfine --shell bash --warmup 3 --runs "$runs" --prepare prepare --export-json "$machine/times.json" \
    "${run[*]@Q}" >/dev/null
  median_ms=$(python3 -c 'import json,sys; print("%.2f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' \
    "$machine/times.json")
else
  times=()
  for ((i = 0; i < runs; i++)); do
    prepare
    start=$(date +%s%N)
    "${run[@]}" >/dev/null
    end=$(date +%s%N)
    check
    times+=($(((end - start) / 1000)))
  done
  median_us=$(printf '%s\n' "${times[@]}" | sort -n |
    awk '{a[NR] = $1} END {print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2)}')
  median_ms=$(awk -v us="$median_us" 'BEGIN {printf "%.2f", us / 1000}')
fi

echo "TAKTWERK.EXE /OA, stage 3, one headless run through pc: median $median_ms ms over $runs runs (target: under 20 ms)"
