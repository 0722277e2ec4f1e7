#!/usr/bin/env bash
# Runs one golden case and compares what it did with what it should do.
#   run_case.sh <ostrune> <dir/NAME.ex>
# The case's directory is copied to a fresh temporary directory, which is the
# working directory of `ostrune NAME.ex [args]`; standard input comes from
# NAME.in (or /dev/null). See README.md beside this script for the files.
# Exit status 0 when everything matches, 1 otherwise (with a diff).
set -u

if [ $# -ne 2 ]; then
  echo "usage: $0 <ostrune> <case.ex>" >&2
  exit 2
fi
interp=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_path=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
case_dir=$(dirname "$case_path")
name=$(basename "$case_path" .ex)
base="$case_dir/$name"

work=$(mktemp -d "${TMPDIR:-/tmp}/golden.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -R "$case_dir/." "$work/"
# Left-overs of an earlier run in the source tree must not be mistaken for
# this run's report.
rm -f "$work/ex.err"

# Arguments: NAME.args, split on blanks. A first word @nofile means the
# program file is not named: the remaining words are the whole command line.
# The files of a case are read byte by byte (LC_ALL=C): in a UTF-8 locale
# the shell would take a byte that is not UTF-8 together with the blank or
# line end after it.
args=()
if [ -f "$base.args" ]; then
  LC_ALL=C read -r -a args < "$base.args" || true
fi
if [ ${#args[@]} -gt 0 ] && [ "${args[0]}" = "@nofile" ]; then
  cmd=("$interp" "${args[@]:1}")
else
  cmd=("$interp" "$name.ex" "${args[@]}")
fi

input=/dev/null
[ -f "$base.in" ] && input="$base.in"

# Environment: NAME.env, one VAR=value a line, added to the run's.
environment=()
if [ -f "$base.env" ]; then
  while LC_ALL=C IFS= read -r line || [ -n "$line" ]; do
    [ -n "$line" ] && environment+=("$line")
  done < "$base.env"
fi

# Locales: NAME.locales, one locale a line; the case runs once in each
# (LC_ALL set to it), every run held to the same expected files.
locales=("")
if [ -f "$base.locales" ]; then
  locales=()
  while IFS= read -r line || [ -n "$line" ]; do
    [ -n "$line" ] && locales+=("$line")
  done < "$base.locales"
fi

failed=0
report() {
  echo "---- $name${locale:+ (LC_ALL=$locale)}: $1"
  failed=1
}

for locale in "${locales[@]}"; do
# Each run starts from the case's files as they are in the source tree.
if [ -n "$locale" ]; then
  rm -rf "$work"
  work=$(mktemp -d "${TMPDIR:-/tmp}/golden.XXXXXX")
  cp -R "$case_dir/." "$work/"
  rm -f "$work/ex.err"
fi
run_env=("${environment[@]}")
[ -n "$locale" ] && run_env+=("LC_ALL=$locale")

(cd "$work" && exec env "${run_env[@]}" timeout 30 "${cmd[@]}" < "$input" > "$work/.actual.out" 2> "$work/.actual.stderr")
status=$?

# compare <expected file or ""> <actual file> <what>: a missing expected
# file means "must be empty" for standard output, "not checked" otherwise.
compare() {
  local expected=$1 actual=$2 what=$3
  if ! cmp -s "$expected" "$actual"; then
    report "$what differs (expected first, actual second)"
    diff -u --text --label expected --label actual "$expected" "$actual" | head -100
  fi
}

if [ -f "$base.out" ]; then
  compare "$base.out" "$work/.actual.out" "standard output"
elif [ -s "$work/.actual.out" ]; then
  report "standard output should be empty"
  head -c 4000 "$work/.actual.out"
  echo
fi

expected_status=0
[ -f "$base.status" ] && expected_status=$(tr -d ' \t\r\n' < "$base.status")
if [ "$status" = 124 ]; then
  report "timed out after 30 s"
elif [ "$status" != "$expected_status" ]; then
  report "exit status $status, expected $expected_status"
fi

if [ -f "$base.err" ]; then
  if [ -f "$work/ex.err" ]; then
    compare "$base.err" "$work/ex.err" "ex.err"
  else
    report "no ex.err was written"
  fi
fi

if [ -f "$base.stderr" ]; then
  compare "$base.stderr" "$work/.actual.stderr" "standard error"
fi
done

if [ $failed -ne 0 ]; then
  if [ ! -f "$base.stderr" ] && [ -s "$work/.actual.stderr" ]; then
    echo "---- $name: standard error was:"
    head -c 4000 "$work/.actual.stderr"
    echo
  fi
  echo "---- $name: FAILED (${cmd[*]})"
  exit 1
fi
exit 0
