#!/usr/bin/env bash
# Instructions per recursive call, under callgrind: bench/fib at N = 20 and
# 24, and the reference Ackermann at A(3, 5) and A(3, 7); the count at the
# smaller size is subtracted from the count at the larger one, so that
# start-up, compiling and the rest of the program cancel, and the difference
# is divided by the difference in the number of calls. For Ostrune, Lua 5.4,
# LuaJIT with its JIT compiler off (-joff, its interpreter) and LuaJIT with
# it on. Installs valgrind with apt-get when it is missing.
#
#   bash bench/per_call.sh [INTERPRETER [DIRECTORY]]
#
# INTERPRETER: the ostrune to measure (default: $OSTRUNE, else build/ostrune
# of the repository). DIRECTORY: the reference programs (default: $EXTREF,
# else ../shared/bench-extref beside the repository, else
# /work/shared/bench-extref); without them the Ackermann row is left out.
# Environment: LUA and LUAJIT (default lua5.4 and luajit).
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
lua=${LUA:-lua5.4}
luajit=${LUAJIT:-luajit}

ostrune=${1:-${OSTRUNE:-$root/build/ostrune}}
case "$ostrune" in /*) ;; *) ostrune="$PWD/$ostrune" ;; esac  # the programs run elsewhere
[ -x "$ostrune" ] || { echo "no interpreter at $ostrune" >&2; exit 2; }
dir=""
for d in "${2:-}" "${EXTREF:-}" "$root/../shared/bench-extref" /work/shared/bench-extref; do
  if [ -n "$d" ] && [ -f "$d/ackermann.ex" ]; then
    dir="$(cd "$d" && pwd)"
    break
  fi
done

if ! command -v valgrind >/dev/null; then
  echo "installing valgrind..." >&2
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq valgrind >/dev/null \
    || { echo "could not install valgrind" >&2; exit 1; }
fi
for tool in "$lua" "$luajit"; do
  command -v "$tool" >/dev/null || { echo "$tool not found (bench/run.sh installs lua5.4 and luajit)" >&2; exit 2; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# instructions COMMAND...: the instructions callgrind counts for COMMAND
# (generated code included: LuaJIT writes its machine code at run time).
instructions() {
  (cd "$scratch" && valgrind --tool=callgrind --smc-check=all-non-file --callgrind-out-file=/dev/null "$@" \
     2>&1 >/dev/null </dev/null) | sed -n 's/.*Collected : *//p'
}

# per_call CALLS_SMALL CALLS_LARGE "SMALL COMMAND" "LARGE COMMAND": the
# instructions per call between the two sizes.
per_call() {
  local small large
  read -r -a small_cmd <<<"$3"
  read -r -a large_cmd <<<"$4"
  small=$(instructions "${small_cmd[@]}")
  large=$(instructions "${large_cmd[@]}")
  if [ -z "$small" ] || [ -z "$large" ]; then
    echo "failed"
    return
  fi
  awk -v a="$small" -v b="$large" -v m="$1" -v n="$2" 'BEGIN { printf "%.1f", (b - a) / (n - m) }'
}

# fib(n) makes 2 fib(n + 1) - 1 calls.
fib_calls() { awk -v n="$1" 'BEGIN { a = 0; b = 1; for (i = 0; i <= n; i++) { t = a + b; a = b; b = t } print 2 * a - 1 }'; }

# The reference program computes A(m, n) for m 0..3, n 0..5, then A(3, K):
# the calls of A(3, K) alone. Counting the calls C(m, n) of the recursion
# level by level: C(1, n) = 2n + 2, C(2, n) = 2n^2 + 7n + 5, C(3, 0) =
# 1 + C(2, 1), C(3, n) = 1 + C(3, n - 1) + C(2, A(3, n - 1)) with
# A(3, n) = 2^(n + 3) - 3.
ack_calls() {
  awk -v k="$1" '
    function C2(n) { return 2 * n * n + 7 * n + 5 }
    BEGIN { c = 1 + C2(1); for (n = 1; n <= k; n++) c = 1 + c + C2(2 ^ (n + 2) - 3); print c }'
}

for n in 20 24; do
  sed "s/^constant N = 35\$/constant N = $n/" "$here/fib.ex" >"$scratch/fib$n.ex"
  sed "s/^local N = 35\$/local N = $n/" "$here/fib.lua" >"$scratch/fib$n.lua"
  grep -q "N = $n\$" "$scratch/fib$n.ex" && grep -q "N = $n\$" "$scratch/fib$n.lua" ||
    { echo "bench/fib.ex or fib.lua no longer sets N = 35 on a line of its own" >&2; exit 1; }
done
f_small=$(fib_calls 20)
f_large=$(fib_calls 24)

row='%-10s %12s %12s %12s %12s\n'
printf "$row" program ostrune "lua 5.4" "luajit -joff" luajit
printf "$row" fib \
  "$(per_call "$f_small" "$f_large" "$ostrune $scratch/fib20.ex" "$ostrune $scratch/fib24.ex")" \
  "$(per_call "$f_small" "$f_large" "$lua $scratch/fib20.lua" "$lua $scratch/fib24.lua")" \
  "$(per_call "$f_small" "$f_large" "$luajit -joff $scratch/fib20.lua" "$luajit -joff $scratch/fib24.lua")" \
  "$(per_call "$f_small" "$f_large" "$luajit $scratch/fib20.lua" "$luajit $scratch/fib24.lua")"
if [ -n "$dir" ]; then
  a_small=$(ack_calls 5)
  a_large=$(ack_calls 7)
  printf "$row" ackermann \
    "$(per_call "$a_small" "$a_large" "$ostrune $dir/ackermann.ex 5" "$ostrune $dir/ackermann.ex 7")" \
    "$(per_call "$a_small" "$a_large" "$lua $dir/ackermann.lua 5" "$lua $dir/ackermann.lua 7")" \
    "$(per_call "$a_small" "$a_large" "$luajit -joff $dir/ackermann.lua 5" "$luajit -joff $dir/ackermann.lua 7")" \
    "$(per_call "$a_small" "$a_large" "$luajit $dir/ackermann.lua 5" "$luajit $dir/ackermann.lua 7")"
else
  echo "ackermann: no reference directory (give it as the second argument or in EXTREF)"
fi
echo "instructions per call (callgrind): fib N = 24 less N = 20 over $((f_large - f_small)) calls;"
[ -z "$dir" ] || echo "ackermann A(3, 7) less A(3, 5) over $((a_large - a_small)) calls"
