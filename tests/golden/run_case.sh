#!/usr/bin/env bash
# Runs one golden case through flyback-calc and compares, byte for byte,
# what it printed and saved with what the case expects.
#
# A case is a folder:
#   args      the arguments, one per line, exactly (blanks kept, an empty
#             line is an empty argument); @REPORT_FILE@ stands for a file in a
#             fresh folder
#   stdout    what stdout must hold (no file: nothing)
#   stderr    what stderr must hold (no file: nothing)
#   status    the exit status (no file: 0)
#   report    the bytes the report file must hold (only with @REPORT_FILE@)
#
# With FLYBACK_GOLDEN_UPDATE=1 the case's files are rewritten from this run
# instead; review the difference before committing it.
set -u

calc=$1
case_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mapfile -t args <"$case_dir/args"
args=("${args[@]//@REPORT_FILE@/$work/report.txt}")

"$calc" "${args[@]}" >"$work/stdout" 2>"$work/stderr"
echo $? >"$work/status"

if [ "${FLYBACK_GOLDEN_UPDATE:-0}" = 1 ]; then
  for part in stdout stderr; do
    if [ -s "$work/$part" ]; then cp "$work/$part" "$case_dir/$part"; else rm -f "$case_dir/$part"; fi
  done
  if [ "$(cat "$work/status")" = 0 ]; then rm -f "$case_dir/status"; else cp "$work/status" "$case_dir/status"; fi
  if [ -e "$work/report.txt" ]; then cp "$work/report.txt" "$case_dir/report"; fi
  exit 0
fi

failed=0
expect() {  # expect PART EXPECTED-FILE-OR-EMPTY ACTUAL-FILE
  local expected=$2
  [ -e "$expected" ] || expected=/dev/null
  if ! cmp -s "$expected" "$3"; then
    echo "--- $1 differs (expected, then actual):"
    diff -u "$expected" "$3" | cat -A | head -60
    failed=1
  fi
}
expect stdout "$case_dir/stdout" "$work/stdout"
expect stderr "$case_dir/stderr" "$work/stderr"
if [ -e "$case_dir/status" ]; then
  expect status "$case_dir/status" "$work/status"
else
  echo 0 | expect status /dev/stdin "$work/status"
fi
if [ -e "$case_dir/report" ]; then
  if [ -e "$work/report.txt" ]; then
    expect report "$case_dir/report" "$work/report.txt"
  else
    echo "--- no report file was written"
    failed=1
  fi
fi
exit $failed
