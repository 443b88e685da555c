#!/usr/bin/env bash
# Checks that every file docs/architecture.md names exists: a backticked path (with a "/")
# must exist from the repository's root; a backticked file name or pattern (`day_grid.cpp`,
# `criteria_*`, `detail_layout.*`) must match a file somewhere under src, tests, bench or
# tools. Names with <placeholders> are skipped. scripts/test.sh runs it first; run it by
# hand after editing the map.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS= read -r name; do
  [[ $name == *"<"* || $name == .* ]] && continue
  if [[ $name == */* ]]; then
    path=${name%/}
    # shellcheck disable=SC2086
    compgen -G "$path" >/dev/null || { echo "missing: $name"; status=1; }
  elif [[ $name =~ \.(h|cpp|sh|cmake|md|html|txt)$ || $name == *"*"* ]]; then
    [[ -n $(find src tests bench tools -name "$name" -print -quit) ]] \
      || { echo "missing: $name"; status=1; }
  fi
done < <(grep -oE '`[^`]+`' docs/architecture.md | tr -d '`' | grep -E '^[A-Za-z0-9_.*/<>-]+$' | sort -u)
exit $status
