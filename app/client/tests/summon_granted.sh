#!/bin/sh
# Sixty single pool-2 draws of the seasoned player against a running
# varo-backend: the heroes the runner reports, lucky picks included, are
# exactly the ones the server granted, in order (its log names each grant).
#   summon_granted.sh HARNESS VARO VARO_BACKEND TABLES WORK_DIR
set -u
harness=$1 varo=$2 backend=$3 tables=$4 work=$5
set --
for _ in $(seq 1 60); do set -- "$@" --lobby "summon 3"; done
out=$(VARO_SEED=headless-device-0001 sh "$harness" remote "$varo" "$backend" "$tables" "$work" "$@") ||
  { echo "the run exited $?"; printf '%s\n' "$out"; exit 1; }
reported=$(printf '%s\n' "$out" | sed -n 's/^lobby summon: type 3, \(lucky pick, \)\{0,1\}hero \([0-9]*\) ([a-z ]*)$/\2/p' | tr '\n' ' ')
granted=$(sed -n -e 's/.*backend: GaChaRole type 3 drew \[\([0-9]*\)\].*/\1/p' \
                 -e 's/.*backend: GaChaSelectOne granted \([0-9]*\).*/\1/p' "$work/backend.out" | tr '\n' ' ')
lucky=$(printf '%s\n' "$out" | grep -c '^lobby summon: type 3, lucky pick, ')
count=$(printf '%s\n' $reported | grep -c .)
if [ "$count" -ne 60 ] || [ "$reported" != "$granted" ]; then
  echo "reported ($count): $reported"
  echo "granted: $granted"
  printf '%s\n' "$out" | grep '^lobby summon' | head -70
  exit 1
fi
echo "summon: 60 draws, $lucky lucky picks, the reported heroes are the granted ones"
