#!/usr/bin/env bash
# Copies src/ and docs/layout.md into a temporary folder, plants one include at a time and checks that
# tools/check-layers.sh fails on it with the file, the line and the reason, and passes on the clean copy.
set -uo pipefail
project="$1"
check="$project/tools/check-layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fresh_copy() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree/docs"
  cp -r "$project/src" "$work/tree/src"
  cp "$project/docs/layout.md" "$work/tree/docs/layout.md"
}

# expect_failure <what> <file under src/> <include line> <expected text of the report>
expect_failure() {
  local what=$1 file=$2 include=$3 expected=$4
  fresh_copy
  echo "$include" >>"$work/tree/src/$file"
  local line
  line=$(wc -l <"$work/tree/src/$file")
  local out rc
  out=$("$check" --root "$work/tree" 2>&1)
  rc=$?
  if [ $rc -ne 1 ]; then
    echo "FAIL $what: exit $rc, expected 1"; echo "$out"; failures=$((failures + 1)); return
  fi
  if ! grep -qF "src/$file:$line: $expected" <<<"$out"; then
    echo "FAIL $what: expected \"src/$file:$line: $expected\" in:"; echo "$out"; failures=$((failures + 1)); return
  fi
  echo "ok   $what"
}

fresh_copy
if ! out=$("$check" --root "$work/tree" 2>&1); then
  echo "FAIL the clean copy does not pass:"; echo "$out"; failures=$((failures + 1))
else
  echo "ok   the clean copy passes"
fi

expect_failure "the rules engine reaching up into the engine layer" \
  gostop/engine/FloorSlot.h '#include "engine/World.h"' 'rules may not include engine ("engine/World.h")'
expect_failure "the simulator reaching up into the save-backed player data" \
  gostop/simulator/ResultPricing.cpp '#include "playerdata/UserData.h"' 'simulator may not include playerdata'
expect_failure "the pure records reaching up into the rules engine" \
  records/Money.h '#include "gostop/engine/ResultData.h"' 'records may not include rules'
expect_failure "the foundation reaching into an outside service" \
  foundation/ui/ScreenBase.h '#include "platform/core/LocalFiles.h"' 'foundation may not include platform'
expect_failure "a relative include that climbs into the hub" \
  table/Hwatoo.h '#include "../hub/economy/HubAds.h"' 'table may not include hub ("../hub/economy/HubAds.h")'
expect_failure "the table reaching sideways into the match" \
  table/board/HwatooBoard.h '#include "match/missions/MissionController.h"' 'table may not include match'
expect_failure "an include of no file" \
  records/Money.h '#include "records/NoSuchFile.h"' '"records/NoSuchFile.h" is not a file of src/'

# A folder that no layer owns.
fresh_copy
mkdir -p "$work/tree/src/stray"
echo '#include "base/Log.h"' >"$work/tree/src/stray/Stray.h"
if out=$("$check" --root "$work/tree" 2>&1) || ! grep -qF "src/stray/Stray.h:1: the folder of this file is in no layer" <<<"$out"; then
  echo "FAIL a folder of no layer was not reported:"; echo "$out"; failures=$((failures + 1))
else
  echo "ok   a folder of no layer"
fi

# A table that names an unknown layer is an error of the table, not a pass.
fresh_copy
sed -i 's/^| records | `records` | base |$/| records | `records` | basement |/' "$work/tree/docs/layout.md"
out=$("$check" --root "$work/tree" 2>&1)
rc=$?
if [ $rc -ne 2 ] || ! grep -qF "unknown layer basement" <<<"$out"; then
  echo "FAIL a table naming an unknown layer: exit $rc"; echo "$out"; failures=$((failures + 1))
else
  echo "ok   a table naming an unknown layer"
fi

exit $((failures > 0))
