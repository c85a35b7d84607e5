// The lead animal's statistics: damage, regeneration, experience and levels, growth, the death sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "../../support/game_fixture.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/UIManager.h"
#include "engine/audio/audio.h"
#include "engine/camera_shake.h"
#include "engine/registry.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"
#include "game/skills/SkillBase.h"
#include "game/world/EffectManager.h"
#include "game/world/SoundManager.h"

namespace {

// The names keep the order of events across all kinds. The floats are shared by PlayerDamaged and
// AddEnergy, so a number has to be read together with the names to know which event it belongs to.
struct EventLog : engine::Component {
  std::vector<std::string> names;
  std::vector<float> floats;
  void Blood() { names.push_back("BloodChange"); }
  void Exp() { names.push_back("ExpChange"); }
  void Level() { names.push_back("LevelUp"); }
  void Damaged(float d) {
    names.push_back("PlayerDamaged");
    floats.push_back(d);
  }
  void Energy(float d) {
    names.push_back("AddEnergy");
    floats.push_back(d);
  }
  size_t count(const std::string& n) const { return size_t(std::count(names.begin(), names.end(), n)); }
};

// Sets up a lead animal with its statistics alone and listens to its events. SetUp steps no frame
// after adding them, so starting values are those present as soon as the component exists.
class Stats : public GameFixture {
 protected:
  void SetUp() override {
    // The level-up effect has to be available as a prefab before anything in the tests gains a
    // level.
    content.write("Prefab/Effect/LevelUp.json", R"({"name": "LevelUp", "components": [{"type": "ParticleEffect"}]})");
    load("Start");
    auto& lead = e.create_object("MainPlayer");
    e.dont_destroy_on_load(lead);
    info = lead.add<Information>();
    PlayerManager::instance->MainPlayer = lead.ref();
    EventManager::AddEvent(Events::BloodChange, &log, &EventLog::Blood);
    EventManager::AddEvent(Events::ExpChange, &log, &EventLog::Exp);
    EventManager::AddEvent(Events::LevelUp, &log, &EventLog::Level);
    EventManager::AddEvent(Events::PlayerDamaged, &log, &EventLog::Damaged);
    EventManager::AddEvent(Events::AddEnergy, &log, &EventLog::Energy);
  }
  // How many times a clip started sounding, as the silent audio backend heard it.
  size_t played(const std::string& clip) {
    // The cast throws if the backend is not the silent one. The whole record is searched, so the
    // count covers everything since it was last cleared.
    auto& audio = dynamic_cast<engine::HeadlessAudio&>(engine::Audio::backend());
    return size_t(std::count_if(audio.played().begin(), audio.played().end(),
                                [&](const engine::HeadlessAudio::Played& p) { return p.clip == clip; }));
  }
  Information* info = nullptr;
  // Member initialisers run when the fixture is constructed, so the log already exists when SetUp
  // registers it.
  EventLog& log = listener<EventLog>("log");
};

TEST_F(Stats, StartsAtFullHealthWithTheFirstDifficultyTick) {
  EXPECT_FLOAT_EQ(info->bloodvolume, 20);
  EXPECT_FLOAT_EQ(info->GameDifficulty, 2);
  EXPECT_EQ(info->SurvivalTime, 1);
  // Just over a minute adds one to SurvivalTime, which starts at 1.
  step(60.1f);
  EXPECT_EQ(info->SurvivalTime, 2);
}

TEST_F(Stats, ExperienceThresholdsAndSeveralLevelsAtOnce) {
  struct Case {
    // Level 1 costs 154, and the total must exceed it: 150 + 4 = 154 stays, while 150 + 5 = 155
    // goes up with 1 left. From 0, 400 - 154 = 246 pays for level 2 as well, which costs 242,
    // leaving 4 at level 3.
    int start_exp, add, lv, exp, level_ups;
  } cases[] = {{150, 4, 1, 154, 0}, {150, 5, 2, 1, 1}, {0, 400, 3, 4, 2}};
  for (auto& c : cases) {
    // The cases share one animal, so level, experience and log are put back before each. AddExp
    // then announces the experience once, even when it raises two levels.
    info->LV = 1;
    info->Exp = c.start_exp;
    log.names.clear();
    info->AddExp(c.add);
    EXPECT_EQ(info->LV, c.lv) << c.start_exp << "+" << c.add;
    EXPECT_EQ(info->Exp, c.exp) << c.start_exp << "+" << c.add;
    EXPECT_EQ(log.count("LevelUp"), size_t(c.level_ups));
    EXPECT_EQ(log.count("ExpChange"), 1u);
  }
}

TEST_F(Stats, LevelGrowthIsATenthCappedAndTheIntervalHasAFloor) {
  info->MaxBlood = 20;
  info->AttackDamage = 10;
  info->AttackInterval = 1.5f;
  info->AddInformation();
  // A tenth is added to 20 and to 10, while the interval loses a twentieth: 1.5 * 0.95 = 1.425.
  EXPECT_FLOAT_EQ(info->MaxBlood, 22);
  EXPECT_FLOAT_EQ(info->AttackDamage, 11);
  EXPECT_FLOAT_EQ(info->AttackInterval, 1.425f);
  // A tenth of 300 would be 30, but growth is limited to 20, giving 320. The interval would drop
  // to 0.101 * 0.95 = 0.09595 and is held at 0.1.
  info->MaxBlood = 300;
  info->AttackInterval = 0.101f;
  info->AddInformation();
  EXPECT_FLOAT_EQ(info->MaxBlood, 320);
  EXPECT_FLOAT_EQ(info->AttackInterval, 0.1f);
}

TEST_F(Stats, AHitIsDiscountedCountedAnnouncedAndShakesTheCamera) {
  info->DamageDiscount = 0.5f;
  info->AddDamage(8);
  // Half of the 8 gets through, 20 - 4 = 16. The running total and the announcement carry the same
  // discounted 4.
  EXPECT_FLOAT_EQ(info->bloodvolume, 16);
  EXPECT_FLOAT_EQ(info->AcceptDamage, 4);
  ASSERT_EQ(log.floats.size(), 1u);
  EXPECT_FLOAT_EQ(log.floats[0], 4);
  EXPECT_EQ(played("Sound/Attack2"), 1u);
  auto cams = e.find_objects_with_tag("MainCamera");
  ASSERT_FALSE(cams.empty());
  auto* shake = cams[0]->get<engine::CameraShake>();
  ASSERT_NE(shake, nullptr);
  EXPECT_TRUE(shake->shaking());
}

TEST_F(Stats, StoredEnergyAndImmunityLeaveHealthAlone) {
  info->IsAddEnergy = true;
  info->AddDamage(8);
  // Comparing the whole list also proves that neither a health change nor a damage event was sent.
  EXPECT_EQ(log.names, (std::vector<std::string>{"AddEnergy"}));
  EXPECT_FLOAT_EQ(log.floats[0], 8) << "energy takes the undiscounted damage";
  info->IsAddEnergy = false;
  // Starts the immunity at full health. The hit of 5 leaves 20 while it lasts, and after 2.05
  // seconds the same hit gives 15.
  info->Resurgence();
  info->AddDamage(5);
  EXPECT_FLOAT_EQ(info->bloodvolume, 20);
  step(2.05f);
  info->AddDamage(5);
  EXPECT_FLOAT_EQ(info->bloodvolume, 15) << "immunity lasts two seconds";
}

TEST_F(Stats, RegenerationWaitsFiveTicksAfterAHit) {
  // The offset keeps the later checks away from the moment of a tick, so a small timing difference
  // cannot move a tick across a check.
  step(0.6f);  // first tick has passed at full health
  info->AddDamage(12);
  ASSERT_FLOAT_EQ(info->bloodvolume, 8);
  step(5.0f);
  EXPECT_FLOAT_EQ(info->bloodvolume, 8) << "five ticks only count down";
  step(1.0f);
  // The sixth tick after the hit is the first to heal, by 5: 8 becomes 13. Two more would give 23,
  // which is held at the maximum of 20.
  EXPECT_FLOAT_EQ(info->bloodvolume, 13);
  step(2.0f);
  EXPECT_FLOAT_EQ(info->bloodvolume, 20);
  // Set to zero first so that a wait started by SetBlood would show; the 27 asked for is cut to
  // 20.
  info->RemainingTimeToAddBlood = 0;
  info->SetBlood(info->MaxBlood + 7);
  EXPECT_FLOAT_EQ(info->bloodvolume, 20);
  EXPECT_FLOAT_EQ(info->RemainingTimeToAddBlood, 0) << "an overheal does not reset the wait";
}

TEST_F(Stats, ALethalHitSlowsTheGameToTheDeathScreen) {
  // Both windows are opened so that their being hidden at the end can be seen.
  UIManager::instance->Open("MainViewUI");
  UIManager::instance->Open("InformationViewUI");
  info->AddDamage(25);
  EXPECT_EQ(info->DeathTimers(), 1);
  EXPECT_EQ(log.count("BloodChange"), 1u);
  EXPECT_EQ(log.count("PlayerDamaged"), 1u);
  EXPECT_EQ(played("Sound/Attack2"), 0u) << "no hit sound on the lethal hit";
  EXPECT_FLOAT_EQ(info->bloodvolume, -5) << "health below zero is kept";
  EXPECT_TRUE(EffectManager::instance->NeedEffect);
  float last = 1.0f;
  int slowdowns = 0;
  // The frame limit, about 33 seconds of frames, turns a game that never stops into a failed check
  // instead of an endless loop.
  for (int frame = 0; frame < 2000 && e.time().time_scale > 0; ++frame) {
    e.step_frame(1.0f / 60);
    // Counts drops that leave the game still moving. The final drop to 0 is left out, so nine
    // slower speeds come before the stop.
    if (e.time().time_scale < last && e.time().time_scale > 0) ++slowdowns;
    last = e.time().time_scale;
  }
  EXPECT_EQ(e.time().time_scale, 0.0f);
  EXPECT_EQ(slowdowns, 9);
  EXPECT_TRUE(UIManager::instance->IsOpen("DeathViewUI"));
  // The window is still found, so it was deactivated and not destroyed.
  EXPECT_FALSE(UIManager::instance->Find("MainViewUI")->active_self());
  EXPECT_FALSE(UIManager::instance->Find("InformationViewUI")->active_self());
  EXPECT_EQ(info->DeathTimers(), 0);
}

// Stands in for a skill class that is not built yet.
class CountingSkill : public SkillBase {
 public:
  // Counts upgrades, so a test can tell the call that builds the skill from those that improve it.
  int ups = 0;
  void AndOne() override { ++ups; }
};

TEST_F(Stats, SkillsAreBuiltByTheirRegisteredNameOnceAndUpgradedAfter) {
  // Registers the counting class only if the name is free. If a skill is already registered under
  // it, that one is built, and the cast below skips the count of upgrades.
  if (!e.registry().find("HematophagiaSkill")) e.registry().add<CountingSkill>("HematophagiaSkill");
  // The first call builds the skill and the other two upgrade it, hence ups = 2.
  for (int i = 0; i < 3; ++i) info->AddSkill(SkillType::HematophagiaSkill);
  SkillBase* skill = info->SkillDic.at(SkillType::HematophagiaSkill).get();
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(e.registry().find(*skill)->name, "HematophagiaSkill");
  size_t same = 0;
  // Adds one for a component that is this very skill, so the total of 1 shows that it sits on the
  // lead animal or below it.
  for (auto* s : info->game_object().get_all_in_children<SkillBase>(true)) same += s == skill;
  EXPECT_EQ(same, 1u);
  if (auto* counting = dynamic_cast<CountingSkill*>(skill)) {
    EXPECT_EQ(counting->ups, 2);
  }
  // The claw and values outside the kinds are recorded without a component, and a second time is harmless.
  for (SkillType kind : {SkillType::Falcula, SkillType::Falcula, SkillType(40)}) {
    info->AddSkill(kind);
    ASSERT_TRUE(info->SkillDic.count(kind));
    // The key exists but its reference is empty, so code reading SkillDic has to check the
    // reference as well as the key.
    EXPECT_FALSE(info->SkillDic.at(kind));
  }
  // The name is taken by now whichever class holds it, so a second registration has to throw.
  EXPECT_THROW(e.registry().add<CountingSkill>("HematophagiaSkill"), std::logic_error)
      << "one name makes one type";
}

}  // namespace
