// The loading cover over every scene change, the tutorial card's pause, and the home screen's
// buttons and diamond counter.
#include <gtest/gtest.h>

#include "../../support/console_run.h"
#include "../../support/game_fixture.h"
#include "../../support/save_on_disk.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/DataManager.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/screens/LoadingView.h"
#include "game/screens/MainView.h"
#include "game/screens/MoneyChange.h"
#include "game/screens/StartView.h"
#include "game/screens/StudyView.h"

namespace {

// Follows the player's way around the levels: the cover that each load raises, the tutorial card
// that stops time beneath it, and the home screen. Levels are loaded through MainManager, screens
// are found by name in UIManager, and frames are stepped by hand, since a screen's opening or
// closing is read after a frame has run.
class AroundTheLevels : public GameFixture {
 protected:
  void SetUp() override {
    first_run = true;
    load("Start");
  }
  // Wants exactly one LoadingView: a second cover left over from a scene change makes this false,
  // just as a missing one does.
  bool cover_up() {
    auto views = e.find_components<LoadingView>();
    return views.size() == 1 && views[0]->BgImage->game_object().active_self();
  }
};

TEST_F(AroundTheLevels, TheLoadingCoverStaysAbout330FramesAfterEveryLoad) {
  EXPECT_FALSE(cover_up());
  MainManager::instance->demon = false;
  MainManager::instance->LoadLevel("3");
  e.step_frame(1.0f / 60);
  EXPECT_TRUE(cover_up());
  int frames = 0;
  // The cap turns a cover that never goes into a failed check instead of an endless loop.
  while (cover_up() && frames < 1000) {
    e.step_frame(1.0f / 60);
    ++frames;
  }
  // Two frames of slack either way around 330, which is 5.5 s at 60 frames per second.
  EXPECT_GE(frames, 328);
  EXPECT_LE(frames, 332);
  MainManager::instance->GameOver();
  e.step_frame(1.0f / 60);
  EXPECT_TRUE(cover_up()) << "the same cover, kept across scenes, covers the way home";
  EXPECT_EQ(e.find_components<LoadingView>().size(), 1u);
}

TEST_F(AroundTheLevels, TheTutorialHoldsTheGameUntilClosedAndOpensByItselfOnlyBeforeAFinishedLevel) {
  MainManager::instance->demon = false;
  MainManager::instance->LoadLevel("1");
  step(0.1f);
  ASSERT_TRUE(UIManager::instance->IsOpen("StudyViewUI"));
  EXPECT_EQ(e.time().time_scale, 0.0f);
  StudyView* card = UIManager::instance->Find("StudyViewUI")->get<StudyView>();
  EXPECT_FALSE(card->SkillDic->text.empty());
  card->Close();
  // Time runs again at once, inside Close; that the card is gone is checked only after the next
  // frame.
  EXPECT_EQ(e.time().time_scale, 1.0f);
  e.step_frame(1.0f / 60);
  EXPECT_FALSE(UIManager::instance->IsOpen("StudyViewUI"));
  UIManager::instance->Find("MainViewUI")->get<MainView>()->OpenStudy();
  e.step_frame(1.0f / 60);
  EXPECT_EQ(e.time().time_scale, 0.0f) << "the help button opens it again";
  UIManager::instance->Find("StudyViewUI")->get<StudyView>()->Close();

  // Puts a finished level on record, after which loading a level no longer opens the card by
  // itself.
  DataManager::instance->GetData().HaveMaxLV = 1;
  MainManager::instance->LoadLevel("2");
  step(0.1f);
  EXPECT_FALSE(UIManager::instance->IsOpen("StudyViewUI"));
}

TEST_F(AroundTheLevels, TheJumpKeyStartsALevelOnlyOnceThePlayerCanSeeIt) {
  // Jump stands for the start button and the tutorial card's OK: under the loading cover it does
  // nothing, and the press that closes the card does not also start the level behind it.
  using engine::Action;
  using engine::Device;
  using engine::Input;
  // One frame down and one frame up. Without the released frame, repeated calls would be one long
  // hold instead of separate presses.
  auto press = [&] {
    Input::set_action(Action::Jump, true, Device::Keyboard);
    e.step_frame(1.0f / 60);
    Input::set_action(Action::Jump, false, Device::Keyboard);
    e.step_frame(1.0f / 60);
  };
  auto started = [&] { return MainManager::instance->IsInGame; };
  MainManager::instance->demon = false;
  MainManager::instance->LoadLevel("1");
  // 30 frames are far fewer than the cover's 330 or so, so the presses below fall while it is
  // still up.
  for (int i = 0; i < 30; ++i) e.step_frame(1.0f / 60);
  ASSERT_TRUE(cover_up());
  ASSERT_TRUE(UIManager::instance->IsOpen("StudyViewUI"));
  for (int i = 0; i < 5; ++i) press();
  EXPECT_TRUE(UIManager::instance->IsOpen("StudyViewUI")) << "the card stays for the player to read";
  EXPECT_FALSE(started());
  while (cover_up()) e.step_frame(1.0f / 60);
  // The cover has gone although the card still holds the time scale at 0, so its climb does not
  // depend on scaled time.
  press();
  // One more frame, so that a start wrongly set off by the same press would have time to show.
  e.step_frame(1.0f / 60);
  EXPECT_FALSE(UIManager::instance->IsOpen("StudyViewUI"));
  EXPECT_FALSE(started()) << "one press closed the card and no more";
  press();
  EXPECT_TRUE(started());
}

TEST_F(AroundTheLevels, HomeButtonsAndTheDiamondCounter) {
  StartView* home = UIManager::instance->Find("StartViewUI")->get<StartView>();
  engine::Text* counter = nullptr;
  for (MoneyChange* m : e.find_components<MoneyChange>()) counter = m->MoneyNum.get();
  ASSERT_NE(counter, nullptr);
  // Console commands settle beforehand how the next video ends, skipped here and watched further
  // down, so the payout does not hang on a real ad.
  ConsoleRun::of(e, "ads thread off\nads placement skip\nstep 2\n");
  home->ShowAds();
  step(8);
  EXPECT_EQ(DataManager::instance->GetDiamondNum(), 0) << "a skipped video pays nothing";
  ConsoleRun::of(e, "ads placement ready\nstep 2\n");
  home->ShowrewardedAds();
  step(8);
  EXPECT_EQ(DataManager::instance->GetDiamondNum(), 1) << "a watched one pays a diamond";
  // The diamond must be in the save file a frame later, without quitting or any explicit save.
  e.step_frame(1.0f / 60);
  EXPECT_EQ(SaveOnDisk(data_dir).DiamondNum, 1);
  // The counter gets a second to run up to the new balance.
  for (int i = 0; i < 60; ++i) e.step_frame(1.0f / 60);
  EXPECT_EQ(counter->text, "1") << "the count lands on the balance";

  home->Shop();
  e.step_frame(1.0f / 60);
  EXPECT_FALSE(UIManager::instance->Find("StartViewUI")->active_self()) << "hidden, not closed, under the track";
  // Shop hid the home screen, so it is shown again by hand before its other buttons are used.
  UIManager::instance->SetVisiable("StartViewUI", true);
  home->Set();
  e.step_frame(1.0f / 60);
  EXPECT_TRUE(UIManager::instance->IsOpen("SetViewUI"));
  // Written straight into the data, with 1 still on disk; the 9 can only get there through the
  // save that Quit makes.
  DataManager::instance->GetData().DiamondNum = 9;
  home->Quit();
  EXPECT_EQ(SaveOnDisk(data_dir).DiamondNum, 9) << "quitting saves first";
  // Quitting only raises a request that the engine reports, so the test itself runs on to check
  // it.
  EXPECT_TRUE(e.quit_requested());
}

}  // namespace
