#!/usr/bin/env bash
# The example script without mIRC: braces that pair, each a word of its own
# (mIRC reads "x}" as text; an event opens with ":{"); every alias and event
# at the top level; every procedure it calls exported by the DLL; every np.*
# alias it calls defined.
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
script="${1:-$root/examples/nowplay.mrc}"
awk -v def="$root/src/host/nowplay.def" '
  BEGIN { while ((getline l < def) > 0) if (l ~ /@[0-9]+$/) { split(l, w, " "); exported[w[1]] = 1 } }
  function fail(why) { print FILENAME ":" FNR ": " why; bad = 1 }
  /^[ \t]*;/ || /^[ \t]*$/ { next }
  {
    if ($1 == "alias" || $1 == "on") {
      if (depth != 0) fail("defined inside a block")
      if ($1 == "alias") defined[$2 == "-l" ? $3 : $2] = 1
    }
    for (i = 1; i <= NF; i++) {
      if ($i == "{" || (i == 2 && $1 == "on" && $i ~ /:\{$/)) depth++
      else if ($i == "}") { if (--depth < 0) fail("} closes no block") }
      else if ($i ~ /[{}]/) fail("brace not a word of its own: " $i)
    }
    line = $0
    while (match(line, /\$dll\([^,]*, *[^,]*,/)) {
      proc = substr(line, RSTART, RLENGTH); sub(/^[^,]*, */, "", proc); sub(/,$/, "", proc)
      if (proc !~ /^\$/ && !(proc in exported)) fail("not exported: " proc)
      line = substr(line, RSTART + RLENGTH)
    }
    if (match($0, /np\.(press|remote) [A-Z]+/)) { split(substr($0, RSTART, RLENGTH), w, " "); if (!(w[2] in exported)) fail("not exported: " w[2]) }
    line = $0
    while (match(line, /(\$|^ *|[{|)] |else )np\.[a-z]+/)) {
      name = substr(line, RSTART, RLENGTH); sub(/^.*np\./, "np.", name); called[name] = FILENAME ":" FNR
      line = substr(line, RSTART + RLENGTH)
    }
  }
  END {
    if (depth != 0) fail("a block is not closed")
    for (name in called) if (!(name in defined)) { print called[name] ": not defined: " name; bad = 1 }
    exit bad
  }' "$script"
