#!/usr/bin/env bash
# The manual page: groff (for a UTF-8 or an ASCII terminal, at full and at
# 80 columns) and man (in a UTF-8 and the C locale) read it without a
# warning, and it names every keyword, built-in and with/without option in
# both spellings.
#   check_manual.sh <ostrune_editor_files> <man page>
set -uo pipefail
generator=$1
page=$2
failed=0
# -Tascii has no Cyrillic: the letters must fall back, not warn. An
# 80-column terminal is the narrowest the tables are laid out for.
for device in utf8 ascii; do
  for width in "" 80; do
    length=(); [ -n "$width" ] && length=(-rLL=$((width - 2))n)
    warnings=$(groff -t -man -ww -z -T"$device" "${length[@]}" "$page" 2>&1)
    if [ -n "$warnings" ]; then
      echo "groff -T$device ${length[*]} warns:"; echo "$warnings" | head -20
      failed=1
    fi
  done
done
for locale in C.UTF-8 C; do
  for width in "" 80; do
    warnings=$(LC_ALL=$locale MANWIDTH=$width man --warnings -l "$page" 2>&1 > /dev/null)
    if [ -n "$warnings" ]; then
      echo "man -l warns (LC_ALL=$locale MANWIDTH=$width):"; echo "$warnings" | head -20
      failed=1
    fi
  done
done
export LC_ALL=C.UTF-8
# Wide enough that nothing is broken or hyphenated.
text=$(MANWIDTH=1000 man -l "$page" 2>/dev/null)
for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES "EXIT STATUS" EXAMPLES; do
  grep -qx "$section" <<< "$text" || { echo "no section $section"; failed=1; }
done
while read -r kind word; do
  grep -qw -- "$word" <<< "$text" || { echo "the manual does not name the $kind $word"; failed=1; }
done < <("$generator" --words)
exit $failed
