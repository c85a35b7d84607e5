// Screens by name: one live copy each, hidden ones stay hidden, scene changes take them.
#include <gtest/gtest.h>

#include "../../support/game_fixture.h"
#include "engine/errors.h"
#include "game/core/UIManager.h"

namespace {

// Drives UIManager by screen name against one small template and checks which copy is alive after
// each call. Set-up writes the template before loading the scene, then takes the manager instance.
// The tests share that manager and tell copies apart by pointer or instance id.
class Screens : public GameFixture {
 protected:
  void SetUp() override {
    content.write("UI/TestViewUI.json", R"({"name": "TestViewUI", "children": [{"name": "Panel"}]})");
    load("Start");
    ui = UIManager::instance;
    ASSERT_NE(ui, nullptr);
  }
  size_t copies() {
    size_t n = 0;
    // Objects marked destroyed may still be listed as roots, so they are left out of the count.
    for (auto* r : e.root_objects())
      if (r->name() == "TestViewUI" && !r->destroyed()) ++n;
    return n;
  }
  UIManager* ui = nullptr;
};

TEST_F(Screens, OpenTwiceMakesOneCopy) {
  ui->Open("TestViewUI");
  ui->Open("TestViewUI");
  EXPECT_EQ(copies(), 1u);
}

TEST_F(Screens, ASceneChangeTakesTheScreenAndOpenMakesAFreshOne) {
  ui->Open("TestViewUI");
  // The reference turns false once the object is gone; the id is copied now because it cannot be
  // read from the object later.
  auto first = ui->Find("TestViewUI")->ref();
  int first_id = first->instance_id();
  load("1");
  EXPECT_FALSE(first);
  EXPECT_FALSE(ui->IsOpen("TestViewUI"));
  ui->Open("TestViewUI");
  EXPECT_TRUE(ui->IsOpen("TestViewUI"));
  ASSERT_NE(ui->Find("TestViewUI"), nullptr);
  EXPECT_NE(ui->Find("TestViewUI")->instance_id(), first_id) << "a new copy, not the one the scene took";
}

TEST_F(Screens, AHiddenScreenStaysHiddenUntilShown) {
  ui->Open("TestViewUI");
  engine::GameObject* screen = ui->Find("TestViewUI");
  screen->set_name("TestViewUI");
  screen->transform().find("Panel")->set_local_position({7, 0, 0});  // state to keep
  ui->SetVisiable("TestViewUI", false);
  // Opening a hidden screen must neither show it nor replace it: a rebuilt copy would have lost
  // the Panel's x = 7.
  ui->Open("TestViewUI");
  EXPECT_FALSE(ui->Find("TestViewUI")->active_self());
  ui->SetVisiable("TestViewUI", true);
  EXPECT_EQ(ui->Find("TestViewUI"), screen);
  EXPECT_TRUE(screen->active_self());
  EXPECT_EQ(screen->transform().find("Panel")->local_position().x, 7.0f);
}

TEST_F(Screens, CloseThenOpenMakesAFreshCopyAndUnknownNamesAreHarmless) {
  ui->Open("TestViewUI");
  auto first = ui->Find("TestViewUI")->ref();
  int first_id = first->instance_id();
  ui->Close("TestViewUI");
  ui->Open("TestViewUI");
  step(0.02f);
  EXPECT_FALSE(first);
  EXPECT_TRUE(ui->IsOpen("TestViewUI"));
  EXPECT_NE(ui->Find("TestViewUI")->instance_id(), first_id);
  ui->Close("NeverOpened");
  ui->SetVisiable("NeverOpened", false);
  EXPECT_THROW(ui->Open("NoSuchViewUI"), engine::ContentError);
}

}  // namespace
