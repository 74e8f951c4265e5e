#!/usr/bin/env bash
# A user lives with PCs whose clocks drift, on a virtual true time that starts on 10 April 1996,
# 09:00 (German time, with its summer time), so that a seed gives the same figures on every run.
# Each PC starts every 4 to 48 hours (seeded) through `pc boot --after`; Taktwerk is installed
# first. Whenever the calculator comes up, the user does what a person does: reads the wall
# clock, types a second a little ahead, and presses Enter as the wall clock turns to it (the key
# script's <Until>). A twin of each PC without Taktwerk lives the same gaps.
#
# The world of two PCs (the default): one loses 10 s a day, one gains 10 s a day, both lose 2 s at
# each start; DAYS 1 to 190 (before the end of summer time). Besides the plain life, two lives
# show what a user can do: 30 days after the calibration the user starts JUSTAKT at the prompt
# and repeats step 2 (step 3 follows when it comes); and a life with no start in the week between
# steps 1 and 2 but the one when the calculator comes again.
#
# The world of the seasons (--seasons): one PC whose drift follows the year, -12 + 4 cos(2 pi
# (d - 196) / 365.25) s a day (-8 s in mid-July, -16 s in mid-January), and whose start-up loss is
# 1 to 3 s, drawn anew at each start; DAYS 1 to 400 (default 365: both summer-time switches
# fall inside). Besides the plain life, two where the user measures again at the prompt of the
# next start when a start leaves the clock more than 5 s off and the last measurement is a week
# old (over a shorter span step 2 measures more noise than drift): by repeating step 2 (step 3
# follows when it comes), or by initialising again with step 1.
#
# Prints, per PC and life: the days until the calibration is complete (stage 3), the largest
# |deviation| from the true time after it, and beside it the calibration's rules replayed on the
# same starts and typed seconds (bench/calibration_model.py, which shares nothing with the
# programs), also with exact values; how far programs and replay are apart at any start; the
# twin's uncorrected drift. A figure that the span is too short to give is said to be missing.
#
#   bench/calibration.sh [--readme] [--seasons] [--no-build] [BUILD_DIR] [DAYS] [SEED]
#                                                      (default: build, 90 or 365, 1996)
#
# Writes BUILD_DIR/bench/calibration.csv (the deviation after every start; seasons.csv for the
# seasons), the starts the model replays (…_starts.csv) and, with gnuplot, the plot (….svg).
# --readme then writes the table between its markers in README.md and copies the CSV and the
# plot to bench/, where the README shows them; no run changes them otherwise. --no-build uses
# BUILD_DIR as it is. CALIBRATION_JOBS (default 4) lives run at once. Needs python3; the plot
# needs gnuplot (Debian: apt-get install gnuplot-nox).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
readme=no
world=pcs
build_first=yes
args=()
for arg in "$@"; do
  case "$arg" in
    --readme) readme=yes ;;
    --seasons) world=seasons ;;
    --no-build) build_first=no ;;
    -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "calibration: unknown option $arg" >&2; exit 2 ;;
    *) args+=("$arg") ;;
  esac
done
build="${args[0]:-$root/build}"
if [ "$world" = seasons ]; then max_days=400; days="${args[1]:-365}"; else max_days=190; days="${args[1]:-90}"; fi
seed="${args[2]:-1996}"
# From 10 April 1996 the 190 days end before the last Sunday of October (day 200), the first
# summer-time switch; the seasons' 400 days hold both.
if ! [[ "$days" =~ ^[0-9]+$ ]] || (( 10#$days < 1 || 10#$days > max_days )); then
  echo "calibration: DAYS must be 1 to $max_days" >&2
  exit 2
fi
days=$((10#$days))
if ! [[ "$seed" =~ ^[0-9]{1,9}$ ]]; then
  echo "calibration: SEED must be a number of up to 9 digits" >&2
  exit 2
fi
seed=$((10#$seed))
command -v python3 >/dev/null || { echo "calibration: needs python3" >&2; exit 1; }

if [ "$build_first" = yes ]; then
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAKTWERK_TESTS=OFF >/dev/null
  fi
  cmake --build "$build" --target pc command_com distribution_disk -j4 >/dev/null
fi

# The true time is German wall-clock time, its summer time by the rule of the EU since 1996 (a
# rule of its own, so no zone database of the host plays a part).
export TZ='CET-1CEST,M3.5.0,M10.5.0/3'
out="$build/bench"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
model="$root/bench/calibration_model.py"
jobs="${CALIBRATION_JOBS:-4}"
start_time="1996-04-10 09:00:00"
typed_ahead_ms=7000  # the calculator's entry field is up within 4.5 s of a start
repeat_after_days=30
again_above_ms=5000
again_after_ms=$((7 * 86400000))
if [ "$world" = seasons ]; then
  name=seasons
  pcs=("seasons:-12:4:2:1")            # name:drift:yearly swing:loss:spread (s)
  lives=(plain refit reinit)
else
  name=calibration
  pcs=("loses:-10:0:2:0" "gains:10:0:2:0")
  lives=(plain repeat quiet)
fi
csv="$out/$name.csv"

pc() { "$build/pc" --machine "$work/$1" --mount A="$build/dist" "${@:2}"; }

# The true time of a machine as a UTC instant in ms (the virtual instant and the time travelled),
# to the ms, from its state file (pc prints hundredths); in REPLY.
true_utc_ms() {
  local key value virtual=0 travel=0
  while read -r key value; do
    case "$key" in
      virtual-utc-ms) virtual=$value ;;
      travel-ms) travel=$value ;;
    esac
  done <"$work/$1/machine.state"
  REPLY=$((virtual + travel))
}
# The local wall clock of a UTC instant in ms, in REPLY.
wall_ms() {
  local zone
  printf -v zone '%(%z)T' $(($1 / 1000))
  local sign=${zone:0:1} hours=$((10#${zone:1:2})) minutes=$((10#${zone:3:2}))
  REPLY=$(($1 + ${sign}1 * (hours * 60 + minutes) * 60000))
}
stage() {  # calibrationStage, byte 12 of the data file
  od -An -tu1 -j12 -N1 "$data" | tr -d ' '
}

# Nobody starts the PC in the night of a summer-time switch, before 04:00: there the corrector has
# switched the PC clock at 00:00 (by the date, as on a real PC) before the wall clock switches, so
# a time typed then is an hour off. True, with the minutes to 04:00 in REPLY, for a start then.
night_of_switch() {  # UTC instant (ms)
  local when month day weekday hour minute
  printf -v when '%(%m %d %w %H %M)T' $(($1 / 1000))
  read -r month day weekday hour minute <<<"$when"
  [[ "$month" == 03 || "$month" == 10 ]] && ((weekday == 0 && 10#$day >= 25 && 10#$hour < 4)) ||
    return 1
  REPLY=$(((4 - 10#$hour) * 60 - 10#$minute))
}

# Nor does anyone measure by hand around midnight (the calculator sets the time on the PC clock's
# date, which may still be the day before): true for a start from 23:50 to 00:10.
near_midnight() {  # UTC instant (ms)
  local hhmm
  printf -v hhmm '%(%H%M)T' $(($1 / 1000))
  ((10#$hhmm >= 2350 || 10#$hhmm < 10))
}

# The gaps between starts: minutes from 240 to 2880, from a generator of our own (the same on
# every shell), one sequence per seed.
next_gap() {
  rng=$(((rng * 1103515245 + 12345) % 2147483648))
  REPLY=$((240 + (rng >> 8) % 2641))
}

# A machine on the virtual true time at the start, its clock set to it; with Taktwerk installed
# (the installer's keys) when asked. The installer's own waits take some virtual seconds, so the
# true time is put to the start after it.
new_pc() {  # name, drift, swing, loss, spread, with-taktwerk
  pc "$1" clock true --virtual "$start_time"
  if [ "$6" = yes ]; then
    pc "$1" boot --type 'A:\INSTALLT<Enter>I<Enter><Enter>JO<Enter>EXIT<Enter>' >/dev/null
    # The installer spells them C:\taktwerk\Taktwerk.dat.
    data="$(find "$work/$1/C" -maxdepth 2 -iname taktwerk.dat | head -1)"
    [ -n "$data" ] || { echo "calibration: the installation failed" >&2; exit 1; }
    pc "$1" clock true --virtual "$start_time"
  fi
  pc "$1" clock set "$start_time"
  pc "$1" clock drift "$2" --yearly "$3"
  pc "$1" clock loss "$4" --spread "$5" --seed "$seed"
}

# What the user types at a start, should the calculator come: a second some seconds after the
# start, entered as the wall clock turns to it; at stage 0 the date too. By hand: JUSTAKT at the
# prompt, and there step 2 (a repeat) or step 1 (initialising again).
answer() {  # kind, typed wall-clock second (ms)
  local seconds=$(($2 / 1000)) hms until dmy
  printf -v hms '%(%H%M%S)T' $((seconds - zone_s))
  printf -v until '<Until %(%H:%M:%S)T>' $((seconds - zone_s))
  printf -v dmy '%(%d%m%Y)T' $((seconds - zone_s))
  case "$1" in
    auto0) echo "r1o$hms$until<Enter>$dmy<Enter>o " ;;
    auto1) echo "r2o$hms$until<Enter>o " ;;
    auto2) echo "r3o$hms$until<Enter>o " ;;
    hand2) echo "C:\\TAKTWERK\\JUSTAKT<Enter>r2o$hms$until<Enter>o " ;;
    hand1) echo "C:\\TAKTWERK\\JUSTAKT<Enter>r1o$hms$until<Enter>o " ;;
    *) echo "" ;;
  esac
}

# One life: WORK/LIFE.starts (what the model replays) and WORK/LIFE.rows
# (day,deviation,stage,kind). A twin (without Taktwerk) lives the gaps alone.
live() {  # a PC (name:drift:swing:loss:spread), variant
  local pcdef="$1" variant="$2"
  local pcname drift swing loss spread
  IFS=: read -r pcname drift swing loss spread <<<"$pcdef"
  local life="$pcname-$variant" with=yes
  [ "$variant" = twin ] && with=no
  new_pc "$life" "$drift" "$swing" "$loss" "$spread" "$with"
  local begin before after gap stage_now=0 kind typed keys status deviation
  local calibrated=no calibrated_ms=0 repeated=no again=no start=0 stage_before measured=0
  true_utc_ms "$life"
  begin=$REPLY
  echo "start,before_utc_ms,gap_min,kind,typed_wall_ms,after_utc_ms" >"$work/$life.starts"
  : >"$work/$life.rows"
  rng=$seed
  before=$begin
  while ((before - begin < days * 86400000)); do
    next_gap
    gap=$REPLY
    [ "$with" = yes ] && stage_now="$(stage "$life")"
    [ "$variant" = quiet ] && [ "$stage_now" = 1 ] && gap=$((7 * 1440 + 60))
    night_of_switch $((before + gap * 60000)) && gap=$((gap + REPLY))
    kind=none
    local by_hand_now=yes
    near_midnight $((before + gap * 60000)) && by_hand_now=no
    if [ "$with" = yes ]; then
      case "$stage_now" in 0 | 1 | 2) kind="auto$stage_now" ;; esac
      if [ "$variant" = repeat ] && [ "$calibrated" = yes ] && [ "$repeated" = no ] &&
        [ "$by_hand_now" = yes ] &&
        ((before - begin - calibrated_ms >= repeat_after_days * 86400000)); then
        kind=hand2
        repeated=yes
      fi
      if [ "$again" = yes ] && [ "$by_hand_now" = yes ]; then
        kind=hand2
        [ "$variant" = reinit ] && kind=hand1
        again=no
      fi
    fi
    wall_ms $((before + gap * 60000))
    zone_s=$(((REPLY - before - gap * 60000) / 1000))
    typed=$(((REPLY + typed_ahead_ms + 999) / 1000 * 1000))
    keys="$(answer "$kind" "$typed")"
    local prompt=(--no-prompt)
    [[ "$kind" == hand* ]] && prompt=()
    status=0
    pc "$life" boot --after "${gap}m" "${prompt[@]}" --type "$keys" --screen "$work/$life.screen" \
      >/dev/null || status=$?
    if ((status != 0)); then
      echo "calibration: a start of $life ended with $status; its screen:" >&2
      cat "$work/$life.screen" >&2
      exit 1
    fi
    true_utc_ms "$life"
    after=$REPLY
    deviation="$(pc "$life" clock deviation)"
    stage_before=$stage_now
    [ "$with" = yes ] && stage_now="$(stage "$life")"
    [[ "$stage_now" != "$stage_before" || "$kind" == hand* ]] && measured=$after
    if [ "$calibrated" = no ] && [ "$stage_now" = 3 ]; then
      calibrated=yes
      calibrated_ms=$((after - begin))
    fi
    if [[ "$variant" == refit || "$variant" == reinit ]] && [ "$stage_now" = 3 ] &&
      [[ "$kind" != hand* ]]; then
      local magnitude=${deviation#[+-]}
      magnitude=$((10#${magnitude/./} * 10))
      ((magnitude > again_above_ms && after - measured >= again_after_ms)) && again=yes
    fi
    echo "$start,$before,$gap,$kind,$typed,$after" >>"$work/$life.starts"
    awk -v ms=$((after - begin)) -v d="$deviation" -v s="$stage_now" -v k="$kind" \
      'BEGIN { printf "%.3f,%s,%s,%s\n", ms / 86400000, d, s, k }' >>"$work/$life.rows"
    before=$after
    start=$((start + 1))
  done
}

# All lives at once, CALIBRATION_JOBS at a time; each writes only its own files.
tasks=()
for pcdef in "${pcs[@]}"; do
  for variant in "${lives[@]}" twin; do tasks+=("$pcdef $variant"); done
done
failed=0
running=0
for task in "${tasks[@]}"; do
  # shellcheck disable=SC2086
  (live $task) &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while ((running > 0)); do
  wait -n || failed=1
  running=$((running - 1))
done
((failed == 0)) || { echo "calibration: a life failed" >&2; exit 1; }

# The yardsticks: the rules replayed on each life's starts, as measured and with exact values.
for pcdef in "${pcs[@]}"; do
  IFS=: read -r pcname drift swing loss spread <<<"$pcdef"
  for variant in "${lives[@]}"; do
    life="$pcname-$variant"
    replay=(python3 "$model" --drift "$drift" --swing "$swing" --loss "$loss" --spread "$spread"
            --seed "$seed")
    paste -d, "$work/$life.rows" \
      <("${replay[@]}" <"$work/$life.starts" | tail -n +2 | cut -d, -f2-) \
      <("${replay[@]}" --exact <"$work/$life.starts" | tail -n +2 | cut -d, -f2-) >"$work/$life.all"
  done
done
# day,deviation,stage,kind,model deviation,model stage,exact deviation,exact stage
{
  echo "pc,day,corrected,uncorrected,stage,model"
  for pcdef in "${pcs[@]}"; do
    pcname="${pcdef%%:*}"
    for variant in "${lives[@]}"; do
      life="$pcname-$variant"
      label="$pcname"
      [ "$variant" = plain ] || label="$pcname-$variant"
      if [ "$variant" = plain ]; then
        paste -d, "$work/$life.all" "$work/$pcname-twin.rows" |
          awk -F, -v pc="$label" '{ print pc "," $1 "," $2 "," (NF > 8 ? $10 : "") "," $3 "," $5 }'
      else
        awk -F, -v pc="$label" '{ print pc "," $1 "," $2 ",," $3 "," $5 }' "$work/$life.all"
      fi
    done
  done
} >"$csv"
for pcdef in "${pcs[@]}"; do
  pcname="${pcdef%%:*}"
  for variant in "${lives[@]}"; do
    tail -n +2 "$work/$pcname-$variant.starts" | sed "s/^/$pcname-$variant,/"
  done
done | sed '1i life,start,before_utc_ms,gap_min,kind,typed_wall_ms,after_utc_ms' >"$out/${name}_starts.csv"

python3 "$root/bench/calibration_report.py" --world "$world" --days "$days" --seed "$seed" \
  --work "$work" --repeat-after "$repeat_after_days" >"$work/report.txt"
cat "$work/report.txt"
echo "figures: $csv"

if command -v gnuplot >/dev/null; then
  # The calculator steps: where a PC's stage changed; after the calibration, a repeat.
  marks="$work/marks.csv"
  awk -F, 'NR > 1 { if ($5 != last[$1]) print $1 "," $2 "," $5 "," (done[$1] ? 1 : 0)
                    last[$1] = $5; if ($5 == 3) done[$1] = 1 }' "$csv" >"$marks"
  gnuplot -e "csv='$csv'; marks='$marks'; out='$out/$name.svg'; days=$days; world='$world'" \
    "$root/bench/calibration.gnuplot"
  echo "plot: $out/$name.svg"
else
  echo "calibration: gnuplot is not installed (Debian: apt-get install gnuplot-nox); no plot" >&2
fi

if [ "$readme" = yes ]; then
  python3 "$root/bench/calibration_report.py" --put-table "$root/README.md" --world "$world" \
    <"$work/report.txt"
  cp "$csv" "$root/bench/$name.csv"
  [ -f "$out/$name.svg" ] && cp "$out/$name.svg" "$root/bench/$name.svg"
  echo "written into $root/README.md; CSV and plot copied to $root/bench/"
fi
