#!/usr/bin/env bash
# A single-node Slurm cluster on this machine, from Debian's packages, for
# tests of the campaign's Slurm engine: its own slurm.conf, munge key,
# sockets, logs and state under one folder; munged, slurmctld and slurmd as
# background processes on localhost, stopped by the PIDs they wrote.
#
#   scripts/slurm-local.sh start   # prints "export SLURM_CONF=..." to evaluate
#   scripts/slurm-local.sh stop
#
# SLURM_LOCAL_DIR (default /tmp/slurm-local) holds it all; SLURM_LOCAL_PORT
# (default 6817) is slurmctld's port, slurmd takes the next one.
# No systemd and no cgroups here: processes are tracked by their parents
# (proctrack/linuxproc), tasks are not bound (task/none), and without an
# accounting database each job's end is written to the jobcomp file.
set -euo pipefail
dir="${SLURM_LOCAL_DIR:-/tmp/slurm-local}"
port="${SLURM_LOCAL_PORT:-6817}"
conf="$dir/slurm.conf"

say() { echo "slurm-local: $*" >&2; }

# A process is gone when it is not there or only a zombie waiting for its parent.
alive() {
    local pid="$1" state
    [ -n "$pid" ] && [ -r "/proc/$pid/stat" ] || return 1
    state="$(sed -e 's/^.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1)" || return 1
    [ -n "$state" ] && [ "$state" != "Z" ] && [ "$state" != "X" ]
}

port_taken() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

stop_pidfile() {
    local name="$1" file="$2" pid i
    [ -f "$file" ] || return 0
    pid="$(cat "$file" 2>/dev/null || true)"
    if alive "$pid"; then
        kill -TERM "$pid" 2>/dev/null || true
        for i in $(seq 100); do
            alive "$pid" || break
            sleep 0.1
        done
        if alive "$pid"; then
            say "$name ($pid) did not stop: killing it"
            kill -KILL "$pid" 2>/dev/null || true
        fi
    fi
    rm -f "$file"
}

start() {
    command -v slurmctld >/dev/null && command -v munged >/dev/null ||
        { say "slurmctld, slurmd, slurm-client and munge are not installed"; exit 1; }
    if [ -f "$dir/slurmctld.pid" ] && alive "$(cat "$dir/slurmctld.pid")"; then
        say "already running in $dir"
        echo "export SLURM_CONF=$conf"
        return 0
    fi
    for p in "$port" "$((port + 1))"; do
        if port_taken "$p"; then
            say "port $p is in use: set SLURM_LOCAL_PORT to a free pair"
            exit 1
        fi
    done
    mkdir -p "$dir/state" "$dir/spool" "$dir/munge"
    chmod 0755 "$dir"
    # munge as its own user, with its own key, socket, log, PID and seed files.
    chown munge:munge "$dir/munge"
    chmod 0700 "$dir/munge"
    if [ ! -f "$dir/munge/munge.key" ]; then
        dd if=/dev/urandom of="$dir/munge/munge.key" bs=1024 count=1 status=none
    fi
    chown munge:munge "$dir/munge/munge.key"
    chmod 0400 "$dir/munge/munge.key"
    runuser -u munge -- munged --force \
        --key-file="$dir/munge/munge.key" --socket="$dir/munge/munge.socket" \
        --log-file="$dir/munge/munged.log" --pid-file="$dir/munge/munged.pid" \
        --seed-file="$dir/munge/munged.seed"
    chmod 0755 "$dir/munge" # the socket is for every user of the cluster

    local node
    node="$(slurmd -C | head -1 | sed -e 's/^NodeName=[^ ]*/NodeName=localhost/')"
    cat >"$conf" <<EOF
ClusterName=local
SlurmctldHost=localhost
SlurmUser=root
SlurmdUser=root
SlurmctldPort=$port
SlurmdPort=$((port + 1))
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$dir/munge/munge.socket
MailProg=/bin/true
MpiDefault=none
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
ReturnToService=2
SchedulerType=sched/backfill
SchedulerParameters=batch_sched_delay=0,sched_min_interval=0
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
StateSaveLocation=$dir/state
SlurmdSpoolDir=$dir/spool
SlurmctldPidFile=$dir/slurmctld.pid
SlurmdPidFile=$dir/slurmd.pid
SlurmctldLogFile=$dir/slurmctld.log
SlurmdLogFile=$dir/slurmd.log
AccountingStorageType=accounting_storage/none
JobAcctGatherType=jobacct_gather/none
JobCompType=jobcomp/filetxt
JobCompLoc=$dir/jobcomp.txt
$node State=UNKNOWN
PartitionName=local Nodes=localhost Default=YES MaxTime=INFINITE State=UP
EOF
    export SLURM_CONF="$conf"
    slurmctld -i
    slurmd -N localhost
    local i state=""
    for i in $(seq 100); do
        state="$(sinfo -h -N -o %t 2>/dev/null | head -1 || true)"
        [ "$state" = "idle" ] && break
        sleep 0.2
    done
    if [ "$state" != "idle" ]; then
        say "the node did not come up (state '${state:-none}'): see $dir/*.log"
        stop
        exit 1
    fi
    echo "export SLURM_CONF=$conf"
}

stop() {
    export SLURM_CONF="$conf"
    if [ -f "$conf" ] && [ -f "$dir/slurmctld.pid" ] && alive "$(cat "$dir/slurmctld.pid")"; then
        # Job steps outlive slurmd (they are re-parented to PID 1): cancel the
        # jobs and wait until none runs before the daemons go.
        scancel --full --quiet --user="$(id -un)" 2>/dev/null || true
        local i
        for i in $(seq 150); do
            [ -z "$(squeue -h -o %i 2>/dev/null || true)" ] && break
            sleep 0.2
        done
    fi
    stop_pidfile slurmd "$dir/slurmd.pid"
    stop_pidfile slurmctld "$dir/slurmctld.pid"
    stop_pidfile munged "$dir/munge/munged.pid"
}

case "${1:-}" in
start) start ;;
stop) stop ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
