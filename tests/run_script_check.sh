#!/usr/bin/env bash
# What scripts/run-vorel.sh installs and compiles, without installing or compiling
# anything: it runs with every package reported missing (apt-get only notes what it is
# asked for) and with a cmake that configures for real but only notes what it is asked to
# build, in a session without a display. What that build compiles is what its
# configuration knows: the files of compile_commands.json and the targets of its help.
#   tests/run_script_check.sh SOURCE_DIR WORK_DIR
set -uo pipefail
root=$1
work=$2
rm -rf "$work"
mkdir -p "$work/stubs"
real_cmake=$(command -v cmake)

cat >"$work/stubs/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$work/stubs/apt-get" <<STUB
#!/bin/sh
echo "\$*" >>"$work/apt-get.log"
STUB
cat >"$work/stubs/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
cat >"$work/stubs/cmake" <<STUB
#!/bin/sh
if [ "\$1" = --build ]; then
  echo "\$*" >>"$work/build.log"
  exit 0
fi
exec "$real_cmake" "\$@"
STUB
chmod +x "$work/stubs"/*

faults=()
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/stubs:$PATH" \
  CMAKE_GENERATOR="Unix Makefiles" BUILD_DIR="$work/build" VOREL_DATA="$work/data" \
  bash "$root/scripts/run-vorel.sh" >"$work/run.out" 2>&1
rc=$?

# Without a display it says that Vorel needs a desktop session, and does not start it.
[ "$rc" -ne 0 ] || faults+=("the run script ended with success without a display")
grep -q "desktop session" "$work/run.out" ||
  faults+=("the run script does not say that Vorel needs a desktop session")
[ ! -e "$work/data" ] || faults+=("the run script made a data folder without a display")

# The programs' packages, and no test tool.
installed=$(grep '^install' "$work/apt-get.log" 2>/dev/null)
for p in g++ cmake qt6-base-dev qt6-translations-l10n fonts-liberation2; do
  grep -qw -- "$p" <<<"$installed" || faults+=("$p is not installed")
done
for p in libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth openbox x11-utils \
         poppler-utils; do
  grep -qw -- "$p" <<<"$installed" && faults+=("$p, a test tool, is installed")
done

# It builds everything its configuration holds, and every file that configuration compiles
# is a source of the programs (or one generated for them in the build folder); its targets
# are the programs and their libraries.
grep -qx -- "--build $work/build -j[0-9]*" "$work/build.log" ||
  faults+=("the build is not the whole of its configuration: $(cat "$work/build.log")")
compiled=$(grep -o '"file": "[^"]*"' "$work/build/compile_commands.json" 2>/dev/null |
           sed 's/^"file": "//; s/"$//')
[ -n "$compiled" ] || faults+=("no compiled file in $work/build/compile_commands.json")
while read -r source; do
  [ -n "$source" ] || continue
  case $source in
  "$work/build"/tests/* | "$work/build"/fuzz/*) faults+=("compiled for a test: $source") ;;
  "$root"/common/* | "$root"/platform/* | "$root"/fanciers/* | "$root"/entries/* | \
    "$root"/calculator/* | "$root"/shell/* | "$root"/apps/* | "$work/build"/*) ;;
  *) faults+=("compiled, not a source of the programs: $source") ;;
  esac
done <<<"$compiled"
targets=$("$real_cmake" --build "$work/build" --target help 2>/dev/null |
          sed -n 's/^\.\.\. \([^ ]*\).*/\1/p' | grep -v -e '_autogen' -e '[/.]' | sort)
for program in vorel tarvio; do
  grep -qx "$program" <<<"$targets" || faults+=("$program is not built")
done
while read -r target; do
  case $target in
  all | clean | depend | edit_cache | rebuild_cache | install* | list_install_components) ;;
  vorel | tarvio | vt_common | vt_platform_core | vt_platform | vt_geodesy | \
    vt_vorel_rules | vt_vorel_windows | vt_calculator_rules | vt_calculator_windows) ;;
  *) faults+=("a target that is not a program's: $target") ;;
  esac
done <<<"$targets"

if [ ${#faults[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${faults[@]}"
  echo "--- the run script's output:"
  cat "$work/run.out"
  exit 1
fi
echo "The run script installs and builds the two programs alone ($(wc -l <<<"$compiled")" \
     "files compiled; targets: $(echo $targets)), and says that Vorel needs a desktop session"
rm -rf "$work"
