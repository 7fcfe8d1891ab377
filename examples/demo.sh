#!/usr/bin/env bash
# Builds zenor and runs it on the example configuration, in a scratch copy so the
# repository stays clean: scratch/demo/IMAIL (IMAIL files) and scratch/demo/MAX (Maximus).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build build/release --target zenor >/dev/null
rm -rf scratch/demo
mkdir -p scratch/demo/IMAIL scratch/demo/MAX
cp examples/IMAIL.CF examples/IMAIL.GR examples/IMAIL.AR scratch/demo/IMAIL/
cp examples/ACCESS.CTL scratch/demo/MAX/
cd scratch/demo
status=0
../../build/release/zenor IMAIL MAX "(dt)" "$@" || status=$?
echo "zenor exited with $status; MSGAREA.CTL is in scratch/demo/MAX, zenor.log in scratch/demo"
exit "$status"
