#!/usr/bin/env bash
# Checks that a fresh machine gets everything the build used: every file under /usr that
# the CMake configure step read (the files build.ninja lists as its own inputs) and every
# shared library that a built program loads (ldd) must belong to a package of
# scripts/install-deps.sh or to the closure of their hard dependencies. Fails naming the
# file and its package otherwise.
#
#   bash scripts/check-deps.sh [build folder]          (default: build)
#   CHECK_DEPS_WITHOUT="pkg ..." bash scripts/check-deps.sh   (as if those were not listed)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-${BUILD_DIR:-build}}
[ -f "$BUILD_DIR/build.ninja" ] || { echo "check-deps: no $BUILD_DIR/build.ninja (build first)" >&2; exit 2; }

mapfile -t listed < <(bash scripts/install-deps.sh --list)
if [ -n "${CHECK_DEPS_WITHOUT:-}" ]; then
  for w in $CHECK_DEPS_WITHOUT; do
    for i in "${!listed[@]}"; do [ "${listed[$i]}" = "$w" ] && unset 'listed[$i]'; done
  done
fi

# The closure of the listed packages through their hard dependencies (Depends and
# PreDepends), with the providers of virtual packages, and the essential packages.
declare -A allowed=()
while read -r p; do
  p=${p%%:*}
  [ -n "$p" ] && allowed[$p]=1
done < <(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
           --no-replaces --no-enhances "${listed[@]}" 2>/dev/null |
         sed -n -e 's/^\([^ <][^ ]*\)$/\1/p' -e 's/^    \([^ <][^ ]*\)$/\1/p')
while read -r p; do allowed[${p%%:*}]=1; done < <(dpkg-query -W -f='${Package} ${Essential}\n' | awk '$2=="yes"{print $1}')

# The files: configure inputs under /usr, and the libraries the built programs load.
files=$(
  {
    grep -m1 '^build build.ninja: RERUN_CMAKE' "$BUILD_DIR/build.ninja" | tr ' ' '\n' | grep '^/usr/' || true
    find "$BUILD_DIR" -maxdepth 2 -type f -perm -u+x -print0 2>/dev/null |
      while IFS= read -r -d '' exe; do
        head -c4 "$exe" 2>/dev/null | grep -q 'ELF' || continue
        ldd "$exe" 2>/dev/null | awk '/=> \//{print $3} /^\t\/.*\(0x/{print $1}'
      done
  } | sort -u
)

# Owner of a file: asked as listed, resolved, and with or without the /usr prefix
# (merged /usr: a package may list /lib/... for /usr/lib/...).
declare -A owner=()
candidates() {
  local f=$1 r
  r=$(readlink -f "$f" 2>/dev/null || echo "$f")
  for c in "$f" "$r"; do
    echo "$c"
    case $c in /usr/*) echo "${c#/usr}" ;; /*) echo "/usr$c" ;; esac
  done
}
query=$(for f in $files; do candidates "$f"; done | sort -u)
while IFS= read -r line; do
  pkgs=${line%%: /*}
  path=${line#*: }
  owner[$path]=$pkgs
done < <(dpkg-query -S $query 2>/dev/null | grep -v '^diversion' || true)

failures=0
for f in $files; do
  pkgs=""
  for c in $(candidates "$f"); do
    if [ -n "${owner[$c]:-}" ]; then pkgs=${owner[$c]}; break; fi
  done
  if [ -z "$pkgs" ]; then
    echo "check-deps: $f belongs to no Debian package" >&2
    failures=$((failures + 1))
    continue
  fi
  ok=0
  for p in ${pkgs//,/ }; do
    [ -n "${allowed[${p%%:*}]:-}" ] && ok=1
  done
  if [ $ok -eq 0 ]; then
    echo "check-deps: $f comes from ${pkgs%%:*}, which scripts/install-deps.sh does not install" >&2
    failures=$((failures + 1))
  fi
done
if [ $failures -gt 0 ]; then
  echo "check-deps: $failures file(s) from packages outside the install list" >&2
  exit 1
fi
echo "check-deps: every file the build used comes from the install list ($(echo "$files" | wc -l) files)"
