#!/usr/bin/env bash
# Times the full conversion of 2,000 and 32,000 areas in 255 groups against copying the same
# IMAIL.AR into the same directory with cp --reflink=never. The two run in turn, one pair at a
# time (zenor, cp, zenor, cp, ...), so both see the machine as it is at that moment; the ratio
# is taken pair by pair and its median printed, with the median times of both, the same for
# their CPU time, and zenor's peak memory (its largest resident size) against its bound, twice
# IMAIL.AR's size plus 16 MiB.
#   bash bench/run.sh [pairs] [warm-up pairs]
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-21}
warmups=${2:-2}
cmake --preset release >/dev/null
cmake --build build/release --target zenor zenor_make_bench_config >/dev/null
zenor=$PWD/build/release/zenor
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for areas in 2000 32000; do
  dir=$work/$areas
  mkdir -p "$dir/IMAIL" "$dir/MAX"
  ./build/release/bench/zenor_make_bench_config "$areas" "$dir/IMAIL"
  mv "$dir/IMAIL/ACCESS.CTL" "$dir/MAX/"
  # Both replace what an earlier run left: zenor its work files and MSGAREA.CTL, cp its copy.
  python3 - "$areas" "$dir" "$pairs" "$warmups" "$zenor" <<'EOF'
import os, statistics, sys, time

areas, directory, pairs, warmups, zenor = sys.argv[1:]
pairs, warmups = int(pairs), int(warmups)
os.chdir(directory)
commands = {
    "zenor": [zenor, "IMAIL", "MAX", "(dt)"],
    "cp": ["cp", "--reflink=never", "IMAIL/IMAIL.AR", "IMAIL/COPY.AR"],
}

def run(argv):
    """Wall seconds, CPU seconds and peak resident MiB of one run, from the kernel's accounting."""
    actions = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
               (os.POSIX_SPAWN_DUP2, 1, 2)]
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, os.environ, file_actions=actions)
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{argv[0]} failed with {os.waitstatus_to_exitcode(status)}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024

for _ in range(warmups):
    run(commands["zenor"]), run(commands["cp"])
results = [(run(commands["zenor"]), run(commands["cp"])) for _ in range(pairs)]

def median_ms(values):
    return statistics.median(values) * 1e3

# The promise on memory: the peak stays within twice IMAIL.AR's size plus 16 MiB.
peak = max(z[2] for z, _ in results)
bound = 2 * os.path.getsize("IMAIL/IMAIL.AR") / 2**20 + 16
ratios = [z[0] / c[0] for z, c in results]
# CPU time is what a busy machine disturbs least: its ratio is printed beside.
cpu_ratios = [z[1] / c[1] for z, c in results if c[1] > 0]
print(f"{int(areas):6d} areas, {pairs} pairs: ratio {statistics.median(ratios):.2f} "
      f"(median of pairs, {min(ratios):.2f} to {max(ratios):.2f}); "
      f"zenor {median_ms(z[0] for z, _ in results):.1f} ms, "
      f"cp {median_ms(c[0] for _, c in results):.1f} ms (medians); "
      f"cpu: ratio {statistics.median(cpu_ratios) if cpu_ratios else float('nan'):.2f}, "
      f"zenor {median_ms(z[1] for z, _ in results):.1f} ms, "
      f"cp {median_ms(c[1] for _, c in results):.1f} ms; "
      f"zenor peak {peak:.1f} MiB, bound {bound:.1f} MiB ({'holds' if peak <= bound else 'EXCEEDED'})")
EOF
done
