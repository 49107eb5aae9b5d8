#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
#   scripts/setup.sh               the programs' and the tests' packages
#   scripts/setup.sh --programs    the programs' alone (scripts/run-vorel.sh)
#   scripts/setup.sh PACKAGE...    those packages (scripts/cups-check.sh asks for its own)
set -euo pipefail
# The compiler, Qt with its French texts, and the fonts the prints use.
programs=(g++ cmake make qt6-base-dev qt6-translations-l10n fonts-liberation2 fonts-dejavu-core)
# GoogleTest, Google Benchmark, the PDF reader of the print tests, a private X server and
# window manager for the start-up tests, clang and its sanitizers for the fuzz targets.
tests=(libgtest-dev libbenchmark-dev poppler-utils xvfb xauth openbox x11-utils
       clang libclang-rt-14-dev)
packages=("${programs[@]}" "${tests[@]}")
if [ "${1:-}" = --programs ]; then
  packages=("${programs[@]}")
elif [ $# -gt 0 ]; then
  packages=("$@")
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
