/*
 * Puts the results of the worker processes into one JSON summary. BalanceSummary first flattens
 * the workers' runs into a single list, tagging each run with the plan it was played under, and
 * lists the workers that failed. The sections after that work from the list and not from each
 * other's results, so one can be changed alone. The field names read here must match the ones
 * RunRecordJson writes.
 */
#include "app/balance/balance_summary.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using engine::Json;

// An empty list gives 0 here and in Median and Max, so a group without samples reports zeros and
// nothing is divided by zero.
double Mean(const std::vector<double>& v) {
  if (v.empty()) return 0;
  double s = 0;
  for (double x : v) s += x;
  return s / double(v.size());
}

// Takes its list by value because it sorts it, leaving the caller's order alone. An even count
// averages the two middle values: {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

Json Spread(const std::vector<double>& v) {
  return {{"count", v.size()}, {"mean", Mean(v)}, {"median", Median(v)}, {"max", Max(v)}};
}

// A list (or object) of a record, empty when the record has none.
const Json& Field(const Json& j, const char* key) {
  // Static because the function returns a reference: a local would be gone before the caller's
  // loop reads it.
  static const Json none = Json::array();
  auto it = j.find(key);
  return it != j.end() ? *it : none;
}

double Number(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<double>() : 0;
}

// One group of runs (an animal, a bot skill, a mode): how far and how long they went.
Json Group(const std::vector<const Json*>& runs) {
  std::vector<double> levels, seconds, paid;
  int cut = 0, deaths = 0, bosses_killed = 0;
  for (const Json* r : runs) {
    levels.push_back(Number(*r, "level"));
    seconds.push_back(Number(*r, "seconds"));
    paid.push_back(Number(*r, "health_paid"));
    // "cut" is how RunStats::finish closes a run still being played; a game over closes it as
    // "home".
    if (r->value("ended", "") == "cut") ++cut;
    deaths += int(Field(*r, "deaths").size());
    for (const Json& b : Field(*r, "bosses"))
      if (b.value("killed", false)) ++bosses_killed;
  }
  return {{"runs", runs.size()},   {"level", Spread(levels)}, {"seconds", Spread(seconds)},
          {"cut_short", cut},      {"deaths", deaths},        {"bosses_killed", bosses_killed},
          {"health_paid", Spread(paid)}};
}

// Runs grouped by a key, each group with its key and label.
template <class Key>
Json Grouped(const std::vector<Json>& runs, std::function<Key(const Json&)> key,
             std::function<Json(const Key&, const Json&)> describe) {
  // The map sorts the groups by key, which fixes their order in the report. The pointers refer
  // into runs, so that vector must not change while the groups are in use.
  std::map<Key, std::vector<const Json*>> groups;
  for (const Json& r : runs) groups[key(r)].push_back(&r);
  Json out = Json::array();
  for (const auto& [k, members] : groups) {
    Json g = describe(k, *members.front());
    // Kept in a named value because items() refers to the object it is called on; looping over a
    // temporary would read it after its end.
    const Json numbers = Group(members);
    for (auto& [field, value] : numbers.items()) g[field] = value;
    out.push_back(g);
  }
  return out;
}

// Builds the same names that RunStats uses for damage_taken, "X (boss)" for a boss and "other" for
// no known dealer, so that the deaths and damage of one creature meet in one row. Change both
// places together.
std::string Label(const Json& death) {
  std::string by = death.value("by", "");
  if (by.empty()) return "other";
  return death.value("by_boss", false) ? by + " (boss)" : by;
}

}  // namespace

Json BalanceSummary(const std::vector<BalanceWorker>& workers, const std::map<int, std::string>& animal_names,
                    double bucket_seconds) {
  std::vector<Json> runs;
  Json failed = Json::array();
  for (const BalanceWorker& w : workers) {
    const bool wrote = w.stats.is_object() && w.stats.contains("runs") && w.stats["runs"].is_array();
    // A worker can be listed as failed and still have its runs counted: a bad exit code with
    // statistics does both, while a worker without statistics is listed and then skipped, even
    // when it exited with 0.
    if (w.exit_code != 0 || !wrote) {
      failed.push_back({{"index", w.plan.index},
                        {"seed", w.plan.seed},
                        {"bot_skill", w.plan.bot_skill},
                        {"animal", w.plan.animal},
                        {"exit_code", w.exit_code},
                        {"error", w.error.empty() ? std::string(wrote ? "" : "it wrote no statistics") : w.error}});
      if (!wrote) continue;
    }
    for (const Json& played : w.stats["runs"]) {
      Json r = Json::object();
      r["worker"] = w.plan.index;
      r["seed"] = w.plan.seed;
      r["bot_skill"] = w.plan.bot_skill;
      auto name = animal_names.find(played.value("animal", 0));
      r["animal_name"] = name != animal_names.end() ? name->second : "";
      for (auto& [field, value] : played.items()) r[field] = value;
      runs.push_back(r);
    }
  }

  Json summary = Json::object();
  summary["workers"] = workers.size();
  summary["runs_played"] = runs.size();
  summary["failed"] = failed;
  summary["bucket_seconds"] = bucket_seconds;

  summary["by_animal"] = Grouped<int>(
      runs, [](const Json& r) { return r.value("animal", 0); },
      [](const int& id, const Json& r) { return Json{{"animal", id}, {"name", r.value("animal_name", "")}}; });
  summary["by_bot_skill"] = Grouped<std::string>(
      runs, [](const Json& r) { return r.value("bot_skill", ""); },
      [](const std::string& s, const Json&) { return Json{{"bot_skill", s}}; });
  summary["by_mode"] = Grouped<std::string>(
      runs, [](const Json& r) { return r.value("mode", ""); },
      [](const std::string& m, const Json&) { return Json{{"mode", m}}; });

  // Deaths by the creature that dealt the blow, beside the damage each kind dealt the lead animal.
  std::map<std::string, int> deaths;
  std::map<std::string, double> taken;
  for (const Json& r : runs) {
    for (const Json& d : Field(r, "deaths")) ++deaths[Label(d)];
    for (auto& [by, damage] : Field(r, "damage_taken").items()) taken[by] += damage.get<double>();
  }
  std::vector<std::string> kinds;
  for (const auto& [k, n] : taken) kinds.push_back(k);
  for (const auto& [k, n] : deaths)
    if (!taken.count(k)) kinds.push_back(k);
  // Most deaths first, then most damage, then by name, so ties have a fixed order. The [] lookups
  // add a 0 for a name missing from one map, which is why the maps are captured by reference and
  // are not const.
  std::sort(kinds.begin(), kinds.end(), [&](const std::string& a, const std::string& b) {
    if (deaths[a] != deaths[b]) return deaths[a] > deaths[b];
    if (taken[a] != taken[b]) return taken[a] > taken[b];
    return a < b;
  });
  Json by_enemy = Json::array();
  for (const std::string& k : kinds) by_enemy.push_back({{"enemy", k}, {"deaths", deaths[k]}, {"damage_taken", taken[k]}});
  summary["deaths_by_enemy"] = by_enemy;

  // Boss fights: the time from the boss's spawn to its death, by the run's level and the bot's skill.
  std::vector<double> kill_times;
  std::map<int, std::vector<double>> by_level;
  std::map<int, int> fights_at, lost_at;
  std::map<std::string, std::vector<double>> by_skill;
  Json fights = Json::array();
  for (const Json& r : runs)
    for (const Json& b : Field(r, "bosses")) {
      const int level = b.value("level", 0);
      const bool killed = b.value("killed", false);
      // For a fight that was not won this is the time until it ended, so it goes into the fight
      // list but not into the kill times.
      const double s = Number(b, "seconds");
      ++fights_at[level];
      if (killed) {
        kill_times.push_back(s);
        by_level[level].push_back(s);
        by_skill[r.value("bot_skill", "")].push_back(s);
      } else {
        ++lost_at[level];
      }
      fights.push_back({{"worker", r.value("worker", 0)}, {"animal", r.value("animal", 0)},
                        {"bot_skill", r.value("bot_skill", "")}, {"mode", r.value("mode", "")}, {"level", level}, {"seconds", s}, {"killed", killed}});
    }
  Json levels = Json::array();
  // Three fights at a level, two won after 20 and 30 seconds, give fights 3, lost 1 and a
  // kill_seconds of count 2 and mean 25. A level without a kill gets an empty list from [] and so
  // zeros.
  for (const auto& [level, n] : fights_at)
    levels.push_back({{"level", level}, {"fights", n}, {"lost", lost_at[level]}, {"kill_seconds", Spread(by_level[level])}});
  Json skills_kill = Json::array();
  for (const auto& [skill, times] : by_skill) skills_kill.push_back({{"bot_skill", skill}, {"kill_seconds", Spread(times)}});
  summary["bosses"] = {{"fights", fights.size()},
                       {"killed", kill_times.size()},
                       {"kill_seconds", Spread(kill_times)},
                       {"by_level", levels},
                       {"by_bot_skill", skills_kill},
                       {"fights_list", fights}};

  // Skills: the runs that carried each, and its share of all the damage dealt and of the damage of
  // the runs that carried it.
  struct Tally {
    std::string name;
    int carried = 0, picked = 0;
    double damage = 0;
    std::vector<double> shares;
  };
  std::map<int, Tally> skills;
  double all_damage = 0;
  for (const Json& r : runs) {
    double run_damage = 0;
    for (const Json& d : Field(r, "damage_dealt")) run_damage += Number(d, "damage");
    all_damage += run_damage;
    std::map<int, double> dealt;
    for (const Json& d : Field(r, "damage_dealt")) {
      const int kind = d.value("kind", 0);
      dealt[kind] += Number(d, "damage");
      skills[kind].name = d.value("name", "");
      skills[kind].damage += Number(d, "damage");
    }
    std::vector<int> carried{-1};  // every lead animal shoots
    for (const Json& s : Field(r, "skills")) {
      carried.push_back(s.value("kind", 0));
      skills[s.value("kind", 0)].name = s.value("name", "");
      if (s.value("picked", false)) ++skills[s.value("kind", 0)].picked;
    }
    for (int kind : carried) {
      ++skills[kind].carried;
      // With 50 of 200 damage in one run and 50 of 100 in another, the shares are 0.25 and 0.5 and
      // share_when_carried is 0.375, while share over the same two runs is 100 / 300 = 0.33. A run
      // without damage gives 0.
      skills[kind].shares.push_back(run_damage > 0 ? dealt[kind] / run_damage : 0);
    }
  }
  // Copied out because a map cannot be reordered; the stable sort keeps skills of equal damage in
  // order of kind.
  std::vector<std::pair<int, Tally>> ordered(skills.begin(), skills.end());
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second.damage > b.second.damage; });
  Json skill_rows = Json::array();
  for (const auto& [kind, t] : ordered)
    skill_rows.push_back({{"kind", kind},
                          {"name", t.name},
                          {"runs_carrying", t.carried},
                          {"runs_picked", t.picked},
                          {"damage", t.damage},
                          {"share", all_damage > 0 ? t.damage / all_damage : 0},
                          {"share_when_carried", Mean(t.shares)}});
  summary["skills"] = skill_rows;
  summary["damage_dealt"] = all_damage;

  std::vector<double> earned, spent;
  for (const Json& r : runs) {
    earned.push_back(Number(r, "diamonds_earned"));
    spent.push_back(Number(r, "diamonds_spent"));
  }
  summary["diamonds"] = {{"earned", Spread(earned)}, {"spent", Spread(spent)}};

  // The frame cost by game time into the run, all runs' frames of a bucket together.
  struct Bucket {
    // cpu and max are in seconds; enemies adds up the enemy count of each frame, so dividing by
    // frames gives the mean.
    double frames = 0, cpu = 0, max = 0, enemies = 0;
    int runs = 0;
  };
  std::vector<Bucket> buckets;
  for (const Json& r : runs) {
    const Json& frames = Field(r, "frames");
    if (buckets.size() < frames.size()) buckets.resize(frames.size());
    // Buckets are matched by index and not by their "from", so bucket_seconds must be the width
    // the workers recorded with. Shorter runs stop earlier, so later buckets can rest on fewer
    // runs.
    for (size_t i = 0; i < frames.size(); ++i) {
      Bucket& b = buckets[i];
      b.frames += Number(frames[i], "frames");
      b.cpu += Number(frames[i], "cpu_seconds");
      b.max = std::max(b.max, Number(frames[i], "max_cpu_seconds"));
      b.enemies += Number(frames[i], "enemy_frames");
      ++b.runs;
    }
  }
  Json cost = Json::array();
  for (size_t i = 0; i < buckets.size(); ++i) {
    const Bucket& b = buckets[i];
    // 60 frames that took 0.3 seconds and summed 600 enemies give a cpu_ms_mean of 5 and an
    // enemies_mean of 10. A bucket without frames gives 0 for both.
    cost.push_back({{"from", double(i) * bucket_seconds},
                    {"to", double(i + 1) * bucket_seconds},
                    {"runs", b.runs},
                    {"frames", b.frames},
                    {"cpu_ms_mean", b.frames > 0 ? 1000 * b.cpu / b.frames : 0},
                    {"cpu_ms_max", 1000 * b.max},
                    {"enemies_mean", b.frames > 0 ? b.enemies / b.frames : 0}});
  }
  summary["frame_cost"] = cost;
  summary["runs"] = runs;
  return summary;
}
