#!/usr/bin/env bash
# The README's table of console options is written from the program's own option table, as the man
# page and the manual are. This rewrites it between its two marker lines, or with --check only says
# whether it is current (exit 1 when not).
#   scripts/readme-options.sh [--check] [BUILD_FOLDER]      (default folder: build)
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
if [ "${1:-}" = "--check" ]; then check=true; shift; fi
build=${1:-build}
begin='<!-- options: written by scripts/readme-options.sh from the option table -->'
end='<!-- end of options -->'

cmake --build "$build" -j"$(nproc)" --target vantorel_docgen >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '@OPTIONS@\n' > "$work/template"
"$build/vantorel_docgen" markdown "$work/template" "$work/table"
# The README with the lines between the markers replaced by the table.
awk -v begin="$begin" -v end="$end" -v table="$work/table" '
  $0 == begin { print; while ((getline line < table) > 0) print line; skipping = 1; next }
  $0 == end { skipping = 0 }
  !skipping { print }
' README.md > "$work/README.md"
grep -qxF "$begin" README.md && grep -qxF "$end" README.md || { echo "README.md: the option table's marker lines are missing" >&2; exit 1; }
if $check; then
  diff -u README.md "$work/README.md" >&2 || { echo "README.md: the option table is out of date; run scripts/readme-options.sh" >&2; exit 1; }
else
  cp "$work/README.md" README.md
fi
