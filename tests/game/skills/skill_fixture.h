// The home scene with a lead animal that is only its statistics (no controller, no tail, no skills of
// its own), and bare enemies: what the skills act on, with nothing else in the way.
#pragma once

#include <algorithm>
#include <string>

#include "../../support/game_fixture.h"
#include "engine/audio/audio.h"
#include "engine/registry.h"
#include "game/enemies/EnemyInformation.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"
#include "game/skills/SkillBase.h"

class SkillFixture : public GameFixture {
 protected:
  void SetUp() override {
    load("Start");
    NewLead();
  }

  // Ends the lead animal there is, with its skills, and makes a fresh one.
  void NewLead() {
    if (info) {
      e.destroy(info->game_object());
      e.step_frame(0);
    }
    auto& lead = e.create_object("MainPlayer");
    e.dont_destroy_on_load(lead);
    info = lead.add<Information>();
    PlayerManager::instance->MainPlayer = lead.ref();
  }

  // Acquires a kind and runs the frame that wakes it.
  SkillBase* Give(SkillType kind) {
    info->AddSkill(kind);
    e.step_frame(0);
    return info->SkillDic.at(kind).get();
  }
  // A parameter of a skill as the console reads it.
  double Param(SkillBase* skill, const std::string& field) {
    return e.registry().find(*skill)->field(field)->get(*skill).get<double>();
  }
  void SetParam(SkillBase* skill, const std::string& field, double v) {
    e.registry().find(*skill)->field(field)->set(*skill, v, {});
  }

  // An enemy of `max` health, `blood` of it left.
  EnemyInformation* Enemy(float max = 100, float blood = -1, bool boss = false) {
    auto& o = e.create_object("Enemy");
    o.set_tag("Enemy");
    auto* enemy = o.add<EnemyInformation>();
    enemy->RefreshBlood(max);
    if (blood >= 0) enemy->bloodvolume = blood;
    enemy->IsBoss = boss;
    return enemy;
  }

  // How many times a clip started sounding, as the silent audio backend heard it.
  static size_t Sounded(const std::string& clip) {
    auto& audio = dynamic_cast<engine::HeadlessAudio&>(engine::Audio::backend());
    return size_t(std::count_if(audio.played().begin(), audio.played().end(),
                                [&](const engine::HeadlessAudio::Played& p) { return p.clip == clip; }));
  }

  Information* info = nullptr;
};
