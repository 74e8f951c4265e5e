#!/usr/bin/env bash
# A user lives through DAYS days (default 90) with two PCs whose clocks drift: one loses 10 s a
# day and 2 s at each start, one gains 10 s a day and loses 2 s at each start. Each PC starts
# every 4 to 48 hours (seeded random) through `pc boot --after`; Taktwerk is installed at the
# first prompt, and whenever the calculator comes up the user types the true time
# (`pc clock true`) to the second. A twin of each PC without Taktwerk lives the same starts.
#
# Prints, per PC: the days until the calibration is complete (stage 3), the largest |deviation|
# from the true time after it, and the twin's uncorrected deviation over the same span. Writes
# the deviations to bench/calibration.csv and, with gnuplot, the plot bench/calibration.svg that
# the README shows.
#
#   bench/calibration.sh [BUILD_DIR] [DAYS] [SEED]     (default: build, 90, 1996)
#
# The plot needs gnuplot (Debian: apt-get install gnuplot-nox); without it only the figures and
# the CSV come out.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
days="${2:-90}"
seed="${3:-1996}"
out_svg="$root/bench/calibration.svg"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAKTWERK_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target pc command_com distribution_disk -j4 >/dev/null

# The true time follows the host's local time; in UTC no host summer time moves it, and the
# span below (from 10 April) holds no switch of the corrector's either.
export TZ=UTC
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
csv="$root/bench/calibration.csv"

pc() { "$build/pc" --machine "$work/$1" --mount A="$build/dist" "${@:2}"; }
true_ms() {  # the machine's true time, ms since 1970
  local text
  text="$(pc "$1" clock true)"
  echo $(( $(date -u -d "${text:0:19}" +%s) * 1000 + 10#${text:20:2} * 10 ))
}
stage() {  # calibrationStage, byte 12 of TAKTWERK.DAT (the installer spells it Taktwerk.dat)
  od -An -tu1 -j12 -N1 "$(find "$work/$1/C" -maxdepth 2 -iname taktwerk.dat | head -1)" | tr -d ' '
}

# Both twins travel to the next 10 April, 09:00; the one with Taktwerk installs it at the prompt.
start_pc() {  # name, drift, with-taktwerk
  local now target year
  now=$(( $(true_ms "$1") / 1000 ))
  year=$(date -u -d "@$now" +%Y)
  target=$(date -u -d "$year-04-10 09:00:00" +%s)
  (( target > now )) || target=$(date -u -d "$((year + 1))-04-10 09:00:00" +%s)
  local keys="EXIT<Enter>"
  [ "$3" = yes ] && keys="A:\\INSTALLT<Enter>I<Enter><Enter>JO<Enter>EXIT<Enter>"
  pc "$1" boot --after "$(( (target - now) / 60 ))m" --type "$keys" >/dev/null
  pc "$1" clock set "$(pc "$1" clock true)"
  pc "$1" clock drift "$2"
  pc "$1" clock loss 2
}

# What the user types when the calculator asks: the true time as the wall clock shows it at
# <Enter>, a second after the start (the corrector's screens), and at stage 0 the date.
answer() {  # stage, true ms at the start
  local seconds=$(( ($2 + 1000) / 1000 ))
  local hms dmy
  hms=$(date -u -d "@$seconds" +%H%M%S)
  dmy=$(date -u -d "@$seconds" +%d%m%Y)
  case "$1" in
    0) echo "r1o$hms<Enter>$dmy<Enter>o " ;;
    1) echo "r2o$hms<Enter>o " ;;
    2) echo "r3o$hms<Enter>o " ;;
    *) echo "" ;;
  esac
}

echo "pc,day,corrected,uncorrected,stage" >"$csv"
live() {  # name, drift
  local name="$1"
  start_pc "$name" "$2" yes
  start_pc "$name-twin" "$2" no
  local begin elapsed_ms=0 calibrated_day="" worst_ms=0
  begin=$(true_ms "$name")
  RANDOM="$seed"
  while (( elapsed_ms < days * 86400000 )); do
    local gap_min=$(( 240 + RANDOM % 2641 ))
    local before keys status stage_before
    stage_before="$(stage "$name")"
    if (( stage_before < 3 )); then
      # The typed second depends on where in its second the true time stands; start each
      # start that may type at the same point of it (0.2 s), so that runs repeat their figures.
      local frac=$(( $(true_ms "$name") % 1000 ))
      sleep "$(awk -v f="$frac" 'BEGIN { printf "%.3f", ((1200 - f) % 1000) / 1000 }')"
    fi
    before=$(( $(true_ms "$name") + gap_min * 60000 ))
    keys="$(answer "$stage_before" "$before")"
    status=0
    pc "$name" boot --after "${gap_min}m" --no-prompt --type "$keys" --screen "$work/screen.txt" >/dev/null || status=$?
    if (( status != 0 )); then
      echo "calibration: a start of $name ended with $status; its screen:" >&2
      cat "$work/screen.txt" >&2
      exit 1
    fi
    pc "$name-twin" boot --after "${gap_min}m" --no-prompt --headless >/dev/null
    elapsed_ms=$(( $(true_ms "$name") - begin ))
    local deviation twin stage_now day
    deviation="$(pc "$name" clock deviation)"
    twin="$(pc "$name-twin" clock deviation)"
    stage_now="$(stage "$name")"
    day=$(awk -v ms="$elapsed_ms" 'BEGIN { printf "%.3f", ms / 86400000 }')
    echo "$name,$day,$deviation,$twin,$stage_now" >>"$csv"
    if [ -n "$calibrated_day" ]; then
      local ms
      ms=$(awk -v d="$deviation" 'BEGIN { d = d < 0 ? -d : d; printf "%d", d * 1000 + 0.5 }')
      (( ms > worst_ms )) && worst_ms=$ms
    elif [ "$stage_now" = 3 ]; then
      calibrated_day="$day"
    fi
  done
  local final_twin
  final_twin="$(pc "$name-twin" clock deviation)"
  printf '%-6s drift %+4s s/day, loss 2 s/start: calibrated after %s days; largest |deviation| after: %s s; uncorrected over the same %s days: %s s\n' \
    "$name" "$2" "${calibrated_day:-(never)}" \
    "$(awk -v ms="$worst_ms" 'BEGIN { printf "%.2f", ms / 1000 }')" \
    "$(awk -v ms="$elapsed_ms" 'BEGIN { printf "%.1f", ms / 86400000 }')" "$final_twin"
}

live loses -10
live gains 10

if command -v gnuplot >/dev/null; then
  gnuplot <<EOF
set terminal svg size 900,480 font "sans,12" background "white"
set output "$out_svg"
set datafile separator ","
set title "A drifting PC clock with and without Taktwerk (starts every 4-48 h, 2 s lost at each)"
set xlabel "days"
set ylabel "deviation from the true time (s)"
set key top left
set grid
plot "< grep '^loses' $csv" using 2:4 with lines lw 2 lc rgb "#d62728" title "loses 10 s/day, uncorrected", \
     "< grep '^gains' $csv" using 2:4 with lines lw 2 lc rgb "#ff7f0e" title "gains 10 s/day, uncorrected", \
     "< grep '^loses' $csv" using 2:3 with linespoints pt 7 ps 0.4 lw 2 lc rgb "#1f77b4" title "loses 10 s/day, with Taktwerk", \
     "< grep '^gains' $csv" using 2:3 with linespoints pt 7 ps 0.4 lw 2 lc rgb "#2ca02c" title "gains 10 s/day, with Taktwerk"
EOF
  echo "plot: $out_svg"
else
  echo "calibration: gnuplot is not installed (Debian: apt-get install gnuplot-nox); no plot" >&2
fi
