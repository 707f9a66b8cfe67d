#!/usr/bin/env bash
# Saves designs of every kind with flyback-calc --save-design and validates
# them and the documentation's example against docs/design-file.schema.json;
# a file with a number where a text belongs, or of a newer version, must
# fail the same validation.
set -eu
calc=$1
schema=$2
validator=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A design is saved before its steps run, so one whose steps fail is too.
save() {
  local name=$1
  shift
  "$calc" "$@" --save-design "$work/$name.flyback.json" >/dev/null 2>&1 || true
  [ -e "$work/$name.flyback.json" ] || { echo "$name: no design file saved"; exit 1; }
}
save rcc --mode rcc
save pwm --mode pwm --conduction 7 --range 2 --np 50 --output3 --v3 " 12"
save none --mode none --duty 0.4 --gap 0.2 --decimal-separator , --eff 0,8
save sheet --mode pwm --vd2 0.7 --current-density 5 --bsat 0.32 --wire-grade 1 \
  --fill-factor 0.35 --max-layers 3 --winding-temperature 90 --max-temperature-rise 50 \
  --bsat-margin 0.7 --core ETD29 --material N87 --arrangement P/2,S1,P/2 \
  --secondary-wire enamelled --margin-tape 3 --tape-layers 3 --tape-thickness 0.05 \
  --build-up-factor 1.15 --clamp zener --clamp-voltage 150 --clamp-ripple 0.05 \
  --inductance-tolerance 5 --gap-form spacer --pins 10 --pin-assignment P:2-1-3 \
  --revision B --issue-date 2024-05-01 --maker-notes "出线 30 mm"
grep -q '"specification": {' "$work/sheet.flyback.json" || { echo "sheet: no specification"; exit 1; }
# The example of docs/design-file.md, beside the schema, is a design too.
awk '/^```json/{f=1;next}/^```/{f=0}f' "$(dirname "$schema")/design-file.md" \
  >"$work/example.flyback.json"
"$calc" --design "$work/example.flyback.json" >/dev/null
/usr/bin/python3 "$validator" "$schema" "$work"/*.flyback.json

sed 's/"efficiency": "0.8"/"efficiency": 0.8/' "$work/rcc.flyback.json" >"$work/number.json"
sed 's/"version": 1/"version": 2/' "$work/rcc.flyback.json" >"$work/newer.json"
sed 's/"pinCount": "10"/"pinCount": 10/' "$work/sheet.flyback.json" >"$work/pins.json"
/usr/bin/python3 "$validator" --invalid "$schema" "$work/number.json" "$work/newer.json" \
  "$work/pins.json"
