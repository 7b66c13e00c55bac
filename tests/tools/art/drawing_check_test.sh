#!/usr/bin/env bash
# Usage: drawing_check_test.sh <check_drawings.sh> <folder of hand-made drawings>
# Runs the drawing check on one-line lists of hand-made drawings and compares each verdict with
# the expected one; prints "N passed, N failed" and exits 1 when a verdict differs.
set -uo pipefail
check=$1
root=$2
list=$(mktemp)
trap 'rm -f "$list"' EXIT
passed=0
failed=0
# drawing, expected verdict
cases=(
  "things/public_domain.svg accepted"
  "things/public_domain_other_form.svg accepted"
  "things/gpl.svg refused"
  "things/empty_licence.svg refused"
  "things/no_metadata.svg refused"
  "things/with_text.svg refused"
  "things/with_prefixed_text.svg refused"
  "things/with_image.svg refused"
  "logos/brand.svg refused"
  "things/missing.svg refused"
)
for entry in "${cases[@]}"; do
  read -r drawing expected <<< "$entry"
  printf '# a comment line\n%s some_id 32\n' "$drawing" > "$list"
  if bash "$check" "$root" "$list" 2>/dev/null; then verdict=accepted; else verdict=refused; fi
  if [ "$verdict" = "$expected" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "$drawing: $verdict, expected $expected"
  fi
done
# A list of several drawings is refused as soon as one of them is.
printf 'things/public_domain.svg a 32\nthings/gpl.svg b 32\n' > "$list"
if bash "$check" "$root" "$list" 2>/dev/null; then
  failed=$((failed + 1)); echo "a list with one refused drawing was accepted"
else
  passed=$((passed + 1))
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
