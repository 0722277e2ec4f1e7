#!/usr/bin/env bash
# Installs what the build needs, when it is missing (Debian: apt-get), and
# configures and builds into ${OSTRUNE_BUILD:-build}. The variants' switches
# (OSTRUNE_SANITIZE, OSTRUNE_CHECKED, OSTRUNE_SWITCH_DISPATCH, OSTRUNE_WERROR:
# ON or OFF) come from the environment. OSTRUNE_FUZZ=ON builds the fuzz
# targets instead, with clang, into ${OSTRUNE_BUILD:-build-fuzz} (see
# scripts/fuzz.sh).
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
# gets(0) on a terminal edits the line through libedit, opened at run time
# (its header for the build; libedit2 comes with it).
[ -f /usr/include/histedit.h ] || need+=(libedit-dev)
# The library's regex.e runs on PCRE2, opened at run time.
ldconfig -p 2>/dev/null | grep -q 'libpcre2-8\.so\.0' || need+=(libpcre2-8-0)
# The terminal tests drive the interpreter through a pseudo-terminal and tmux.
command -v python3 >/dev/null || need+=(python3)
command -v tmux >/dev/null || need+=(tmux)
fuzz=${OSTRUNE_FUZZ:-OFF}
if [ "$fuzz" = ON ]; then
  command -v clang++-14 >/dev/null || need+=(clang-14)
  compgen -G "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer_no_main-x86_64.a" >/dev/null ||
    need+=(libclang-rt-14-dev)
fi
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
if [ "$fuzz" = ON ]; then
  build=${OSTRUNE_BUILD:-build-fuzz}
  compiler=(-DCMAKE_CXX_COMPILER=clang++-14)
  targets=(fuzz_targets)
else
  build=${OSTRUNE_BUILD:-build}
  compiler=()
  targets=()
fi
cmake -S . -B "$build" -G Ninja "${compiler[@]}" -DOSTRUNE_FUZZ="$fuzz" -DOSTRUNE_SANITIZE=${OSTRUNE_SANITIZE:-OFF} \
  -DOSTRUNE_CHECKED=${OSTRUNE_CHECKED:-OFF} -DOSTRUNE_SWITCH_DISPATCH=${OSTRUNE_SWITCH_DISPATCH:-OFF} \
  -DOSTRUNE_WERROR=${OSTRUNE_WERROR:-OFF} >/dev/null
ninja -C "$build" "${targets[@]}" >/dev/null
