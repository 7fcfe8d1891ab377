#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset, clang 14) and runs each for the given number of
# seconds (default 60), starting from its kept corpus:
#
#   fuzz/run.sh [seconds] [target...]    (default: every target; 0 seconds: no time limit)
#
# FUZZ_FLAGS adds libFuzzer options, e.g. FUZZ_FLAGS=-runs=10000000 for a long run that ends
# after that many executions.
# New inputs go to build/fuzz/corpus; an input that breaks a promise is written to
# build/fuzz/findings and ends the script with a failure: copy it to
# fuzz/regressions/<target>/ once the fault is mended. Prints each target's executions and
# executions per second.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
seconds="${1:-60}"
shift || true
targets=("$@")
[ "${#targets[@]}" -gt 0 ] || targets=(whole_run access_levels records division_writer)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# The targets write their files at every input: a memory file system keeps that cheap.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

read -r -a extra_flags <<<"${FUZZ_FLAGS:-}"
status=0
for target in "${targets[@]}"; do
  # Inputs longer than this only repeat what shorter ones reach, and slow every execution:
  # a whole configuration needs room for IMAIL.CF's 12,632-byte record, an ACCESS.CTL line
  # is looked at up to 80 bytes, and a group's division lines come from its tags.
  case "$target" in
    whole_run | records) max_len=65536 ;;
    *) max_len=4096 ;;
  esac
  work="$root/build/fuzz/corpus/$target"
  findings="$root/build/fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  log="build/fuzz/$target.log"
  if ! build/fuzz/fuzz/zenor_fuzz_$target -max_total_time="$seconds" -max_len="$max_len" \
      -print_final_stats=1 -artifact_prefix="$findings/" "${extra_flags[@]}" \
      "$work" "$root/fuzz/corpus/$target" "$root/fuzz/regressions/$target" >"$log" 2>&1; then
    status=1
    echo "$target: FINDING (see $log and $findings)"
    # What broke and the input itself, so that a log from another machine is enough to
    # reproduce it: save the hex as fuzz/regressions/<target>/<name> with a hex-to-bytes tool (xxd -r -p).
    grep -E '^(broken:|==[0-9]+==ERROR|SUMMARY)' "$log" | head -5 || true
    for input in "$findings"/*; do
      [ -f "$input" ] || continue
      echo "input $(basename "$input"), $(wc -c <"$input") bytes:"
      od -An -v -tx1 "$input" | tr -d ' \n' | fold -w 160
      echo
    done
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  echo "$target: ${runs:-?} executions, ${rate:-?} per second"
done
exit "$status"
