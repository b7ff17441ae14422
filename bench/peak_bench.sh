#!/usr/bin/env bash
# The game at its peak: the frame's CPU time during the densest seconds of missions 7 and 9
# (their barrages) and of survival's wave 4, the simulator's speed, and the window's start-up,
# memory and idle CPU. Usage: bench/peak_bench.sh   (after: cmake --build --preset release)
set -euo pipefail
cd "$(dirname "$0")/.."
b=build/release
fly="wait 2.5; press start; invulnerable on; autopilot hold"
echo "mission 7, its barrage (72 to 82 s in):"
"$b/frame_bench" --seconds 10 --scenario "$fly; press missions; press mission:7; wait 72"
echo "mission 9, its barrage (111 to 121 s in):"
"$b/frame_bench" --seconds 10 --scenario "$fly; press missions; press mission:9; wait 111"
echo "survival, wave 4 (five missiles a second):"
"$b/frame_bench" --seconds 10 --scenario "$fly; press survival; wait 2980"
echo "100 objects in view:"
"$b/frame_bench" --stress
"$b/sim_bench" --benchmark_filter='Whole'
bench/window_bench.sh "$b/sortie"
