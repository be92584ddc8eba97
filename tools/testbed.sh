#!/usr/bin/env bash
# The one way we run Windows programs for real on a Debian 12 machine.
#
#   tools/testbed.sh ensure
#   tools/testbed.sh run [--prefix DIR | --fresh-prefix win10|win7] [--keep-screen] [--two-screens] -- CMD [ARGS...]
#   tools/testbed.sh shell [--prefix DIR | --fresh-prefix win10|win7] [--two-screens]
#
# Debian 12's Wine 8.0 never reports EVENT_SYSTEM_FOREGROUND to a WinEvent hook, and
# everything we do hangs off that event, so programs run under Debian 13's Wine 10.0
# in a trixie root kept once per machine under /var/cache/duskpane-testbed. The root and
# the prepared Wine prefixes inside it are named after hashes of their recipes (the
# parts marked below), so every clone on the machine shares them and a changed recipe
# builds new ones beside the old: minutes for the root, one or two for the prefixes.
#
# Each run gets its own user, mount, pid and network namespaces: its mounts vanish and
# every process it started (Xvfb, openbox, wineserver, the Wine programs) dies with it,
# and parallel runs cannot see each other's X displays or wineservers. The repository is
# bound at the same absolute path inside, so build outputs and test data keep their paths.
# Each run also gets a folder mounted read-only, named to the programs in
# DUSKPANE_READ_ONLY_FOLDER, and a writable view of it in DUSKPANE_READ_ONLY_FOLDER_SOURCE.
#
# --fresh-prefix gives this run a prepared prefix of its own: by default the one named in
# DUSKPANE_TESTBED_PREFIX, else win10 (so that CTest picks it through a test's environment).
# --prefix DIR keeps a prefix under the repository, made from the win10 one if missing.
# --keep-screen saves the screen as it stood when CMD ended to $DUSKPANE_SCREENSHOT_DIR.
# --two-screens (or DUSKPANE_TESTBED_SCREENS=2) shows Wine two monitors side by side, primary 1280x800 at (0, 0) and
# 1024x768 at (1280, 0), on Xorg's dummy driver (tools/xorg-two-screens.conf; its
# header has the xrandr commands that move, unplug and replug the second one).
set -euo pipefail

readonly CACHE_DIR=/var/cache/duskpane-testbed
SELF=$(realpath "${BASH_SOURCE[0]}")
readonly SELF
# The checkout to bind; DUSKPANE_TESTBED_REPO names another one (say, a worktree).
REPO=${DUSKPANE_TESTBED_REPO:-$(git -C "$(dirname "$SELF")" rev-parse --show-toplevel)}
readonly REPO
# Tests save screenshots here for people to look at; the same path inside and out.
readonly SCREENSHOT_DIR=$REPO/build/screenshots
# Read inside the root, where the repository is bound at the same path.
readonly XORG_TWO_SCREENS_CONF=$REPO/tools/xorg-two-screens.conf

# --- recipe: what the root holds -------------------------------------------------------

readonly SUITE=trixie
readonly ROOT_PACKAGES=(
    # wine32 runs our 32-bit programs; wine64 brings the native wineserver, which the
    # wrapper scripts prefer. qemu-user stands in where the kernel runs no 32-bit code.
    wine wine32:i386 wine64 qemu-user
    # The X screen: openbox because without a window manager a window hidden with
    # ShowWindow(SW_HIDE) stays on screen; xcompmgr because without a compositor
    # layered windows are drawn opaque.
    xvfb openbox xcompmgr xdotool x11-utils imagemagick ffmpeg
    # Xvfb puts every screen at (0, 0); Xorg's dummy driver with two RandR outputs
    # shows Wine two monitors side by side.
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
    # Wine's ANSI code page follows the locale: zh_CN.UTF-8 gives 936, a missing
    # locale falls back to 1252. The font gives Wine CJK glyphs to draw with.
    locales fonts-wqy-microhei
    # Brings up loopback in each run's own network namespace.
    iproute2
    # MFPlay under Wine decodes through 32-bit GStreamer and draws through 32-bit GL.
    gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386
    gstreamer1.0-plugins-bad:i386 gstreamer1.0-plugins-ugly:i386 gstreamer1.0-libav:i386
    libgl1:i386 libgl1-mesa-dri:i386 libglx-mesa0:i386
)

# root recipe: runs inside the fresh root, with the network.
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
    # ALSA has no null control device, and Wine opens controls of real cards only.
    echo 'pcm.!default { type null }' >/root/.asoundrc
}

# prefix recipe: the environment every program in the root sees.
export_wine_env() {
    export HOME=/root LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
    # No debug chatter, and no offer to download Mono or Gecko.
    export WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
}

# Wine asks for SimSun or Microsoft YaHei to draw Chinese text, and neither exists
# here: without a stand-in every such glyph comes out as a box.
chinese_font_replacements() {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    local font
    for font in SimSun NSimSun 宋体 新宋体 'Microsoft YaHei' 微软雅黑 SimHei 黑体; do
        printf '"%s"="WenQuanYi Micro Hei"\r\n' "$font"
    done
}

# prefix recipe: makes the prepared prefixes win10 and win7 in DIR, inside the root on
# a screen of its own. wineboot takes the better part of a minute, so every run starts
# from one of these instead.
make_prefix_templates() {
    local dir=$1
    export WINEPREFIX=$dir/win10
    wineboot -i
    chinese_font_replacements | iconv -f UTF-8 -t UTF-16 >/tmp/fonts.reg
    wine reg import /tmp/fonts.reg
    wineserver -w
    cp -a "$dir/win10" "$dir/win7"
    export WINEPREFIX=$dir/win7
    wine reg add 'HKCU\Software\Wine' /v Version /d win7 /f
    wineserver -w
}

root_hash() {
    { declare -p SUITE ROOT_PACKAGES; declare -f provision_root; } | sha256sum | cut -c1-12
}

prefix_hash() {
    declare -f export_wine_env chinese_font_replacements make_prefix_templates |
        sha256sum | cut -c1-12
}

# --- inside the root --------------------------------------------------------------------

# wait_for WHAT COMMAND...: polls COMMAND for up to 60 s (the machine may be busy). The
# limit is a time, not a number of polls: on a loaded machine a poll can take half a second.
wait_for() {
    local what=$1 deadline=$((SECONDS + 60))
    shift
    until "$@" >/dev/null 2>&1; do
        if ((SECONDS >= deadline)); then
            echo "testbed: timed out waiting for $what" >&2
            tail -n 20 /tmp/testbed-*.log >&2 || true
            return 1
        fi
        sleep 0.05
    done
}

# start_client WHAT CHECK CMD...: starts CMD in the background and waits up to 60 s for
# CHECK to hold. On a loaded machine a client may be turned away by a screen that has
# only just opened, and end at once: it is started again as soon as it has ended,
# rather than after the whole wait.
start_client() {
    local what=$1 check=$2 pid deadline=$((SECONDS + 60))
    shift 2
    "$@" >>"/tmp/testbed-$1.log" 2>&1 &
    pid=$!
    until "$check" >/dev/null 2>&1; do
        if ((SECONDS >= deadline)); then
            echo "testbed: timed out waiting for $what" >&2
            tail -n 20 /tmp/testbed-*.log >&2 || true
            return 1
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            sleep 0.2
            "$@" >>"/tmp/testbed-$1.log" 2>&1 &
            pid=$!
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

# start_screen SCREENS: an X screen with a window manager and a compositor, as DISPLAY;
# SCREENS is 1 (Xvfb, one 1920x1080 monitor) or 2 (two monitors side by side).
start_screen() {
    local screens=$1
    ip link set lo up
    # -displayfd lets the server take the first free display and say which once it listens.
    if ((screens == 2)); then
        Xorg -displayfd 3 -config "$XORG_TWO_SCREENS_CONF" -noreset -nolisten tcp -novtswitch \
            -keeptty -logfile /tmp/testbed-xorg.log \
            3>/tmp/testbed-display >/tmp/testbed-xorg-output.log 2>&1 &
        wait_for "Xorg to open a display" test -s /tmp/testbed-display
    else
        Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp \
            3>/tmp/testbed-display >/tmp/testbed-xvfb.log 2>&1 &
        wait_for "Xvfb to open a display" test -s /tmp/testbed-display
    fi
    DISPLAY=:$(cat /tmp/testbed-display)
    export DISPLAY
    # The server names its display before it takes clients; on a loaded machine a
    # client started at once is turned away.
    wait_for "the X server to answer" xdpyinfo
    if ((screens == 2)); then
        xrandr --addmode DUMMY1 1024x768
        xrandr --output DUMMY1 --mode 1024x768 --right-of DUMMY0
        # Wine sees the second monitor only if the layout was asked for once before it starts.
        xrandr --listmonitors >/dev/null
    fi
    start_client "openbox to manage the screen" window_manager_running openbox
    start_client "xcompmgr to composite the screen" compositor_running xcompmgr
}

# with_screen PREFIX WORKDIR KEEP_SCREEN SCREENS CMD...: runs CMD on a fresh screen (of
# SCREENS monitors) with the Wine prefix PREFIX: "fresh:win10", "fresh:win7",
# "dir:/absolute/path", or "none" when CMD picks its own.
with_screen() {
    local prefix=$1 workdir=$2 keep_screen=$3 screens=$4
    shift 4
    export_wine_env
    case $prefix in
        fresh:*)
            # A prepared prefix holds 1.4 GB of DLLs. An overlay shares them and keeps
            # what the run changes on this run's own /tmp, so it vanishes with the run.
            export WINEPREFIX=/tmp/wineprefix
            mkdir "$WINEPREFIX" /tmp/prefix-changes /tmp/prefix-work
            mount -t overlay overlay -o "lowerdir=$TEMPLATE_DIR/${prefix#fresh:}" \
                -o upperdir=/tmp/prefix-changes,workdir=/tmp/prefix-work "$WINEPREFIX"
            ;;
        dir:*)
            export WINEPREFIX=${prefix#dir:}
            if [[ ! -d $WINEPREFIX ]]; then
                # Copy beside it and rename, so a run cut short leaves no half prefix.
                local part
                mkdir -p "$(dirname "$WINEPREFIX")"
                part=$(mktemp -d "$WINEPREFIX.part.XXXXXX")
                cp -a "$TEMPLATE_DIR/win10/." "$part"
                mv -T "$part" "$WINEPREFIX"
            fi
            ;;
    esac
    start_screen "$screens"
    cd "$workdir"

    local rc=0
    "$@" || rc=$?

    if [[ $keep_screen == 1 ]]; then
        local shot
        shot=$(mktemp "$DUSKPANE_SCREENSHOT_DIR/screen-$(date +%Y%m%d-%H%M%S)-XXXX.png")
        import -window root "$shot" && echo "testbed: screen kept in $shot" >&2
    fi
    # The namespaces kill whatever is left; first let wineserver shut down on its own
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

# in_root ROOT FUNCTION [ARGS...]: runs one of this file's functions inside ROOT with a
# clean environment, once ROOT's mounts are in place.
in_root() {
    local root=$1
    shift
    chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
        HOME=/root TERM="${TERM:-dumb}" DUSKPANE_SCREENSHOT_DIR="$SCREENSHOT_DIR" \
        DUSKPANE_READ_ONLY_FOLDER='Z:\tmp\read-only' DUSKPANE_READ_ONLY_FOLDER_SOURCE='Z:\tmp\read-only-source' \
        /bin/bash -c "set -euo pipefail
            $(declare -p TEMPLATE_DIR ROOT_PACKAGES XORG_TWO_SCREENS_CONF)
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
    # Xvfb compiles its keyboard map into /var/lib/xkb/server-<display>.xkm, and every
    # run's screen is display 0: runs side by side would overwrite each other's map
    # while Xvfb reads it ("XKB: Failed to compile keymap"), and the screen never opens.
    # A root just bootstrapped has no X server yet, nor the folder.
    mkdir -p "$root/var/lib/xkb"
    mount -t tmpfs tmpfs "$root/var/lib/xkb"
    mkdir -p "$root$REPO"
    mount --bind "$REPO" "$root$REPO"
    # A folder that programs can read but not write, filled through a second, writable
    # view of it: the permission bits stop no write of this run's root user, but a
    # read-only mount does.
    mkdir -p "$root/tmp/read-only-source" "$root/tmp/read-only"
    mount --bind "$root/tmp/read-only-source" "$root/tmp/read-only"
    mount -o remount,bind,ro "$root/tmp/read-only"
}

# Some machines' kernels run no 32-bit x86 code at all (exec fails with "Exec format
# error" and a far jump to the 32-bit code segment faults). There 32-bit programs run
# through qemu's i386 emulator, registered in this user namespace's own binfmt_misc so
# that nothing outside the run notices.
allow_i386_programs() {
    local root=$1 binfmt=$1/proc/sys/fs/binfmt_misc
    chroot "$root" /usr/lib/wine/wine --version >/dev/null 2>&1 && return
    mount -t binfmt_misc binfmt_misc "$binfmt"
    # Any 32-bit x86 ELF program; F opens the emulator now, so the path is the host's.
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$root"'/usr/bin/qemu-i386:FP' \
        >"$binfmt/register"
}

# on_screen_in_root ROOT PREFIX WORKDIR KEEP_SCREEN SCREENS CMD...: with_screen in ROOT, in
# namespaces of its own, so that nothing it mounts or starts outlives it, even if killed.
on_screen_in_root() {
    unshare --user --map-root-user --mount --pid --net --fork --kill-child -- \
        "$BASH" "$SELF" __on-screen "$@"
}

# provision ROOT: a fresh trixie in the empty folder ROOT, with the recipe's packages.
# apt needs the network and real root, so this runs outside a user namespace.
provision() {
    unshare --mount --pid --fork --kill-child -- "$BASH" "$SELF" __provision "$@"
}

# build TARGET COMMAND...: runs COMMAND to fill a fresh folder beside TARGET (given as its
# last argument), logging to ROOT's log, and renames the folder to TARGET when it is
# done, so that a build cut short is never taken for a ready one.
build() {
    local target=$1 log=$ROOT.log building
    shift
    # Leftovers of a build that was cut short; the lock says none is running.
    rm -rf --one-file-system "$target".building.*
    building=$(mktemp -d "$target.building.XXXXXX")
    echo "testbed: building $target (log: $log)" >&2
    if ! "$@" "$building" >>"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "testbed: building $target failed; see $log" >&2
        return 1
    fi
    mv -T "$building" "$target"
}

make_templates_in_root() {
    on_screen_in_root "$ROOT" none / 0 1 make_prefix_templates "${1#"$ROOT"}"
}

# ensure_root: sets ROOT to the ready root, with its prepared prefixes, building what
# is missing first.
ensure_root() {
    ROOT=$CACHE_DIR/root-$(root_hash)
    [[ -d $ROOT$TEMPLATE_DIR ]] && return
    mkdir -p "$CACHE_DIR"
    # One build per recipe on the machine; the others wait for it and then use it.
    local lock
    exec {lock}>"$ROOT.lock"
    flock "$lock"
    if [[ ! -d $ROOT ]]; then
        if ! command -v debootstrap >/dev/null; then
            # Wait out any other apt run rather than fail on its lock.
            apt-get -o DPkg::Lock::Timeout=600 update
            apt-get -o DPkg::Lock::Timeout=600 install -y debootstrap
        fi
        build "$ROOT" provision
    fi
    if [[ ! -d $ROOT$TEMPLATE_DIR ]]; then
        mkdir -p "$(dirname "$ROOT$TEMPLATE_DIR")"
        build "$ROOT$TEMPLATE_DIR" make_templates_in_root
    fi
    exec {lock}>&-
}

usage() {
    sed -n '4,6p' "$SELF" | sed 's/^# *//' >&2
    exit 2
}

# run_in_root [--prefix DIR | --fresh-prefix win10|win7] [--keep-screen] [--two-screens] -- CMD...
run_in_root() {
    local prefix=fresh:${DUSKPANE_TESTBED_PREFIX:-win10} keep_screen=0 screens=${DUSKPANE_TESTBED_SCREENS:-1} dir
    [[ $prefix == fresh:win10 || $prefix == fresh:win7 ]] || usage
    [[ $screens == 1 || $screens == 2 ]] || usage
    while (($#)); do
        case $1 in
            --prefix)
                (($# >= 2)) || usage
                dir=$(realpath -m "$2")
                # Only the repository is seen inside, at the same path.
                if [[ $dir != "$REPO"/* ]]; then
                    echo "testbed: --prefix must be under $REPO" >&2
                    exit 2
                fi
                prefix=dir:$dir
                shift 2 ;;
            --fresh-prefix)
                [[ ${2-} == win10 || ${2-} == win7 ]] || usage
                prefix=fresh:$2
                shift 2 ;;
            --keep-screen) keep_screen=1; shift ;;
            --two-screens) screens=2; shift ;;
            --) shift; break ;;
            *) usage ;;
        esac
    done
    (($#)) || usage

    local workdir=$REPO
    [[ $PWD == "$REPO" || $PWD == "$REPO"/* ]] && workdir=$PWD
    ensure_root
    mkdir -p "$SCREENSHOT_DIR"
    on_screen_in_root "$ROOT" "$prefix" "$workdir" "$keep_screen" "$screens" "$@"
}

main() {
    local command=${1-}
    (($#)) && shift
    # Inside the root: the prepared prefixes that runs start from.
    TEMPLATE_DIR=/var/lib/duskpane-testbed/prefixes-$(prefix_hash)
    readonly TEMPLATE_DIR
    case $command in
        ensure)
            ensure_root
            echo "$ROOT" ;;
        run)
            run_in_root "$@" ;;
        shell)
            run_in_root "$@" -- bash -i ;;
        # The two below are this script calling itself inside its namespaces.
        __provision)
            debootstrap --variant=minbase "$SUITE" "$1" "$(debian_mirror)"
            mount_root "$1"
            in_root "$1" provision_root ;;
        __on-screen)
            mount_root "$1"
            allow_i386_programs "$1"
            in_root "$1" with_screen "${@:2}" ;;
        *)
            usage ;;
    esac
}

main "$@"
