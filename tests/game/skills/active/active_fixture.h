// The lead animal with no skill of its own, small enemies beside it, and the active skills given and
// fired as the game gives and fires them.
#pragma once

#include <fstream>
#include <string>

#include "../../enemies/enemy_fixture.h"
#include "engine/registry.h"
#include "game/skills/SkillBase.h"

class ActiveFixture : public EnemyFixture {
 protected:
  void SetUp() override {
    // The shipped animals, bringing no skills: the skill under test is the only one listening.
    std::ifstream in(std::string(TAILRUN_CONTENT_DIR) + "/Config/Animals.json");
    engine::Json animals = engine::Json::parse(in);
    for (auto& [id, record] : animals.items()) {
      record["PassiveSkill"] = 0;
      record["ActiveSkill"] = 0;
    }
    content.write("Config/Animals.json", animals.dump());
    EnemyFixture::SetUp();
  }

  // Gives the kind and runs the frame in which it takes up its events.
  SkillBase* Give(SkillType kind) {
    info->AddSkill(kind);
    e.step_frame(kFrame);
    return info->SkillDic.at(kind).get();
  }
  // The press of the active-skill button, past its cooldown.
  static void Fire() { EventManager::DispatchEvent(Events::ActiveSkill); }
  // A skill's field as the console shows it.
  engine::Json Field(SkillType kind, const std::string& name) {
    SkillBase* skill = info->SkillDic.at(kind).get();
    return e.registry().find(*skill)->field(name)->get(*skill);
  }
  // An enemy beside the lead animal (which stands at x = 100).
  EnemyInformation* Near(float dx, const std::string& kind = "TestFlyer") {
    EnemyInformation* enemy = Spawn(kind, {100 + dx, 0, 0});
    e.step_frame(0);
    return enemy;
  }

  static constexpr float kFrame = 1.0f / 60.0f;
};

// Counts the ordinary hits, the ones that set the on-hit skills off.
struct OrdinaryHits : engine::Component {
  int count = 0;
  void Seen(EnemyInformation*) { ++count; }
};
