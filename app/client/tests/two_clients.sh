#!/bin/sh
# Two clients on one data folder: the second is refused with a line naming the
# folder while the first runs; the first ends well and its saved login is the
# one the next run logs in with.
#   two_clients.sh VARO WORK_DIR
set -u
varo=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
data="$work/data"
"$varo" --frames 20000 --data "$data" >"$work/first.out" 2>&1 &
first=$!
trap 'kill $first 2>/dev/null; wait $first 2>/dev/null' EXIT
for _ in $(seq 1 300); do
  grep -q '^login: guest' "$work/first.out" && break
  sleep 0.1
done
grep -q '^login: guest [0-9A-F]* (new)' "$work/first.out" || { echo "the first client did not log in"; cat "$work/first.out"; exit 1; }
guest=$(sed -n 's/^login: guest \([0-9A-F]*\) (new)$/\1/p' "$work/first.out")
if "$varo" --frames 100 --data "$data" >"$work/second.out" 2>&1; then
  echo "the second client was let in"; cat "$work/second.out"; exit 1
fi
folder=$(cd "$data" && pwd -P)
grep -qF "varo: the data folder $folder is in use by another client" "$work/second.out" ||
  { echo "the second client's refusal does not name the folder:"; cat "$work/second.out"; exit 1; }
wait $first || { echo "the first client failed"; cat "$work/first.out"; exit 1; }
trap - EXIT
"$varo" --frames 200 --data "$data" >"$work/third.out" 2>&1 || { echo "the next run failed"; cat "$work/third.out"; exit 1; }
grep -q "^login: guest $guest\$" "$work/third.out" || { echo "the saved login was lost:"; cat "$work/third.out"; exit 1; }
echo "two clients ok: the second refused, guest $guest kept"
