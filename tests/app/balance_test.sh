#!/usr/bin/env bash
# tailrun balance end to end: two short bot runs in parallel workers, their summary's shape, the
# report and (with matplotlib) its charts; bad usage and a folder that is not a report are refused.
. "$(dirname "$0")/checks.sh"

"$tailrun" balance --runs 2 --seconds 25 --jobs 2 --animals 2,5 --skills strong,beginner --out "$work/report" \
  >"$work/out" 2>"$work/err" || { fail "balance exited $?"; cat "$work/out" "$work/err"; }
python3 - "$work/report/summary.json" <<'PY' || fail "the summary's shape"
import json, sys
s = json.load(open(sys.argv[1]))
def need(cond, what):
    if not cond:
        sys.exit("summary: " + what)
need(s["workers"] == 2 and s["runs_played"] == 2 and s["failed"] == [], "two runs played, none failed")
runs = s["runs"]
need({r["animal"] for r in runs} == {2, 5}, "the animals asked for lead the runs")
need({r["bot_skill"] for r in runs} == {"strong", "beginner"}, "both bot skills played")
for r in runs:
    need(0 < r["seconds"] <= 25.5, "a run lasts at most the seconds asked for")
    need(r["ended"] in ("home", "cut") and r["level"] >= 1 and r["animal_name"], "a run says how far it got")
    need(all(d["by"] == "" or d["by"][0].isupper() for d in r["deaths"]), "deaths name a creature kind")
    need(r["frames"] and all(b["frames"] > 0 and b["cpu_seconds"] > 0 for b in r["frames"][:-1]), "frame cost in buckets")
need(any(k["name"] == "shot" and k["damage"] > 0 for k in s["skills"]), "the shot dealt damage")
need(abs(sum(k["share"] for k in s["skills"]) - 1) < 1e-6, "the shares of the damage add up")
for key in ("by_animal", "by_bot_skill", "by_mode", "deaths_by_enemy", "bosses", "diamonds", "frame_cost"):
    need(key in s, key)
need(s["frame_cost"][0]["cpu_ms_mean"] > 0, "the frames cost something")
PY
[ -s "$work/report/report.md" ] || fail "no report.md"
python=/usr/bin/python3
[ -x "$python" ] || python=python3
if "$python" -c 'import matplotlib' 2>/dev/null; then
  for chart in by_animal by_bot_skill frame_cost skills_damage; do
    [ -s "$work/report/charts/$chart.png" ] || fail "no chart $chart.png"
  done
else
  echo "balance: matplotlib is not installed (Debian: python3-matplotlib): the charts were not checked"
  grep -q "matplotlib is not installed" "$work/out" || fail "the missing matplotlib is not told"
fi

"$tailrun" balance --runs 0 >/dev/null 2>"$work/err"
[ $? = 2 ] && grep -q -- "--runs" "$work/err" || { fail "--runs 0 is bad usage"; cat "$work/err"; }
mkdir "$work/other" && touch "$work/other/keep"
"$tailrun" balance --runs 1 --seconds 1 --out "$work/other" >/dev/null 2>"$work/err"
[ $? = 1 ] && [ -e "$work/other/keep" ] && grep -q "another --out" "$work/err" || { fail "a folder that is not a report"; cat "$work/err"; }

finish "balance"
