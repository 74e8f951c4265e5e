#!/usr/bin/env bash
# The fuzzers' smoke run: builds them with clang in a build of their own and runs each for a few
# seconds from its seeds in fuzz/corpus. Exit 77 (skipped) without clang and its libFuzzer runtime.
# Usage: smoke.sh SOURCE_DIR BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail
source_dir=$1
build_dir=$2
seconds=${3:-3}

clang=$(command -v clang++-14 || command -v clang++ || true)
if [[ -z $clang ]]; then
  echo "skipped: no clang++ (install clang and libclang-rt-14-dev to build the fuzzers)"
  exit 77
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! "$clang" -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "skipped: $clang has no libFuzzer runtime (install libclang-rt-14-dev)"
  exit 77
fi

jobs=$(nproc)
((jobs > 6)) && jobs=6
cmake -S "$source_dir" -B "$build_dir" -DCMAKE_CXX_COMPILER="$clang" \
  -DCMAKE_C_COMPILER="${clang/clang++/clang}" -DTAKTWERK_FUZZ=ON -DTAKTWERK_TESTS=OFF >/dev/null
cmake --build "$build_dir" -j"$jobs" --target fuzzers >/dev/null

# The targets run side by side, each on one core, and report in their order.
names=()
pids=()
for seeds in "$source_dir"/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  work="$probe/$name"
  mkdir -p "$work"
  # New inputs go to the scratch folder; the seeds in the tree stay as they are.
  # A run that takes seconds hangs (a loop that never checks for Ctrl-Break, say): a finding.
  "$build_dir/fuzz/$name" -max_total_time="$seconds" -timeout=20 -artifact_prefix="$build_dir/$name-" \
    "$work" "$seeds" >"$probe/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done
failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    echo "$name: $(grep -ao 'Done [0-9]* runs' "$probe/$name.log" | tail -1)"
  else
    echo "$name: FAILED"
    tail -n 40 "$probe/$name.log"
    failed=1
  fi
done
exit $failed
