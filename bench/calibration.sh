#!/usr/bin/env bash
# A user lives through DAYS days (default 90) with two PCs whose clocks drift: one loses 10 s a
# day, one gains 10 s a day, and both lose 2 s at each start. Each PC starts every 4 to 48 hours
# (seeded random) through `pc boot --after`; Taktwerk is installed at the first prompt. Whenever
# the calculator comes up, the user does what a person does: reads the wall clock, types a second
# a little ahead, and presses Enter as the wall clock turns to it (the key script's <Until>). A
# twin of each PC without Taktwerk lives the same starts. Two more lives of each PC show what a
# user can do: on the same starts, 30 days after the calibration the user starts JUSTAKT at the
# prompt and repeats step 2, and step 3 when it comes; and a life with no start in the week
# between steps 1 and 2 but the one when the calculator comes again.
#
# Prints, per PC: the days until the calibration is complete (stage 3), how close to the true
# time each calculator step set the clock, the largest |deviation| from the true time after the
# calibration, and beside it two yardsticks on the same starts and typed seconds: the
# calibration's rules replayed in plain arithmetic (bench/calibration_model.py, which shares
# nothing with the programs), also with exact values; the physical limit; the twin's uncorrected
# drift; then the figures of the repeat and of the quiet first week.
#
#   bench/calibration.sh [--readme] [BUILD_DIR] [DAYS] [SEED]     (default: build, 90, 1996)
#
# Writes BUILD_DIR/bench/calibration.csv (the deviation after every start), calibration_starts.csv
# (what the model replays) and, with gnuplot, the plot calibration.svg. --readme then copies the
# CSV and the plot to bench/, where the README shows them; no run changes them otherwise.
# Needs python3; the plot needs gnuplot (Debian: apt-get install gnuplot-nox).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
readme=no
args=()
for arg in "$@"; do
  case "$arg" in
    --readme) readme=yes ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "calibration: unknown option $arg" >&2; exit 2 ;;
    *) args+=("$arg") ;;
  esac
done
build="${args[0]:-$root/build}"
days="${args[1]:-90}"
seed="${args[2]:-1996}"
# From 10 April the span holds no summer/winter switch of the corrector's (the last Sunday of
# October comes after 198 days at the earliest).
if ! [[ "$days" =~ ^[0-9]+$ ]] || (( days < 1 || days > 190 )); then
  echo "calibration: DAYS must be 1 to 190" >&2
  exit 2
fi
if ! [[ "$seed" =~ ^[0-9]+$ ]]; then
  echo "calibration: SEED must be a number" >&2
  exit 2
fi
command -v python3 >/dev/null || { echo "calibration: needs python3" >&2; exit 1; }

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAKTWERK_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target pc command_com distribution_disk -j4 >/dev/null

# The true time follows the host's local time; in UTC no host summer time moves it.
export TZ=UTC
out="$build/bench"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
csv="$out/calibration.csv"
starts="$out/calibration_starts.csv"
model="$root/bench/calibration_model.py"
repeat_after_days=30
loss=2

pc() { "$build/pc" --machine "$work/$1" --mount A="$build/dist" "${@:2}"; }
true_ms() {  # the machine's true time, ms since 1970
  local text
  text="$(pc "$1" clock true)"
  echo $(( $(date -u -d "${text:0:19}" +%s) * 1000 + 10#${text:20:2} * 10 ))
}
stage() {  # calibrationStage, byte 12 of TAKTWERK.DAT (the installer spells it Taktwerk.dat)
  od -An -tu1 -j12 -N1 "$(find "$work/$1/C" -maxdepth 2 -iname taktwerk.dat | head -1)" | tr -d ' '
}
days_of() { awk -v ms="$1" 'BEGIN { printf "%.3f", ms / 86400000 }'; }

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
  pc "$1" clock loss "$loss"
}

# What the user types at a start, should the calculator come: a second a few seconds after the
# start (the calculator's entry field is up within 2.5 s), entered as the wall clock turns to it;
# at stage 0 the date too. By hand: JUSTAKT at the prompt, and there step 2.
answer() {  # stage, typed second (ms), by hand (1 or 0)
  local seconds=$(( $2 / 1000 ))
  local hms until dmy
  hms=$(date -u -d "@$seconds" +%H%M%S)
  until="<Until $(date -u -d "@$seconds" +%H:%M:%S)>"
  dmy=$(date -u -d "@$seconds" +%d%m%Y)
  if [ "$3" = 1 ]; then
    echo "C:\\TAKTWERK\\JUSTAKT<Enter>r2o$hms$until<Enter>o "
    return
  fi
  case "$1" in
    0) echo "r1o$hms$until<Enter>$dmy<Enter>o " ;;
    1) echo "r2o$hms$until<Enter>o " ;;
    2) echo "r3o$hms$until<Enter>o " ;;
    *) echo "" ;;
  esac
}

echo "pc,day,corrected,uncorrected,stage,model" >"$csv"
echo "pc,start,before_ms,gap_min,typed_ms,by_hand" >"$starts"
declare -A twin_deviation   # drift:start -> the uncorrected twin's deviation after that start

# One life of a PC with Taktwerk, as the variant has it: plain; repeat (steps 2 and 3 once more,
# 30 days after the calibration); quiet (no start between steps 1 and 2 but the one a week later).
# Leaves WORK/NAME.all: day,corrected,uncorrected,stage,by_hand,model,model stage,exact,exact stage.
live() {  # name, drift, variant
  local name="$1" drift="$2" variant="$3"
  start_pc "$name" "$drift" yes
  [ "$variant" = plain ] && start_pc "$name-twin" "$drift" no
  local initial begin elapsed_ms=0 start=0 calibrated_ms="" repeated=no rows="$work/$name.rows"
  initial="$(pc "$name" clock deviation)"
  begin=$(true_ms "$name")
  : >"$rows"
  RANDOM="$seed"
  while (( elapsed_ms < days * 86400000 )); do
    local gap_min=$(( 240 + RANDOM % 2641 ))
    local stage_before before typed_ms by_hand=0 keys status
    stage_before="$(stage "$name")"
    [ "$variant" = quiet ] && [ "$stage_before" = 1 ] && gap_min=$(( 7 * 1440 + 60 ))
    before=$(true_ms "$name")
    typed_ms=$(( (before + gap_min * 60000 + 4000 + 999) / 1000 * 1000 ))
    if [ "$variant" = repeat ] && [ -n "$calibrated_ms" ] && [ "$repeated" = no ] &&
       (( before - begin - calibrated_ms >= repeat_after_days * 86400000 )); then
      by_hand=1
      repeated=yes
    fi
    keys="$(answer "$stage_before" "$typed_ms" "$by_hand")"
    local prompt=(--no-prompt)
    (( by_hand )) && prompt=()
    status=0
    pc "$name" boot --after "${gap_min}m" "${prompt[@]}" --type "$keys" --screen "$work/screen.txt" \
      >/dev/null || status=$?
    if (( status != 0 )); then
      echo "calibration: a start of $name ended with $status; its screen:" >&2
      cat "$work/screen.txt" >&2
      exit 1
    fi
    if [ "$variant" = plain ]; then
      pc "$name-twin" boot --after "${gap_min}m" --no-prompt --headless >/dev/null
      twin_deviation[$drift:$start]="$(pc "$name-twin" clock deviation)"
    fi
    elapsed_ms=$(( $(true_ms "$name") - begin ))
    local stage_now
    stage_now="$(stage "$name")"
    [ -z "$calibrated_ms" ] && [ "$stage_now" = 3 ] && calibrated_ms=$elapsed_ms
    echo "$name,$start,$before,$gap_min,$typed_ms,$by_hand" >>"$starts"
    # The twin lived the starts of the plain life, which a quiet one does not share.
    local twin=""
    [ "$variant" != quiet ] && twin="${twin_deviation[$drift:$start]}"
    echo "$(days_of "$elapsed_ms"),$(pc "$name" clock deviation),$twin,$stage_now,$by_hand" >>"$rows"
    start=$(( start + 1 ))
  done

  # The yardsticks: the rules replayed on these starts, as measured and with exact values.
  grep "^$name," "$starts" | cut -d, -f2- | sed '1i start,before_ms,gap_min,typed_ms,by_hand' >"$work/$name.starts"
  local replay=(python3 "$model" --drift "$drift" --loss "$loss" --deviation "$initial")
  paste -d, "$rows" \
    <("${replay[@]}" <"$work/$name.starts" | tail -n +2 | cut -d, -f2-) \
    <("${replay[@]}" --exact <"$work/$name.starts" | tail -n +2 | cut -d, -f2-) >"$work/$name.all"
  awk -F, -v pc="$name" '{ print pc "," $1 "," $2 "," $3 "," $4 "," $6 }' "$work/$name.all" >>"$csv"
}

# Figures of a life (WORK/NAME.all).
largest() {  # name, column, from day (exclusive), to day: the largest |value| in that span
  awk -F, -v c="$2" -v from="$3" -v to="${4:-1e9}" \
    '$1 > from && $1 <= to { d = $c < 0 ? -$c : $c; if (d > m) m = d } END { printf "%.2f", m }' "$work/$1.all"
}
first_day() {  # name, stage column, stage, after day: the day it first shows that stage
  awk -F, -v c="$2" -v s="$3" -v after="${4:-0}" '$1 > after && $c == s { print $1; exit }' "$work/$1.all"
}
step_precision() {  # name: the largest |deviation| right after a calculator step
  awk -F, '$4 != last { d = $2 < 0 ? -$2 : $2; if (d > m) m = d } { last = $4 } END { printf "%.2f", m }' \
    "$work/$1.all"
}
report() {  # name, drift
  local name="$1" calibrated replayed_at last
  calibrated="$(first_day "$name" 4 3)"
  replayed_at="$(first_day "$name" 7 3)"
  last="$(tail -1 "$work/$name.all" | cut -d, -f1)"
  printf '%s: drift %+d s/day, %d s lost at each start; %d starts in %.1f days\n' \
    "$name" "$2" "$loss" "$(wc -l <"$work/$name.all")" "$last"
  printf '  calibrated after %s days (the rules replayed: %s); each calculator step set the clock within %s s\n' \
    "${calibrated:-(never)}" "${replayed_at:-(never)}" "$(step_precision "$name")"
  [ -n "$calibrated" ] &&
    printf '  largest |deviation| after the calibration: %s s; the rules replayed: %s s; with exact values: %s s\n' \
      "$(largest "$name" 2 "$calibrated")" "$(largest "$name" 6 "$replayed_at")" "$(largest "$name" 8 "$replayed_at")"
  echo "  physical limit: about 1.5 s (a typed second is good to +-0.5 s; the corrector does not step 1 s or less)"
  printf '  the programs and the replay apart by at most %s s at any start; uncorrected (the twin): %+.2f s\n' \
    "$(awk -F, '{ d = $2 - $6; d = d < 0 ? -d : d; if (d > m) m = d } END { printf "%.2f", m }' "$work/$name.all")" \
    "$(tail -1 "$work/$name.all" | cut -d, -f3)"

  # The repeat: from where step 3 is done again, against as many days after the calibration.
  local by_hand again span
  by_hand="$(awk -F, '$5 == 1 { print $1; exit }' "$work/$name-repeat.all")"
  again="$([ -n "$by_hand" ] && first_day "$name-repeat" 4 3 "$by_hand")"
  if [ -n "$again" ]; then
    span="$(awk -v a="$last" -v b="$again" 'BEGIN { printf "%.1f", a - b }')"
    printf '  steps 2 and 3 repeated (step 2 on day %s, step 3 on day %s): in the %s days after, at most %s s\n' \
      "$by_hand" "$again" "$span" "$(largest "$name-repeat" 2 "$again")"
    printf '    (the rules replayed: %s s); without the repeat, in the first %s days after the calibration: %s s\n' \
      "$(largest "$name-repeat" 6 "$again")" "$span" \
      "$(largest "$name" 2 "$calibrated" "$(awk -v a="$calibrated" -v s="$span" 'BEGIN { print a + s }')")"
  else
    echo "  (steps 2 and 3 not repeated within $days days)"
  fi
  local quiet
  quiet="$(first_day "$name-quiet" 4 3)"
  [ -n "$quiet" ] &&
    printf '  no start in the week between steps 1 and 2: calibrated after %s days, then at most %s s (the rules replayed: %s s)\n' \
      "$quiet" "$(largest "$name-quiet" 2 "$quiet")" "$(largest "$name-quiet" 6 "$quiet")"
  return 0
}

for pc_drift in loses:-10 gains:10; do
  for variant in plain repeat quiet; do
    name="${pc_drift%:*}"
    [ "$variant" = plain ] || name="$name-$variant"
    live "$name" "${pc_drift#*:}" "$variant"
  done
done
report loses -10
report gains 10
echo "figures: $csv"

if command -v gnuplot >/dev/null; then
  # The calculator steps: where a PC's stage changed; after the calibration, a repeat.
  marks="$work/marks.csv"
  awk -F, 'NR > 1 { if ($5 != last[$1]) print $1 "," $2 "," $5 "," (done[$1] ? 1 : 0)
                    last[$1] = $5; if ($5 == 3) done[$1] = 1 }' "$csv" >"$marks"
  gnuplot -e "csv='$csv'; marks='$marks'; out='$out/calibration.svg'; days=$days" \
    "$root/bench/calibration.gnuplot"
  echo "plot: $out/calibration.svg"
else
  echo "calibration: gnuplot is not installed (Debian: apt-get install gnuplot-nox); no plot" >&2
fi

if [ "$readme" = yes ]; then
  cp "$csv" "$root/bench/calibration.csv"
  [ -f "$out/calibration.svg" ] && cp "$out/calibration.svg" "$root/bench/calibration.svg"
  echo "copied to $root/bench/ for the README"
fi
