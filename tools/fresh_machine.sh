#!/usr/bin/env bash
# Proves the README's two commands on a new machine: bootstraps a minimal Debian 12 into a temporary folder,
# copies a clean clone of this repository's HEAD into it and, inside it (chroot):
#   1. as a user without sudo, tools/play.sh and tools/test.sh must each stop with the one apt-get line to run;
#   2. as root, tools/play.sh installs what it needs, builds and runs the demo script headless;
#   3. as root, tools/test.sh --no-sanitizers installs the test packages, builds and runs every test;
# and prints the time of each step. Needs root (debootstrap, chroot, mounts) and the Debian mirror.
#
#   tools/fresh_machine.sh [--mirror URL] [--keep]
#
# The bootstrap's packages are kept in ~/.cache/atelier-duo-fresh/ (XDG_CACHE_HOME) so a rerun skips the
# download; everything else is removed on exit, also after a failure or Ctrl-C. --keep leaves the unmounted
# tree in place for a look. Slow (a full build twice, all tests): not part of .ci/run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mirror="http://deb.debian.org/debian"
keep=0
while (( $# > 0 )); do
  case "$1" in
    --mirror) mirror="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "usage: tools/fresh_machine.sh [--mirror URL] [--keep]" >&2; exit 2 ;;
  esac
done
if [[ $(id -u) -ne 0 ]]; then
  echo "tools/fresh_machine.sh needs root (debootstrap, chroot and mounts)" >&2
  exit 2
fi
for tool in debootstrap chroot git; do
  command -v "$tool" >/dev/null || { echo "tools/fresh_machine.sh needs $tool (apt-get install -y debootstrap git)" >&2; exit 2; }
done

cache="${XDG_CACHE_HOME:-$HOME/.cache}/atelier-duo-fresh"
tarball="$cache/bookworm-minbase.tgz"
work="$(mktemp -d /tmp/atelier-fresh.XXXXXX)"
target="$work/debian"
mounted=()

cleanup() {
  local status=$?
  set +e
  # Innermost first; a lazy unmount when a process still holds one.
  for (( i=${#mounted[@]}-1; i>=0; i-- )); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}"
  done
  if grep -q " $work/" /proc/mounts; then
    echo "fresh_machine: something is still mounted under $work; left in place" >&2
  elif (( keep )); then
    echo "fresh_machine: kept $work"
  else
    rm -rf --one-file-system "$work"
  fi
  exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

steps=()
# step NAME COMMAND...: runs it, prints and keeps its time; the script stops at the first failure.
step() {
  local name="$1"; shift
  local start=$SECONDS
  echo "== $name"
  if "$@"; then
    steps+=("$(printf '%-64s %5d s  ok' "$name" $((SECONDS - start)))")
  else
    local rc=$?
    steps+=("$(printf '%-64s %5d s  FAILED (%d)' "$name" $((SECONDS - start)) "$rc")")
    report
    exit 1
  fi
}
report() {
  echo
  echo "== fresh machine: times"
  printf '%s\n' "${steps[@]}"
}

bootstrap() {
  mkdir -p "$cache"
  if [[ ! -s "$tarball" ]]; then
    debootstrap --variant=minbase --make-tarball="$tarball.part" bookworm "$work/mk" "$mirror" >"$work/make-tarball.log" 2>&1 ||
      { tail -20 "$work/make-tarball.log"; return 1; }
    mv "$tarball.part" "$tarball"
    rm -rf "$work/mk"
  fi
  debootstrap --variant=minbase --unpack-tarball="$tarball" bookworm "$target" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; return 1; }
  cp /etc/resolv.conf "$target/etc/resolv.conf"
  # Packages installed in a chroot must not start services on the host.
  printf '#!/bin/sh\nexit 101\n' >"$target/usr/sbin/policy-rc.d"
  chmod +x "$target/usr/sbin/policy-rc.d"
  mount -t proc proc "$target/proc" && mounted+=("$target/proc")
  mount --bind /dev "$target/dev" && mounted+=("$target/dev")
  mount --bind /dev/pts "$target/dev/pts" && mounted+=("$target/dev/pts")
  mount -t tmpfs tmpfs "$target/dev/shm" && mounted+=("$target/dev/shm")
  mount -t sysfs sysfs "$target/sys" && mounted+=("$target/sys")
  chroot "$target" useradd --create-home --shell /bin/bash player
}

clone() {
  # What is committed, nothing else: no build folders, no local changes.
  git clone --quiet --no-local "$root" "$target/home/player/atelier-duo"
  git -C "$target/home/player/atelier-duo" log -1 --format='   at %h %s'
  chroot "$target" chown -R player:player /home/player/atelier-duo
}

# in_chroot USER COMMAND: a login-like, clean environment with no display.
in_chroot() {
  local user="$1" cmd="$2" home=/root
  [[ "$user" != root ]] && home="/home/$user"
  chroot "$target" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME="$home" \
    TERM=dumb /usr/sbin/runuser -u "$user" -- /bin/bash -c "cd /home/player/atelier-duo && $cmd"
}

# As a user without sudo the command must stop (non-zero) and name the one apt-get line to run.
expect_apt_line() {
  local cmd="$1" out rc=0
  out="$(in_chroot player "$cmd" 2>&1)" || rc=$?
  printf '%s\n' "$out" | sed 's/^/   /'
  if (( rc == 0 )); then echo "   $cmd succeeded with no packages installed"; return 1; fi
  local lines
  lines="$(printf '%s\n' "$out" | grep -c 'apt-get install' || true)"
  if [[ "$lines" != 1 ]]; then echo "   expected one apt-get line, saw $lines"; return 1; fi
}

play_as_root() {
  in_chroot root "tools/play.sh" >"$work/play.log" 2>&1 || { tail -40 "$work/play.log"; return 1; }
  grep -E '^(Installing|No display)' "$work/play.log" | sed 's/^/   /'
  ls "$target/home/player/atelier-duo/build/demo" | head -3 | sed 's/^/   wrote /'
}

test_as_root() {
  in_chroot root "tools/test.sh --no-sanitizers" >"$work/test.log" 2>&1 || { tail -60 "$work/test.log"; return 1; }
  grep -E '^(Installing|== |[0-9]+% tests passed|Total Test time|the play-through writes|runs: )' "$work/test.log" | sed 's/^/   /'
}

step "debootstrap Debian 12 (minbase)" bootstrap
step "clean clone of HEAD" clone
step "as a user without sudo: tools/play.sh prints the apt-get line" expect_apt_line tools/play.sh
step "as a user without sudo: tools/test.sh prints the apt-get line" expect_apt_line "tools/test.sh --no-sanitizers"
step "as root: tools/play.sh (installs, builds, plays headless)" play_as_root
step "as root: tools/test.sh --no-sanitizers" test_as_root
report
