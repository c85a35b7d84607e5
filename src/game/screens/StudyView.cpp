/*
 * Fills the card with the chosen animal's skill icon and description from the "Animals" table,
 * then stops the game clock; Close starts it again and closes the screen.
 */
#include "game/screens/StudyView.h"

#include "engine/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/ConfigManager.h"
#include "game/core/UIManager.h"
#include "game/player/PlayerManager.h"
#include "game/screens/LanguageManager.h"

void StudyView::on_start() {
  // Without a PlayerManager the id is 0, which counts as no choice.
  int id = PlayerManager::instance ? PlayerManager::instance->GetChooseId() : 0;
  // Before any choice the run takes animal 1, as the player manager does.
  ConfigRecord record = ConfigManager::GetConfigById("Animals", id > 0 ? id : 1);
  if (engine::Image* i = SkillImage.get()) i->sprite = "Image/Skill/" + record.GetString("ActiveIcon");
  if (engine::Text* t = SkillDic.get()) t->text = LanguageManager::GetText(record.GetInt("ActiveDescribe"));
  engine().time().time_scale = 0;
}

void StudyView::Close() {
  // Set before the UIManager check, so time runs again even if there is none. The scale becomes 1,
  // whatever it was before the card.
  engine().time().time_scale = 1;
  if (UIManager::instance) UIManager::instance->Close("StudyViewUI");
}

void RegisterStudyView(engine::Registry& registry) {
  registry.add<StudyView>("StudyView")
      .field("SkillImage", &StudyView::SkillImage)
      .field("SkillDic", &StudyView::SkillDic)
      .op("Close", &StudyView::Close);
}
