#!/usr/bin/env bash
# The fuzz targets of tests/fuzz/ (libFuzzer; clang with ASan, UBSan and the
# value accessors' checks), built into ${OSTRUNE_FUZZ_BUILD:-build-fuzz}
# (installing clang when missing).
#
#   bash scripts/fuzz.sh [SECONDS [TARGET...]]
#       Long and random: each target (all three when none is named:
#       source_decoder, compile, value_sprint) for SECONDS (default 600), all
#       at once, each from a fresh random seed. The corpus each one grows is
#       kept in BUILD/fuzz/corpus/TARGET for the next run (the seeds of
#       tests/fuzz/corpus/ are read too); findings are written to
#       BUILD/fuzz/findings/, and the script exits 1 when there is one.
#   bash scripts/fuzz.sh --fixed
#       What scripts/test.sh runs: each target with a fixed seed and a fixed
#       number of runs over the seed corpus alone, so that every run tries
#       the same inputs; exits 1 on any finding.
#
# A finding is replayed by giving its file to the target:
#   build-fuzz/fuzz/compile_fuzzer build-fuzz/fuzz/findings/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${OSTRUNE_FUZZ_BUILD:-build-fuzz}
OSTRUNE_FUZZ=ON OSTRUNE_BUILD="$build" OSTRUNE_CHECKED=ON OSTRUNE_SWITCH_DISPATCH=OFF OSTRUNE_WERROR=OFF \
  bash scripts/setup.sh
bin=$root/$build/fuzz
dictionary=$bin/keywords.dict

# What each target is given besides its corpus: the dictionary (keywords and
# notation), and for the front end's targets silence for the compile errors
# of the inputs that do not compile (-close_fd_mask: a finding is still
# reported).
target_flags() {
  case $1 in
    source_decoder | compile) echo "-dict=$dictionary -close_fd_mask=3" ;;
    *) echo "-dict=$dictionary" ;;
  esac
}
# The fixed runs' lengths: about twenty seconds each on this project's CI
# machine, the three at once.
fixed_runs() {
  case $1 in
    source_decoder) echo 60000 ;;
    compile) echo 20000 ;;
    value_sprint) echo 25000 ;;
  esac
}

mode=random
seconds=600
targets=()
if [ "${1:-}" = --fixed ]; then
  mode=fixed
  shift
elif [ $# -gt 0 ]; then
  seconds=$1
  shift
  case $seconds in
    '' | *[!0-9]*) echo "usage: bash scripts/fuzz.sh [SECONDS [TARGET...]] | --fixed" >&2; exit 2 ;;
  esac
fi
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(source_decoder compile value_sprint)

work=$root/$build/fuzz
findings=$work/findings
mkdir -p "$findings" "$work/logs"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/ostrune_fuzz_run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Addresses reach the fuzzers' comparison feedback, so the fixed runs turn
# off address-space randomisation (where the system lets them) to try the
# same inputs every time.
fixed_start=()
if [ "$mode" = fixed ] && setarch -R true 2>/dev/null; then fixed_start=(setarch -R); fi

pids=()
for target in "${targets[@]}"; do
  [ -x "$bin/${target}_fuzzer" ] || { echo "fuzz.sh: no target $target" >&2; exit 2; }
  seeds=$root/tests/fuzz/corpus/$target
  if [ "$mode" = fixed ]; then
    # New inputs go to a scratch folder, so the corpus read is the seeds alone.
    mkdir -p "$scratch/$target"
    corpus=("$scratch/$target" "$seeds")
    flags=(-seed=1 -runs="$(fixed_runs "$target")" -reload=0)
  else
    mkdir -p "$work/corpus/$target"
    corpus=("$work/corpus/$target" "$seeds")
    flags=(-max_total_time="$seconds")
  fi
  # In the findings' folder, where a run-time error's ex.err lands beside them.
  # shellcheck disable=SC2046
  (cd "$findings" && exec "${fixed_start[@]}" "$bin/${target}_fuzzer" "${flags[@]}" $(target_flags "$target") \
    -max_len=4096 -timeout=20 -artifact_prefix="$findings/$target-" "${corpus[@]}" \
    </dev/null >"$work/logs/$mode-$target.log" 2>&1) &
  pids+=($!)
done

passed=0
failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  if wait "${pids[$i]}"; then
    passed=$((passed + 1))
    echo "fuzz $target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$work/logs/$mode-$target.log" || echo done)"
  else
    failed=$((failed + 1))
    echo "fuzz $target: FINDING (log: $work/logs/$mode-$target.log)"
    grep -v '^#[0-9]' "$work/logs/$mode-$target.log" | tail -n 40
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
