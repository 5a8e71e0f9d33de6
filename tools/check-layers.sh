#!/usr/bin/env bash
# Checks that every #include "..." under src/ goes downwards in the layer table of docs/layout.md.
#
#   tools/check-layers.sh [--root DIR]
#
# DIR (default: the project) holds src/ and docs/layout.md. The table's rows name a layer, the folders of
# src/ it owns and the layers it may include directly; what those may include is allowed too. A file
# belongs to the row of its longest folder. Each include is resolved from src/ or, failing that, from the
# including file's folder. Exits 1 naming file and line for every include that reaches a layer not allowed,
# that cannot be found, or that sits in a folder of no layer; 2 when the table cannot be read.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" = "--root" ]; then
  root="$(cd "${2:?--root needs a folder}" && pwd)"
elif [ $# -gt 0 ]; then
  echo "usage: tools/check-layers.sh [--root DIR]" >&2
  exit 2
fi
layout="$root/docs/layout.md"
if [ ! -f "$layout" ] || [ ! -d "$root/src" ]; then
  echo "check-layers: $root has no docs/layout.md or no src/" >&2
  exit 2
fi

cd "$root"
# One line per quoted include: file, line, included path.
includes="$(grep -rnE --include='*.h' --include='*.cpp' --include='*.inl' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src |
  sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1\t\2\t\3/' || true)"
# Which included paths exist, from src/ and from the including file's folder.
resolved="$(printf '%s\n' "$includes" | while IFS=$'\t' read -r file line path; do
  [ -n "$file" ] || continue
  if [ -f "src/$path" ]; then
    target="src/$path"
  elif [ -f "$(dirname "$file")/$path" ]; then
    target="$(realpath -m --relative-to=. "$(dirname "$file")/$path")"
  else
    target=""
  fi
  printf '%s\t%s\t%s\t%s\n' "$file" "$line" "$path" "$target"
done)"

printf '%s\n' "$resolved" | awk -F'\t' -v layout="$layout" '
function trim(s) { gsub(/^[ \t`]+|[ \t`]+$/, "", s); return s }
function layer_of(path,   best, bestLen, i, f) {
  best = ""; bestLen = -1
  for (i = 1; i <= nfolders; i++) {
    f = folder[i]
    if ((path == "src/" f || index(path, "src/" f "/") == 1) && length(f) > bestLen) { best = owner[i]; bestLen = length(f) }
  }
  return best
}
function allowed(from, to,   seen, queue, head, tail, cur, n, parts, j) {
  if (from == to) return 1
  delete seen; head = 1; tail = 0
  queue[++tail] = from; seen[from] = 1
  while (head <= tail) {
    cur = queue[head++]
    n = split(may[cur], parts, ",")
    for (j = 1; j <= n; j++) {
      if (parts[j] == "") continue
      if (parts[j] == to) return 1
      if (!(parts[j] in seen)) { seen[parts[j]] = 1; queue[++tail] = parts[j] }
    }
  }
  return 0
}
BEGIN {
  inTable = 0; rows = 0
  while ((getline l < layout) > 0) {
    if (l ~ /^<!-- layers -->/) { inTable = 1; continue }
    if (l ~ /^<!-- \/layers -->/) { inTable = 0; continue }
    if (!inTable || l !~ /^\|/ || l ~ /^\|[-| ]+$/) continue
    n = split(l, cell, "|")
    name = trim(cell[2]); if (name == "layer") continue
    rows++; known[name] = 1
    nf = split(cell[3], fs, ",")
    for (k = 1; k <= nf; k++) { f = trim(fs[k]); if (f != "") { folder[++nfolders] = f; owner[nfolders] = name } }
    ma = ""; nm = split(cell[4], ms, ",")
    for (k = 1; k <= nm; k++) { m = trim(ms[k]); if (m != "" && m != "-" && m != "—") ma = ma m "," }
    may[name] = ma
  }
  if (rows == 0) { print "check-layers: no layer table between <!-- layers --> and <!-- /layers --> in " layout > "/dev/stderr"; bad = 2; exit 2 }
  for (name in may) {
    nm = split(may[name], ms, ",")
    for (k = 1; k <= nm; k++) if (ms[k] != "" && !(ms[k] in known)) { print "check-layers: layer " name " may include an unknown layer " ms[k] > "/dev/stderr"; bad = 2; exit 2 }
  }
}
NF < 3 { next }
{
  file = $1; line = $2; path = $3; target = $4
  from = layer_of(file)
  if (from == "") {
    if (!(file in told)) { told[file] = 1; print file ":" line ": the folder of this file is in no layer of docs/layout.md" }
    bad = 1; next
  }
  if (target == "") { print file ":" line ": \"" path "\" is not a file of src/"; bad = 1; next }
  to = layer_of(target)
  if (to == "") { print file ":" line ": \"" path "\" is in a folder of no layer"; bad = 1; next }
  if (!allowed(from, to)) { print file ":" line ": " from " may not include " to " (\"" path "\")"; bad = 1 }
}
END { exit bad }
'
