#!/usr/bin/env bash
# Converts one input in N shards run by GNU parallel: side by side on this machine, or on other
# machines over ssh that see the input and the output folder at the same paths (shared storage, such
# as NFS) and have vantorel installed.
#
#   examples/parallel.sh INPUT OUTPUT SHARDS [vantorel options...]
#   SSHLOGIN=4/node1,4/node2 examples/parallel.sh /data/scans /data/png 16 -c png
#
# Each shard collects the whole input and converts its own stretch of it, so the shards together
# write exactly the files of one run. Every shard gets the same VANTOREL_RANDOM_SEED, so that
# "%rnd%" takes the same values as in one run; set it yourself to repeat a run's names.
# parallel's job log ($OUTPUT/.parallel-joblog) keeps each shard's exit status: 0 when all its
# files converted, 2 when some failed (run again with -d to see which and why), 1 when it could not
# start. RESUME=1 runs again only the shards that did not succeed.
# Environment: VANTOREL (the program, default vantorel), THREADS (files converted at once in each
# shard, default 0: one per core; on one machine, set it so that SHARDS × THREADS fits its cores),
# SSHLOGIN (parallel's --sshlogin list; none for this machine).
set -euo pipefail
if [ $# -lt 3 ]; then
  sed -n '2,9p' "$0" >&2
  exit 64
fi
input=$1 output=$2 shards=$3
shift 3
export VANTOREL_RANDOM_SEED=${VANTOREL_RANDOM_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
# Named apart from the program's own hidden temporary files (".vantorel-…"), which a run clears away.
joblog=$output/.parallel-joblog

options=(--jobs "${JOBS:-$shards}" --joblog "$joblog" --env VANTOREL_RANDOM_SEED --halt never --line-buffer)
[ -n "${SSHLOGIN:-}" ] && options+=(--sshlogin "$SSHLOGIN")
[ "${RESUME:-0}" = 1 ] && options+=(--resume-failed)

# --quote passes every word to vantorel as it stands, spaces and all, also over ssh.
seq 1 "$shards" | parallel "${options[@]}" --quote \
  "${VANTOREL:-vantorel}" -q -i "$input" -o "$output" --threads="${THREADS:-0}" "$@" --shard="{}/$shards"
