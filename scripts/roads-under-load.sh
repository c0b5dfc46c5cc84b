#!/usr/bin/env bash
# Runs every road program (the CTest entries that start the real reader under a virtual X server)
# several times the way `make test` runs them: through CTest on the test build, as many at once as
# `make test` would start on a machine of that many cores, here pinned to a few cores (two by
# default) with as many busy processes pinned beside them. Prints a table: each entry, its runs,
# its failures, its longest run and the first message of each failure. A road that fails here and
# passes when run again has a fault, in the road or in the program: the table is there to find it,
# not to retry it.
#
#   scripts/roads-under-load.sh [--build DIR] [--runs N] [--cores LIST] [--busy N] [--jobs N]
#                               [--share K/N] [--pattern REGEX] [--out DIR] [--table]
#
#   --build    the test build (`make test` configures and builds it): build/test
#   --runs     passes over the roads: 3
#   --cores    the cores the roads, their readers, their X servers and the busy processes share
#              (taskset's list): the cores the script was started on when it was given fewer than
#              the machine has (`taskset -c 4-5 scripts/roads-under-load.sh`), else 0-1
#   --busy     busy processes on those cores: as many as the cores
#   --jobs     CTest's -j: twice the cores and one more, as `make test` runs (TEST_JOBS in the
#              Makefile)
#   --share    K/N: only every N-th road from the K-th, so that N such runs on other cores (lanes)
#              share the roads of one pass between them
#   --pattern  the entries (CTest's regular expression over their names):
#              'smoke_tests|^harness_counts$' (the road programs and the harness's probe roads)
#   --out      where each pass's CTest log and JUnit file and the table go:
#              BUILD/roads-under-load[-K-of-N]
#   --table    runs nothing: prints the table of the passes kept in --out
#
# The shared corpus's library, which the roads on the corpus read, is compiled once before the
# passes (a CTest fixture in `make test`); lanes started together in one build wait for the one
# compiling it. The exit status is 1 when an entry failed.
set -euo pipefail

build=build/test
runs=3
cores=
busy=
jobs=
share=1/1
pattern='smoke_tests|^harness_counts$'
out=
table_only=
while [[ $# -gt 0 ]]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --busy) busy=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --share) share=$2; shift 2 ;;
    --pattern) pattern=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --table) table_only=1; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
if [[ -z $cores ]]; then
  cores=0-1
  if [[ $(nproc) -lt $(nproc --all) ]]; then cores=$(taskset -cp $$ | sed 's/.*: //'); fi
fi
if [[ ! -f $build/CTestTestfile.cmake ]]; then
  echo "no test build in $build: run \`make test\` (or configure and build it) first" >&2
  exit 2
fi
build=$(cd "$build" && pwd)
share_k=${share%/*}
share_n=${share#*/}

# The cores of taskset's list ("4-5", "0,2,4-6").
count=0
IFS=, read -ra ranges <<<"$cores"
for range in "${ranges[@]}"; do
  if [[ $range == *-* ]]; then count=$((count + ${range#*-} - ${range%-*} + 1)); else count=$((count + 1)); fi
done
busy=${busy:-$count}
jobs=${jobs:-$((2 * count + 1))}
if [[ -z $out ]]; then
  out="$build/roads-under-load"
  [[ $share_n -gt 1 ]] && out="$out-$share_k-of-$share_n"
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The roads: every entry the pattern names, in CTest's order, this lane's share of them.
mapfile -t entries < <(cd "$build" && ctest --show-only=json-v1 | python3 -c '
import json, re, sys
pattern, k, n = re.compile(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
names = [t["name"] for t in json.load(sys.stdin)["tests"] if pattern.search(t["name"])]
names = [name for name in names if name != "corpus_library"]
print("\n".join(name for i, name in enumerate(names) if i % n == k - 1))
' "$pattern" "$share_k" "$share_n")
if [[ ${#entries[@]} -eq 0 ]]; then
  echo "no entry matches '$pattern' (share $share)" >&2
  exit 2
fi
selection="^($(IFS='|'; echo "${entries[*]}"))\$"

if [[ -z $table_only ]]; then
  busy_pids=()
  stop_busy() {
    for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${busy_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    busy_pids=()
  }
  trap stop_busy EXIT
  for ((i = 0; i < busy; ++i)); do
    taskset -c "$cores" bash -c 'while :; do :; done' &
    busy_pids+=("$!")
  done

  echo "${#entries[@]} entries, $runs runs, cores $cores, $busy busy processes, ctest -j $jobs; logs in $out"
  # The corpus library once, as the fixture compiles it, unless a run in this build compiled it from
  # the present compiler already (another lane's, or an earlier run's).
  report="$build/tests/corpus-library.txt"
  (
    flock 9
    compiler=$(cd "$build" && ctest --show-only=json-v1 -R '^corpus_library$' |
      python3 -c 'import json, sys; c = json.load(sys.stdin)["tests"][0]["command"]; print(next(a[11:] for a in c if a.startswith("-DCOMPILER=")))')
    if [[ ! -s $report || $report -ot $compiler ]]; then
      (cd "$build" && taskset -c "$cores" ctest -R '^corpus_library$' --timeout 600 >"$out/corpus_library.log" 2>&1) ||
        echo "the corpus library did not compile: $out/corpus_library.log" >&2
    fi
  ) 9>"$build/tests/corpus-library.lock"

  for ((pass = 1; pass <= runs; ++pass)); do
    start=$SECONDS
    (cd "$build" && taskset -c "$cores" ctest -j "$jobs" -FS corpus_library -R "$selection" --output-on-failure \
       --timeout 600 --output-junit "$out/pass-$pass.xml" >"$out/pass-$pass.log" 2>&1) || true
    echo "pass $pass: $(grep -Eo '[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$out/pass-$pass.log" || echo 'no summary') in $((SECONDS - start)) s"
  done
  stop_busy

fi

# The table from the passes' JUnit files: a failure's first message is the first GoogleTest
# failure in its output (the test, the place and the message's first line), or how CTest saw the
# entry end (a timeout, a crash) when the output holds none.
python3 - "$out" "$runs" "${entries[@]}" <<'EOF' | tee "$out/table.txt"
import re, sys, xml.etree.ElementTree as ET
out, runs, entries = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
seen = {name: {"runs": 0, "failures": [], "seconds": []} for name in entries}
for p in range(1, runs + 1):
    try:
        cases = ET.parse(f"{out}/pass-{p}.xml").getroot().iter("testcase")
    except (OSError, ET.ParseError):
        continue
    for case in cases:
        name = case.get("name")
        if name not in seen:
            continue
        row = seen[name]
        row["runs"] += 1
        row["seconds"].append(float(case.get("time") or 0))
        if case.get("status") not in ("fail",) and case.find("failure") is None:
            continue
        text = case.findtext("system-out") or ""
        lines = text.splitlines()
        message = None
        for i, line in enumerate(lines):
            place = re.match(r"(?:.*/)?([^/ ]+:\d+): Failure$", line.strip())
            if place:
                test = next((re.sub(r"^\[  FAILED  \] ", "", l).split(",")[0] for l in lines[i:]
                             if l.startswith("[  FAILED  ] ")), "")
                said = " / ".join(l.strip() for l in lines[i + 1:i + 4] if l.strip())
                message = f"{test} {place.group(1)}: {said}"
                break
        if message is None:
            failure = case.find("failure")
            why = failure.get("message") if failure is not None else ""
            tail = [l.strip() for l in lines if l.strip()][-1:] or [""]
            message = f"{why or 'failed'}: {tail[0]}"
        row["failures"].append(f"pass {p}: {message[:300]}")
width = max(len(name) for name in entries)
print(f"{'entry':<{width}}  runs  failures  longest  first message of each failure")
failed = 0
for name in entries:
    row = seen[name]
    if row["runs"] < runs:
        row["failures"].append(f"ran {row['runs']} times of {runs}")
    failed += bool(row["failures"])
    first = row["failures"][0] if row["failures"] else ""
    longest = f"{max(row['seconds']):.0f} s" if row["seconds"] else "-"
    print(f"{name:<{width}}  {row['runs']:>4}  {len(row['failures']):>8}  {longest:>7}  {first}")
    for more in row["failures"][1:]:
        print(f"{'':<{width}}  {'':>4}  {'':>8}  {'':>7}  {more}")
print(f"{len(entries) - failed} of {len(entries)} entries passed all {runs} runs")
sys.exit(1 if failed else 0)
EOF
