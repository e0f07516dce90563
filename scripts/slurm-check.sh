#!/usr/bin/env bash
# Runs examples/slurm-array.sh on a real Slurm: sets up a single-node cluster on this machine (Debian's
# slurm-wlm with munge; controller and node here), converts a corpus as a job array of SHARDS tasks
# (default 4), waits for it, and compares the merged output with one unsharded run.
#
#   bash scripts/slurm-check.sh [EXE]        EXE defaults to build/vantorel
#
# For a scratch machine or container: it installs packages as root, writes /etc/slurm/slurm.conf when
# there is none (it leaves one it did not write alone, and refuses), and stops the daemons it started.
# Exit status 0 when the trees are the same.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
exe=$(realpath "${1:-$project/build/vantorel}")
shards=${SHARDS:-4}
as_root() { bash "$project/scripts/as-root.sh" "$@"; }

export DEBIAN_FRONTEND=noninteractive
missing=()
for p in slurm-wlm munge; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root apt-get update -q
  as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

node=$(hostname -s)
conf=/etc/slurm/slurm.conf
marker="# written by vantorel's scripts/slurm-check.sh"
if [ -e "$conf" ] && ! grep -qF "$marker" "$conf"; then
  echo "slurm-check: $conf exists and was not written by this script; not touching it" >&2
  exit 1
fi
as_root mkdir -p /etc/slurm /var/spool/slurmctld /var/spool/slurmd /var/log/slurm
as_root tee "$conf" >/dev/null <<CONF
$marker
ClusterName=vantorel-check
SlurmctldHost=$node
SlurmUser=root
AuthType=auth/munge
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
SchedulerType=sched/backfill
ReturnToService=2
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
StateSaveLocation=/var/spool/slurmctld
SlurmdSpoolDir=/var/spool/slurmd
SlurmctldPidFile=/run/slurmctld.pid
SlurmdPidFile=/run/slurmd.pid
SlurmctldLogFile=/var/log/slurm/slurmctld.log
SlurmdLogFile=/var/log/slurm/slurmd.log
NodeName=$node CPUs=$(nproc) State=UNKNOWN
PartitionName=check Nodes=ALL Default=YES MaxTime=INFINITE State=UP
CONF

# The daemons, started here without a service manager and stopped at the end through their pid files.
started=()
stop_daemons() {
  local pidfile
  for pidfile in "${started[@]}"; do [ -s "$pidfile" ] && as_root kill "$(cat "$pidfile")" 2>/dev/null || true; done
}
trap stop_daemons EXIT
if ! pgrep -x munged >/dev/null; then
  as_root mkdir -p /run/munge && as_root chown munge:munge /run/munge
  as_root runuser -u munge -- /usr/sbin/munged
  started+=(/run/munge/munged.pid)
fi
munge -n | unmunge >/dev/null
for daemon in slurmctld slurmd; do
  pgrep -x "$daemon" >/dev/null && { echo "slurm-check: $daemon runs already; stop it first" >&2; exit 1; }
  as_root "/usr/sbin/$daemon"
  started+=("/run/$daemon.pid")
done
for _ in $(seq 60); do sinfo -h -o %T 2>/dev/null | grep -qx idle && break; sleep 1; done
sinfo -h -o %T | grep -qx idle || { echo "slurm-check: the node did not come up" >&2; exit 1; }

work=$(mktemp -d /tmp/vantorel-slurm.XXXXXX)
chmod 755 "$work"
trap 'stop_daemons; rm -rf "$work"' EXIT
# The bundled samples, several times over in nested folders: every file converts, so that the
# shards' numbers are those of one run.
for folder in in in/a in/a/b in/c; do
  mkdir -p "$work/$folder"
  cp "$project"/samples/*.bmp "$project"/samples/*.dib "$work/$folder/"
done
mkdir -p "$work/whole" "$work/shards"
options=(-c png "--filename-mask=%n%_%rnd%_%filename%.%ext%" "--wm-text=%n% %rnd%" "--wm-font=DejaVu Sans")
seed=$RANDOM$RANDOM
VANTOREL_RANDOM_SEED=$seed XDG_RUNTIME_DIR=$work "$exe" -q -i "$work/in" -o "$work/whole" "${options[@]}"

cd "$work"
job=$(sbatch --parsable --wait --array=1-"$shards" \
  --export=ALL,INPUT="$work/in",OUTPUT="$work/shards",VANTOREL="$exe",VANTOREL_RANDOM_SEED="$seed",XDG_RUNTIME_DIR="$work" \
  "$project/examples/slurm-array.sh" "${options[@]}") || true
echo "slurm-check: job array $job, $shards tasks"
for f in "$work"/vantorel-*.out; do [ -s "$f" ] && { echo "--- $f"; cat "$f"; }; done
scontrol show job "$job" 2>/dev/null | grep -E "ArrayTaskId|ExitCode" || true
if diff -r "$work/whole" "$work/shards" >/dev/null; then
  echo "slurm-check: same: $(find "$work/whole" -type f | wc -l) files from $shards array tasks and from one run"
else
  diff -rq "$work/whole" "$work/shards" | head -20
  echo "slurm-check: the shards' tree differs from one run's" >&2
  exit 1
fi
