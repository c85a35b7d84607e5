#include "game/core/LevelArt.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "engine/render/render_system.h"
#include "engine/resources.h"
#include "game/core/ConfigManager.h"
#include "game/core/MainManager.h"
#include "game/enemies/MadeEnemy.h"
#include "game/player/PlayerManager.h"
#include "game/player/PublicFunction.h"

namespace {

const char* const kHome = "Start";
// The screens a level shows: its controls and the status panel.
const char* const kLevelScreens[] = {"MainViewUI", "InformationViewUI"};
// The screens a level may open now and then: the pause screen, the tutorial (from its help button;
// when it opens by itself at a first level's start it is open here, and listed with the live
// objects' art), and the award and death screens at its end. Their art is rasterised ahead but
// made a texture only when they open (a short upload from the kept raster), so a level does not
// hold their panels all through the fight.
const char* const kRareScreens[] = {"SetViewUI", "StudyViewUI", "AwardViewUI", "DeathViewUI"};
// The boss's bar on the status panel, which a level without a boss never shows.
const char* const kBossBar[] = {"Image/UI/Bar_Boss_Frame", "Image/UI/Bar_Fill_Boss"};

// Each record's field as a template under `prefix`, where the table and the template exist.
void add_table_templates(std::set<std::string>& out, const std::string& table, const std::string& field,
                         const std::string& prefix) {
  if (!engine::Resources::json("Config/" + table)) return;
  for (auto& [id, record] : ConfigManager::GetAllConfig(table).items()) {
    if (!record.is_object()) continue;
    auto it = record.find(field);
    if (it == record.end() || !it->is_string()) continue;
    std::string path = prefix + it->get<std::string>();
    if (engine::Resources::json(path)) out.insert(path);
  }
}

// The creatures the scene's spawners may make now, at the sizes they make them; whether a boss is
// among them.
bool list_creatures(engine::Engine& engine, std::vector<engine::SpriteUse>& uses) {
  bool any = false, boss = false;
  for (MadeEnemy* spawner : engine.components_of<MadeEnemy>()) {
    any = true;
    boss = boss || spawner->BossLevel;
  }
  if (!any || !engine::Resources::json("Config/Enemy")) return boss;
  int LV = MainManager::instance ? MainManager::instance->LV : 1;
  for (int id = 1; id <= MadeEnemy::HighestKind(LV); ++id) {
    if (!ConfigManager::HasRecord("Enemy", id)) continue;
    const engine::Json& record = ConfigManager::GetAllConfig("Enemy")[std::to_string(id)];
    if (!record.is_object() || !record.contains("name") || !record["name"].is_string()) continue;
    const engine::Json* tmpl = engine::Resources::json("Prefab/Enemy/" + record["name"].get<std::string>());
    if (!tmpl) continue;
    int level = record.contains("level") && record["level"].is_number_integer() ? record["level"].get<int>() : 1;
    engine::list_template_sprites(*tmpl, uses, PublicFunction::EnemyScale(level, LV, false));
    if (boss) engine::list_template_sprites(*tmpl, uses, PublicFunction::EnemyScale(level, LV, true));
  }
  return boss;
}

// The lead animal's shot: the only one a run fires (its skills fire it too). Every animal's when no
// animal has been chosen yet, as when a level is opened by itself.
void add_lead_shot(std::set<std::string>& out) {
  PlayerManager* pm = PlayerManager::instance;
  if (pm && !pm->子弹.empty() && pm->GetMainPlayer()) {
    out.insert(pm->子弹.path);
    return;
  }
  const int id = pm ? pm->GetChooseId() : 0;
  if (id > 0 && ConfigManager::HasRecord("Animals", id)) {
    const engine::Json& record = ConfigManager::GetAllConfig("Animals")[std::to_string(id)];
    auto it = record.find("Bullet");
    const std::string shot = it != record.end() && it->is_string() ? "Prefab/Bullet/" + it->get<std::string>() : "";
    if (!shot.empty() && engine::Resources::json(shot)) {
      out.insert(shot);
      return;
    }
  }
  add_table_templates(out, "Animals", "Bullet", "Prefab/Bullet/");
}

}  // namespace

void ListLevelArt(engine::Engine& engine, const std::string& scene, engine::Vec2 screen,
                  std::vector<engine::SpriteUse>& uses) {
  if (scene == kHome) return;
  const bool boss = list_creatures(engine, uses);
  std::set<std::string> templates;
  add_lead_shot(templates);
  add_table_templates(templates, "Prop", "prop", "Prefab/Prop/");
  for (const char* folder : {"Prefab/Effect", "Prefab/Prefabs"})
    for (std::string& path : engine::Resources::list(folder, ".json")) templates.insert(std::move(path));
  for (const std::string& path : templates)
    if (const engine::Json* tmpl = engine::Resources::json(path)) engine::list_template_sprites(*tmpl, uses);
  for (const char* name : kLevelScreens)
    if (const engine::Json* tmpl = engine::Resources::json(std::string("UI/") + name))
      engine::list_screen_sprites(*tmpl, screen, uses);
  for (engine::SpriteUse& use : uses)
    if (!boss && std::find(std::begin(kBossBar), std::end(kBossBar), use.sprite) != std::end(kBossBar))
      use.on_first_draw = true;
  for (const char* name : kRareScreens)
    if (const engine::Json* tmpl = engine::Resources::json(std::string("UI/") + name)) {
      size_t first = uses.size();
      engine::list_screen_sprites(*tmpl, screen, uses);
      for (size_t i = first; i < uses.size(); ++i) uses[i].on_first_draw = true;
    }
}

void InstallLevelArt(engine::Engine& engine) {
  auto* rs = engine.system<engine::RenderSystem>();
  if (!rs) return;
  // The screen size is read on each call rather than captured here, so the listing follows the
  // size at that moment. The callback is handed to the same render system whose pointer it holds.
  rs->set_scene_art([rs](engine::Engine& e, const std::string& scene, std::vector<engine::SpriteUse>& uses) {
    ListLevelArt(e, scene, rs->screen(), uses);
  });
}
