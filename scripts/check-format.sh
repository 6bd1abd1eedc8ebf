#!/usr/bin/env bash
# Fails when a C++ source differs from what the project's .clang-format makes of it, and lists the
# files. The formatter's output depends on its version, so CI and developers use Debian 12's
# clang-format 14 (installed here when missing).
#   scripts/check-format.sh          check every tracked source
#   scripts/check-format.sh --fix    rewrite them in place
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang-format
fi
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${sources[@]}" | xargs -0 clang-format -i
  exit 0
fi
# One formatter process for all files; its complaints start with the file's name.
mapfile -t unformatted < <(printf '%s\0' "${sources[@]}" | xargs -0 clang-format --dry-run -Werror 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not formatted with .clang-format (scripts/check-format.sh --fix rewrites them):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "All ${#sources[@]} sources are formatted."
