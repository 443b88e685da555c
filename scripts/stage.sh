# Sourced by the test scripts: `stage NAME COMMAND...` runs the command and prints how long it
# took ("stage: NAME: 123 s"), also when it fails (its exit code is returned). When
# TX_STAGE_TIMES names a file, the line is added to it too, for the summary at the end of
# .ci/run.
stage() {
  local name=$1
  shift
  local start=$SECONDS rc=0
  "$@" || rc=$?
  local line="stage: $name: $((SECONDS - start)) s"
  [ $rc = 0 ] || line+=" (failed, exit $rc)"
  echo "$line"
  if [ -n "${TX_STAGE_TIMES:-}" ]; then echo "$line" >>"$TX_STAGE_TIMES"; fi
  return $rc
}
