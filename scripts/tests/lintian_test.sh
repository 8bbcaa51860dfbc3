#!/usr/bin/env bash
# Debian's package checker on the package scripts/package makes: no error and no warning but the
# overridden ones (packaging/lintian-overrides says why each is overridden). Skipped (77) where
# lintian is not installed.
# Usage: lintian_test.sh BUILD
set -euo pipefail
build=$1
command -v lintian >/dev/null || { echo "no lintian here: skipped"; exit 77; }
deb=$("$(dirname "$0")/../package" "$build")
report=$(lintian --fail-on none --display-level '>=warning' --show-overrides "$deb" 2>&1 | grep -v '^N: ' || true)
echo "$report"
found=$(grep -E '^(E|W): ' <<<"$report" || true)
[ -z "$found" ] || { echo "FAIL: lintian found errors or warnings in $deb"; exit 1; }
echo "lintian: $deb passes (overridden: $(grep -c '^O: ' <<<"$report" || true))"
