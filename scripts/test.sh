#!/usr/bin/env bash
# Builds (installing build dependencies when missing) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
ctest --test-dir "${OSTRUNE_BUILD:-build}" --output-on-failure -j "$(nproc)"
