#!/usr/bin/env bash
# The install script beside another install that holds the package manager's lock: it waits for
# the lock and installs once it is free, gives up with a clear message when it stays held past the
# wait, and stops at once on any other failure. apt-get, dpkg-query and sudo are stand-ins on PATH
# that count what they are asked; every package reads as missing.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
# Says what apt-get says while another program holds its lock, for its first LOCKED calls of the
# kind named (update or install); then fails as for a package it cannot find where BROKEN is set,
# else succeeds.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$1" >>"$ASKED"
calls=$(grep -c -x -- "$1" "$ASKED")
if [[ $1 == "$LOCKED_KIND" ]] && ((calls <= LOCKED)); then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
  exit 100
fi
if [[ -n ${BROKEN:-} ]]; then
  echo "E: Unable to locate package nothing-such" >&2
  exit 100
fi
STUB
chmod +x "$work/bin/"*

failures=0
# name, the kind of call the lock holds up and for how many calls, broken, lock wait (s), expected
# exit (0 or 1), the apt-get calls asked (a pattern), a text the output must hold, a text it must
# not
run_case() {
  local name=$1 kind=$2 locked=$3 broken=$4 wait=$5 expected=$6 asked=$7 says=$8 never=$9
  rm -f "$work/asked"
  local out status=0
  out=$(PATH="$work/bin:$PATH" ASKED="$work/asked" LOCKED_KIND=$kind LOCKED=$locked \
    BROKEN=$broken DSP_APT_LOCK_WAIT=$wait DSP_APT_LOCK_RETRY=0.1 bash "$script" 2>&1) || status=$?
  local got
  got=$(tr '\n' ' ' <"$work/asked" 2>/dev/null | sed 's/ $//')
  local ok=1
  if ((expected == 0 ? status != 0 : status == 0)); then ok=0; fi
  [[ $got =~ ^($asked)$ ]] || ok=0
  [[ $out == *"$says"* ]] || ok=0
  [[ -z $never || $out != *"$never"* ]] || ok=0
  if ((!ok)); then
    echo "FAIL: $name: exit $status, apt-get asked: $got"
    echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

run_case "the update's lock let go after two tries" update 2 "" 30 0 \
  "update update update install" "waiting up to 30 s" "has held"
run_case "the install's lock let go after a try" install 1 "" 30 0 "update install install" \
  "waiting up to 30 s" "has held"
run_case "the lock held past the wait" update 100000 "" 1 1 "update( update)*" \
  "has held the package manager's lock for 1 s" ""
run_case "another failure" update 0 1 30 1 "update" "Unable to locate package" "waiting"
exit $((failures > 0))
