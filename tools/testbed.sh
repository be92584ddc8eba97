#!/usr/bin/env bash
# The one way we run Windows programs for real on a Debian 12 machine.
#
#   tools/testbed.sh ensure
#   tools/testbed.sh run [--prefix DIR | --fresh-prefix win10|win7] [--keep-screen] -- CMD [ARGS...]
#   tools/testbed.sh shell [--prefix DIR | --fresh-prefix win10|win7]
#
# Debian 12's Wine 8.0 never reports EVENT_SYSTEM_FOREGROUND to a WinEvent hook, and
# everything we do hangs off that event, so programs run under Debian 13's Wine 10.0
# in a trixie root kept once per machine under /var/cache/duskpane-testbed. The root is
# named after a hash of its recipe (the functions and lists marked "recipe" below), so
# every clone on the machine shares it and a changed recipe builds a new one beside it.
#
# Each run gets its own mount, pid and network namespaces: the mounts vanish and every
# process it started (Xvfb, openbox, wineserver, the Wine programs) dies with it, and
# parallel runs cannot see each other's X displays or wineservers. The repository is
# bound at the same absolute path inside, so build outputs and test data keep their paths.
set -euo pipefail

readonly CACHE_DIR=/var/cache/duskpane-testbed
readonly SELF=$(realpath "${BASH_SOURCE[0]}")
REPO=${DUSKPANE_TESTBED_REPO:-$(git -C "$(dirname "$SELF")" rev-parse --show-toplevel)}
readonly REPO

# --- recipe: what the root holds -------------------------------------------------------

readonly SUITE=trixie
# Inside the root: the prepared Wine prefixes that runs copy from.
readonly TEMPLATE_DIR=/var/lib/duskpane-testbed/prefixes
readonly ROOT_PACKAGES=(
    wine wine32:i386
    # The X screen: openbox because without a window manager a window hidden with
    # ShowWindow(SW_HIDE) stays on screen; xcompmgr because without a compositor
    # layered windows are drawn opaque.
    xvfb openbox xcompmgr xdotool x11-utils imagemagick ffmpeg
    # Wine's ANSI code page follows the locale: zh_CN.UTF-8 gives 936, anything
    # missing falls back to 1252. The font gives Wine CJK glyphs to draw with.
    locales fonts-wqy-microhei
    # Brings up loopback in each run's own network namespace.
    iproute2
    # MFPlay under Wine decodes through 32-bit GStreamer and draws through 32-bit GL.
    gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386
    gstreamer1.0-plugins-bad:i386 gstreamer1.0-plugins-ugly:i386 gstreamer1.0-libav:i386
    libgl1:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386
)

# recipe: runs inside the fresh root, with the network.
provision_root() {
    export DEBIAN_FRONTEND=noninteractive
    # Nothing installed here may start a service: the root only ever runs programs.
    printf '#!/bin/sh\nexit 101\n' >/usr/sbin/policy-rc.d
    chmod +x /usr/sbin/policy-rc.d
    dpkg --add-architecture i386
    apt-get update
    apt-get install -y "${ROOT_PACKAGES[@]}"
    apt-get clean

    echo 'zh_CN.UTF-8 UTF-8' >/etc/locale.gen
    locale-gen

    # MFPlay refuses to play (0xC00D4E84) without an audio device; a null one serves.
    cat >/root/.asoundrc <<'EOF'
pcm.!default { type null }
ctl.!default { type null }
EOF
}

# recipe: the environment every program in the root sees, templates included.
export_wine_env() {
    export HOME=/root LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
    # No debug chatter, and no offer to download Mono or Gecko.
    export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
}

# recipe: runs inside the root on a screen of its own. wineboot is slow, so every
# run copies one of these instead.
make_prefix_templates() {
    mkdir -p "$TEMPLATE_DIR"
    WINEPREFIX=$TEMPLATE_DIR/win10 wineboot -i
    WINEPREFIX=$TEMPLATE_DIR/win10 wineserver -w
    cp -a "$TEMPLATE_DIR/win10" "$TEMPLATE_DIR/win7"
    WINEPREFIX=$TEMPLATE_DIR/win7 wine reg add 'HKCU\Software\Wine' /v Version /d win7 /f
    WINEPREFIX=$TEMPLATE_DIR/win7 wineserver -w
}

recipe_hash() {
    { declare -p SUITE TEMPLATE_DIR ROOT_PACKAGES
      declare -f provision_root export_wine_env make_prefix_templates
    } | sha256sum | cut -c1-12
}

# --- inside the root --------------------------------------------------------------------

# wait_for WHAT COMMAND...: polls COMMAND for up to 15 s.
wait_for() {
    local what=$1 tries=300
    shift
    until "$@" >/dev/null 2>&1; do
        if ((--tries == 0)); then
            echo "testbed: timed out waiting for $what" >&2
            tail -n 20 /tmp/testbed-*.log >&2 || true
            return 1
        fi
        sleep 0.05
    done
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

compositor_running() {
    xwininfo -root -children | grep -q '"xcompmgr"'
}

# start_screen: an Xvfb screen with a window manager and a compositor, as DISPLAY.
start_screen() {
    ip link set lo up
    # -displayfd lets Xvfb take the first free display and say which once it listens.
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp \
        3>/tmp/testbed-display >/tmp/testbed-xvfb.log 2>&1 &
    wait_for "Xvfb to open a display" test -s /tmp/testbed-display
    DISPLAY=:$(cat /tmp/testbed-display)
    export DISPLAY
    openbox >/tmp/testbed-openbox.log 2>&1 &
    wait_for "openbox to manage the screen" window_manager_running
    xcompmgr >/tmp/testbed-xcompmgr.log 2>&1 &
    wait_for "xcompmgr to composite the screen" compositor_running
}

# with_screen PREFIX WORKDIR KEEP_SCREEN CMD...: runs CMD on a fresh screen with the Wine
# prefix PREFIX, which is "fresh:win10", "fresh:win7", "dir:/absolute/path" or "none"
# (CMD picks its own).
with_screen() {
    local prefix=$1 workdir=$2 keep_screen=$3
    shift 3
    export_wine_env
    case $prefix in
        fresh:*)
            # /tmp is this run's own tmpfs, so the copy vanishes with the run.
            WINEPREFIX=/tmp/wineprefix
            cp -a "$TEMPLATE_DIR/${prefix#fresh:}" "$WINEPREFIX"
            ;;
        dir:*)
            WINEPREFIX=${prefix#dir:}
            if [[ ! -d $WINEPREFIX ]]; then
                # Copy beside it and rename, so a run cut short leaves no half prefix.
                mkdir -p "$(dirname "$WINEPREFIX")"
                cp -a "$TEMPLATE_DIR/win10" "$WINEPREFIX.part.$$"
                mv -T "$WINEPREFIX.part.$$" "$WINEPREFIX"
            fi
            ;;
    esac
    [[ $prefix == none ]] || export WINEPREFIX
    start_screen
    cd "$workdir"

    local rc=0
    "$@" || rc=$?

    if [[ $keep_screen == 1 ]]; then
        local shot
        shot=$DUSKPANE_SCREENSHOT_DIR/screen-$(date +%Y%m%d-%H%M%S)-$$.png
        import -window root "$shot" && echo "testbed: screen kept in $shot" >&2
    fi
    # The namespace kills whatever is left; first let wineserver shut down on its own
    # terms, which is when it writes the registry of a persistent prefix to disk.
    if [[ -v WINEPREFIX ]]; then
        wineserver -k 2>/dev/null || true
        wineserver -w || true
    fi
    return "$rc"
}

# --- on the host ------------------------------------------------------------------------

# The Debian mirror this machine's apt uses (the only registry it reaches).
debian_mirror() {
    local mirror
    mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
                 /etc/apt/sources.list.d/*.sources 2>/dev/null |
             grep -v '^[[:space:]]*#' | grep -oE 'https?://[^[:space:]]+' |
             grep -E '/debian/?$' | head -n 1 || true)
    echo "${mirror:-http://deb.debian.org/debian}"
}

# in_root ROOT FUNCTION [ARGS...]: runs one of this file's functions inside ROOT, with a
# clean environment, once ROOT's mounts are in place.
in_root() {
    local root=$1
    shift
    chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
        HOME=/root TERM="${TERM:-dumb}" DUSKPANE_SCREENSHOT_DIR="$REPO/build/screenshots" \
        /bin/bash -c "set -euo pipefail
            $(declare -p TEMPLATE_DIR ROOT_PACKAGES)
            $(declare -f)
            \"\$@\"" testbed "$@"
}

# mount_root ROOT: the kernel file systems, a /tmp and /dev/shm of this run's own, and
# the repository at its own path. Called in a private mount namespace only.
mount_root() {
    local root=$1
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mkdir -p "$root$REPO"
    mount --bind "$REPO" "$root$REPO"
}

# in_namespaces COMMAND...: runs this script's COMMAND in new mount and pid namespaces,
# so that nothing it mounts or starts outlives it, even if it is killed.
in_namespaces() {
    unshare --mount --pid --fork --kill-child -- "$BASH" "$SELF" "$@"
}

# Internal: builds a root in the empty folder $1 (in namespaces, see build_root).
build_in_namespaces() {
    local root=$1
    debootstrap --variant=minbase "$SUITE" "$root" "$(debian_mirror)"
    mount_root "$root"
    in_root "$root" provision_root
    unshare --net -- "$BASH" "$SELF" __in-root "$root" \
        with_screen none / 0 make_prefix_templates
}

build_root() {
    local root=$1 log=$1.log
    if ! command -v debootstrap >/dev/null; then
        # Wait out any other apt run rather than fail on its lock.
        apt-get -o DPkg::Lock::Timeout=600 update
        apt-get -o DPkg::Lock::Timeout=600 install -y debootstrap
    fi
    # Leftovers of a build that was cut short; the lock says none is running.
    rm -rf --one-file-system "$root".building.*
    local building
    building=$(mktemp -d "$root.building.XXXXXX")
    echo "testbed: building $root (log: $log)" >&2
    if ! in_namespaces __build "$building" >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "testbed: building the root failed; see $log" >&2
        return 1
    fi
    mv -T "$building" "$root"
}

# ensure_root: sets ROOT to the ready root, building it first if need be.
ensure_root() {
    ROOT=$CACHE_DIR/root-$(recipe_hash)
    [[ -d $ROOT ]] && return
    mkdir -p "$CACHE_DIR"
    # One build per recipe on the machine; the others wait for it and then use it.
    local lock
    exec {lock}>"$ROOT.lock"
    flock "$lock"
    [[ -d $ROOT ]] || build_root "$ROOT"
    exec {lock}>&-
}

usage() {
    sed -n '4,6p' "$SELF" | sed 's/^# *//' >&2
    exit 2
}

# run_in_root [--prefix DIR | --fresh-prefix win10|win7] [--keep-screen] -- CMD...
run_in_root() {
    local prefix=fresh:win10 keep_screen=0
    while (($#)); do
        case $1 in
            --prefix)
                [[ $# -ge 2 ]] || usage
                local dir
                dir=$(realpath -m "$2")
                # Only the repository is seen inside, at the same path.
                [[ $dir == "$REPO"/* ]] || { echo "testbed: --prefix must be under $REPO" >&2; exit 2; }
                prefix=dir:$dir
                shift 2 ;;
            --fresh-prefix)
                [[ ${2-} == win10 || ${2-} == win7 ]] || usage
                prefix=fresh:$2
                shift 2 ;;
            --keep-screen) keep_screen=1; shift ;;
            --) shift; break ;;
            *) usage ;;
        esac
    done
    (($#)) || usage

    local workdir=$REPO
    [[ $PWD == "$REPO" || $PWD == "$REPO"/* ]] && workdir=$PWD
    ensure_root
    mkdir -p "$REPO/build/screenshots"
    in_namespaces __run "$ROOT" "$prefix" "$workdir" "$keep_screen" "$@"
}

main() {
    local command=${1-}
    (($#)) && shift
    case $command in
        ensure)
            ensure_root
            echo "$ROOT" ;;
        run)
            run_in_root "$@" ;;
        shell)
            run_in_root "$@" -- bash -i ;;
        # The steps below are this script calling itself inside its namespaces.
        __build)
            build_in_namespaces "$@" ;;
        __run)
            local root=$1
            shift
            mount_root "$root"
            unshare --net -- "$BASH" "$SELF" __in-root "$root" with_screen "$@" ;;
        __in-root)
            in_root "$@" ;;
        *)
            usage ;;
    esac
}

main "$@"
