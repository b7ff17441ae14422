#!/usr/bin/env bash
# Prints the share of one core that process $1 used over $2 seconds, in percent.
pid=$1; secs=$2
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
a=$(ticks); sleep "$secs"; b=$(ticks)
awk -v d=$((b - a)) -v hz="$hz" -v s="$secs" 'BEGIN { printf "%.2f\n", 100 * d / hz / s }'
