#!/usr/bin/env bash
# Runs a program inside a test chroot as a desktop user would: as uid 1000 with a clean
# environment (the display, a session bus address, a fresh HOME), the host's X socket, /proc and /dev bound in, and the
# test's folder at the same path as on the host. Run it as root in a mount namespace of its own
# (unshare --mount), so that nothing it mounts outlives it or reaches the host; it becomes the
# program (exec), keeping its process id.
# Usage: unshare --mount --propagation private in_chroot.sh ROOT SHARED-DIR DISPLAY PROGRAM [ARGS...]
set -euo pipefail
root=$1
shared=$2
display=$3
shift 3

mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
# A private /tmp, so the folders made for the mounts below leave no trace in the cached chroot.
mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
mkdir -p "$root/tmp/.X11-unix" "$root$shared" "$root/tmp/home"
chown 1000:1000 "$root/tmp/home"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
mount --bind "$shared" "$root$shared"
# A session bus address, as every desktop session has, makes the launcher load its screen-reader
# module, whose libraries (ATK, GLib) the chroot lacks: it must start without it.
exec chroot --userspec=1000:1000 "$root" /usr/bin/env -i DISPLAY="$display" HOME=/tmp/home \
  PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 DBUS_SESSION_BUS_ADDRESS=unix:path=/tmp/no-bus "$@"
