#!/usr/bin/env bash
# Runs the examples of a Markdown document and compares what they do with
# what the document says they do, so the documents cannot rot.
#   run_examples.sh <ostrune> <document.md>
#
# The document is UTF-8; programs and expected texts are converted to CP866
# before use. Fenced blocks, by their info string:
#   ```ostrune            a program, run as prog.ex
#   ```ostrune NAME.ex    a program, run as NAME.ex
#   ```ostrune NAME.e     a file the next program includes (not run)
#   ```output             the exact standard output of the program above
#   ```file NAME          the exact contents of the file NAME it leaves
# Prose may stand between a program and its blocks; any other fenced block
# ends the program's blocks. A program with no output or file block is only
# compiled (ostrune --check). A program whose blocks include "file ex.err"
# must end with exit status 1, every other with 0. Each runs in a fresh
# directory with standard input from /dev/null.
set -u
if [ $# -ne 2 ]; then
  echo "usage: $0 <ostrune> <document.md>" >&2
  exit 2
fi
interp=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
document=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/docs.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Each example K gets the directory $work/K holding its files, and
# $work/K.meta with its program's name and line in the document.
awk -v work="$work" '
  function flush_block() {
    if (kind == "program") {
      examples++
      dir = work "/" examples
      system("mkdir -p \"" dir "\"")
      for (i = 1; i <= pending; i++) system("mv \"" pending_file[i] "\" \"" dir "/\"")
      pending = 0
      printf "%s %d\n", name, start > (work "/" examples ".meta")
      close(work "/" examples ".meta")
      target = dir "/" name
      attached = 1
    } else if (kind == "support") {
      target = work "/support." (++supports) "/" name
      system("mkdir -p \"" work "/support." supports "\"")
      pending_file[++pending] = target
    } else if (kind == "output" && attached) {
      target = work "/" examples "/.expected.out"
    } else if (kind == "file" && attached) {
      target = work "/" examples "/.expected." name
    } else {
      attached = 0
      return
    }
    printf "%s", text > target
    close(target)
  }
  /^```/ && !inside {
    inside = 1; text = ""; start = NR
    info = substr($0, 4); split(info, word, " ")
    kind = "other"; name = ""
    if (word[1] == "ostrune") {
      name = word[2] == "" ? "prog.ex" : word[2]
      kind = name ~ /\.ex$/ ? "program" : "support"
    } else if (word[1] == "output") {
      kind = "output"
    } else if (word[1] == "file" && word[2] != "") {
      kind = "file"; name = word[2]
    }
    next
  }
  /^```/ && inside { inside = 0; flush_block(); next }
  inside { text = text $0 "\n" }
' "$document"

to_cp866() { iconv -f utf-8 -t cp866 "$1"; }

failed=0
count=0
for meta in "$work"/*.meta; do
  [ -e "$meta" ] || break
  count=$((count + 1))
  k=$(basename "$meta" .meta)
  dir="$work/$k"
  read -r name line < "$meta"
  for file in "$dir"/* "$dir"/.expected.*; do
    [ -e "$file" ] || continue
    if ! to_cp866 "$file" > "$file.cp866"; then
      echo "---- $document:$line: a text of this example has a character CP866 lacks"
      failed=1
    fi
    mv "$file.cp866" "$file"
  done
  expected_files=$(cd "$dir" && ls -A | grep '^\.expected\.' || true)
  if [ -z "$expected_files" ]; then
    if ! (cd "$dir" && QXENCODING=cp866 timeout 30 "$interp" --check "$name" < /dev/null > /dev/null 2> .stderr); then
      echo "---- $document:$line: $name does not compile:"
      cat "$dir/.stderr"
      failed=1
    fi
    continue
  fi
  expected_status=0
  [ -e "$dir/.expected.ex.err" ] && expected_status=1
  (cd "$dir" && QXENCODING=cp866 timeout 30 "$interp" "$name" < /dev/null > .actual.out 2> .stderr)
  status=$?
  problems=""
  [ "$status" = "$expected_status" ] || problems="exit status $status, expected $expected_status"
  for expected in $expected_files; do
    what=${expected#.expected.}
    if [ "$what" = out ]; then actual="$dir/.actual.out"; what="standard output"; else actual="$dir/$what"; fi
    if ! cmp -s "$dir/$expected" "$actual"; then
      problems="$problems${problems:+; }$what differs"
      diff -u --label expected --label actual <(iconv -f cp866 -t utf-8 "$dir/$expected") \
        <(iconv -f cp866 -t utf-8 "$actual" 2>/dev/null) | head -40 > "$dir/.diff.$k"
      cat "$dir/.diff.$k" >> "$dir/.diffs"
    fi
  done
  if [ -n "$problems" ]; then
    echo "---- $document:$line: $name: $problems"
    [ -e "$dir/.diffs" ] && cat "$dir/.diffs"
    echo "  standard error was:"
    head -c 2000 "$dir/.stderr"
    failed=1
  fi
done
echo "$document: $count examples"
exit $failed
