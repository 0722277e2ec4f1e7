#!/usr/bin/env bash
# The manual page: groff (for a terminal) and man read it without a
# warning, and it names every keyword, built-in and with/without option in
# both spellings.
#   check_manual.sh <ostrune_editor_files> <man page>
set -uo pipefail
generator=$1
page=$2
failed=0
for device in utf8; do
  warnings=$(groff -t -man -ww -z -T"$device" "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "groff -T$device warns:"; echo "$warnings" | head -20
    failed=1
  fi
done
export LC_ALL=C.UTF-8
warnings=$(man --warnings -l "$page" 2>&1 > /dev/null)
if [ -n "$warnings" ]; then
  echo "man -l warns:"; echo "$warnings" | head -20
  failed=1
fi
# Wide enough that nothing is broken or hyphenated.
text=$(MANWIDTH=1000 man -l "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES "EXIT STATUS" EXAMPLES; do
  grep -qx "$section" <<< "$text" || { echo "no section $section"; failed=1; }
done
while read -r kind word; do
  grep -qw -- "$word" <<< "$text" || { echo "the manual does not name the $kind $word"; failed=1; }
done < <("$generator" --words)
exit $failed
