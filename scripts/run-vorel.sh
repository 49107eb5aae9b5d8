#!/usr/bin/env bash
# Installs what the two programs need when it is missing, builds them (Vorel and Tarvio,
# no test), and starts Vorel in a data folder of its own (run/vorel, or $VOREL_DATA).
# Vorel is a desktop program: it starts in a desktop session (X11 or Wayland).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
desktop=yes
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  desktop=""
  echo "No desktop session here (neither DISPLAY nor WAYLAND_DISPLAY is set): Vorel is" \
       "built, but it starts only in a desktop session." >&2
fi
"$root/scripts/setup.sh" --programs
"$root/scripts/build.sh" --programs
vorel=${BUILD_DIR:-$root/build}/apps/vorel/vorel
if [ -z "$desktop" ]; then
  echo "Vorel needs a desktop session: run this script again from one, or start $vorel" \
       "there, in the data folder." >&2
  exit 1
fi
data=${VOREL_DATA:-$root/run/vorel}
mkdir -p "$data"
cd "$data"
exec "$vorel" "$@"
