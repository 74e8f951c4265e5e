#!/usr/bin/env bash
# The README's calibration table is what bench/calibration.sh prints for 90 days and seed 1996
# (run on this build, as it stands), and the agreement it claims between the programs and the
# rules replayed is within a hundredth of a second.
#   readme_table_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source="$2"
printed="$(mktemp)"
trap 'rm -f "$printed"' EXIT
"$source/bench/calibration.sh" --no-build "$build" 90 1996 >"$printed"
table() { sed -n '/^<!-- calibration-table -->$/,/^<!-- \/calibration-table -->$/p' "$1"; }
if ! diff <(table "$source/README.md") <(table "$printed"); then
  echo "the README's table (<) is not what bench/calibration.sh prints (>):" \
    "bench/calibration.sh --readme $build 90 1996 writes it" >&2
  exit 1
fi
agreement="$(table "$printed" | sed -n 's/.* agree to \([0-9.]*\) s at every one of.*/\1/p')"
[ -n "$agreement" ] || { echo "no agreement figure among the printed ones" >&2; exit 1; }
awk -v a="$agreement" 'BEGIN { exit !(a <= 0.01) }' ||
  { echo "programs and model are $agreement s apart, more than 0.01 s" >&2; exit 1; }
