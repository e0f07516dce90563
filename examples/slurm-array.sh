#!/usr/bin/env bash
# One input converted by a Slurm job array, one shard per array task, over storage that every node
# sees at the same paths.
#
#   sbatch --array=1-16 --export=ALL,INPUT=/data/scans,OUTPUT=/data/png examples/slurm-array.sh -c png
#
# The words after the script are vantorel's options. Each task runs `vantorel --shard=auto`, which
# reads its shard from SLURM_ARRAY_TASK_ID, SLURM_ARRAY_TASK_COUNT and SLURM_ARRAY_TASK_MIN: an array
# of N consecutive tasks (1-N, or 0-(N-1)) converts the input in N shards. "%rnd%" takes the same
# values as in one run because every task seeds it with the array's job id.
# A task exits with 0 when all its files converted, 2 when some failed (their names and reasons are in
# its output file with -d), 1 when it could not start: `sacct -j JOBID` lists the tasks that failed.
# To run those again, name the whole count in SHARDS and the first run's seed:
#
#   sbatch --array=3,7 --export=ALL,INPUT=...,OUTPUT=...,SHARDS=16,VANTOREL_RANDOM_SEED=<first job id> \
#     examples/slurm-array.sh -c png
#
#SBATCH --job-name=vantorel
#SBATCH --cpus-per-task=2
#SBATCH --output=vantorel-%A_%a.out
set -euo pipefail
: "${INPUT:?set INPUT to the folder, list or bitmap to convert}" "${OUTPUT:?set OUTPUT to the output folder}"
export VANTOREL_RANDOM_SEED=${VANTOREL_RANDOM_SEED:-$SLURM_ARRAY_JOB_ID}
shard=auto
[ -n "${SHARDS:-}" ] && shard=$SLURM_ARRAY_TASK_ID/$SHARDS
exec "${VANTOREL:-vantorel}" -q -i "$INPUT" -o "$OUTPUT" --threads="${SLURM_CPUS_PER_TASK:-0}" "$@" --shard="$shard"
