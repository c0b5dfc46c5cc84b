#!/usr/bin/env bash
# Compile time and peak memory of lumokal-compile at an earlier commit and at this tree, side by side:
# release builds of both, then the shared corpus and the compiler benchmark's journal-sized sets (the
# corpus five and ten times over, years moved back by 8, 16, ...) compiled in turns, the order
# changing every round, each run measured by /usr/bin/time -v. Prints per set the median wall time,
# CPU time (user and system, which a loaded machine disturbs less) and peak resident memory of either
# side and their ratios (this tree / base).
#   bench/compare_compile.sh [BASE_COMMIT] [ROUNDS]      (defaults: ebb8f06, 3)
# The base is built in a worktree at /tmp/base (BASE_DIR), this tree in build/release-compile; JOBS
# sets the build's parallel jobs (2). Without the shared corpus only the sample acts are compiled.
set -euo pipefail
base_commit=${1:-ebb8f06}
rounds=${2:-3}
root=$(cd "$(dirname "$0")/.." && pwd)
base_dir=${BASE_DIR:-/tmp/base}
jobs=${JOBS:-2}
corpus=${LUMO_SHARED_DIR:-$root/../shared}/corpus/dzu
export CCACHE_NOHASHDIR=1

[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is needed" >&2; exit 2; }
if [[ ! -d $base_dir ]]; then
  git -C "$root" worktree add --detach "$base_dir" "$base_commit" > /dev/null
fi
[[ $(git -C "$base_dir" rev-parse HEAD) == $(git -C "$root" rev-parse "$base_commit^{commit}") ]] ||
  { echo "$base_dir is not at $base_commit" >&2; exit 2; }

build_compiler() {  # source folder -> path of its lumokal-compile
  local src=$1 dir=$1/build/release-compile
  CCACHE_BASEDIR=$src cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLUMO_TESTS=OFF > /dev/null
  CCACHE_BASEDIR=$src cmake --build "$dir" --target lumokal-compile -j "$jobs" > /dev/null
  find "$dir" -type f -name lumokal-compile -perm -u+x | head -1
}
echo "building $base_commit and this tree (release)..." >&2
base_bin=$(build_compiler "$base_dir")
head_bin=$(build_compiler "$root")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sets=("samples:$root/samples/acts")
if [[ -d $corpus ]]; then
  # The corpus `copies` times over, as the compiler benchmark makes it.
  shifted() {
    python3 - "$corpus" "$work/shifted$1" "$1" << 'EOF'
import os, shutil, sys
src, out, copies = sys.argv[1], sys.argv[2], int(sys.argv[3])
os.makedirs(out)
for name in os.listdir(src):
    path = os.path.join(src, name)
    if not name.endswith(".txt"):
        shutil.copy(path, os.path.join(out, name))
        continue
    data = open(path, "rb").read()
    year = int(name.split("_")[0])
    rest = name[name.index("_"):]
    line = b"Dz.U. z %d r." % year
    for k in range(copies):
        shifted = year - 8 * k
        open(os.path.join(out, "%d%s" % (shifted, rest)), "wb").write(
            data.replace(line, b"Dz.U. z %d r." % shifted, 1))
EOF
  }
  shifted 5
  shifted 10
  sets+=("corpus:$corpus" "corpus_x5:$work/shifted5" "corpus_x10:$work/shifted10")
fi

# One compile: "wall-seconds kilobytes cpu-seconds" on stdout.
measure() {
  local bin=$1 acts=$2 out=$work/out
  rm -rf "$out" && mkdir -p "$out"
  /usr/bin/time -v "$bin" --acts "$acts" --out "$out" > /dev/null 2> "$work/time.txt" ||
    { echo "failed: $bin --acts $acts" >&2; tail -3 "$work/time.txt" >&2; exit 1; }
  awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i] }
              /Maximum resident set size/ { kb = $2 } /User time|System time/ { cpu += $2 }
              END { print s, kb, cpu }' "$work/time.txt"
}

printf '%-11s %4s %9s %9s %6s %9s %9s %6s %9s %9s %6s\n' set runs "base (s)" "head (s)" ratio \
  "base cpu" "head cpu" ratio "base (MB)" "head (MB)" ratio
for entry in "${sets[@]}"; do
  name=${entry%%:*} acts=${entry#*:}
  : > "$work/base.txt"; : > "$work/head.txt"
  for ((r = 0; r < rounds; r++)); do
    if ((r % 2 == 0)); then
      measure "$base_bin" "$acts" >> "$work/base.txt"; measure "$head_bin" "$acts" >> "$work/head.txt"
    else
      measure "$head_bin" "$acts" >> "$work/head.txt"; measure "$base_bin" "$acts" >> "$work/base.txt"
    fi
  done
  python3 - "$name" "$rounds" "$work/base.txt" "$work/head.txt" << 'EOF'
import statistics, sys
name, rounds = sys.argv[1], int(sys.argv[2])
def medians(path):
    rows = [tuple(map(float, line.split())) for line in open(path) if line.strip()]
    return [statistics.median(r[k] for r in rows) for k in range(3)]
bt, bm, bc = medians(sys.argv[3])
ht, hm, hc = medians(sys.argv[4])
ratio = lambda h, b: h / b if b else 0
print("%-11s %4d %9.2f %9.2f %6.2f %9.2f %9.2f %6.2f %9.1f %9.1f %6.2f" % (
    name, rounds, bt, ht, ratio(ht, bt), bc, hc, ratio(hc, bc), bm / 1024, hm / 1024, ratio(hm, bm)))
EOF
done
