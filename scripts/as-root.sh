#!/usr/bin/env bash
# Runs a command as root: directly in a root shell (where a minimal system has no sudo), else
# through sudo, keeping DEBIAN_FRONTEND for apt.
#   scripts/as-root.sh COMMAND [ARGUMENTS...]
set -euo pipefail
if [ "$(id -u)" -eq 0 ]; then
  exec "$@"
fi
exec sudo ${DEBIAN_FRONTEND:+DEBIAN_FRONTEND="$DEBIAN_FRONTEND"} "$@"
