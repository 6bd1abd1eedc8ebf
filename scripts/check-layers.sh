#!/usr/bin/env bash
# Fails when a source file includes a header from a layer above its own. The layers, bottom to
# top (docs/ARCHITECTURE.md); an include may point to its own layer or any below it:
#   engine commons terrain army level flow feedback content app
# Tests, benchmarks and fuzz targets sit beside the layers and may include any of them.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(engine commons terrain army level flow feedback content app)
# grep prints "file:line:#include "dir/...""; awk ranks the file's folder and the included one.
grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z]+/' "${layers[@]}" |
    awk -v order="${layers[*]}" '
        BEGIN { n = split(order, names, " "); for (i = 1; i <= n; ++i) rank[names[i]] = i }
        {
            split($0, parts, ":"); file = parts[1]; line = parts[2]
            split(file, path, "/"); own = path[1]
            included = $0; sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
            split(included, target, "/"); up = target[1]
            if ((up in rank) && rank[up] > rank[own]) {
                printf "%s:%s: %s/ includes \"%s\", a layer above it\n", file, line, own, included
                bad = 1
            }
        }
        END { exit bad }' || {
    echo "Includes point down only, in this order from the bottom: ${layers[*]} (docs/ARCHITECTURE.md)." >&2
    exit 1
}
echo "Layer order held: every include points to its own layer or below."
