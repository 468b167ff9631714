#!/bin/sh
# Checks of the client runner from outside.
#   replay_and_arguments.sh replay VARO WORK_DIR
#     One battle, played from fresh data folders with the start-up update on,
#     prints the same battle lines and hash each time; another seed differs;
#     the level is not open yet, which the runner says before it plays.
#   replay_and_arguments.sh idle VARO WORK_DIR
#     The same for the idle road's attempt lines.
#   replay_and_arguments.sh arguments VARO
#     Values out of their range exit 2 with a line naming the option.
set -u
mode=$1
varo=$2

if [ "$mode" = arguments ]; then
  failed=0
  # option, value
  while read -r option value; do
    err=$("$varo" "$option" "$value" --no-update --frames 1 --data /nonexistent/varo 2>&1 >/dev/null)
    code=$?
    case "$err" in
      *"$option"*) named=1 ;;
      *) named=0 ;;
    esac
    if [ "$code" -ne 2 ] || [ "$named" -ne 1 ]; then
      echo "$option $value: exit $code: $err"
      failed=1
    fi
  done <<EOF
--seed 2147483648
--seed -2147483649
--seed 1.5
--hero 2147483648
--hero -1
--dt 1e-50
--dt 0
--dt 1
--battle 9|0
--battle 0|0
--battle -5|0
--battle 1|-1
--battle 1|10000
--battle 1|x
--battle 1|0|2
--battle 1
--enter 4|0
--idle-attempts 0
--frames -1
EOF
  [ "$failed" -eq 0 ] && echo "arguments ok"
  exit "$failed"
fi

work=$3
rm -rf "$work"
mkdir -p "$work"
run() {
  name=$1
  shift
  "$varo" "$@" --data "$work/$name" >"$work/$name.out" 2>"$work/$name.err" || {
    echo "varo $* exited $?"
    tail -n 20 "$work/$name.err"
    exit 1
  }
}

if [ "$mode" = replay ]; then
  place=8:P=1,17:P=2,21:P=3,9:G=1,19:G=2,6:P=4
  for r in a b; do run "$r" --battle "1|3" --seed 7 --place "$place"; done
  run c --battle "1|3" --seed 8 --place "$place"
  for r in a b c; do grep '^battle' "$work/$r.out" >"$work/$r.battle"; done
  grep -q 'hash [0-9a-f]*$' "$work/a.battle" || { echo "no hash line"; cat "$work/a.out"; exit 1; }
  grep -q '^update: done' "$work/a.out" || { echo "the update did not run"; exit 1; }
  # A new player has not cleared 1|2: the lobby would not enter 1|3, and the runner says so first.
  grep -q '^battle 1|3: locked (1|2 not cleared)' "$work/a.out" || { echo "no locked line"; exit 1; }
  cmp -s "$work/a.battle" "$work/b.battle" || { echo "one seed, two battles:"; diff "$work/a.battle" "$work/b.battle"; exit 1; }
  cmp -s "$work/a.battle" "$work/c.battle" && { echo "seeds 7 and 8 played the same battle"; exit 1; }
  echo "replay ok: $(grep -o 'hash [0-9a-f]*' "$work/a.battle")"
  exit 0
fi

if [ "$mode" = idle ]; then
  for r in a b; do run "$r" --idle-attempts 3 --seed 5; done
  for r in a b; do grep '^idle attempt' "$work/$r.out" >"$work/$r.attempts"; done
  [ "$(wc -l <"$work/a.attempts")" -ge 3 ] || { echo "fewer than 3 attempt lines"; cat "$work/a.out"; exit 1; }
  cmp -s "$work/a.attempts" "$work/b.attempts" || { echo "one seed, two idle roads:"; diff "$work/a.attempts" "$work/b.attempts"; exit 1; }
  echo "idle replay ok"
  exit 0
fi

echo "unknown mode $mode"
exit 1
