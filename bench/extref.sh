#!/usr/bin/env bash
# Times the reference programs kept outside the repository (NAME.ex beside
# NAME.lua, NAME.py and NAME.expected, each taking its size as its first
# argument): Ostrune against Lua 5.4, LuaJIT with its JIT compiler off (its
# interpreter), LuaJIT with it on, and Python 3, at the timing sizes below.
# Prints a markdown table of the median times and of ostrune's ratios to
# each, with their geometric means, as in the README.
#
#   bash bench/extref.sh [INTERPRETER [DIRECTORY]] [NAME...]
#
# INTERPRETER: the ostrune to time (default: $OSTRUNE, else the release build
# of scripts/setup.sh, made first). DIRECTORY: where the programs are
# (default: $EXTREF, else ../shared/bench-extref beside the repository, else
# /work/shared/bench-extref). NAME: only these programs (default: every one
# in the table of sizes).
# Environment: REPS (runs per implementation and program, default 3), LUA,
# LUAJIT and PYTHON (default lua5.4, luajit and python3).
#
# The runs of a program are interleaved (ostrune, lua, luajit -joff, luajit,
# python, then again), so that a change in the machine's load touches all
# alike. Every output is compared with Lua 5.4's at the same size, and the
# Ostrune output at the program's default size with NAME.expected; a
# mismatch or a failed run is listed under the table and the exit status is 1.
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
reps=${REPS:-3}
lua=${LUA:-lua5.4}
luajit=${LUAJIT:-luajit}
python=${PYTHON:-python3}

# program and timing size (the argument given to every version)
sizes="nbody 1000000
spectralnorm 800
fannkuch 10
fasta 1000000
binarytrees 15
mandelbrot 1600
queens 13
sieve 10000000
ackermann 10
collatz 10000000
levenshtein 5000
json 10000"

ostrune=""
if [ $# -gt 0 ] && [ -f "$1" ] && [ -x "$1" ]; then
  ostrune=$1
  shift
fi
dir=""
if [ $# -gt 0 ] && [ -d "$1" ]; then
  dir=$1
  shift
fi
if [ -z "$dir" ]; then
  for d in "${EXTREF:-}" "$root/../shared/bench-extref" /work/shared/bench-extref; do
    if [ -n "$d" ] && [ -d "$d" ]; then
      dir=$d
      break
    fi
  done
fi
[ -n "$dir" ] || { echo "no reference directory: give it as the second argument or in EXTREF" >&2; exit 2; }
dir="$(cd "$dir" && pwd)"

for name in "$@"; do
  grep -q "^$name " <<<"$sizes" || { echo "not a reference program: $name" >&2; exit 2; }
done

for tool in "$lua" "$luajit" "$python"; do
  command -v "$tool" >/dev/null || { echo "$tool not found (bench/run.sh installs lua5.4 and luajit)" >&2; exit 2; }
done

if [ -z "$ostrune" ]; then
  if [ -n "${OSTRUNE:-}" ]; then
    ostrune=$OSTRUNE
  else
    echo "building the interpreter..." >&2
    bash "$root/scripts/setup.sh" || { echo "build failed" >&2; exit 1; }
    ostrune="$root/${OSTRUNE_BUILD:-build}/ostrune"
  fi
fi
case "$ostrune" in /*) ;; *) ostrune="$PWD/$ostrune" ;; esac  # the programs run elsewhere
[ -x "$ostrune" ] || { echo "no interpreter at $ostrune" >&2; exit 2; }

# The programs run in a scratch directory, so that a failure report ("ex.err")
# lands there and not in the tree.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

impls=(ostrune lua joff jit python)

# command_of IMPL NAME: the command line that runs NAME under IMPL.
command_of() {
  case $1 in
    ostrune) echo "$ostrune" "$dir/$2.ex" ;;
    lua) echo "$lua" "$dir/$2.lua" ;;
    joff) echo "$luajit" -joff "$dir/$2.lua" ;;
    jit) echo "$luajit" "$dir/$2.lua" ;;
    python) echo "$python" "$dir/$2.py" ;;
  esac
}

# run IMPL NAME SIZE: one timed run; prints its wall time in microseconds and
# leaves its output in $scratch/NAME.IMPL.out (a failure: NAME.IMPL.failed).
run() {
  local impl=$1 name=$2 size=$3 start end
  local -a cmd
  read -r -a cmd <<<"$(command_of "$impl" "$name")"
  start=$(date +%s%N)
  (cd "$scratch" && timeout 600 "${cmd[@]}" "$size" </dev/null >"$scratch/$name.$impl.out" 2>"$scratch/$name.$impl.err")
  [ $? -eq 0 ] || : >"$scratch/$name.$impl.failed"
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}

median() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f", t[int((NR + 1) / 2)] / 1e6 }'; }

version() { "$python" --version 2>&1 | awk '{ split($2, v, "."); print v[1] "." v[2] }'; }

echo "| program | size | ostrune | lua 5.4 | luajit -joff | luajit | python $(version) | ost/lua | ost/jit | ost/jit-on | ost/py |"
echo "|---------|-----:|--------:|--------:|-------------:|-------:|------------:|--------:|--------:|-----------:|-------:|"
ratios="$scratch/ratios"
: >"$ratios"
problems=()
while read -r name size; do
  if [ $# -gt 0 ]; then
    keep=0
    for w in "$@"; do [ "$w" = "$name" ] && keep=1; done
    [ $keep -eq 1 ] || continue
  fi
  note=""
  (cd "$scratch" && timeout 600 "$ostrune" "$dir/$name.ex" </dev/null >"$scratch/$name.check.out" 2>/dev/null)
  cmp -s "$scratch/$name.check.out" "$dir/$name.expected" || note="$note wrong at the default size;"
  declare -A times=()
  for impl in "${impls[@]}"; do
    times[$impl]=""
    rm -f "$scratch/$name.$impl.failed"
  done
  for ((r = 1; r <= reps; r++)); do
    for impl in "${impls[@]}"; do
      times[$impl]="${times[$impl]} $(run "$impl" "$name" "$size")"
    done
  done
  for impl in "${impls[@]}"; do
    if [ -e "$scratch/$name.$impl.failed" ]; then
      note="$note $impl failed ($(head -c 200 "$scratch/$name.$impl.err" | tr '\n' ' '));"
    elif [ "$impl" != lua ] && ! cmp -s "$scratch/$name.$impl.out" "$scratch/$name.lua.out"; then
      note="$note $impl's output differs from lua's;"
    fi
  done
  t_ost=$(median ${times[ostrune]})
  t_lua=$(median ${times[lua]})
  t_joff=$(median ${times[joff]})
  t_jit=$(median ${times[jit]})
  t_py=$(median ${times[python]})
  unset times
  read -r r_lua r_joff r_jit r_py < <(awk -v o="$t_ost" -v l="$t_lua" -v j="$t_joff" -v k="$t_jit" -v p="$t_py" \
    'BEGIN { printf "%.2f %.2f %.2f %.2f\n", o / l, o / j, o / k, o / p }')
  echo "| $name | $size | $t_ost | $t_lua | $t_joff | $t_jit | $t_py | $r_lua | $r_joff | $r_jit | $r_py |"
  if [ -n "$note" ]; then
    problems+=("$name:${note%;}")
  else
    echo "$r_lua $r_joff $r_jit $r_py" >>"$ratios"
  fi
done <<<"$sizes"
awk '$1 > 0 && $2 > 0 && $3 > 0 && $4 > 0 { for (i = 1; i <= 4; i++) g[i] += log($i); n++ }
     END { if (n) printf "| **geometric mean** | | | | | | | **%.2f** | **%.2f** | **%.2f** | **%.2f** |\n",
                         exp(g[1] / n), exp(g[2] / n), exp(g[3] / n), exp(g[4] / n) }' "$ratios"
echo
echo "Median of $reps runs, in seconds; luajit -joff is LuaJIT's interpreter, luajit has its JIT compiler on;"
echo "ost/jit is ostrune over luajit -joff, ost/jit-on over luajit (below 1: Ostrune is faster)."
if [ ${#problems[@]} -gt 0 ]; then
  echo
  echo "Left out of the geometric means:"
  for p in "${problems[@]}"; do echo "- $p"; done
  exit 1
fi
