#!/usr/bin/env bash
# Stand-in of scripts/test.sh for the tests of .ci/run: red when TX_PLANT says "tests".
echo "tests (stand-in)"
[ "${TX_PLANT:-}" != tests ]
