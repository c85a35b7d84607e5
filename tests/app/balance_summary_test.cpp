// The balance summary from a few hand-made worker results: the groups, the deaths by creature kind,
// the boss fights, the skills' shares of the damage, the diamonds and the frame cost by time.
#include "app/balance/balance_summary.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::Json;

// Builds one run as a worker would write it. The JSON arguments go in unchanged under their keys,
// so each caller shapes its own lists; `diamonds_spent` is fixed at 0.
Json PlayedRun(int animal, const char* mode, double seconds, const char* ended, int level, Json deaths, Json bosses,
         Json skills, Json dealt, Json taken, int earned, Json frames) {
  return {{"animal", animal}, {"mode", mode},       {"seconds", seconds},        {"ended", ended},
          {"level", level},   {"deaths", deaths},   {"bosses", bosses},          {"skills", skills},
          {"damage_dealt", dealt}, {"damage_taken", taken}, {"diamonds_earned", earned}, {"diamonds_spent", 0},
          {"frames", frames}};
}

// Wraps a single run in the one-element `runs` list that BalanceSummary reads. The plan takes its
// second number from the index, so worker 2 gets 102, and `exit_code` stays 0 unless a test wants
// a failed worker.
BalanceWorker Worker(int index, const char* skill, int animal, Json run, int exit_code = 0) {
  BalanceWorker w;
  w.plan = {index, uint32_t(100 + index), skill, animal, false};
  w.exit_code = exit_code;
  w.stats = {{"runs", Json::array({run})}};
  return w;
}

// Each row is frames, processor seconds, longest frame in seconds, and enemies summed over the
// frames. A row carries no time of its own: its place in the list says which stretch of the run it
// covers.
Json Frames(std::initializer_list<std::array<double, 4>> buckets) {
  Json out = Json::array();
  for (const auto& b : buckets)
    out.push_back({{"frames", b[0]}, {"cpu_seconds", b[1]}, {"max_cpu_seconds", b[2]}, {"enemy_frames", b[3]}});
  return out;
}

// Three workers with one run each, summed up afresh before every test. The expected numbers below
// all come from these runs, so a change to one of them shifts the means, shares and row orders
// checked in several tests.
class BalanceSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A Cat that beat one boss in 30 s and died to a Goblin in the next boss fight; a Dog killed by a
    // boss Slime without beating one; a Cat cut short by the time limit, never killed.
    workers.push_back(Worker(
        0, "strong", 1,
        PlayedRun(1, "normal", 120, "home", 2, Json::array({{{"at", 110}, {"by", "Goblin"}, {"by_boss", false}}}),
            Json::array({{{"level", 1}, {"seconds", 30}, {"killed", true}}, {{"level", 2}, {"seconds", 5}, {"killed", false}}}),
            Json::array({{{"kind", 21}, {"name", "AttackSpeedPlusSkill"}},
                         {{"kind", 16}, {"name", "DoubleDamageSkill"}, {"picked", true}}}),
            Json::array({{{"kind", -1}, {"name", "shot"}, {"damage", 300}}, {{"kind", 16}, {"name", "DoubleDamageSkill"}, {"damage", 100}}}),
            {{"Goblin", 15}, {"Slime", 5}}, 12, Frames({{600, 0.6, 0.004, 1200}, {600, 1.2, 0.01, 6000}}))));
    // The death names "Slime" with `by_boss` set, while the damage is filed under "Slime (boss)".
    // Both have to land in the same row of the deaths table.
    workers.push_back(Worker(
        1, "beginner", 2,
        PlayedRun(2, "upside-down", 40, "home", 1, Json::array({{{"at", 39}, {"by", "Slime"}, {"by_boss", true}}}),
            Json::array({{{"level", 1}, {"seconds", 20}, {"killed", false}}}), Json::array(),
            Json::array({{{"kind", -1}, {"name", "shot"}, {"damage", 100}}}), {{"Slime (boss)", 30}}, 0,
            Frames({{600, 1.8, 0.02, 3000}}))));
    // Empty lists throughout except for one boss fight: this run still counts in the means and in
    // the runs carrying the shot, but adds nothing to damage or frame cost.
    workers.push_back(Worker(
        2, "strong", 1,
        PlayedRun(1, "normal", 150, "cut", 3, Json::array(), Json::array({{{"level", 1}, {"seconds", 50}, {"killed", true}}}),
            Json::array(), Json::array(), Json::object(), 30, Json::array())));
    // The map gives the animals their display names, and 10 is the length in seconds of one
    // frame-cost stretch.
    summary = BalanceSummary(workers, {{1, "Cat"}, {2, "Dog"}}, 10);
  }
  std::vector<BalanceWorker> workers;
  Json summary;
};

TEST_F(BalanceSummaryTest, GroupsRunsByAnimalSkillAndMode) {
  ASSERT_EQ(summary["runs_played"], 3);
  const Json& cat = summary["by_animal"][0];
  EXPECT_EQ(cat["name"], "Cat");
  EXPECT_EQ(cat["runs"], 2);
  // Levels 2 and 3 of the two Cat runs; the Dog's level 1 would pull the mean down to 2.
  EXPECT_DOUBLE_EQ(cat["level"]["mean"].get<double>(), 2.5);
  EXPECT_DOUBLE_EQ(cat["seconds"]["max"].get<double>(), 150);
  EXPECT_EQ(cat["cut_short"], 1);
  EXPECT_EQ(cat["bosses_killed"], 2);
  // The beginner was the second worker, so its row coming first shows that rows do not follow
  // worker order.
  EXPECT_EQ(summary["by_bot_skill"][0]["bot_skill"], "beginner");
  EXPECT_EQ(summary["by_bot_skill"][1]["runs"], 2);
  EXPECT_EQ(summary["by_mode"][1]["mode"], "upside-down");
  EXPECT_EQ(summary["by_mode"][1]["deaths"], 1);
}

TEST_F(BalanceSummaryTest, DeathsGoToTheKillingBlowsKindBossesApart) {
  const Json& by = summary["deaths_by_enemy"];
  ASSERT_EQ(by.size(), 3u);
  // Two kinds with one death each, the one that dealt more damage first; a kind that only hurt last.
  EXPECT_EQ(by[0]["enemy"], "Slime (boss)");
  EXPECT_EQ(by[1]["enemy"], "Goblin");
  EXPECT_EQ(by[2]["enemy"], "Slime");
  // The ordinary Slime dealt 5 damage to the first Cat but killed nobody, so it keeps a row with
  // no deaths, apart from the boss Slime.
  EXPECT_EQ(by[2]["deaths"], 0);
  EXPECT_DOUBLE_EQ(by[0]["damage_taken"].get<double>(), 30);
}

TEST_F(BalanceSummaryTest, BossKillTimesCountOnlyBossesKilled) {
  const Json& b = summary["bosses"];
  EXPECT_EQ(b["fights"], 4);
  EXPECT_EQ(b["killed"], 2);
  // Kills took 30 s and 50 s, which gives 40. Counting the lost fights of 5 s and 20 s as well
  // would give a mean of 26.25.
  EXPECT_DOUBLE_EQ(b["kill_seconds"]["mean"].get<double>(), 40);
  EXPECT_DOUBLE_EQ(b["kill_seconds"]["median"].get<double>(), 40);
  EXPECT_EQ(b["by_level"][0]["level"], 1);
  // All three runs fought the level 1 boss and only the Dog lost; the Cat's lost fight belongs to
  // level 2.
  EXPECT_EQ(b["by_level"][0]["fights"], 3);
  EXPECT_EQ(b["by_level"][0]["lost"], 1);
}

TEST_F(BalanceSummaryTest, SkillSharesOfTheDamage) {
  const Json& skills = summary["skills"];
  ASSERT_GE(skills.size(), 3u);
  EXPECT_EQ(skills[0]["name"], "shot");
  // The third run lists no skills and no damage, yet it counts here: the shot is taken as carried
  // by every run.
  EXPECT_EQ(skills[0]["runs_carrying"], 3);
  // All runs dealt 500 together, 400 of it by shots.
  EXPECT_DOUBLE_EQ(skills[0]["share"].get<double>(), 0.8);
  EXPECT_EQ(skills[1]["name"], "DoubleDamageSkill");
  EXPECT_DOUBLE_EQ(skills[1]["share"].get<double>(), 0.2);
  // Measured only against the run that carried the skill: 100 of its 400 damage, where the plain
  // share divides by all 500.
  EXPECT_DOUBLE_EQ(skills[1]["share_when_carried"].get<double>(), 0.25);
  EXPECT_EQ(skills[1]["runs_picked"], 1);
  EXPECT_EQ(skills[0]["runs_picked"], 0);
  // Carried, dealing nothing.
  EXPECT_EQ(skills[2]["name"], "AttackSpeedPlusSkill");
  EXPECT_DOUBLE_EQ(skills[2]["damage"].get<double>(), 0);
  double shares = 0;
  for (const Json& s : skills) shares += s["share"].get<double>();
  EXPECT_DOUBLE_EQ(shares, 1);
}

TEST_F(BalanceSummaryTest, DiamondsAndFrameCostByTime) {
  // The runs earned 12, 0 and 30, so the mean is 14 and the median 12; the run that earned nothing
  // counts too.
  EXPECT_DOUBLE_EQ(summary["diamonds"]["earned"]["mean"].get<double>(), 14);
  EXPECT_DOUBLE_EQ(summary["diamonds"]["earned"]["median"].get<double>(), 12);
  const Json& cost = summary["frame_cost"];
  ASSERT_EQ(cost.size(), 2u);
  // The first ten seconds of two runs together: 2.4 ms of processor time over 1,200 frames.
  EXPECT_EQ(cost[0]["runs"], 2);
  // 0.6 s and 1.8 s over 1,200 frames make 0.002 s a frame. The longest frame is the larger of the
  // two runs' values, 0.02 s, and the enemies are (1,200 + 3,000) / 1,200.
  EXPECT_DOUBLE_EQ(cost[0]["cpu_ms_mean"].get<double>(), 2.0);
  EXPECT_DOUBLE_EQ(cost[0]["cpu_ms_max"].get<double>(), 20);
  EXPECT_DOUBLE_EQ(cost[0]["enemies_mean"].get<double>(), 3.5);
  EXPECT_DOUBLE_EQ(cost[1]["from"].get<double>(), 10);
}

TEST(BalanceSummary, AWorkerThatFailedIsListedAndItsRunKeptIfItWroteOne) {
  BalanceWorker crashed;
  crashed.plan = {4, 9, "good", 3, true};
  crashed.exit_code = 134;
  crashed.error = "tailrun: something broke";
  // Copied before `crashed` receives its stats, so this worker has none. Filling them in earlier
  // would give both workers a run and break the counts below.
  BalanceWorker silent = crashed;
  silent.plan.index = 5;
  silent.exit_code = 0;
  silent.error.clear();
  // Only three keys, with no mode, deaths, skills or frames: the summary has to accept a run that
  // lacks the rest.
  crashed.stats = {{"runs", Json::array({{{"animal", 3}, {"level", 1}, {"seconds", 12}}})}};
  Json summary = BalanceSummary({crashed, silent}, {}, 10);
  ASSERT_EQ(summary["failed"].size(), 2u);
  EXPECT_EQ(summary["failed"][0]["exit_code"], 134);
  EXPECT_EQ(summary["failed"][0]["error"], "tailrun: something broke");
  // Exit code 0 and an empty error would look like success; the absence of statistics alone makes
  // it a failure, and the summary supplies the text.
  EXPECT_EQ(summary["failed"][1]["error"], "it wrote no statistics");
  ASSERT_EQ(summary["runs_played"], 1);
  EXPECT_EQ(summary["runs"][0]["worker"], 4);
  EXPECT_EQ(summary["by_animal"][0]["runs"], 1);
  EXPECT_TRUE(summary["frame_cost"].empty());
}

}  // namespace
