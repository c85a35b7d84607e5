/*
 * Schedules one delayed call on start that closes the notice screen through UIManager, or does
 * nothing if there is none by then.
 */
#include "game/screens/SaveNoticeView.h"

#include "engine/registry.h"
#include "game/core/DataManager.h"
#include "game/core/UIManager.h"

void SaveNoticeView::on_start() {
  after(ShowSeconds, [] {
    if (UIManager::instance) UIManager::instance->Close(DataManager::kNoticeScreen);
  });
}

void RegisterSaveNoticeView(engine::Registry& registry) {
  registry.add<SaveNoticeView>("SaveNoticeView").field("ShowSeconds", &SaveNoticeView::ShowSeconds);
}
