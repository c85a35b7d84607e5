// The art a level asks for behind its loading screen: the screens it opens rarely, and the boss's
// bar where no boss comes, wait for their first draw; what the fight shows is made ready.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "../../support/game_fixture.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/LevelArt.h"
#include "game/core/MainManager.h"

namespace {

class LevelArt : public GameFixture {
 protected:
  // Whether every use of each sprite in a level's list waits for its first draw.
  std::map<std::string, bool> waits() {
    std::vector<engine::SpriteUse> uses;
    ListLevelArt(e, "1", {1280, 720}, uses);
    std::map<std::string, bool> out;
    for (const engine::SpriteUse& u : uses) {
      auto [it, fresh] = out.try_emplace(u.sprite, u.on_first_draw);
      if (!fresh) it->second = it->second && u.on_first_draw;
    }
    return out;
  }
};

TEST_F(LevelArt, RareScreensAndAnAbsentBossesBarWaitForTheirFirstDrawAndTheFightsArtDoesNot) {
  load("Start");
  EventManager::DispatchEvent(Events::ChoosePlayerNum, 1);
  MainManager::instance->demon = false;
  e.random().force(2);
  MainManager::instance->NextLevel();
  e.step_frame(1.0f / 60);
  std::map<std::string, bool> got = waits();
  const std::pair<const char*, bool> want[] = {
      {"Image/UI/Ribbon", true},          {"Image/UI/Slider_Knob", true},     {"Image/UI/Frame_White", true},
      {"Image/UI/Icon_Paw", true},        {"Image/UI/Bar_Boss_Frame", true},  {"Image/UI/Bar_Fill_Boss", true},
      {"Image/UI/Button_Jump", false},    {"Image/UI/Bar_Fill_Health", false},
      // Shown by the controls as well as by the pause screen.
      {"Image/UI/Button_Wide_Orange", false},
  };
  for (auto [sprite, waiting] : want) {
    SCOPED_TRACE(sprite);
    ASSERT_EQ(got.count(sprite), 1u);
    EXPECT_EQ(got[sprite], waiting);
  }
}

// A run fires only its lead animal's shot, so a level makes that shot's art ready and no other's;
// before any animal is chosen every shot's art is listed.
TEST_F(LevelArt, OnlyTheLeadAnimalsShotIsMadeReady) {
  const char* const pellet = "Image/Bullets/Pellet";  // animal 1's shot
  const char* const leaf = "Image/Bullets/Leaf";      // animal 3's
  std::map<std::string, bool> none = waits();
  EXPECT_EQ(none.count(pellet), 1u);
  EXPECT_EQ(none.count(leaf), 1u);
  load("Start");
  for (auto [id, listed, left_out] : {std::tuple{3, leaf, pellet}, std::tuple{1, pellet, leaf}}) {
    SCOPED_TRACE(id);
    EventManager::DispatchEvent(Events::ChoosePlayerNum, id);
    std::map<std::string, bool> chosen = waits();
    EXPECT_EQ(chosen.count(listed), 1u);
    EXPECT_EQ(chosen.count(left_out), 0u);
  }
}

}  // namespace
