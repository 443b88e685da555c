#!/usr/bin/env bash
# Stand-in of scripts/check-deps.sh for the tests of .ci/run.
echo "dependency check (stand-in)"
