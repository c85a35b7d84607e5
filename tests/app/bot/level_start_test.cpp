// The bot at the start of a level it reaches from another: the in-game flag is still set from the
// level before, but the new level screen waits for its start button (under the loading cover at first),
// and until it is pressed the keys and the pad are not live. The bot must not play blind meanwhile.
#include <gtest/gtest.h>

#include "../../support/game_fixture.h"
#include "app/bot/bot.h"
#include "engine/input/input.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/Controller.h"
#include "game/player/PlayerManager.h"
#include "game/screens/MainView.h"

namespace {

using engine::Action;
using engine::Input;

class BotAtLevelStart : public GameFixture {
 protected:
  void SetUp() override {
    Input::set_window_size(1920, 1080);
    load("Start");
    EventManager::DispatchEvent(Events::ChoosePlayerNum, 1);
    e.random().force(1);
    MainManager::instance->NextLevel();
    step(1);
    ASSERT_NE(level_screen(), nullptr);
    level_screen()->ShowUI();
    step(0.5f);
  }
  MainView* level_screen() {
    engine::GameObject* s = UIManager::instance->Find("MainViewUI");
    return s ? s->get<MainView>() : nullptr;
  }
  bool start_showing() {
    MainView* v = level_screen();
    return v && v->StartButton && v->StartButton->active_in_hierarchy();
  }
  void play_frame(Bot& bot) {
    bot.before_frame();
    e.step_frame(1.0f / 60.0f);
  }
  // Plays `seconds` with the bot; true if it held a run key while a level's start button was up.
  bool ran_before_start(Bot& bot, float seconds) {
    bool ran = false;
    for (int f = 0; f < int(seconds * 60); ++f) {
      play_frame(bot);
      if (!e.scene_load_pending() && start_showing())
        ran = ran || Input::held(Action::Left) || Input::held(Action::Right);
    }
    return ran;
  }
};

TEST_F(BotAtLevelStart, WaitsForTheStartButtonOfTheBossLevelThenRuns) {
  level_screen()->BossLV();
  Bot bot(e, BotSettings{});
  EXPECT_FALSE(ran_before_start(bot, 8)) << "it held a run key while the level had not begun";
  ASSERT_EQ(e.active_scene(), "BossLV");
  ASSERT_FALSE(start_showing()) << "it presses the start button once it can reach it";
  bool ran = false;
  for (int f = 0; f < 120 && !ran; ++f) {
    play_frame(bot);
    ran = PlayerManager::instance->GetMainControl()->Speed.x != 0;
  }
  EXPECT_TRUE(ran) << "and then its keys move the lead animal";
}

}  // namespace
