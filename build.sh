#!/bin/sh
# One command for a fresh Debian 12 machine: installs what is missing, configures, builds in
# parallel, then starts the editor ("run") or runs the whole test suite ("test").
# Quick when nothing changed: apt is only called for missing packages, the build is incremental.
set -eu

mode=${1:-run}
case "$mode" in run|test|build) ;; *) echo "usage: $0 [run|test|build]" >&2; exit 2 ;; esac
shift || true

top=$(cd "$(dirname "$0")" && pwd)
build=${PV_BUILD_DIR:-$top/build}

packages="cmake make g++ pkg-config qtbase5-dev qtbase5-private-dev qtbase5-dev-tools libqt5svg5-dev \
qttools5-dev qttools5-dev-tools libqt5webkit5-dev libqt5opengl5-dev libgl-dev fonts-paratype \
qt5-image-formats-plugins qttranslations5-l10n unicode-data libpng-dev zlib1g-dev"
[ "$mode" = run ] || packages="$packages xvfb xauth"
# The tests also read DXF files of another writer (python3-ezdxf), numbers under a German locale,
# and check exported PDF and SVG files with other readers (poppler-utils, librsvg2-bin); their
# local HTTPS server makes its certificate with openssl.
[ "$mode" = test ] && packages="$packages python3-ezdxf locales poppler-utils librsvg2-bin openssl"

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing:$missing"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
fi

jobs=$(nproc 2>/dev/null || echo 4)
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$jobs"

case "$mode" in
run)
    exec "$build/src/plenvo" "$@" ;;
test)
    cd "$build"
    exec env QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" "$@" ;;
esac
