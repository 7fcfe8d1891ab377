#!/usr/bin/env bash
# Times the full conversion of 2,000 and 32,000 areas in 255 groups against copying the same
# IMAIL.AR into the same directory with cp --reflink=never, and prints the ratios, and the
# peak memory of one run (maximum resident set, /usr/bin/time from the time package) against
# the bound of twice IMAIL.AR's size plus 16 MiB.
#   bash bench/run.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-11}
cmake --preset release >/dev/null
cmake --build build/release --target zenor zenor_make_bench_config >/dev/null
zenor=$PWD/build/release/zenor
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
time_ns() {  # command... -> nanoseconds of one run
  local start end
  start=$(date +%s%N); "$@" >/dev/null 2>&1; end=$(date +%s%N)
  echo $((end - start))
}

for areas in 2000 32000; do
  dir=$work/$areas
  mkdir -p "$dir/IMAIL" "$dir/MAX"
  ./build/release/bench/zenor_make_bench_config "$areas" "$dir/IMAIL"
  mv "$dir/IMAIL/ACCESS.CTL" "$dir/MAX/"
  cd "$dir"
  "$zenor" IMAIL MAX "(dt)" >/dev/null  # warm the cache
  zt=$(for _ in $(seq "$runs"); do time_ns "$zenor" IMAIL MAX "(dt)"; done | median)
  # Both replace what an earlier run left: zenor its work files and MSGAREA.CTL, cp its copy.
  ct=$(for _ in $(seq "$runs"); do time_ns cp --reflink=never IMAIL/IMAIL.AR IMAIL/COPY.AR; done | median)
  peak=$(/usr/bin/time -f %M "$zenor" IMAIL MAX "(dt)" 2>&1 >/dev/null | tail -1)
  size=$(stat -c %s IMAIL/IMAIL.AR)
  cd - >/dev/null
  awk -v a="$areas" -v z="$zt" -v c="$ct" 'BEGIN { printf "%6d areas: zenor %.1f ms, cp %.1f ms, ratio %.2f\n", a, z / 1e6, c / 1e6, z / c }'
  awk -v a="$areas" -v p="$peak" -v s="$size" 'BEGIN { bound = (2 * s + 16 * 1048576) / 1024; printf "%6d areas: peak memory %.1f MiB, bound %.1f MiB (IMAIL.AR %.1f MiB) %s\n", a, p / 1024, bound / 1024, s / 1048576, p <= bound ? "within" : "OVER" }'
done
