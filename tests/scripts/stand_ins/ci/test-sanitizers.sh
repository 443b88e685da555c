#!/usr/bin/env bash
# Stand-in of scripts/test-sanitizers.sh for the tests of .ci/run: the build alone
# (TX_SANITIZE_BUILD_ONLY=1, which .ci/run runs in the background) fails when TX_PLANT says
# "sanitizer-build"; the tests fail when it says "sanitizer-tests".
if [ "${TX_SANITIZE_BUILD_ONLY:-}" = 1 ]; then
  echo "sanitizer build (stand-in), seed $TX_SANITIZE_SEED"
  [ "${TX_PLANT:-}" != sanitizer-build ]
  exit
fi
echo "sanitizer tests (stand-in), seed $TX_SANITIZE_SEED"
[ "${TX_PLANT:-}" != sanitizer-tests ]
