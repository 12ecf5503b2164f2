#!/usr/bin/env bash
# The long run of a seeded simulation: SEEDS seeds (default a million) split over every core,
# each share run by one process of the simulation's test program under Wine.
# Usage: tools/simulate.sh PROGRAM [SEEDS] [STEPS] [FIRST_SEED]
#   PROGRAM  a simulation test program of build/x86_64/bin, e.g. desk_simulation_test
# A broken invariant stops that share and prints its seed, step, invariant and replay command;
# the run's exit code is non-zero when any share failed.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${TOLVAN_BUILD:-$ROOT/build}
program=${1:?usage: tools/simulate.sh PROGRAM [SEEDS] [STEPS] [FIRST_SEED]}
seeds=${2:-1000000}
steps=${3:-0}
first=${4:-1}
jobs=${TOLVAN_SIM_JOBS:-$(nproc)}
exe=$BUILD/x86_64/bin/$program.exe
[ -f "$exe" ] || { echo "[simulate] no $exe (build the tests first)" >&2; exit 2; }
share=$(( (seeds + jobs - 1) / jobs ))
logs=$(mktemp -d "${TMPDIR:-/tmp}/simulate-$program.XXXXXX")
started=$(date +%s)
pids=()
for ((job = 0; job < jobs; job++)); do
    from=$(( first + job * share ))
    count=$share
    (( from + count > first + seeds )) && count=$(( first + seeds - from ))
    (( count <= 0 )) && break
    step_option=()
    (( steps > 0 )) && step_option=(--sim-steps="$steps")
    "$ROOT/tools/wine-run.sh" "$exe" --gtest_brief=1 --sim-first-seed="$from" --sim-seeds="$count" \
        "${step_option[@]}" > "$logs/$job.log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
grep -h '^\[sim\]\|^seed \|^replay:' "$logs"/*.log
echo "[simulate] $program: $seeds seeds from $first on $jobs cores in $(( $(date +%s) - started )) s; logs in $logs"
exit $status
