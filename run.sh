#!/usr/bin/env bash
# Installs what is missing, builds the program, makes the demo installation
# under demo/ when there is none, and starts the main program on it.
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display to open the program's window on. Run it as: xvfb-run ./run.sh"
  exit 1
fi
scripts/install-deps.sh
# The program and the empty company tables the demo is made from; ./test.sh
# builds the rest.
targets="ugyvitel KBAS01 urlapszerk null_templates"
if [ "${1:-}" = zuv ]; then
  targets="$targets zuv"
fi
if [ "${1:-}" = NYMSZE ]; then
  targets="$targets NYMSZE"
fi
case "${1:-}" in
  bdtcheck | bdtfill | bdtupgrade) targets="$targets $1" ;;
esac
BUILD_TARGETS="$targets" scripts/build.sh

program="$root/build/programs/ugyvitel/ugyvitel"
demo="$root/demo"
company="$demo/DEMO"
if [ ! -f "$company/SYSTEM.INI" ]; then
  # Prints the demo users and their passwords, this once; UGYVITEL_DEMO_PASSWORD
  # sets the password instead of a random one.
  "$program" --make-demo "$demo" "$root/build/generated/UGYV.BFL" "$root/build/generated/Null"
fi

# The knowledge base's "Help" beside the company, its program linked into
# Program where the main program's help finds it; prints its passwords once.
if [ ! -e "$demo/Program/KBAS01" ]; then
  "$root/build/programs/KBAS01/KBAS01" --make-demo "$demo" "$root/build/generated/KBAS.BFL" "$root/build/generated/Null" "$root/data/demo"
fi
# A hard link (the main program starts no program through a symbolic one),
# made again for the program just built.
ln -f "$root/build/programs/KBAS01/KBAS01" "$demo/Program/KBAS01" 2>/dev/null || cp -f "$root/build/programs/KBAS01/KBAS01" "$demo/Program/KBAS01"

# The user-form editor beside the main program; it takes no switches, the
# company folder is chosen at "Betöltés...".
ln -sfn "$root/build/programs/urlapszerk/urlapszerk" "$demo/Program/urlapszerk"
[ -f "$demo/Program/urlapszerk.ini" ] || printf '[START]\nprgdir=%s\n' "$demo/Program/" > "$demo/Program/urlapszerk.ini"
if [ "${1:-}" = urlapszerk ]; then
  exec "$demo/Program/urlapszerk"
fi

if [ "${1:-}" = "KBAS01" ]; then
  exec "$demo/Program/KBAS01" "/P:$demo/Program/" "/D:$demo/Help/"
fi

# "./run.sh zuv [switches]": the import program on the demo, its sheets made
# once; the switches given come first, so they win over the demo's.
if [ "${1:-}" = zuv ]; then
  shift
  zuv="$root/build/programs/zuv/zuv"
  # A demo made before the program shipped its column list gets it now.
  [ -f "$demo/Program/ZUV.INI" ] || cp "$root/data/installation/ZUV.INI" "$demo/Program/"
  if [ ! -f "$demo/vouchers.xlsx" ]; then
    "$zuv" --write-demo "$root/data/demo" "$demo" "$(date +%y)"
  fi
  exec "$zuv" "$@" "/p:$demo/Program/" "/d:$company/" "/s:$(date +%y)"
fi

# "./run.sh NYMSZE [mask file]": the print-mask editor, linked into the demo's
# Program with the demo's field names and page picture once; on the demo
# company's invoice mask unless another file is named.
if [ "${1:-}" = NYMSZE ]; then
  shift
  if [ ! -e "$demo/Program/NYMSZE" ]; then
    "$root/build/programs/NYMSZE/NYMSZE" --make-demo "$demo/" "$root/data/demo"
  fi
  exec "$demo/Program/NYMSZE" "${@:-$company/szamla.wms}"
fi
# "./run.sh bdtcheck|bdtfill|bdtupgrade [switches]": a maintenance tool on
# the demo; the machine store beside the program names the demo's root, as an
# installer's does.
case "${1:-}" in
  bdtcheck | bdtfill | bdtupgrade)
    tool="$1"
    shift
    bin="$root/build/programs/$tool"
    printf '{"keys":[{"path":"SOFTWARE\\\\Borvika\\\\Dorezoze\\\\1.10","values":[{"name":"RootDir","type":"string","data":"%s/"}]}]}\n' \
      "$demo" >"$bin/registry.json"
    exec "$bin/$tool" "$@"
    ;;
esac

exec "$program" "/P:$demo/Program/" "/D:$company/" "/S:$(date +%y)"
