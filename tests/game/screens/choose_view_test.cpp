// Animal selection: locks and prices from the table, unlocking with diamonds, the skill texts, the
// upside-down switch and the preview of the selected animal's model.
#include <gtest/gtest.h>

#include "../../support/game_fixture.h"
#include "../../support/save_on_disk.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/PlayerManager.h"
#include "game/screens/ChooseView.h"
#include "game/screens/LanguageManager.h"
#include "game/screens/PlayerRenderTexture.h"
#include "game/screens/StartView.h"

namespace {

// Walks through animal selection from the home screen: open() brings the screen up, ClickCell
// picks an animal, and UnLockAnimal or LetGo acts on the pick. Expected cells and prices are read
// from the Animals table, so the checks follow the table when it changes. Ownership and balance
// are also read back from the save file, which shows that an unlock is written out and not just
// held in memory.
class Selection : public GameFixture {
 protected:
  void SetUp() override { load("Start"); }
  // Goes through the home screen's own GameStart, so the change from one screen to the other is
  // tested as well. The frame lets the new screen start before its cells are read.
  ChooseView* open() {
    UIManager::instance->Find("StartViewUI")->get<StartView>()->GameStart();
    e.step_frame(1.0f / 60);
    engine::GameObject* screen = UIManager::instance->Find("ChoosePlayerViewUI");
    return screen ? screen->get<ChooseView>() : nullptr;
  }
  // ButtonDic is keyed by the animal's id as text, and at() throws for an id without a cell. The
  // name may be a path such as Lock/Price; a missing child gives null.
  static engine::GameObject* part(ChooseView* v, const std::string& key, const char* name) {
    engine::Transform* t = v->ButtonDic.at(key)->transform().find(name);
    return t ? &t->game_object() : nullptr;
  }
  // Ten diamonds per table level: an animal with Level 3 costs 30.
  static int price(int id) { return ConfigManager::GetConfigById("Animals", id).GetInt("Level") * 10; }
  void give(int diamonds) { DataManager::instance->DiamondChange(diamonds - DataManager::instance->GetDiamondNum()); }
  // What the save file on disk holds.
  SaveData on_disk() const { return SaveOnDisk(data_dir); }
};

TEST_F(Selection, ANewSaveOwnsOnlyTheFirstAnimalAndEveryOtherCellShowsItsPrice) {
  ChooseView* v = open();
  ASSERT_NE(v, nullptr);
  EXPECT_FALSE(UIManager::instance->IsOpen("StartViewUI")) << "selection takes the home screen's place";
  EXPECT_EQ(v->ButtonDic.size(), ConfigManager::Ids("Animals").size());
  EXPECT_FALSE(part(v, "1", "Lock")->active_self());
  EXPECT_TRUE(part(v, "1", "Choosed")->active_self());
  EXPECT_TRUE(v->GoButton->active_self());
  EXPECT_FALSE(v->UnLockButton->active_self());
  for (int id : ConfigManager::Ids("Animals")) {
    if (id == 1) continue;
    SCOPED_TRACE(id);
    std::string key = std::to_string(id);
    EXPECT_TRUE(part(v, key, "Lock")->active_self());
    EXPECT_EQ(part(v, key, "Lock/Price")->get<engine::Text>()->text, std::to_string(price(id)));
  }
  EXPECT_TRUE(on_disk().AnimalsDic.count("1")) << "the first animal is owned on disk too";
  EXPECT_EQ(PlayerManager::instance->NowChooseId, 1);
}

TEST_F(Selection, UnlockingCostsExactlyThePriceAndIsRefusedOneDiamondShort) {
  ChooseView* v = open();
  ASSERT_NE(v, nullptr);
  v->ClickCell("5");
  EXPECT_EQ(v->WantUnLockedId, 5);
  EXPECT_FALSE(v->GoButton->active_self());
  EXPECT_TRUE(v->UnLockButton->active_self());
  EXPECT_EQ(PlayerManager::instance->NowChooseId, 5) << "a locked animal is still shown";
  EXPECT_EQ(v->ActiveDescribe->text,
            LanguageManager::GetText(ConfigManager::GetConfigById("Animals", 5).GetInt("ActiveDescribe")));

  give(price(5) - 1);
  // Clicked again because the balance changed after the first click, and the button's state is
  // wanted for the new one.
  v->ClickCell("5");
  EXPECT_FALSE(v->UnLockButton->get<engine::Button>()->interactable) << "greyed while the balance is short";
  // Bypasses the grey button: the method must check the balance on its own.
  v->UnLockAnimal();
  EXPECT_EQ(DataManager::instance->GetDiamondNum(), price(5) - 1) << "one short: nothing changes";
  EXPECT_TRUE(part(v, "5", "Lock")->active_self());
  EXPECT_FALSE(on_disk().AnimalsDic.count("5"));

  give(price(5));
  // No click comes between the new balance and this call, so the unlock has to read the balance
  // now and not rely on what the last click saw.
  v->UnLockAnimal();
  EXPECT_EQ(DataManager::instance->GetDiamondNum(), 0);
  EXPECT_FALSE(part(v, "5", "Lock")->active_self());
  EXPECT_TRUE(v->GoButton->active_self());
  EXPECT_FALSE(v->UnLockButton->active_self());
  SaveData saved = on_disk();
  EXPECT_TRUE(saved.AnimalsDic.count("5"));
  EXPECT_EQ(saved.DiamondNum, 0);
}

TEST_F(Selection, ALockedCellThenAnOwnedOneKeepsTheLockedIdAndHidesTheUnlockButton) {
  ChooseView* v = open();
  ASSERT_NE(v, nullptr);
  v->ClickCell("3");
  v->ClickCell("1");
  // WantUnLockedId holds the last locked cell clicked, not the current selection, so it must not
  // be read as the chosen animal.
  EXPECT_EQ(v->WantUnLockedId, 3);
  EXPECT_TRUE(v->GoButton->active_self());
  EXPECT_FALSE(v->UnLockButton->active_self());
  EXPECT_FALSE(part(v, "3", "Choosed")->active_self()) << "one marker at a time";
  EXPECT_TRUE(part(v, "1", "Choosed")->active_self());
}

TEST_F(Selection, TheToggleSetsTheUpsideDownModeAndGoStartsTheRun) {
  ChooseView* v = open();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(MainManager::instance->TimeRunDic, 1);
  EXPECT_FALSE(v->m_Toggle->is_on) << "laid out off, as the mode is at home";
  // Switching the toggle must reach MainManager through its change callback; the test never sets
  // demon itself.
  v->m_Toggle->set_is_on(true);
  EXPECT_TRUE(MainManager::instance->demon);
  // The draw picks the level, so it is forced before LetGo: 2 together with the upside-down mode
  // gives the scene 2Opposite.
  e.random().force(2);
  v->LetGo();
  step(0.1f);
  EXPECT_EQ(e.active_scene(), "2Opposite");
  EXPECT_EQ(MainManager::instance->TimeRunDic, -1);
}

TEST_F(Selection, ThePreviewSpawnsEachModelOnceAndHidesTheOthers) {
  ChooseView* v = open();
  ASSERT_NE(v, nullptr);
  auto stages = e.find_components<PlayerRenderTexture>();
  ASSERT_EQ(stages.size(), 1u);
  PlayerRenderTexture* stage = stages[0];
  EXPECT_EQ(stage->LastChosedPlayer, 1);
  // Animal 1 is already on the stage from opening, so clicking 4 and then 1 leaves two models, not
  // three.
  v->ClickCell("4");
  v->ClickCell("1");
  ASSERT_EQ(stage->RenderDic.size(), 2u) << "switching back shows the model spawned before";
  EXPECT_EQ(stage->RenderDic.at(1)->transform().local_scale().x, 1);
  // A model is hidden by a scale of 0 and stays in RenderDic, ready to be shown again.
  EXPECT_EQ(stage->RenderDic.at(4)->transform().local_scale().x, 0);
  // Choosing the animal already shown must neither spawn nor drop a model.
  v->ClickCell("1");
  EXPECT_EQ(stage->RenderDic.size(), 2u);
}

}  // namespace
