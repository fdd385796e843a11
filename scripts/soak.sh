#!/usr/bin/env bash
# The sanitizer soak: the bot plays ROUNDS rounds (default 100) headless in
# the debug build (ASan, LeakSanitizer and UBSan), spread over every pack
# the binary lists, with and without --tutorial where the pack takes it,
# pressing at random moments besides its own play: through the fades, the
# burst, the banners and the board changes.
#
# It fails on
#   - any sanitizer report, any other word on stderr, or an exit other than 0;
#   - any "step aborted" line;
#   - a board cycle that stops: a round with no result ("physics none"),
#     the bot finding no round that takes touches ("autoplay stopped"), a
#     run that ends short of its rounds, or a level played more than
#     SOAK_STREAK (default 20) rounds running;
#   - RSS that grows by more than 10 % between the first and the last
#     tenth of a run's rounds, measured on the same play in the default
#     build (build/), which must also write the same records as the debug
#     build does.
#
#   scripts/soak.sh            # 100 rounds, what CI runs
#   scripts/soak.sh 1000       # a longer soak
#   SOAK_SEED=7 scripts/soak.sh 300
#
# SOAK_SEED (default 1) picks every launch's seed, first level, line mix
# and stray-press rate, so a soak is repeated exactly; SOAK_JOBS (default
# 8) caps the launches at once. Each launch's command and records are kept
# in build-debug/soak/; a failure prints the command that replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-100}"
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/soak.sh [ROUNDS]" >&2
  exit 2
fi
seed="${SOAK_SEED:-1}"
slots="${SOAK_JOBS:-8}"
streak_limit="${SOAK_STREAK:-20}"
for v in "$seed" "$slots" "$streak_limit"; do
  if ! [[ "$v" =~ ^[0-9]+$ ]] || [ "$slots" -lt 1 ]; then
    echo "soak: SOAK_SEED, SOAK_JOBS and SOAK_STREAK are whole numbers (SOAK_JOBS 1 or more)" >&2
    exit 2
  fi
done
started=$SECONDS

bash scripts/setup.sh
build_jobs=$(($(nproc) < 8 ? $(nproc) : 8))
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$build_jobs" --target fenceline >/dev/null
cmake --preset default >/dev/null
cmake --build --preset default -j "$build_jobs" --target fenceline >/dev/null
debug=build-debug/fenceline
release=build/fenceline

dir=build-debug/soak
rm -rf "$dir"
mkdir -p "$dir"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# ---- The runs ----
# One run a pack, and one more with --tutorial where the pack takes it,
# each of ROUNDS / runs rounds. A run is played in parts of at most
# SOAK_PART (default 50) rounds, side by side: without the tutorial a part
# is one launch; with it, launches of a few rounds each, since the
# tutorial lasts until a launch's first win.
packs=()
while read -r name levels tutorial; do
  packs+=("$name ${levels#levels=} ${tutorial#tutorial=}")
done < <("$debug" --list-packs)
if [ ${#packs[@]} -eq 0 ]; then
  echo "soak: $debug --list-packs named no pack" >&2
  exit 1
fi
jobs_list=()
for p in "${packs[@]}"; do
  read -r name levels tutorial <<<"$p"
  jobs_list+=("$name $levels plain")
  if [ "$tutorial" = yes ]; then jobs_list+=("$name $levels tutorial"); fi
done
count=${#jobs_list[@]}
tutorial_launch=5 # rounds a tutorial launch plays
part_limit="${SOAK_PART:-50}"
if ! [[ "$part_limit" =~ ^[1-9][0-9]*$ ]]; then
  echo "soak: SOAK_PART is a whole number, 1 or more" >&2
  exit 2
fi

# The soak's own draws, in this shell only (a subshell would draw anew).
RANDOM=$seed

# What a finished run left: "ok" or the reasons it failed, one a line.
check_run() { # OUT ERR CODE ROUNDS LEVELS
  local out=$1 err=$2 code=$3 want=$4 levels=$5
  if [ "$code" -ne 0 ]; then echo "exit $code"; fi
  if grep -qE 'Sanitizer|runtime error:' "$err"; then
    echo "sanitizer report: $(grep -m1 -E 'Sanitizer|runtime error:' "$err")"
  elif [ -s "$err" ]; then
    echo "stderr: $(head -c 300 "$err" | head -n 3 | tr '\n' ' ')"
  fi
  if grep -q 'step aborted' "$out"; then echo "$(grep -m1 'step aborted' "$out")"; fi
  if grep -q $'\tLOG\tautoplay stopped' "$out"; then echo "input closed with nothing under way: $(grep -m1 $'\tautoplay stopped' "$out" | cut -f3)"; fi
  if grep -qE $'\tLOG\tautoplay round .* physics none$' "$out"; then
    echo "a round that does not end: $(grep -m1 -E $'\tLOG\tautoplay round .* physics none$' "$out" | cut -f3)"
  fi
  if ! grep -q $'\tLOG\tautoplay done: '"$want"' rounds' "$out"; then echo "the run ended short of its $want rounds"; fi
  grep -E $'\tLOG\tautoplay round [0-9]+ board ' "$out" | cut -f3 | awk -v limit="$streak_limit" -v levels="$levels" '
    { board = $5
      if (board < 0 || board >= levels) { print "board " board " is past the pack'"'"'s " levels " levels"; exit }
      run = board == last ? run + 1 : 1; last = board
      if (run > limit) { print "level " board " played " run " rounds running: the pack does not advance past it"; exit } }'
}

# RSS of the same play in the default build, at the end of every round:
# the run goes one round further, so that the last round's sample is taken
# while it still runs. Writes "FIRST LAST" in KiB (the largest sample of
# the first and of the last tenth of the rounds) and the release records.
rss_run() { # JOBDIR ROUNDS ARGS...
  local jd=$1 want=$2
  shift 2
  local fifo="$jd/rss.fifo" samples="$jd/rss.samples"
  rm -f "$fifo" "$samples"
  mkfifo "$fifo"
  "$release" --headless --autoplay --rounds $((want + 1)) "$@" >"$fifo" 2>"$jd/release.err" &
  local pid=$!
  local line n
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$jd/release.out"
    case "$line" in
      *$'\tLOG\tautoplay round '*)
        n=${line#*autoplay round }
        n=${n%% *}
        if [ "$n" -le "$want" ]; then
          awk -v n="$n" '/^VmRSS:/ { print n, $2 }' "/proc/$pid/status" 2>/dev/null >>"$samples" || true
        fi
        ;;
    esac
  done <"$fifo"
  wait "$pid" || true
  rm -f "$fifo"
  local tenth=$(((want + 9) / 10))
  awk -v want="$want" -v tenth="$tenth" '
    $1 <= tenth && $2 > first { first = $2 }
    $1 > want - tenth && $2 > last { last = $2 }
    END { print first + 0, last + 0 }' "$samples" 2>/dev/null || echo "0 0"
}

run_part() { # DIR NAME LEVELS MODE ROUNDS
  local jd=$1 name=$2 levels=$3 mode=$4 want=$5
  local began=$SECONDS part=${jd##*/}
  local launches=1 per=$want
  if [ "$mode" = tutorial ]; then
    launches=$(((want + tutorial_launch - 1) / tutorial_launch))
  fi
  local failed=0 done_rounds=0 summary=""
  for ((l = 0; l < launches; ++l)); do
    if [ "$mode" = tutorial ]; then per=$((want - done_rounds < tutorial_launch ? want - done_rounds : tutorial_launch)); fi
    # The launch's draws, fixed by the soak's seed and the job's place.
    local args
    read -r -a args <"$jd/args.$l"
    local out="$jd/debug.$l.out" err="$jd/debug.$l.err" code=0
    printf '%s\n' "$debug --headless --autoplay --rounds $per ${args[*]}" >>"$jd/commands"
    "$debug" --headless --autoplay --rounds "$per" "${args[@]}" >"$out" 2>"$err" || code=$?
    local problems
    problems=$(check_run "$out" "$err" "$code" "$per" "$levels")
    if [ -n "$problems" ]; then
      failed=1
      printf '%s\n' "$problems" | sed "s|^|FAIL $name $mode $part: |" >>"$jd/result"
      printf 'FAIL %s %s %s: replay: ASAN_OPTIONS=%s %s\n' "$name" "$mode" "$part" "$ASAN_OPTIONS" \
        "$debug --headless --autoplay --rounds $per ${args[*]}" >>"$jd/result"
    fi
    done_rounds=$((done_rounds + per))
  done
  local won lost
  won=$(cat "$jd"/debug.*.out | grep -cE $'\tLOG\tautoplay round .* physics won' || true)
  lost=$(cat "$jd"/debug.*.out | grep -cE $'\tLOG\tautoplay round .* physics lost' || true)
  summary="$done_rounds rounds in $launches launch(es), $won won, $lost lost"
  if [ "$mode" = plain ]; then
    local args
    read -r -a args <"$jd/args.0"
    local rss first last
    rss=$(rss_run "$jd" "$want" "${args[@]}")
    read -r first last <<<"$rss"
    if [ "$first" -le 0 ] || [ "$last" -le 0 ]; then
      failed=1
      echo "FAIL $name $mode $part: no RSS samples from the default build ($release)" >>"$jd/result"
    else
      local growth=$(((last - first) * 1000 / first))
      summary="$summary, RSS $((first / 1024)).$(((first % 1024) * 10 / 1024)) -> $((last / 1024)).$(((last % 1024) * 10 / 1024)) MiB ($((growth / 10)).$((growth < 0 ? -growth % 10 : growth % 10)) %)"
      if [ $((last * 10)) -gt $((first * 11)) ]; then
        failed=1
        echo "FAIL $name $mode $part: RSS grew from $first KiB to $last KiB (more than 10 %) over $want rounds" >>"$jd/result"
      fi
    fi
    # Both builds play the same rounds to the same bytes.
    if ! cmp -s <(sed "/\tLOG\tautoplay round $want /q" "$jd/debug.0.out") \
      <(sed "/\tLOG\tautoplay round $want /q" "$jd/release.out"); then
      failed=1
      echo "FAIL $name $mode $part: the default build's records differ from the debug build's ($jd/release.out, $jd/debug.0.out)" >>"$jd/result"
    fi
  fi
  summary="$summary; $((SECONDS - began)) s"
  if [ "$failed" -eq 0 ]; then echo "ok $name $mode $part: $summary" >>"$jd/result"; fi
}

# Rounds a run: the total shared out, the first runs taking the remainder;
# then each run's parts, and each part's launches with their draws. The
# parts start in turns, the first part of every run, then the second, so
# that a slow pack's parts are not all left to the end.
echo "soak: $rounds rounds over ${count} runs ($(printf '%s, ' "${jobs_list[@]}" | sed 's/, $//')), seed $seed, $slots launches at once"
declare -a part_list
for ((i = 0; i < count; ++i)); do
  read -r name levels mode <<<"${jobs_list[i]}"
  want=$((rounds / count + (i < rounds % count ? 1 : 0)))
  if [ "$want" -eq 0 ]; then continue; fi
  pieces=$(((want + part_limit - 1) / part_limit))
  for ((k = 0; k < pieces; ++k)); do
    part_rounds=$((want / pieces + (k < want % pieces ? 1 : 0)))
    jd="$dir/$i-$name-$mode/part$((k + 1))"
    mkdir -p "$jd"
    launches=1
    if [ "$mode" = tutorial ]; then launches=$(((part_rounds + tutorial_launch - 1) / tutorial_launch)); fi
    for ((l = 0; l < launches; ++l)); do
      # seed, first level, share of random lines (0 to 0.4), stray presses
      # (0.005 to 0.03 a frame)
      launch_seed=$((seed * 100000 + i * 1000 + k * 100 + l + 1))
      level=$((RANDOM % levels))
      mix="0.$((RANDOM % 5))"
      taps=$(printf '0.%03d' $((5 + RANDOM % 26)))
      extra=()
      if [ "$mode" = tutorial ]; then extra=(--tutorial); fi
      echo "--seed $launch_seed --pack $name --level $level --autoplay-mix $mix --autoplay-taps $taps ${extra[*]}" >"$jd/args.$l"
    done
    part_list+=("$k $jd $name $levels $mode $part_rounds")
  done
done
while IFS= read -r entry; do
  read -r _ jd name levels mode part_rounds <<<"$entry"
  while [ "$(jobs -rp | wc -l)" -ge "$slots" ]; do wait -n || true; done
  run_part "$jd" "$name" "$levels" "$mode" "$part_rounds" </dev/null &
done < <(printf '%s\n' "${part_list[@]}" | sort -s -n -k1,1)
wait

failed=0
for entry in "${part_list[@]}"; do
  read -r _ jd name _ mode _ <<<"$entry"
  if [ ! -s "$jd/result" ]; then
    echo "soak: FAIL $name $mode ${jd##*/}: the part left no result"
    failed=1
    continue
  fi
  sed 's/^/soak: /' "$jd/result"
  if grep -q '^FAIL' "$jd/result"; then failed=1; fi
done
elapsed=$((SECONDS - started))
if [ "$failed" -ne 0 ]; then
  echo "soak: FAILED after $((elapsed / 60)) min $((elapsed % 60)) s (runs in $dir/)" >&2
  exit 1
fi
echo "soak: $rounds rounds, every run clean, in $((elapsed / 60)) min $((elapsed % 60)) s"
