#!/usr/bin/env bash
# Stand-in of scripts/install-deps.sh for the tests of .ci/run: installs nothing.
echo "install (stand-in)"
