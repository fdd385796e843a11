#!/usr/bin/env bash
# Set up, configure, build (release) and start the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec build/fenceline "$@"
