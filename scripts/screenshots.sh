#!/usr/bin/env bash
# Regenerates the README's pictures from the built game (build/fenceline):
# the strip of a round of the default game (the start, mid-swipe, the
# burst, the crowds, the win and the loss) and one picture of each other
# pack. Every picture is a scripted run's frame at a set game time, so the
# same build always gives the same pictures. Runs under its own X server
# (xvfb-run) when no display is set.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/fenceline
[ -x "$game" ] || { echo "build the game first ($game is missing)" >&2; exit 1; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 540x960x24" "$0" "$@"
fi
export ALSOFT_DRIVERS=null
scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT

# Board 0 won: a line straight across between the two pairs of bombs,
# drawn over half a second.
{
  echo "wait 0.5"
  echo "down-world -2.5 0 -0.75"
  for x in -1.9 -1.3 -0.7 -0.1 0.5 1.1 1.7 2.3 2.7; do
    echo "frames 3"
    echo "drag-world $x 0 -0.75"
  done
  echo "up-world 2.7 0 -0.75"
  echo "wait 6"
} >"$scripts/win.fls"
# Board 0 lost: a line up the middle leaves each colour's bombs together
# with the other's.
{
  echo "wait 0.5"
  echo "down-world 0 0 -4.5"
  for z in -3.6 -2.7 -1.8 -0.9 0.0 0.9 1.8 2.7 3.6 4.6; do
    echo "frames 2"
    echo "drag-world 0 0 $z"
  done
  echo "up-world 0 0 4.6"
  echo "wait 6"
} >"$scripts/lose.fls"

shot() {  # FILE AT ARGS...
  local file=$1 at=$2
  shift 2
  "$game" "$@" --screenshot "$file" --at "$at" >/dev/null
  echo "$file"
}

shot docs/look-1-start.png 1.0
shot docs/look-2-swipe.png 0.75 --script "$scripts/win.fls"
shot docs/look-3-burst.png 1.54 --script "$scripts/win.fls"
shot docs/look-4-crowds.png 2.1 --script "$scripts/lose.fls"
shot docs/look-5-win.png 3.3 --script "$scripts/win.fls"
shot docs/look-6-loss.png 2.6 --script "$scripts/lose.fls"

shot docs/screenshot-walkers.png 2.2 --pack walkers --level 4 --script tests/data/walkers/04-win.fls
shot docs/screenshot-turns.png 3.8 --pack turns --script tests/data/turns/00-win.fls
shot docs/screenshot-paths.png 1.2 --pack paths --script tests/data/paths/00-win.fls
