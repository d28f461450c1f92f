#!/usr/bin/env bash
# The install refuses, before copying anything, every prefix where the key file
# could not be saved: a system prefix, an install run with sudo, a folder the
# installing user cannot write.
#   refusal_test.sh <cmake> <build folder>
set -euo pipefail
cmake=$1 build=$2
# It runs no program and no X server; of lib.sh it takes the temporary folder,
# fail and the install manifest's keeping.
# shellcheck source-path=SCRIPTDIR source=../e2e/lib.sh
source "$(dirname "$0")/../e2e/lib.sh" "" ""
work=$E2E_TMP
# An install that wrongly went ahead would rewrite the build's manifest.
keep_install_manifest "$build"
# The folder locked below must be writable again to be removed.
unlock() { chmod -R u+w "$work"; }
at_exit unlock

# refused <what> <expected words> <command...>: the install fails, says why
# (for the key file's sake, unless the words say otherwise), and leaves
# nothing in the staging folder.
refused() {
  local what=$1 words=$2; shift 2
  echo "== $what"
  if "$@" >"$work/out" 2>&1; then fail "$what: installed:"$'\n'"$(cat "$work/out")"; fi
  grep -q "$words" "$work/out" || fail "$what: no '$words' in:"$'\n'"$(cat "$work/out")"
  [ "$words" = "did not expand" ] || grep -q "List.dat" "$work/out" ||
    fail "$what: the message does not explain the key file"
  ! grep -q "Installing:" "$work/out" || fail "$what: files were copied:"$'\n'"$(cat "$work/out")"
  [ -z "$(find "$work/stage" ! -type d 2>/dev/null)" ] || fail "$what: files were copied"
}

mkdir "$work/stage"
# DESTDIR keeps the machine safe even from a build configured to allow system prefixes.
for prefix in /usr /usr/local /opt/vandorel; do
  if grep -q '^VANDOREL_ALLOW_SYSTEM_PREFIX:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "== $prefix: skipped, this build allows system prefixes"
    continue
  fi
  refused "system prefix $prefix" "system prefix" \
    env DESTDIR="$work/stage" "$cmake" --install "$build" --prefix "$prefix"
done

# "--prefix=~/.local": the shell leaves the ~ alone.
(cd "$work/stage" && refused "an unexpanded ~" "did not expand" \
  "$cmake" --install "$build" --prefix='~/.local')

mkdir -p "$work/locked/home"
chmod 555 "$work/locked/home"
if [ "$(id -u)" -ne 0 ]; then
  refused "a folder the user cannot write" "cannot write" \
    "$cmake" --install "$build" --prefix "$work/locked/home/.local"
  echo "SKIP: an install with sudo (only root runs as sudo does)"
else
  # root may write anywhere: the sudo case, and the unwritable one as nobody.
  refused "an install with sudo" "with sudo" \
    env SUDO_USER=someone "$cmake" --install "$build" --prefix "$work/stage/.local"
  if command -v setpriv >/dev/null &&
     setpriv --reuid=65534 --regid=65534 --clear-groups test -r "$build/cmake_install.cmake"; then
    chmod 755 "$work"
    refused "a folder the user cannot write" "cannot write" \
      setpriv --reuid=65534 --regid=65534 --clear-groups \
      "$cmake" --install "$build" --prefix "$work/locked/home/.local"
  else
    echo "== a folder the user cannot write: skipped, the build folder is not readable by nobody"
  fi
fi
[ -z "$(find "$work/locked" ! -type d)" ] || fail "files were copied into the locked folder"
echo "PASS"
