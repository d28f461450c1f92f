#!/usr/bin/env bash
# The suites of the Windows build, under Wine, through CTest:
#   tests/windows/suites.sh BUILD-FOLDER [CTEST-OPTIONS...]
# Wine needs an X server for any window, also for the hidden ones of the
# toolkit's offscreen platform: the suites share one of their own (with a
# window manager), and the build's Wine prefix, whose server is ended after.
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
build=$(readlink -f "$1")
shift
source "$(dirname "$0")/../e2e/lib.sh" "" ""
unset QT_QPA_PLATFORM
start_x
at_exit "WINEPREFIX='$build/wine-prefix' wineserver -k 2>/dev/null || true"
cd "$build" && ctest "$@"
