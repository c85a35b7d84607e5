// The tail of companions: one model per animal id, each joining bringing (or raising) its passive
// skill; links in a row behind the lead animal, shrinking to a floor, turned with gravity and facing;
// the chain kept across level changes and gone at the end of the run.
#include <gtest/gtest.h>

#include <cmath>

#include "../../support/game_fixture.h"
#include "engine/drag_bone.h"
#include "game/core/ConfigManager.h"
#include "game/core/MainManager.h"
#include "game/player/Controller.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"
#include "game/skills/SkillBase.h"
#include "game/skills/TailManager.h"

namespace {

class Tail : public GameFixture {
 protected:
  // The run's lead animal, chosen as `id`.
  void Lead(int id) {
    load("Start");
    PlayerManager::instance->NowChooseId = id;
    PlayerManager::instance->MadeMainPlayer();
    e.step_frame(0);
    lead = PlayerManager::instance->GetMainPlayer().get();
    tail = lead->get<TailManager>();
    info = lead->get<Information>();
    ASSERT_TRUE(tail && info);
  }
  static SkillType Passive(int id) { return SkillType(ConfigManager::GetConfigById("Animals", id).GetInt("PassiveSkill")); }
  // Every link drags model i from model i - 1 (the root for the first), in the drag component too.
  void ExpectChain() {
    auto& shared = TailManager::shared();
    ASSERT_EQ(shared.TailArry.size(), shared.DragList.size());
    const auto& links = tail->RootGameobj->get<engine::DragBone>()->links();
    ASSERT_EQ(links.size(), shared.DragList.size());
    for (size_t i = 0; i < links.size(); ++i) {
      EXPECT_EQ(links[i].dragged.get(), shared.TailArry[i].get());
      EXPECT_EQ(links[i].source.get(), i == 0 ? tail->RootGameobj.get() : shared.TailArry[i - 1].get());
      EXPECT_EQ(links[i].position_tension, 5);
      EXPECT_EQ(links[i].rotation_tension, 5);
    }
  }
  // The rotation is the one of these Euler angles (whichever angles it reads back as).
  static bool SameTurn(engine::Quat got, engine::Vec3 degrees) {
    engine::Quat want = engine::Quat::euler(degrees);
    return std::fabs(want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w) > 1 - 1e-4;
  }
  engine::GameObject* lead = nullptr;
  TailManager* tail = nullptr;
  Information* info = nullptr;
};

TEST_F(Tail, AnAnimalJoiningTwiceHasOneModelAndRaisesItsSkill) {
  Lead(7);
  SkillType kind = Passive(7);
  ASSERT_EQ(kind, SkillType::BeheadedSkill) << "record 7 brings the execution";
  tail->AddTail(7);
  e.step_frame(0);
  EXPECT_EQ(TailManager::shared().TailArry.size(), 1u);
  EXPECT_EQ(tail->IdList, std::vector<int>{7});
  SkillBase* skill = info->SkillDic.at(kind).get();
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(info->SkillDic.size(), 2u) << "the passive and the active kind";
  const engine::TypeInfo* type = e.registry().find(*skill);
  EXPECT_NEAR(type->field("BloodProbability")->get(*skill).get<double>(), 0.13, 1e-6) << "grown once";
  ExpectChain();
}

TEST_F(Tail, TheLeadsOwnPassiveBoostMultipliesTheIntervalItsRecordWrote) {
  Lead(1);
  ASSERT_EQ(Passive(1), SkillType::AttackSpeedPlusSkill) << "record 1 brings the faster shots";
  float written = ConfigManager::GetConfigById("Animals", 1).GetFloat("AttackInterval");
  EXPECT_FLOAT_EQ(info->AttackInterval, written * 0.9f);
}

TEST_F(Tail, TwelveAnimalsStandInARowBehindShrinkingToAFloor) {
  struct Case {
    int dic, direction;
    float facing_x;  // the lead animal's facing along x
  };
  for (Case k : {Case{1, 1, 1}, Case{1, -1, -1}, Case{-1, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << "gravity " << k.dic << " facing " << k.direction);
    Lead(1);
    if (k.dic < 0) MainManager::instance->ChangeTimeDuc(-1);
    for (int id = 2; id <= 12; ++id) tail->AddTail(id);
    lead->transform().set_position({10, 2, 0});
    lead->transform().set_rotation(engine::Quat::euler({0, k.facing_x > 0 ? 90.0f : -90.0f, 0}));
    lead->get<Controller>()->Direction = k.direction;
    tail->RefreshTail();
    auto& models = TailManager::shared().TailArry;
    ASSERT_EQ(models.size(), 12u);
    const float scales[] = {0.5f, 0.48f, 0.46f, 0.44f, 0.42f, 0.4f, 0.38f, 0.36f, 0.34f, 0.32f, 0.3f, 0.3f};
    for (size_t i = 0; i < models.size(); ++i) {
      engine::Transform& t = models[i]->transform();
      EXPECT_NEAR(t.position().x, 10 - 0.6f * float(i + 1) * k.facing_x, 1e-4);
      EXPECT_FLOAT_EQ(t.position().y, 2);
      EXPECT_NEAR(t.local_scale().x, scales[i], 1e-6);
      EXPECT_TRUE(SameTurn(t.local_rotation(), {float(1 - k.dic) * 90, float(k.direction) * 90, 0}));
    }
    ExpectChain();
    MainManager::instance->GameOver();
    step(0.1f);
  }
}

TEST_F(Tail, RefreshingAddsNothingAndTheLinksSurviveLevelChanges) {
  Lead(1);
  tail->AddTail(5);
  tail->AddTail(9);
  auto ids = tail->IdList;
  size_t skills = info->SkillDic.size();
  tail->RefreshTail();
  EXPECT_EQ(tail->IdList, ids);
  EXPECT_EQ(info->SkillDic.size(), skills);
  // Each level, then each upside-down twin in a run of its own, the level picked by a forced draw.
  for (bool upside_down : {false, true}) {
    if (upside_down) {
      MainManager::instance->GameOver();
      step(0.1f);
      Lead(1);
      tail->AddTail(5);
      tail->AddTail(9);
    }
    MainManager::instance->demon = upside_down;
    for (int level = 1; level <= 4; ++level) {
      SCOPED_TRACE(testing::Message() << level << (upside_down ? " upside down" : ""));
      e.random().force(level);
      MainManager::instance->NextLevel();
      e.step_frame(1.0f / 60);  // loads
      e.step_frame(0);          // the level's first frame puts the lead animal at its start
      ASSERT_EQ(TailManager::shared().TailArry.size(), 3u);
      ExpectChain();
      engine::Vec3 p = lead->transform().position();
      float f = lead->transform().forward().x >= 0 ? 1.0f : -1.0f;
      int dic = MainManager::instance->TimeRunDic;
      EXPECT_EQ(dic, upside_down ? -1 : 1);
      for (size_t i = 0; i < 3; ++i) {
        engine::Transform& t = TailManager::shared().TailArry[i]->transform();
        EXPECT_NEAR(t.position().x, p.x - 0.6f * float(i + 1) * f, 1e-3);
        EXPECT_NEAR(t.position().y, p.y, 1e-3);
      }
    }
  }
}

// However the level's start and the gravity's half turn fall, once the lead animal stands still its
// links are the same way up as it is.
TEST_F(Tail, LinksHangTheSameWayUpAsTheLeadAnimal) {
  auto up = [](engine::Transform& t) { return (t.rotation() * engine::Vec3{0, 1, 0}).y; };
  for (bool upside_down : {false, true}) {
    SCOPED_TRACE(upside_down);
    Lead(1);
    tail->AddTail(5);
    MainManager::instance->demon = upside_down;
    e.random().force(1);
    MainManager::instance->NextLevel();
    step(0.1f);
    tail->AddTail(9);  // an animal joins while the lead animal is turning
    step(1);
    float lead_up = up(lead->transform());
    EXPECT_NEAR(std::fabs(lead_up), 1, 1e-3);
    for (auto& m : TailManager::shared().TailArry) EXPECT_NEAR(up(m->transform()), lead_up, 1e-3);
    MainManager::instance->GameOver();
    step(0.1f);
  }
}

TEST_F(Tail, TheEndOfTheRunTakesTheWholeTailAndASecondEndChangesNothing) {
  Lead(3);
  tail->AddTail(4);
  std::vector<engine::Ref<engine::GameObject>> models = TailManager::shared().TailArry;
  MainManager::instance->GameOver();
  step(0.1f);
  EXPECT_TRUE(TailManager::shared().TailArry.empty());
  EXPECT_TRUE(TailManager::shared().DragList.empty());
  for (auto& m : models) EXPECT_FALSE(m) << "every model destroyed";
  EXPECT_NO_THROW(MainManager::instance->GameOver());
  step(0.1f);
  EXPECT_TRUE(TailManager::shared().TailArry.empty());
}

}  // namespace
