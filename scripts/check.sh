#!/usr/bin/env bash
# make test, make test-asan and make fuzz: each builds what it runs, runs it all, and ends with
# one line that gives the verdict of the whole run.
#   check.sh test|test-asan|fuzz        (JOBS and FUZZ_SECONDS from the environment)
set -uo pipefail
cd "$(dirname "$0")/.."
mode=$1
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# The default build's page entries spend most of their time waiting on the game's own pace (a
# sweep lasts what it lasts, at a quarter of a core): ctest runs at least 8 entries side by side
# there, even on fewer cores, so that they wait together.
page_test_jobs=$((jobs > 8 ? jobs : 8))
fuzz_seconds=${FUZZ_SECONDS:-5}

passed=()  # what passed, counted: "147 tests"
faults=()  # what failed, said in a few words

plural() {  # plural COUNT WORD
  if [ "$1" -eq 1 ]; then echo "$1 $2"; else echo "$1 $2s"; fi
}

run_tests() {  # run_tests PRESET
  if ! bash scripts/build.sh "$1" "$jobs"; then
    faults+=("the $1 build failed")
    return
  fi
  local log status summary failed total skipped slots=$jobs
  log=$(mktemp)
  [ "$1" = default ] && slots=$page_test_jobs
  ctest --preset "$1" -j "$slots" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  # A test skipped (the page's, where emscripten or Chromium is missing) is named in the verdict.
  skipped=$(sed -n -E 's/^[[:space:]]*[0-9]+ - ([^ ]+) \(Skipped\)$/\1/p' "$log" |
            tr '\n' ' ' | sed 's/ $//')
  rm -f "$log"
  if [ -z "$summary" ]; then
    faults+=("ctest ran no test")
    return
  fi
  failed=$(sed -E 's/.* ([0-9]+) tests? failed out of [0-9]+.*/\1/' <<<"$summary")
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
  if [ "$failed" -ne 0 ]; then
    faults+=("$failed of $(plural "$total" test) failed")
  elif [ "$status" -ne 0 ]; then
    faults+=("ctest ended with status $status")
  elif [ -n "$skipped" ]; then
    passed+=("$(plural "$total" test) (skipped: $skipped)")
  else
    passed+=("$(plural "$total" test)")
  fi
}

run_fuzz() {
  if ! bash scripts/build.sh fuzz "$jobs"; then
    faults+=("the fuzz build failed")
    return
  fi
  local target name corpus count=0 failed=()
  for target in build-fuzz/fuzz/zz_fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name=${target##*/zz_fuzz_}
    count=$((count + 1))
    echo "fuzzing $name for $fuzz_seconds s"
    # The corpus starts from the target's seeds (fuzz/seeds/<name>/) and grows beside the
    # target, as a crash's input does, never in the source tree.
    corpus="build-fuzz/fuzz/$name-corpus"
    mkdir -p "$corpus"
    if [ -d "fuzz/seeds/$name" ]; then cp fuzz/seeds/"$name"/* "$corpus"/; fi
    if "$target" "$corpus" -max_total_time="$fuzz_seconds" -print_final_stats=1 \
         -artifact_prefix="build-fuzz/fuzz/$name-" >"$target.log" 2>&1; then
      grep -E 'stat::number_of_executed_units' "$target.log"
    else
      tail -n 40 "$target.log"
      failed+=("$name")
    fi
  done
  if [ "$count" -eq 0 ]; then
    faults+=("no fuzz target was built")
  elif [ ${#failed[@]} -ne 0 ]; then
    faults+=("${#failed[@]} of $(plural "$count" "fuzz target") failed: ${failed[*]}")
  else
    passed+=("$(plural "$count" "fuzz target")")
  fi
}

case "$mode" in
  test) run_tests default; run_fuzz ;;
  test-asan) run_tests asan ;;
  fuzz) run_fuzz ;;
  *)
    echo "usage: $0 test|test-asan|fuzz" >&2
    exit 2
    ;;
esac

join() {  # join SEPARATOR ITEM...
  local separator=$1 first=$2
  shift 2
  printf '%s' "$first" "${@/#/$separator}"
}

if [ ${#faults[@]} -eq 0 ]; then
  echo "make $mode: all $(join ' and ' "${passed[@]}") passed"
else
  echo "make $mode: FAILED ($(join '; ' "${faults[@]}"))"
  exit 1
fi
