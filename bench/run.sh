#!/usr/bin/env bash
# Prints, for bmp → png, jpg and tiff, the pipeline's time per file against a bare FreeImage
# load-and-save loop over the same generated 1600 × 1200 bitmaps, and each run's peak memory:
# once writing into an empty folder, once replacing the files of an earlier run (where the
# pipeline's write-then-rename costs more, as the file system flushes a file renamed over another).
# Usage: bench/run.sh [COUNT] [ROUNDS]   (build first: cmake --build build -j"$(nproc)" --target bench_pipeline bench_window)
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-20}
rounds=${2:-3}
bench=build/bench_pipeline
[ -x "$bench" ] || { echo "build first: cmake -S . -B build && cmake --build build -j\"\$(nproc)\" --target bench_pipeline bench_window" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program's instance lock goes into a runtime folder of the benchmark's own, set once so that no
# wrapper process is timed with the program.
export XDG_RUNTIME_DIR="$work"
mkdir -p "$work/out"
"$bench" generate "$work" "$count"
budget=$(awk 'BEGIN { printf "%.1f", 3 * 1600 * 1200 * 3 / 1048576 + 30 }')  # three decoded images + 30 MB

# The smaller of two times; the second may be empty (no time yet).
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }

# The clock is read by the shell itself: starting `date` before and after a run would add the few
# milliseconds that starting a program costs to every time measured. The C locale makes its decimal
# point a point.
export LC_ALL=C

# Milliseconds per file between two readings of $EPOCHREALTIME.
per_file_between() { awk -v s="$1" -v e="$2" -v n="$count" 'BEGIN { printf "%.2f", (e - s) * 1000 / n }'; }

# Runs one mode over the batch; prints "ms-per-file peak-MB".
run() {
  local mode=$1 ext=$2 scenario=$3
  [ "$scenario" = empty ] && rm -f "$work"/out/*
  sync
  local ms mb
  read -r _ _ ms mb _ < <("$bench" "$mode" "$work" "$ext")
  echo "$ms $mb"
}

echo "$count bitmaps of 1600 x 1200 x 24 bits, best of $rounds rounds"
for scenario in empty replace; do
  echo
  echo "output folder: $scenario"
  printf '%-6s %12s %12s %8s %12s %12s\n' format "bare ms" "pipeline ms" "extra" "bare MB" "pipeline MB"
  for ext in png jpg tiff; do
    best_bare=""; best_pipe=""
    [ "$scenario" = replace ] && run bare "$ext" empty > /dev/null
    for _ in $(seq "$rounds"); do
      # Alternate the two so that cache and clock effects fall on both alike.
      read -r bare bare_mb < <(run bare "$ext" "$scenario")
      read -r pipe pipe_mb < <(run pipeline "$ext" "$scenario")
      best_bare=$(smaller "$bare" "$best_bare")
      best_pipe=$(smaller "$pipe" "$best_pipe")
    done
    extra=$(awk -v a="$best_bare" -v b="$best_pipe" 'BEGIN { printf "%+.1f%%", (b - a) * 100 / a }')
    printf '%-6s %12s %12s %8s %12s %12s\n' "$ext" "$best_bare" "$best_pipe" "$extra" "$bare_mb" "$pipe_mb"
  done
done
echo
echo "with stages (resize 50 % Lanczos, frame, text watermark), best of $rounds rounds"
printf '%-6s %12s %12s %12s\n' format "plain ms" "stages ms" "stages MB"
for ext in png jpg tiff; do
  best_plain=""; best_stages=""
  for _ in $(seq "$rounds"); do
    read -r plain _ < <(run pipeline "$ext" empty)
    read -r stages stages_mb < <(run stages "$ext" empty)
    best_plain=$(smaller "$plain" "$best_plain")
    best_stages=$(smaller "$stages" "$best_stages")
  done
  printf '%-6s %12s %12s %12s\n' "$ext" "$best_plain" "$best_stages" "$stages_mb"
done
echo
# The whole console program (the input folder ends in "/": a point in a folder name would otherwise
# read as an extension) against GraphicsMagick doing the same conversions with the same settings:
# PNG zlib level 6, JPEG quality 95 with 4:4:4 chroma, TIFF LZW; and the default run (one file per
# core at once) against --threads=1.
command -v gm > /dev/null || { apt-get update -q && apt-get install -y -q graphicsmagick; } > /dev/null
vantorel=build/vantorel
vantorel_options() {
  case $1 in
    png) echo "--png-compression=ZLIB6" ;;
    jpg) echo "--jpg-quality=95" ;;
    tiff) echo "--tiff-compression=LZW" ;;
  esac
}
gm_options() {
  case $1 in
    png) echo "-quality 65" ;;
    jpg) echo "-quality 95 -sampling-factor 1x1" ;;
    tiff) echo "-compress LZW" ;;
  esac
}
# Milliseconds per file of the second of two runs of a command, each into an emptied output folder.
# The first, untimed, leaves memory and the page cache as the command itself leaves them: each
# program here runs measurably slower right after another one (the default jpg run about 8 ms
# slower after gm mogrify than after itself), which would charge one program for another's habits.
per_file_of_second_run() {
  local start end
  for _ in warm timed; do
    rm -f "$work"/out/*; sync
    start=$EPOCHREALTIME
    "$@"
    end=$EPOCHREALTIME
  done
  per_file_between "$start" "$end"
}
# A console run with the given extra options.
console_run() {
  local ext=$1; shift
  # shellcheck disable=SC2046
  per_file_of_second_run "$vantorel" -q -i "$work/" -o "$work/out/" -c "$ext" --no-subfolders $(vantorel_options "$ext") "$@"
}
# gm mogrify, run from the work folder: it appends the input's relative path to the output folder.
gm_run() {
  cd "$work"
  # shellcheck disable=SC2046
  per_file_of_second_run gm mogrify -output-directory out -format "$1" $(gm_options "$1") ./*.bmp
}
echo "console run against gm mogrify and against --threads=1 ($(nproc) cores), best of $rounds rounds"
printf '%-6s %12s %12s %10s %9s %10s\n' format "vantorel ms" "1 thread ms" "gm ms" "vs gm" "vs 1 thr"
for ext in png jpg tiff; do
  best_v=""; best_1=""; best_g=""
  for _ in $(seq "$rounds"); do
    v=$(console_run "$ext")
    one=$(console_run "$ext" --threads=1)
    g=$(gm_run "$ext")
    best_v=$(smaller "$v" "$best_v")
    best_1=$(smaller "$one" "$best_1")
    best_g=$(smaller "$g" "$best_g")
  done
  printf '%-6s %12s %12s %10s %9s %10s\n' "$ext" "$best_v" "$best_1" "$best_g" \
    "$(awk -v a="$best_v" -v b="$best_g" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v a="$best_v" -v b="$best_1" 'BEGIN { printf "%.2f", a / b }')"
done

# A single small file: what a run costs before and after it converts, against gm convert.
echo
mkdir -p "$work/small/out"
small="$work/small/small.bmp"
gm convert "$(ls "$work"/*.bmp | head -1)" -resize 320x240 BMP3:"$small"
repeat=20
time_of() {
  local start; start=$EPOCHREALTIME
  for _ in $(seq "$repeat"); do "$@" > /dev/null; done
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" -v n="$repeat" 'BEGIN { printf "%.2f", (e - s) * 1000 / n }'
}
best_v=""; best_g=""
for _ in $(seq "$rounds"); do
  v=$(time_of "$vantorel" -q -i "$small" -o "$work/small/out/" -c png --png-compression=ZLIB6)
  g=$(time_of gm convert "$small" -quality 65 "$work/small/out/gm.png")
  best_v=$(smaller "$v" "$best_v")
  best_g=$(smaller "$g" "$best_g")
done
echo "one-file run ($(basename "$small")), best of $rounds rounds of $repeat"
printf '%-6s %12s %10s %9s\n' format "vantorel ms" "gm ms" "ratio"
printf '%-6s %12s %10s %9s\n' png "$best_v" "$best_g" "$(awk -v a="$best_v" -v b="$best_g" 'BEGIN { printf "%.2f", a / b }')"

echo
echo "window conversion against the same console run, best of $rounds rounds"
printf '%-6s %14s %12s %8s\n' format "console ms" "window ms" "extra"
for ext in png jpg tiff; do
  best_c=""; best_w=""
  for _ in $(seq "$rounds"); do
    c=$(per_file_of_second_run "$vantorel" -q -i "$work/" -o "$work/out/" -c "$ext" --no-subfolders)
    rm -f "$work"/out/*; sync
    read -r _ _ w < <(build/bench_window "$work" "$ext")
    best_c=$(smaller "$c" "$best_c")
    best_w=$(smaller "$w" "$best_w")
  done
  extra=$(awk -v a="$best_c" -v b="$best_w" 'BEGIN { printf "%+.1f%%", (b - a) * 100 / a }')
  printf '%-6s %14s %12s %8s\n' "$ext" "$best_c" "$best_w" "$extra"
done

echo "targets: extra at most +5%; pipeline peak under $budget MB; against gm mogrify png <= 0.45, jpg <= 0.30, tiff <= 0.50; default run <= 0.60 of --threads=1; one-file run <= 1.0 of gm convert; window at most +3% over the console run"
