#!/usr/bin/env bash
# Installs what the build needs, when it is missing (Debian: apt-get), and
# configures and builds into ${OSTRUNE_BUILD:-build}. The variants' switches
# (OSTRUNE_SANITIZE, OSTRUNE_CHECKED, OSTRUNE_SWITCH_DISPATCH, OSTRUNE_WERROR:
# ON or OFF) come from the environment.
set -euo pipefail
cd "$(dirname "$0")/.."
need=()
command -v cmake >/dev/null || need+=(cmake)
command -v ninja >/dev/null || need+=(ninja-build)
command -v g++ >/dev/null || need+=(g++)
[ -f /usr/include/mimalloc.h ] || need+=(libmimalloc-dev)
[ -d /usr/include/gtest ] || need+=(libgtest-dev)
[ -f /usr/include/x86_64-linux-gnu/ffi.h ] || [ -f /usr/include/ffi.h ] || need+=(libffi-dev)
[ -f /usr/include/zlib.h ] || need+=(zlib1g-dev)  # the C-call tests call zlib
[ -f /usr/include/nlohmann/json.hpp ] || need+=(nlohmann-json3-dev)  # the language server
# The library's regex.e runs on PCRE2, opened at run time.
ldconfig -p 2>/dev/null | grep -q 'libpcre2-8\.so\.0' || need+=(libpcre2-8-0)
# The terminal tests drive the interpreter through a pseudo-terminal and tmux.
command -v python3 >/dev/null || need+=(python3)
command -v tmux >/dev/null || need+=(tmux)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
build=${OSTRUNE_BUILD:-build}
cmake -S . -B "$build" -G Ninja -DOSTRUNE_SANITIZE=${OSTRUNE_SANITIZE:-OFF} \
  -DOSTRUNE_CHECKED=${OSTRUNE_CHECKED:-OFF} -DOSTRUNE_SWITCH_DISPATCH=${OSTRUNE_SWITCH_DISPATCH:-OFF} \
  -DOSTRUNE_WERROR=${OSTRUNE_WERROR:-OFF} >/dev/null
ninja -C "$build" >/dev/null
