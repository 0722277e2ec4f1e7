#!/usr/bin/env bash
# Builds the interpreter (installing build dependencies when missing) and runs
# an Ostrune program: scripts/run.sh [program.ex [arguments...]].
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
exec "$here/${OSTRUNE_BUILD:-build}/ostrune" "$@"
