#!/usr/bin/env bash
# Runs the benchmark suite: every bench/NAME.ex beside its NAME.lua and NAME.py,
# the median of several wall-clock runs of each (the Lua program also under
# LuaJIT, once with its JIT compiler off, i.e. LuaJIT's interpreter, and once
# with it on), with a check that all print the same thing. Prints a table of
# the times and of the ratios ostrune/lua, ostrune/luajit -joff,
# ostrune/luajit (JIT on) and ostrune/python, and their geometric means.
#
#   bash bench/run.sh [NAME...]      (default: every program in bench/)
#
# Environment: RUNS (runs per program, default 5), OSTRUNE (an interpreter to
# use as it is; by default the release build of scripts/setup.sh is made and
# used), LUA, LUAJIT and PYTHON (the other interpreters, default lua5.4, luajit
# and python3).
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
runs=${RUNS:-5}
lua=${LUA:-lua5.4}
luajit=${LUAJIT:-luajit}
python=${PYTHON:-python3}

need=()
if ! command -v "$lua" >/dev/null && [ "$lua" = lua5.4 ]; then need+=(lua5.4); fi
if ! command -v "$luajit" >/dev/null && [ "$luajit" = luajit ]; then need+=(luajit); fi
command -v hyperfine >/dev/null || need+=(hyperfine)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing ${need[*]}..." >&2
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}" >/dev/null \
    || { echo "could not install ${need[*]}" >&2; exit 1; }
fi
command -v "$lua" >/dev/null || { echo "$lua not found" >&2; exit 1; }
command -v "$luajit" >/dev/null || { echo "$luajit not found" >&2; exit 1; }
command -v "$python" >/dev/null || { echo "$python not found" >&2; exit 1; }

if [ -n "${OSTRUNE:-}" ]; then
  ostrune="$OSTRUNE"
else
  echo "building the interpreter..." >&2
  bash "$root/scripts/setup.sh" || { echo "build failed" >&2; exit 1; }
  ostrune="$root/${OSTRUNE_BUILD:-build}/ostrune"
fi
case "$ostrune" in /*) ;; *) ostrune="$PWD/$ostrune" ;; esac  # the programs run elsewhere
[ -x "$ostrune" ] || { echo "no interpreter at $ostrune" >&2; exit 1; }

if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for f in "$here"/*.ex; do names+=("$(basename "$f" .ex)"); done
fi

# The programs run in a scratch directory, so that a failure report ("ex.err")
# lands there and not in the tree.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# time_runs OUT_PREFIX COMMAND...: runs COMMAND $runs times, keeps each output
# in OUT_PREFIX.N, and prints the median wall time in seconds, or "FAIL".
time_runs() {
  local prefix=$1; shift
  local times=() start end status
  for ((n = 1; n <= runs; n++)); do
    start=$(date +%s%N)
    (cd "$scratch" && timeout 300 "$@" </dev/null >"$prefix.$n" 2>"$prefix.$n.err")
    status=$?
    end=$(date +%s%N)
    if [ $status -ne 0 ]; then
      echo FAIL
      return
    fi
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f\n", t[int((NR + 1) / 2)] / 1e6 }'
}

# same_outputs REFERENCE PREFIX: every PREFIX.N equals REFERENCE.
same_outputs() {
  local n
  for ((n = 1; n <= runs; n++)); do
    cmp -s "$1" "$2.$n" || return 1
  done
}

# Columns: the times of ostrune, lua, luajit -joff, luajit (JIT on) and
# python, then ostrune's time over each of the others'.
row='%-10s %9s %9s %9s %9s %9s %10s %10s %10s %10s\n'
rule() {
  printf "$row" ---------- --------- --------- --------- --------- --------- ---------- ---------- ---------- ----------
}
printf "$row" program ostrune lua joff jit-on python ost/lua ost/jit ost/jit-on ost/py
rule
failures=0
ratios="$scratch/ratios"
: >"$ratios"
for name in "${names[@]}"; do
  for ext in ex lua py; do
    [ -f "$here/$name.$ext" ] || { echo "missing $here/$name.$ext" >&2; exit 1; }
  done
  t_ost=$(time_runs "$scratch/$name.ost" "$ostrune" "$here/$name.ex")
  t_lua=$(time_runs "$scratch/$name.lua" "$lua" "$here/$name.lua")
  t_jit=$(time_runs "$scratch/$name.jit" "$luajit" -joff "$here/$name.lua")
  t_jon=$(time_runs "$scratch/$name.jon" "$luajit" "$here/$name.lua")
  t_py=$(time_runs "$scratch/$name.py" "$python" "$here/$name.py")
  note=""
  if [ "$t_ost" = FAIL ] || [ "$t_lua" = FAIL ] || [ "$t_jit" = FAIL ] || [ "$t_jon" = FAIL ] ||
     [ "$t_py" = FAIL ]; then
    note="failed"
  elif ! same_outputs "$scratch/$name.lua.1" "$scratch/$name.ost" ||
       ! same_outputs "$scratch/$name.lua.1" "$scratch/$name.lua" ||
       ! same_outputs "$scratch/$name.lua.1" "$scratch/$name.jit" ||
       ! same_outputs "$scratch/$name.lua.1" "$scratch/$name.jon" ||
       ! same_outputs "$scratch/$name.lua.1" "$scratch/$name.py"; then
    note="outputs differ"
  fi
  if [ -n "$note" ]; then
    failures=$((failures + 1))
    printf '%-10s %9s %9s %9s %9s %9s   %s\n' "$name" "$t_ost" "$t_lua" "$t_jit" "$t_jon" "$t_py" "$note"
    for f in "$scratch/$name".{ost,lua,jit,jon,py}.1 "$scratch/$name".{ost,lua,jit,jon,py}.1.err "$scratch/ex.err"; do
      [ -s "$f" ] && { echo "  --- $(basename "$f")"; head -20 "$f" | sed 's/^/  /'; }
    done
    rm -f "$scratch/ex.err"
    continue
  fi
  read -r r_lua r_jit r_jon r_py < <(awk -v o="$t_ost" -v l="$t_lua" -v j="$t_jit" -v k="$t_jon" -v p="$t_py" \
    'BEGIN { printf "%.2f %.2f %.2f %.2f\n", o / l, o / j, o / k, o / p }')
  echo "$r_lua $r_jit $r_jon $r_py" >>"$ratios"
  printf "$row" "$name" "$t_ost" "$t_lua" "$t_jit" "$t_jon" "$t_py" "$r_lua" "$r_jit" "$r_jon" "$r_py"
done
rule
awk '$1 > 0 && $2 > 0 && $3 > 0 && $4 > 0 { for (i = 1; i <= 4; i++) g[i] += log($i); n++ }
     END { if (n) printf "%-10s %9s %9s %9s %9s %9s %10.2f %10.2f %10.2f %10.2f\n", "geomean", "", "", "", "", "",
                         exp(g[1] / n), exp(g[2] / n), exp(g[3] / n), exp(g[4] / n) }' "$ratios"
echo "times: median of $runs runs, in seconds; joff: luajit -joff (its interpreter), jit-on: luajit"
echo "(its JIT compiler on); ost/jit is ostrune over joff, ost/jit-on over jit-on; below 1: Ostrune is faster"

# Start-up (with every program, not with a chosen few): a one-line program,
# compiled and run, beside the start-up of Lua and LuaJIT (-joff and JIT on);
# hyperfine's mean of many runs.
if [ $# -eq 0 ]; then
  echo 'puts(1, "hi\n")' >"$scratch/hi.ex"
  echo 'io.write("hi\n")' >"$scratch/hi.lua"
  (cd "$scratch" && hyperfine -N -w 20 -r 200 --export-csv startup.csv \
     "$ostrune hi.ex" "$lua hi.lua" "$luajit -joff hi.lua" "$luajit hi.lua" >/dev/null 2>&1)
  if [ -s "$scratch/startup.csv" ]; then
    awk -F, 'NR > 1 { t[NR - 1] = $2 * 1000 }
      END { printf "%-10s %9.2f %9.2f %9.2f %9.2f %9s %10.2f %10.2f %10.2f\n", "start-up",
                   t[1], t[2], t[3], t[4], "", t[1] / t[2], t[1] / t[3], t[1] / t[4]
            print "start-up: puts(1, \"hi\\n\") beside io.write, mean of 200 runs, in milliseconds" }' \
      "$scratch/startup.csv"
  else
    echo "start-up: hyperfine failed"
    failures=$((failures + 1))
  fi
fi
[ $failures -eq 0 ]
