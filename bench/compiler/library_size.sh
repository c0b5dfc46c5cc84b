#!/usr/bin/env bash
# Compiles folders of acts with a built lumokal-compile and prints, for each, the compile time and a
# table of the library's internal files (library-files, built with LUMO_BENCH=ON) beside two anchors:
# gzip -9 of the same texts, and an SQLite FTS5 contentless index of them (one row per act file, the
# unicode61 tokenizer keeping diacritics, as bench/fts_query does) for the full-text index.
#   bench/compiler/library_size.sh BUILD_DIR [ACTS_DIR...]
# Without folders: the project's sample acts and the shared corpus when it is present (beside the
# project, or under LUMO_SHARED_DIR as the tests take it).
set -euo pipefail
build=$1
shift
if [[ $# -eq 0 ]]; then
  root=$(cd "$(dirname "$0")/../.." && pwd)
  corpus=${LUMO_SHARED_DIR:-$root/../shared}/corpus/dzu
  set -- "$root/samples/acts"
  if [[ -d $corpus ]]; then set -- "$@" "$corpus"; fi
fi
if [[ ! -x "$build/bench/compiler/library-files" ]]; then
  echo "build library-files (LUMO_BENCH=ON) in $build first" >&2
  exit 2
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The size of an FTS5 contentless index of the acts, or nothing without the sqlite3 program.
fts5_size() {
  command -v sqlite3 > /dev/null || return 0
  rm -f "$out/fts5.db"
  {
    echo "CREATE VIRTUAL TABLE acts USING fts5(body, content='', tokenize='unicode61 remove_diacritics 0');"
    echo "BEGIN;"
    for file in "$1"/*.txt; do
      echo "INSERT INTO acts(body) VALUES(CAST(readfile('${file//\'/\'\'}') AS TEXT));"
    done
    echo "COMMIT;"
    echo "VACUUM;"
  } | sqlite3 "$out/fts5.db"
  stat -c %s "$out/fts5.db"
}

for acts in "$@"; do
  rm -f "$out"/LumoKAL.dat "$out"/Index.idx
  start=$(date +%s.%N)
  # A run that skips files still writes the library from the others.
  "$build/tools/compiler/lumokal-compile" --acts "$acts" --out "$out" > /dev/null 2>&1 || [[ -f "$out/LumoKAL.dat" ]]
  end=$(date +%s.%N)
  gzipped=$(cat "$acts"/*.txt | gzip -9 | wc -c)
  fts5=$(fts5_size "$acts")
  echo "$acts: $(ls "$acts"/*.txt | wc -l) files, $(cat "$acts"/*.txt | wc -c) bytes of text"
  echo "  compile time $(echo "$end - $start" | bc) s"
  echo "  anchors: gzip -9 $gzipped bytes, FTS5 contentless index ${fts5:-(no sqlite3 program)}${fts5:+ bytes}"
  # library-files lines: "NAME BYTES bytes SHARE %"; the two files of the library follow them.
  {
    "$build/bench/compiler/library-files" "$out/LumoKAL.dat"
    echo "LumoKAL.dat $(stat -c %s "$out/LumoKAL.dat") bytes 100.0 %"
    echo "Index.idx $(stat -c %s "$out/Index.idx") bytes - %"
  } | awk -v gz="$gzipped" -v fts="${fts5:-0}" '
    BEGIN { printf "  %-18s %10s %7s %9s %7s\n", "file", "bytes", "share", "x gzip-9", "x FTS5" }
    {
      name = $1; for (i = 2; i <= NF - 4; ++i) name = name " " $i
      bytes = $(NF - 3); share = $(NF - 1)
      vs_fts = (name == "|MVINDEX" && fts > 0) ? sprintf("%7.2f", bytes / fts) : sprintf("%7s", "")
      printf "  %-18s %10d %6s%% %9.2f %s\n", name, bytes, share, bytes / gz, vs_fts
    }'
done
