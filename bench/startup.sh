#!/usr/bin/env bash
# Start-up plus compiling and running a one-line program, beside Lua 5.4
# (and LuaJIT when it is there): wall time (hyperfine, both in one run),
# instructions (callgrind) and page faults (/usr/bin/time, median of 21).
# Installs lua5.4, hyperfine, valgrind, time and python3 with apt-get when
# missing.
#   bench/startup.sh [interpreter]     (default: build/ostrune)
set -euo pipefail
cd "$(dirname "$0")/.."
ost=$(realpath "${1:-build/ostrune}")
need=()
command -v lua5.4 >/dev/null || need+=(lua5.4)
command -v hyperfine >/dev/null || need+=(hyperfine)
command -v valgrind >/dev/null || need+=(valgrind)
[ -x /usr/bin/time ] || need+=(time)
command -v python3 >/dev/null || need+=(python3)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/startup.XXXXXX")
trap 'rm -rf "$work"' EXIT
printf 'puts(1, "hi\\n")\n' > "$work/hi.ex"
printf 'io.write("hi\\n")\n' > "$work/hi.lua"
cd "$work"

runs=(-n ostrune "$ost hi.ex" -n lua5.4 "lua5.4 hi.lua")
command -v luajit >/dev/null && runs+=(-n luajit "luajit hi.lua")

instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : //p'
}
page_faults() {
  for _ in $(seq 21); do /usr/bin/time -f '%R' "$@" 2>&1 >/dev/null | tail -1; done | sort -n | sed -n 11p
}
printf '%-8s %12s %12s\n' program instructions page-faults
printf '%-8s %12s %12s\n' ostrune "$(instructions "$ost" hi.ex)" "$(page_faults "$ost" hi.ex)"
printf '%-8s %12s %12s\n' lua5.4 "$(instructions lua5.4 hi.lua)" "$(page_faults lua5.4 hi.lua)"
if command -v luajit >/dev/null; then
  printf '%-8s %12s %12s\n' luajit "$(instructions luajit hi.lua)" "$(page_faults luajit hi.lua)"
fi
echo
hyperfine -N --style none --warmup 50 --runs "${STARTUP_RUNS:-500}" --export-json times.json "${runs[@]}" 2>&1 | grep -v -e "outliers" -e "^ *$" >&2 || true
python3 - <<'PY'
import json
results = json.load(open("times.json"))["results"]
print(f"{'program':8} {'mean ms':>8} {'median ms':>10} {'stddev':>7}   ({len(results[0]['times'])} runs each)")
for r in results:
    print(f"{r['command']:8} {r['mean'] * 1e3:8.3f} {r['median'] * 1e3:10.3f} {r['stddev'] * 1e3:7.3f}")
PY
