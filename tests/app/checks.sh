# What the tailrun program's shell tests share, sourced at their top: the program under test (the
# first argument), a scratch folder removed on exit, and a count of the checks that failed.
#   . "$(dirname "$0")/checks.sh"
#   ... || fail "what went wrong"
#   finish "replays"
set -u
tailrun="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# Says so when every check passed, and exits 1 when one failed.
finish() {
  [ $failures = 0 ] && echo "$1: all passed"
  exit $((failures > 0))
}
