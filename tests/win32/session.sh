#!/usr/bin/env bash
# The virtual display and the Wine prefix that the window checks share.
#   session.sh start DIR   starts an X server (Xvfb, its own display number), makes or reuses
#                          the Wine prefix DIR/../wineprefix-gui booted on that display, and
#                          writes DIR/display and DIR/xvfb.pid
#   session.sh stop DIR    ends that prefix's wineserver and that X server
# The screen is big enough for the window at 192 DPI (2300x2000).
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: session.sh start|stop DIR" >&2
    exit 2
fi
action=$1
dir=$2
prefix=$(dirname "$dir")/wineprefix-gui

stop_xvfb() {
    local pid
    pid=$(cat "$dir/xvfb.pid" 2>/dev/null || true)
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid"
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
    rm -f "$dir/xvfb.pid" "$dir/display"
}

stop_wine() {
    if [ -d "$prefix" ]; then
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
        WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
    fi
}

case "$action" in
start)
    mkdir -p "$dir"
    # Left over from an interrupted run: end it first.
    stop_wine
    stop_xvfb
    fifo_out=$(mktemp)
    Xvfb -displayfd 3 -screen 0 2560x2200x24 -nolisten tcp 3>"$fifo_out" </dev/null \
        >/dev/null 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 100); do
        [ -s "$fifo_out" ] && break
        sleep 0.1
    done
    number=$(tr -d '\n' <"$fifo_out")
    rm -f "$fifo_out"
    if [ -z "$number" ]; then
        echo "Xvfb did not start" >&2
        stop_xvfb
        exit 1
    fi
    echo ":$number" >"$dir/display"
    export DISPLAY=:$number WINEPREFIX=$prefix WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    if [ ! -f "$prefix/system.reg" ]; then
        mkdir -p "$prefix"
        wine wineboot -i </dev/null >/dev/null 2>&1
        wineserver -w
        echo "Wine prefix created: $prefix"
    fi
    # One server for all checks; it ends at `stop`, or 15 min after the last program (a
    # server that ends between two checks makes the next one's wine fail).
    wineserver -p900 </dev/null >/dev/null 2>&1 || true
    wine wineboot </dev/null >/dev/null 2>&1
    # Windows' fonts for Chinese, Japanese and Korean are Noto CJK here (fonts-noto-cjk), its
    # emoji and symbol fonts Symbola (fonts-symbola): the window's fallback fonts and
    # Uniscribe's then find them by their Windows names.
    while IFS='=' read -r face linux_font; do
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ \
            /d "$linux_font" /f </dev/null >/dev/null 2>&1
    done <<'FONTS'
Microsoft YaHei UI=Noto Sans CJK SC
Microsoft YaHei=Noto Sans CJK SC
SimSun=Noto Sans CJK SC
NSimSun=Noto Sans CJK SC
SimHei=Noto Sans CJK SC
Microsoft JhengHei UI=Noto Sans CJK TC
Microsoft JhengHei=Noto Sans CJK TC
PMingLiU=Noto Sans CJK TC
MingLiU=Noto Sans CJK TC
Yu Gothic UI=Noto Sans CJK JP
Yu Gothic=Noto Sans CJK JP
Meiryo=Noto Sans CJK JP
MS Gothic=Noto Sans CJK JP
MS PGothic=Noto Sans CJK JP
MS UI Gothic=Noto Sans CJK JP
MS Mincho=Noto Sans CJK JP
Malgun Gothic=Noto Sans CJK KR
Gulim=Noto Sans CJK KR
Dotum=Noto Sans CJK KR
Batang=Noto Sans CJK KR
Segoe UI Emoji=Symbola
Segoe UI Symbol=Symbola
FONTS
    # 96 DPI, also after a 192 DPI check that was cut short.
    wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f </dev/null >/dev/null 2>&1 || true
    echo "Display $DISPLAY (Xvfb $(cat "$dir/xvfb.pid")), Wine prefix $prefix"
    ;;
stop)
    stop_wine
    stop_xvfb
    echo "Display and Wine server ended"
    ;;
*)
    echo "session.sh: unknown action $action" >&2
    exit 2
    ;;
esac
