#!/usr/bin/env bash
# Fails, naming file, line and folders, when an #include of src/ goes against the layers:
# a folder of src/platform includes only folders of the layers below its own, in the order of
# the layer list in README.md (between its "<!-- layers -->" markers); src/platform includes
# nothing outside it; and only src/platform includes the headers of SDL, Box2D, SQLite and
# the text libraries. An argument names another tree to check instead of this one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The layers, lowest first, split by ";"; the folders of a layer by spaces. An entry is a
# numbered line whose folder names stand in backticks before its first colon.
layers=$(awk '
  /<!-- layers -->/ { inside = 1; next }
  /<!-- \/layers -->/ { inside = 0 }
  inside && /^[0-9]+\. / {
    entry = $0
    sub(/:.*/, "", entry)
    names = ""
    while (match(entry, /`[a-z_]+`/)) {
      names = names (names == "" ? "" : " ") substr(entry, RSTART + 1, RLENGTH - 2)
      entry = substr(entry, RSTART + RLENGTH)
    }
    if (names != "") printf "%s%s", (count++ ? ";" : ""), names
  }' README.md)
if [ -z "$layers" ]; then
  echo "README.md: no layer list between <!-- layers --> and <!-- /layers -->" >&2
  exit 1
fi
folders=$(find src/platform -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort | tr '\n' ' ')

{ grep -rHn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' src || true; } |
  sort -t: -k1,1 -k2,2n |
  awk -v layers="$layers" -v folders="$folders" '
    BEGIN {
      libraries = "^(SDL[^/]*\\.h|SDL2/.*|box2d/.*|sqlite3\\.h|hb(-[^/]*)?\\.h|harfbuzz/.*|" \
                  "fribidi.*|ft2build\\.h|freetype/.*|fontconfig/.*)$"
      rows = split(layers, row, ";")
      for (i = 1; i <= rows; i++) {
        n = split(row[i], names, " ")
        for (j = 1; j <= n; j++) layer[names[j]] = i
      }
      n = split(folders, present, " ")
      for (i = 1; i <= n; i++) {
        exists[present[i]] = 1
        if (!(present[i] in layer)) {
          print "src/platform/" present[i] ": a folder the layer list of README.md leaves out"
          bad = 1
        }
      }
      for (name in layer) {
        if (!(name in exists)) {
          print "README.md: the layer list names " name ", which src/platform lacks"
          bad = 1
        }
      }
    }
    {
      file = $0
      sub(/:.*/, "", file)
      rest = substr($0, length(file) + 2)
      number = rest
      sub(/:.*/, "", number)
      text = substr(rest, length(number) + 2)
      where = file ":" number ": "
      quoted = ""
      header = ""
      if (match(text, /"[^"]+"/)) {
        quoted = substr(text, RSTART + 1, RLENGTH - 2)
        header = quoted
      } else if (match(text, /<[^>]+>/)) {
        header = substr(text, RSTART + 1, RLENGTH - 2)
      }
      split(file, part, "/")
      if (part[2] != "platform") {
        if (header ~ libraries) {
          print where part[2] " includes " header \
                ": only src/platform includes SDL, Box2D, SQLite and the text libraries"
          bad = 1
        }
        next
      }
      if (quoted == "") next
      if (quoted !~ /^platform\//) {
        print where "src/platform includes " quoted ", which is not engine code"
        bad = 1
        next
      }
      from = part[3]
      split(quoted, target, "/")
      to = target[2]
      if (to == from || !(from in layer)) next
      if (!(to in layer)) {
        print where from " includes " to " (" quoted "), a folder the layer list leaves out"
        bad = 1
      } else if (layer[to] == layer[from]) {
        print where from " includes " to " (" quoted "), a folder of its own layer"
        bad = 1
      } else if (layer[to] > layer[from]) {
        print where from " includes " to " (" quoted "), a folder above it"
        bad = 1
      }
    }
    END { exit bad }' >&2
