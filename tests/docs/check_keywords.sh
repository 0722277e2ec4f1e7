#!/usr/bin/env bash
# The user guide names every keyword and with/without option in both
# spellings, as the keyword table has them.
#   check_keywords.sh <ostrune_editor_files> <guide.md>
set -uo pipefail
failed=0
while read -r kind word; do
  [ "$kind" = builtin ] && continue
  grep -qF -- "\`$word\`" "$2" || { echo "the guide does not show the $kind \`$word\`"; failed=1; }
done < <("$1" --words)
exit $failed
