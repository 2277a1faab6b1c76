#!/usr/bin/env bash
# Runs the README's test command on a fresh Debian of another release, as CI runs it here:
# as root, with CI=true and no input, on a clone of the committed HEAD. A minimal base of
# the release is made once with debootstrap from Debian's archive and kept outside the
# checkout; every run copies it to a new root of its own, so nothing of an earlier run is
# left. The mounts the tests need live in a mount namespace of the run's own, and every
# process it starts in a PID namespace of its own: both go away with the run, however it
# ends. Exits with the status of the tests.
#
# Usage (as root): bash tools/test-on.sh SUITE [COMMAND]    e.g. trixie, forky
# COMMAND, a line for bash run in the clone in place of the test command, runs something
# else the same way: for example 'bash tools/test.sh && cd build && ctest -L e2e'.
# TOLVENA_TEST_ON_CACHE (default /var/cache/tolvena-test-on) holds the bases and the
# packages they downloaded; TOLVENA_TEST_ON_MIRROR chooses the archive.
set -euo pipefail

suite=${1:?"uso: bash tools/test-on.sh RELEASE [COMANDO] (por exemplo trixie)"}
command=${2:-bash tools/test.sh}
case "$suite" in
    *[!a-z0-9-]* | "") echo "test-on: nome de versão inválido: $suite" >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then
    echo "test-on: precisa ser executado como root (debootstrap, chroot e montagens)" >&2
    exit 2
fi

source "$(dirname "${BASH_SOURCE[0]}")/setup-common.sh"
install_missing debootstrap git util-linux

cache=${TOLVENA_TEST_ON_CACHE:-/var/cache/tolvena-test-on}/$suite
mirror=${TOLVENA_TEST_ON_MIRROR:-http://deb.debian.org/debian}
base=$cache/base
# Names what the base holds: a base made by another recipe is made anew.
recipe="minbase git ccache"
mkdir -p "$cache/archives" "$cache/ccache"
started=$SECONDS
minutes() { awk -v s=$((SECONDS - $1)) 'BEGIN { printf "%.1f min", s / 60 }'; }

work=
ns=
cleanup() {
    # The namespaces end with their first process: no mount and no process outlives it.
    if [ -n "$ns" ]; then
        kill -KILL "$ns" 2>/dev/null || true
        wait "$ns" 2>/dev/null || true
    fi
    [ -n "$work" ] && rm -rf --one-file-system "$work"
    return 0
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# --- the base: made once per release, whole or not at all ------------------------------
(
    flock 9
    [ "$(cat "$base/.complete" 2>/dev/null)" = "$recipe" ] && exit 0
    rm -rf --one-file-system "$cache/base.new"
    # A debootstrap older than the release knows no script by its name: the unstable one
    # fits every release after it.
    script=()
    [ -e "/usr/share/debootstrap/scripts/$suite" ] || script=(/usr/share/debootstrap/scripts/sid)
    echo "test-on: a criar a base de $suite (debootstrap)" >&2
    # debootstrap mounts /proc and /sys in the new root: in a namespace of its own, those
    # go with it even when it is stopped half-way.
    unshare --mount --propagation private debootstrap --variant=minbase --include=git,ccache "$suite" "$cache/base.new" "$mirror" "${script[@]}" \
        >"$cache/debootstrap.log" 2>&1 \
        || { tail -n 20 "$cache/debootstrap.log" >&2; echo "test-on: debootstrap falhou" >&2; exit 1; }
    # Services are never started inside: no init runs there.
    printf '#!/bin/sh\nexit 101\n' >"$cache/base.new/usr/sbin/policy-rc.d"
    chmod 755 "$cache/base.new/usr/sbin/policy-rc.d"
    rm -rf "$cache/base.new/var/cache/apt/archives"/*.deb
    echo "$recipe" >"$cache/base.new/.complete"
    rm -rf --one-file-system "$base"
    mv "$cache/base.new" "$base"
    echo "test-on: base de $suite criada em $(minutes "$started")" >&2
) 9>"$cache/lock"

# --- a fresh root for this run, with the committed HEAD ---------------------------------
work=$(mktemp -d "/var/tmp/tolvena-test-on-$suite.XXXXXX")
root=$work/root
cp -a --reflink=auto "$base" "$root"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
# The packages downloaded by earlier runs: copied, not shared, so that runs side by side
# never wait on each other's apt lock.
find "$cache/archives" -maxdepth 1 -name '*.deb' -exec cp --reflink=auto -t "$root/var/cache/apt/archives" {} +
# The signatures are checked as always, but an archive whose Release file is past its
# Valid-Until date (a testing mirror that lags behind) does not stop a test run.
echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/90tolvena-test-on"
head=$(git -C "$ROOT" rev-parse HEAD)
git init -q "$root/src"
git -C "$root/src" fetch -q --depth 1 "file://$ROOT" "$head"
git -C "$root/src" checkout -q --detach FETCH_HEAD
echo "test-on: $suite pronto em $(minutes "$started"); a testar $(git -C "$root/src" log -1 --format='%h %s')" >&2

# --- the run: a mount and PID namespace of its own --------------------------------------
inside() {
    set -eu
    local root=$1 cache=$2 command=$3
    # The root a mount of its own, as on a real machine: sandboxes inside change the
    # propagation of / and pivot into it, and so does this run.
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs -o ro,nosuid,nodev,noexec sysfs "$root/sys"
    # A /dev of its own: the harmless character devices, its own terminals and shared memory.
    mount -t tmpfs -o mode=755,nosuid,noexec tmpfs "$root/dev"
    local d
    for d in null zero full random urandom tty; do
        touch "$root/dev/$d"
        mount --bind "/dev/$d" "$root/dev/$d"
    done
    mkdir "$root/dev/pts" "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620,gid=5 devpts "$root/dev/pts"
    ln -s pts/ptmx "$root/dev/ptmx"
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
    ln -s /proc/self/fd "$root/dev/fd"
    ln -s /proc/self/fd/0 "$root/dev/stdin"
    ln -s /proc/self/fd/1 "$root/dev/stdout"
    ln -s /proc/self/fd/2 "$root/dev/stderr"
    # The objects compiled by earlier runs, kept for the next.
    mkdir -p "$root/var/cache/ccache"
    mount --bind "$cache/ccache" "$root/var/cache/ccache"
    # Into the root by pivot, not chroot: the kernel refuses a user namespace to a chrooted
    # process, and the tests run sandboxes (bubblewrap) of their own. The host's tree goes.
    cd "$root"
    mkdir -p .host
    pivot_root . .host
    umount -l /.host
    rmdir /.host
    exec /usr/bin/env -i CI=true HOME=/root LANG=C.UTF-8 TERM=dumb CCACHE_DIR=/var/cache/ccache \
        PATH=/usr/lib/ccache:/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /src && $command" </dev/null
}

tests_started=$SECONDS
set +e
unshare --mount --pid --fork --kill-child --propagation private \
    bash -c "$(declare -f inside); inside \"\$@\"" inside "$root" "$cache" "$command" </dev/null &
ns=$!
wait "$ns"
status=$?
set -e
ns=
find "$root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' -exec cp -n --reflink=auto -t "$cache/archives" {} + || true
echo "test-on: $suite: estado $status; testes em $(minutes "$tests_started"), tudo em $(minutes "$started")" >&2
exit "$status"
