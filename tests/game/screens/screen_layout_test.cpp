// The screens around the levels laid out on phones held sideways, 16:9 to 22:9, and on 4:3: every
// button is on the screen, big enough for a thumb, and clear of the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../support/game_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/toggle.h"
#include "game/core/UIManager.h"

namespace {

using engine::Rect;

// Canvas units: a hit area at least this big in both directions is a thumb's worth on a phone.
constexpr float kThumb = 110;

class ScreenLayout : public GameFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(ScreenLayout, EveryButtonIsOnScreenThumbSizedAndClearOfTheOthers) {
  first_run = true;
  load("Start");
  const std::string name = GetParam();
  if (name != "StartViewUI") {
    UIManager::instance->SetVisiable("StartViewUI", false);
    UIManager::instance->Open(name);
  }
  e.step_frame(1.0f / 60);
  const engine::Vec2 screens[] = {{1920, 1080}, {2400, 1080}, {2640, 1080}, {1440, 1080}};
  for (engine::Vec2 size : screens) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    struct Hit {
      std::string name;
      Rect rect, hit;
    };
    std::vector<Hit> hits;
    Rect canvas;
    for (const auto& layout : engine::layout_canvases(e, size, {})) {
      if (layout.canvas->game_object().name() != name) continue;
      canvas = {0, 0, layout.scale.size.x, layout.scale.size.y};
      for (const auto& node : layout.nodes) {
        if (!node.object->active_in_hierarchy() || node.clipped) continue;  // the grid's cells scroll
        if (!node.object->get<engine::Button>() && !node.object->get<engine::Toggle>()) continue;
        hits.push_back({node.object->name(), node.rect, node.hit});
      }
    }
    ASSERT_FALSE(hits.empty());
    for (size_t i = 0; i < hits.size(); ++i) {
      const Hit& h = hits[i];
      SCOPED_TRACE(h.name);
      EXPECT_GE(h.hit.width(), kThumb);
      EXPECT_GE(h.hit.height(), kThumb);
      EXPECT_TRUE(h.rect.x0 >= canvas.x0 && h.rect.y0 >= canvas.y0 && h.rect.x1 <= canvas.x1 && h.rect.y1 <= canvas.y1)
          << "inside the safe area";
      for (size_t j = i + 1; j < hits.size(); ++j) {
        const Rect& a = h.rect;
        const Rect& b = hits[j].rect;
        EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1) << "overlaps " << hits[j].name;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         ::testing::Values("StartViewUI", "ChoosePlayerViewUI", "AwardViewUI", "DeathViewUI",
                                           "StudyViewUI", "SetViewUI"));

}  // namespace
