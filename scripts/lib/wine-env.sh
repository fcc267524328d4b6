# Wine for this project: a private prefix inside a build folder, a persistent
# server and desktop during a test run, a private Xvfb display, no crash
# debugger (a crashing test must fail, not hang) and no menu entries on the
# Linux desktop for the shortcuts an installer makes. Sourced by the scripts
# and by the per-test wrapper that ctest calls.

# corvane_wine_env BUILD_DIR: point Wine at the build's own prefix.
corvane_wine_env() {
    export WINEPREFIX="$1/wineprefix"
    export WINEARCH=win64
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d"
}

# Font linking: the default UI faces fall back to Noto CJK, and the Windows
# CJK face names are replaced by it.
_corvane_wine_fonts() {
    local link='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
    local cjk='NotoSansCJK-Regular.ttc,Noto Sans CJK SC\0NotoSansCJK-Regular.ttc,Noto Sans CJK TC\0NotoSansCJK-Regular.ttc,Noto Sans CJK JP\0NotoSansCJK-Regular.ttc,Noto Sans CJK KR'
    local face
    for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2" "Segoe UI" "Arial" "Microsoft Sans Serif" "Verdana"; do
        wine reg add "$link" /v "$face" /t REG_MULTI_SZ /d "$cjk" /f </dev/null >/dev/null 2>&1
    done
    local repl='HKCU\Software\Wine\Fonts\Replacements'
    for face in "Microsoft YaHei" "Microsoft JhengHei" "MS Gothic" "MS UI Gothic" "Meiryo" "Malgun Gothic" \
                "SimSun" "NSimSun" "Zero Threes" "zerothre (TrueType)" "PMingLiU" "MingLiU" "Gulim" "Batang" "微软雅黑"; do
        wine reg add "$repl" /v "$face" /t REG_SZ /d "Noto Sans CJK SC" /f </dev/null >/dev/null 2>&1
    done
}

# _corvane_wine_make_prefix [DPI]: create $WINEPREFIX once (about 10 s),
# register font linking so CJK text draws instead of boxes, and leave
# windows unmanaged: without a window manager on the display, Wine waits
# 2 s for every managed window that hides (message boxes, ShowWindow).
# With DPI, the screen has that many dots per inch (read at the prefix's
# first start, so a prefix keeps it).
_corvane_wine_make_prefix() {
    if [ ! -f "$WINEPREFIX/.corvane-ready-4" ]; then
        mkdir -p "$WINEPREFIX"
        wineboot -i </dev/null >/dev/null 2>&1
        _corvane_wine_fonts
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
        if [ -n "${1:-}" ]; then
            wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
            wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
                /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
        fi
        wineserver -w
        touch "$WINEPREFIX/.corvane-ready-4"
    fi
}

# corvane_wine_prefix BUILD_DIR: the build's prefix, at 96 dots per inch.
corvane_wine_prefix() {
    corvane_wine_env "$1"
    _corvane_wine_make_prefix
}

# corvane_wine_dpi_prefix BUILD_DIR DPI: a prefix of the build whose screen
# has DPI dots per inch, beside the one every other test uses.
corvane_wine_dpi_prefix() {
    corvane_wine_env "$1"
    export WINEPREFIX="$1/wineprefix-dpi$2"
    _corvane_wine_make_prefix "$2"
}

# corvane_wine_start BUILD_DIR: persistent server, services and desktop with
# stdio detached, so no test waits on inherited pipes.
corvane_wine_start() {
    corvane_wine_prefix "$1"
    wineserver -p </dev/null >/dev/null 2>&1
    wineboot </dev/null >/dev/null 2>&1
    local keeper="$1/tests/support/wine_keeper.exe"
    if [ -f "$keeper" ]; then
        (setsid wine "$keeper" </dev/null >/dev/null 2>&1 &)
    fi
}

# corvane_wine_stop BUILD_DIR: end every Wine process of the prefix.
corvane_wine_stop() {
    corvane_wine_env "$1"
    wineserver -k >/dev/null 2>&1 || true
}

# corvane_xvfb_start [WIDTHxHEIGHT]: a private display (1280x1024 unless
# told); sets DISPLAY and CORVANE_XVFB_PID.
corvane_xvfb_start() {
    local n i size=${1:-1280x1024}
    for n in $(seq 91 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
        CORVANE_XVFB_PID=$!
        for i in $(seq 1 50); do
            kill -0 "$CORVANE_XVFB_PID" 2>/dev/null || break  # lost the race for this number
            if [ -e "/tmp/.X11-unix/X$n" ]; then
                export DISPLAY=":$n"
                export CORVANE_XVFB_PID
                return 0
            fi
            sleep 0.1
        done
        kill "$CORVANE_XVFB_PID" 2>/dev/null || true
    done
    unset CORVANE_XVFB_PID
    echo "no free X display number" >&2
    return 1
}

corvane_xvfb_stop() {
    if [ -n "${CORVANE_XVFB_PID:-}" ]; then
        kill "$CORVANE_XVFB_PID" 2>/dev/null || true
        wait "$CORVANE_XVFB_PID" 2>/dev/null || true
        unset CORVANE_XVFB_PID
    fi
}
