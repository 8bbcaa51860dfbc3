#!/usr/bin/env bash
# `tarnix --version` and `--help` answer on a machine without a display (they open no window,
# so a program that did would fail here), and the version is the latest release that the
# metainfo and the Debian changelog name, so none of the three drifts from the others.
#   version_test.sh PROGRAM METAINFO CHANGELOG
set -euo pipefail
program=$1 metainfo=$2 changelog=$3
fail() { echo "version_test: $*" >&2; exit 1; }
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$@"; }

release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -n 1 | cut -d'"' -f2)
[ -n "$release" ] || fail "no release in $metainfo"
answer=$(no_display "$program" --version) || fail "--version failed without a display"
[ "$answer" = "tarnix $release" ] || fail "--version says '$answer', the metainfo's latest release is $release"
logged=$(sed -n '1s/^tarnix (\([^)]*\)).*/\1/p' "$changelog")
[ "$logged" = "$release" ] || fail "the changelog's latest version is '$logged', the metainfo's $release"
no_display "$program" --help | grep -q -- '--version' || fail "--help does not list --version"
echo "tarnix $release answers without a display"
