#!/usr/bin/env bash
# Writes the transformer specification of an RCC design, a two-output and a
# five-output PWM design (one with a name full of markup and a byte that is
# not UTF-8) and checks each page as XML beside the sheet's data.
set -eu
calc=$1
checker=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
  local name=$1 project=$2
  shift 2
  "$calc" "$@" --project "$project" --winding-sheet --specification "$work/$name.html" \
    --specification-json --json --now 2024-05-01T10:00:00 >"$work/$name.json" 2>/dev/null
  /usr/bin/python3 "$checker" "$work/$name.html" "$work/$name.json" "$project"
}
run rcc "qv10w" --mode rcc --core EE19 --material N87
run two '<b>"A&B"</b>' --mode pwm --core EFD25 --material N87 --v1 12 --i1 0.5 --v2 5 --i2 1 \
  --secondary-wire enamelled --margin-tape 3.2 --gap-form spacer --pins 10
run five "五路" --mode pwm --core ETD39 --material N87 --v2 12 --i2 0.5 --v3 15 --i3 0.3 \
  --v4 3.3 --i4 1 --v5 24 --i5 0.2
# A byte that is not UTF-8 in the name becomes U+FFFD, the page stays XML.
"$calc" --mode rcc --core EE19 --project $'bad\xff' --winding-sheet \
  --specification "$work/bad.html" >/dev/null 2>&1
/usr/bin/python3 -c "import sys, xml.etree.ElementTree as E; E.parse(sys.argv[1])" "$work/bad.html"
echo "the pages are well-formed"
