#!/usr/bin/env bash
# Runs every road program (the CTest entries that start the real reader under a virtual X server)
# several times the way `make test` runs them: through CTest on the test build, as many at once as
# `make test` would start on a machine of that many cores, here pinned to a few cores (two by
# default) with as many busy processes pinned beside them. Prints a table: each entry, the passes
# it ran in and those it was skipped in, its failures, its longest run and the first message of
# each failure or skip. A road that fails here and passes when run again has a fault, in the road or in the
# program: the table is there to find it, not to retry it. An entry skipped in every pass (a test
# of it skipped, GoogleTest's GTEST_SKIP, and none failed; or CTest did not run it) did not run: the
# table says so with the reason, and neither a pass's line nor the summary counts it as passed.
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
# compiling it. The exit status is 0 when every entry passed every run, 1 when an entry failed (a
# failure, or a run skipped beside runs that passed), 3 when none failed but an entry did not run.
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

# The passes' JUnit files read: `tally PASS` prints the line of one pass, `tally` the table. An
# entry's run in a pass is passed, failed or skipped (CTest's "notrun": the program's exit status
# said a test of it skipped, or CTest did not start it). A failure's first message is the first
# GoogleTest failure in its output (the test, the place and the message's first line), or how CTest
# saw the entry end (a timeout, a crash) when the output holds none; a skip's, where GoogleTest first
# skipped and why, or CTest's reason. An entry fails that failed in a pass, was skipped in one and
# ran in another, or is missing from a pass's file; one skipped in every pass did not run.
read -r -d '' tally_program <<'EOF' || true
import re, sys, xml.etree.ElementTree as ET
out, runs, only, entries = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]

# GoogleTest's first report of `mark` ("Failure", "Skipped") in an output: the test, where a line
# starting with `listed` names it after the report, the place and the message's first lines.
def first_of(lines, mark, listed=None):
    for i, line in enumerate(lines):
        place = re.match(r"(?:.*/)?([^/ ]+:\d+): " + mark + "$", line.strip())
        if not place:
            continue
        said = []
        for next_line in lines[i + 1:i + 4]:
            if next_line.startswith(("[  ", "[==")):
                break
            said += [next_line.strip()] if next_line.strip() else []
        test = next((l[len(listed):].split(",")[0].split(" (")[0] for l in lines[i:] if listed and l.startswith(listed)), "")
        return f"{test} {place.group(1)}: {' / '.join(said)}".strip()
    return None

def outcome(case):
    lines = (case.findtext("system-out") or "").splitlines()
    if case.get("status") in ("notrun", "disabled"):
        skipped = case.find("skipped")
        why = skipped.get("message") if skipped is not None else case.get("status")
        return "skipped", first_of(lines, "Skipped") or why
    if case.get("status") != "fail" and case.find("failure") is None:
        return "passed", ""
    message = first_of(lines, "Failure", "[  FAILED  ] ")
    if message is None:
        failure = case.find("failure")
        why = failure.get("message") if failure is not None else ""
        tail = [l.strip() for l in lines if l.strip()][-1:] or [""]
        message = f"{why or 'failed'}: {tail[0]}"
    return "failed", message

def cases_of(p):
    try:
        return [c for c in ET.parse(f"{out}/pass-{p}.xml").getroot().iter("testcase") if c.get("name") in entries]
    except (OSError, ET.ParseError):
        return None

if only:
    cases = cases_of(only)
    if cases is None:
        print("no JUnit file")
        sys.exit(0)
    counts = {"passed": 0, "failed": 0, "skipped": 0}
    for case in cases:
        counts[outcome(case)[0]] += 1
    print(f"{counts['passed']} passed, {counts['failed']} failed, {counts['skipped']} not run (skipped) "
          f"of {len(entries)} entries")
    sys.exit(0)

seen = {name: {"runs": 0, "skips": [], "failures": [], "seconds": []} for name in entries}
for p in range(1, runs + 1):
    for case in cases_of(p) or []:
        row = seen[case.get("name")]
        kind, message = outcome(case)
        if kind == "skipped":
            row["skips"].append((p, message[:300]))
            continue
        row["runs"] += 1
        row["seconds"].append(float(case.get("time") or 0))
        if kind == "failed":
            row["failures"].append(f"pass {p}: {message[:300]}")
width = max(len(name) for name in entries)
print(f"{'entry':<{width}}  runs  skipped  failures  longest  first message of each failure or skip")
failed = not_run = 0
for name in entries:
    row = seen[name]
    notes = list(row["failures"])
    if row["runs"] + len(row["skips"]) < runs:
        notes.append(f"in {row['runs'] + len(row['skips'])} passes of {runs}")
    if row["skips"] and not row["runs"] and not notes:
        not_run += 1
        notes = [f"not run, skipped in every pass: {row['skips'][0][1]}"]
    else:
        notes += [f"skipped in pass {p}: {message}" for p, message in row["skips"]]
        failed += bool(notes)
    longest = f"{max(row['seconds']):.0f} s" if row["seconds"] else "-"
    first = notes[0] if notes else ""
    print(f"{name:<{width}}  {row['runs']:>4}  {len(row['skips']):>7}  {len(row['failures']):>8}  {longest:>7}  {first}")
    for more in notes[1:]:
        print(f"{'':<{width}}  {'':>4}  {'':>7}  {'':>8}  {'':>7}  {more}")
print(f"{len(entries) - failed - not_run} of {len(entries)} entries passed all {runs} runs, {failed} failed, "
      f"{not_run} did not run (skipped in every pass)")
sys.exit(1 if failed else 3 if not_run else 0)
EOF
tally() { python3 -c "$tally_program" "$out" "$runs" "${1:-0}" "${entries[@]}"; }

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
    echo "pass $pass: $(tally "$pass") in $((SECONDS - start)) s"
  done
  stop_busy
fi

tally | tee "$out/table.txt"
