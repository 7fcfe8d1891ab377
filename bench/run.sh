#!/usr/bin/env bash
# Times the full conversion of 2,000 and 32,000 areas in 255 groups against a durable copy:
# copying the same IMAIL.AR with cp --reflink=never, then writing a file as large as the
# MSGAREA.CTL produced and flushing it to the disk (dd conv=fsync), in one command, in the
# same directory. IMAIL.AR is written a record at a time, as IMAIL writes it. The two run in
# turn, one pair at a time (zenor, copy, zenor, copy, ...), so both see the machine as it is
# at that moment; the ratio is taken pair by pair and its median printed, with the median
# times of both, the same for their CPU time, and zenor's peak memory (its largest resident
# size) against its bound, twice IMAIL.AR's size plus 16 MiB. The flush alone is timed beside
# (dd with conv=fsync against dd without). A second, shorter series drops the page cache
# before each command (as root; otherwise it asks the kernel to drop the inputs' pages) and
# gives the ratio of cold runs.
#   bash bench/run.sh [pairs] [warm-up pairs] [cold pairs]
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-21}
warmups=${2:-2}
coldPairs=${3:-7}
cmake --preset release >/dev/null
cmake --build build/release --target zenor zenor_make_bench_config >/dev/null
zenor=$PWD/build/release/zenor
# Beside the build, not in /tmp: the run's files and the copy's must lie on a disk, which a
# temporary directory may not be (tmpfs).
work=$(mktemp -d "$PWD/build/release/bench-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "file system: $(df --output=source,fstype "$work" | tail -n 1 | tr -s ' ') ($work)"

for areas in 2000 32000; do
  dir=$work/$areas
  mkdir -p "$dir/IMAIL" "$dir/MAX"
  ./build/release/bench/zenor_make_bench_config "$areas" "$dir/IMAIL"
  mv "$dir/IMAIL/ACCESS.CTL" "$dir/MAX/"
  # Both replace what an earlier run left: zenor its work files and MSGAREA.CTL, the copy its
  # two files.
  python3 - "$areas" "$dir" "$pairs" "$warmups" "$coldPairs" "$zenor" <<'EOF'
import os, statistics, sys, time

areas, directory, pairs, warmups, cold_pairs, zenor = sys.argv[1:]
pairs, warmups, cold_pairs = int(pairs), int(warmups), int(cold_pairs)
os.chdir(directory)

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

zenor_command = [zenor, "IMAIL", "MAX", "(dt)"]
run(zenor_command)
control_bytes = os.path.getsize("MAX/msgarea.ctl")
write_control = f"dd if=/dev/zero of=MAX/COPY.CTL bs={control_bytes} count=1 status=none"
commands = {
    "zenor": zenor_command,
    "copy": ["sh", "-c", "cp --reflink=never IMAIL/IMAIL.AR IMAIL/COPY.AR && "
                         f"{write_control} conv=fsync"],
    "flush": ["sh", "-c", f"{write_control} conv=fsync"],
    "write": ["sh", "-c", write_control],
}
inputs = ["IMAIL/IMAIL.AR", "IMAIL/IMAIL.GR", "IMAIL/IMAIL.CF", "MAX/ACCESS.CTL"]

def drop_page_cache():
    """Empties the page cache; without the right to, drops the inputs' pages. The method used."""
    os.sync()
    try:
        with open("/proc/sys/vm/drop_caches", "w") as control:
            control.write("3\n")
        return "drop_caches"
    except OSError:
        for name in inputs:
            fd = os.open(name, os.O_RDONLY)
            os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
            os.close(fd)
        return "fadvise DONTNEED on the inputs"

def median_ms(values):
    return statistics.median(values) * 1e3

for _ in range(warmups):
    run(commands["zenor"]), run(commands["copy"])
results = []
flushes = []
for _ in range(pairs):
    results.append((run(commands["zenor"]), run(commands["copy"])))
    flushes.append((run(commands["flush"])[0], run(commands["write"])[0]))

# The promise on memory: the peak stays within twice IMAIL.AR's size plus 16 MiB.
peak = max(z[2] for z, _ in results)
bound = 2 * os.path.getsize("IMAIL/IMAIL.AR") / 2**20 + 16
ratios = [z[0] / c[0] for z, c in results]
# CPU time is what a busy machine disturbs least: its ratio is printed beside.
cpu_ratios = [z[1] / c[1] for z, c in results if c[1] > 0]
print(f"{int(areas):6d} areas, {pairs} pairs: ratio {statistics.median(ratios):.2f} "
      f"(median of pairs, {min(ratios):.2f} to {max(ratios):.2f}); "
      f"zenor {median_ms(z[0] for z, _ in results):.1f} ms, "
      f"durable copy {median_ms(c[0] for _, c in results):.1f} ms (medians); "
      f"cpu: ratio {statistics.median(cpu_ratios) if cpu_ratios else float('nan'):.2f}, "
      f"zenor {median_ms(z[1] for z, _ in results):.1f} ms, "
      f"copy {median_ms(c[1] for _, c in results):.1f} ms; "
      f"zenor peak {peak:.1f} MiB, bound {bound:.1f} MiB ({'holds' if peak <= bound else 'EXCEEDED'})")
print(f"{'':6s}        flush of {control_bytes} bytes: dd conv=fsync "
      f"{median_ms(f for f, _ in flushes):.1f} ms, dd alone {median_ms(w for _, w in flushes):.1f} ms, "
      f"the flush {median_ms(f - w for f, w in flushes):.1f} ms (medians)")

if cold_pairs > 0:
    cold = []
    for _ in range(cold_pairs):
        method = drop_page_cache()
        zenor_run = run(commands["zenor"])
        drop_page_cache()
        cold.append((zenor_run, run(commands["copy"])))
    cold_ratios = [z[0] / c[0] for z, c in cold]
    print(f"{'':6s}        cold ({method}), {cold_pairs} pairs: ratio "
          f"{statistics.median(cold_ratios):.2f} ({min(cold_ratios):.2f} to {max(cold_ratios):.2f}); "
          f"zenor {median_ms(z[0] for z, _ in cold):.1f} ms, "
          f"durable copy {median_ms(c[0] for _, c in cold):.1f} ms (medians)")
EOF
done
