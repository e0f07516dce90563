#!/usr/bin/env bash
# Shows that a change of the program's inner shape changes nothing a user sees: converts a fixed mixed
# corpus (scripts/behaviour-corpus.py) with a table of option sets that reaches every stage and every
# format, and keeps, for each set, the output tree (names, bytes, modes, times) and the console texts
# (standard output, standard error, exit status). Two executables that behave alike give the same record.
#
#   scripts/compare-behaviour.sh record RECORD [EXE]   writes the record of EXE (default build/vantorel)
#   scripts/compare-behaviour.sh check RECORD [EXE]    records EXE afresh and compares it with RECORD
#   scripts/compare-behaviour.sh commit REF [EXE]      builds commit REF in a worktree of its own and
#                                                      compares EXE's record with REF's
# Exit status 0 when the records are the same (check, commit), 1 when they differ.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)

# The option sets: a name, then the arguments after `-i <corpus> -o <out>`. Every set runs over the
# whole corpus with a fixed random seed, time zone and locale.
option_sets() {
  local format depths depth
  while read -r format depths; do
    echo "format-$format -c $format"
    for depth in ${depths//,/ }; do echo "format-$format-$depth -c $format --$format-bpp=$depth"; done
  done <<'EOF'
bmp 1,4,8,16,24,32
dds 32
exr 96
gif 8
hdr 96
ico 1,4,8,16,24,32
j2k 8,24,32,48
jng 24,32
jp2 8,24,32,48
jpg 8,24
jxr 1,8,16,24,32,48,96
pbm 1
pcx 24
pfm 96
pgm 8
png 1,4,8,24,32,48
ppm 24,48
psd 32
tga 8,16,24,32
tiff 1,4,8,24,32,48,96
wbmp 1
webp 24,32
xpm 24
EOF
  cat <<'EOF'
bmp-rle8 -c bmp --bmp-bpp=8 --bmp-compression=rle
bmp-rle4 -c bmp --bmp-bpp=4 --bmp-compression=rle
bmp-colour-table -c bmp --bmp-bpp=8 --bmp-color-table=1
exr-piz -c exr --exr-compression=piz
jpg-quality-chroma -c jpg --jpg-quality=40 --jpg-chroma=1 --jpg-save-as=progressive
png-zlib9-interlaced -c png --png-compression=zlib9 --png-interlaced
tga-rle -c tga --tga-compression=rle
tiff-lzw -c tiff --tiff-compression=lzw
tiff-g4 -c tiff --tiff-bpp=1 --tiff-compression=ccittfax4
tiff-jpeg -c tiff --tiff-bpp=24 --tiff-compression=jpeg
rotate-simple -c png --rotation=30 --rotation-type=simple --rotation-back-color=336699
rotate-advanced -c png --rotation=45 --rotation-type=advanced
rotate-right-angle -c bmp --rotation=90
resize-box -c png --width=40 --height=30 --resize-algorithm=box
resize-bilinear-keep -c png --width=50 --height=50 --keep-aspect-ratio --resize-algorithm=bilinear
resize-bspline -c png --width=33 --height=21 --resize-algorithm=bspline
resize-bicubic -c png --width=70 --height=70 --resize-algorithm=bicubic
resize-catmullrom -c png --width=150 --height=90 --resize-algorithm=catmullrom
resize-lanczos-percent -c png --width=50 --width-unit=percent --height=75 --height-unit=percent --resize-algorithm=lanczos
resize-large-only -c png --width=40 --height=40 --resize-type=largeimages
flips -c png --flip-horizontal --flip-vertical
colour -c png --brightness=20 --contrast=-30 --gamma=1.8
invert -c jpg --invert
greyscale -c png --greyscale
threshold -c png --threshold=100
frame -c png --fr-solid-left=3 --fr-solid-right=5 --fr-solid-top=2 --fr-solid-bottom=7 --fr-solid-left-color=ff0000 --fr-solid-top-color=00ff00 --fr-solid-opacity=200
frame-jpg -c jpg --fr-solid-left=4 --fr-solid-bottom=4
text -c png --wm-text=%n%_%width%x%height%_%bpp% --wm-font='DejaVu Sans' --wm-font-size=9 --wm-font-color=ffff00 --wm-text-position=bottomright
text-styled -c png --wm-text=Tarnwick --wm-font='DejaVu Sans' --wm-font-size=12 --wm-font-style=bolditalic --wm-font-effect=underline --wm-text-alignment=center --wm-text-padding=3 --wm-back-color=000080 --wm-back-opacity=128 --wm-text-opacity=200 --wm-text-position=middlecenter --wm-text-rotation=20
text-offsets -c bmp --wm-text=%rnd% --wm-font='DejaVu Sans' --wm-font-size=10 --wm-text-position=topleft --wm-text-x-offset=5 --wm-text-y-offset=-3 --fr-solid-left=6 --wm-text-boundary=frame
image-mark -c png --wm-image=<corpus>/v5-32bit-alpha.bmp --wm-image-opacity=180 --wm-image-position=topright --wm-image-rotation=15
image-mark-grey -c jpg --wm-image=<corpus>/info-8bit.bmp --wm-image-greyscale --wm-image-position=bottomcenter --wm-image-x-offset=4 --wm-image-y-offset=4
mask -c png --filename-mask='%n% %rnd%-%filename%-%width%x%height%-%bpp%.%ext%'
timestamp-original -c png --file-timestamp=original
timestamp-custom -c png --file-timestamp=custom --file-timestamp-custom=1000000000
no-subfolders -c gif --no-subfolders
one-thread -c jpg --threads=1 --rotation=180 --greyscale
quiet -c png -q
debug -c png -d --width=20 --height=20
profile -c png --profile=<corpus>/../profile.ini
list -c tga -i <corpus>/../list.txt
single-file -c jxr -i <corpus>/photo.dib
bad-format -c xyz
bad-value -c png --width=abc
bad-input -c png -i <corpus>/missing
EOF
}

# A corpus beside the runs, with a profile and a list file that name it.
make_corpus() {
  local root=$1
  python3 "$project/scripts/behaviour-corpus.py" "$root/corpus"
  printf '[Transform]\nDo Image Flip Horizontal=1\n[Adjustment]\nDo Image Greyscale=1\n' >"$root/profile.ini"
  printf '%s\n' "$root/corpus/info-24bit.bmp" "$root/corpus/sub/one/deep-8bit.bmp" "$root/corpus/rle4.bmp" \
    "$root/corpus/missing.bmp" >"$root/list.txt"
}

# The record of one executable: one folder per option set with the output tree, a listing of it and the
# console texts, with the scratch folder's own name replaced so that records made elsewhere compare.
record() {
  local exe=$1 into=$2 scratch name args
  exe=$(realpath "$exe")
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' RETURN
  make_corpus "$scratch"
  mkdir -p "$into"
  while read -r name args; do
    local out=$scratch/runs/$name
    mkdir -p "$out/home" "$out/out" "$out/run"
    args=${args//<corpus>/$scratch/corpus}
    local words input=(-i "$scratch/corpus")
    eval "words=($args)"  # the table quotes arguments that hold spaces
    [[ " $args " == *" -i "* ]] && input=()
    (cd "$out" && env -i PATH="$PATH" HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" \
      XDG_DATA_HOME="$out/home/.local/share" XDG_CACHE_HOME="$out/home/.cache" XDG_RUNTIME_DIR="$out/run" \
      TZ=UTC LC_ALL=C.UTF-8 VANTOREL_RANDOM_SEED=77 \
      "$exe" "${input[@]}" -o "$out/out" "${words[@]}" </dev/null >"$out/stdout" 2>"$out/stderr"; echo "exit $?" >"$out/status") || true
    mkdir -p "$into/$name"
    rm -rf "${into:?}/$name/out"
    cp -a "$out/out" "$into/$name/out"
    # Times are kept only where the option set chose them: elsewhere they are the time of the run.
    local format='%p %s %m\n'
    [[ $name == timestamp-* ]] && format='%p %s %m %TY-%Tm-%Td %TH:%TM:%TS\n'
    (cd "$out/out" && { find . -mindepth 1 -type d -printf '%p/ %m\n'; find . -type f -printf "$format"; } | sort) \
      >"$into/$name/listing"
    for text in stdout stderr status; do sed "s|$scratch|<scratch>|g" "$out/$text" >"$into/$name/$text"; done
    rm -rf "$out"
  done < <(option_sets)
}

# Prints the differences of two records; status 1 when there are any.
compare() {
  if diff -r "$1" "$2" >"$3/differences" 2>&1; then
    echo "same: $(find "$1" -mindepth 1 -maxdepth 1 | wc -l) option sets, $(find "$1" -path '*/out/*' -type f | wc -l) output files"
    return 0
  fi
  head -c 20000 "$3/differences"
  echo "DIFFERENT: $(grep -c '^\(diff\|Only\|Binary\)' "$3/differences") files differ" >&2
  return 1
}

command=${1:-}
case "$command" in
  record)
    record "${3:-$project/build/vantorel}" "${2:?record folder}"
    echo "recorded into $2"
    ;;
  check)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    record "${3:-$project/build/vantorel}" "$work/now"
    compare "${2:?record folder}" "$work/now" "$work"
    ;;
  commit)
    work=$(mktemp -d)
    trap 'git -C "$project" worktree remove --force "$work/tree" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
    git -C "$project" worktree add --detach "$work/tree" "${2:?commit}" >/dev/null
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    cmake -S "$work/tree" -B "$work/tree/build" "${launcher[@]}" >/dev/null
    cmake --build "$work/tree/build" -j"$(nproc)" --target vantorel >/dev/null
    record "$work/tree/build/vantorel" "$work/reference"
    record "${3:-$project/build/vantorel}" "$work/now"
    compare "$work/reference" "$work/now" "$work"
    ;;
  *)
    sed -n '2,12p' "$0" >&2
    exit 2
    ;;
esac
