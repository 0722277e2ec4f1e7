#!/usr/bin/env bash
# Builds (installing build dependencies when missing) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# What the tests of the manual, the package, the editor files and the
# language server use.
need=()
command -v groff >/dev/null || need+=(groff)
command -v man >/dev/null || need+=(man-db)
command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
command -v iconv >/dev/null || need+=(libc-bin)
command -v nvim >/dev/null || need+=(neovim)  # the language server's test with a real client
[ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import jsonschema' 2>/dev/null || need+=(python3-jsonschema)
case "$(vim --version 2>/dev/null)" in *+syntax*) ;; *) need+=(vim) ;; esac  # not vim-tiny
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
ctest --test-dir "${OSTRUNE_BUILD:-build}" --output-on-failure -j "$(nproc)"
# The fuzzers' fixed runs (scripts/fuzz.sh --fixed, a build of their own):
# with the default build only, since .ci/run calls this script once a build
# variant; OSTRUNE_FUZZ_FIXED=ON or OFF decides otherwise.
default_build=OFF
[ "${OSTRUNE_BUILD:-build}" != build ] || default_build=ON
if [ "${OSTRUNE_FUZZ_FIXED:-$default_build}" = ON ]; then
  bash scripts/fuzz.sh --fixed
fi
