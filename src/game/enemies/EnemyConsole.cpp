/*
 * Answers the "enemies" command, either with the registry as JSON or by building one creature and
 * giving back its id. EnemiesCommand reads the first word and passes the same stream on to Spawn,
 * which reads the rest from there. Spawn makes its checks on input and scene before it builds, so
 * a refused command leaves no creature behind. Refusals are exceptions whose text tells the user
 * what was wrong.
 */
#include "game/enemies/EnemyConsole.h"

#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/console.h"
#include "engine/registry.h"
#include "game/core/ConfigManager.h"
#include "game/enemies/AIMove.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/MadeEnemy.h"
#include "game/player/PublicFunction.h"

namespace {

// The statistics and movement keys appear only if the object itself carries that component, so a
// reader must allow for their absence.
engine::Json Describe(engine::GameObject& enemy) {
  engine::Json d = {{"id", enemy.instance_id()}, {"name", enemy.name()},
                    {"position", engine::Codec<engine::Vec3>::to_json(enemy.transform().position())}};
  if (const auto* i = enemy.get<EnemyInformation>()) {
    d["bloodvolume"] = i->bloodvolume;
    d["MaxBlood"] = i->MaxBlood;
    d["CanDoAnyThing"] = i->CanDoAnyThing;
    d["NeedTimeToDo"] = i->NeedTimeToDo;
    d["NeedTimeToSlowRun"] = i->NeedTimeToSlowRun;
    d["IsBoss"] = i->IsBoss;
    d["IsDead"] = i->IsDead;
  }
  if (const auto* m = enemy.get<AIMove>()) {
    d["Speed"] = m->Speed;
    d["AICt"] = m->AICt;
    d["NowForWard"] = m->NowForWard;
    const engine::GameObject* t = m->target.get();
    d["target"] = t ? engine::Json(t->name()) : engine::Json(nullptr);
  }
  return d;
}

std::string List() {
  engine::Json all = engine::Json::array();
  // Without a registry the answer is an empty array, not an error; entries whose object has gone
  // are skipped.
  if (EnemyManager* m = EnemyManager::instance)
    for (auto& [id, enemy] : m->EnemyDic)
      if (engine::GameObject* o = enemy.get()) all.push_back(Describe(*o));
  return engine::format_json(all);
}

std::string Spawn(engine::Engine& engine, std::istringstream& in, const std::string& args) {
  const std::string usage = "enemies spawn takes a kind of the \"Enemy\" table and, if wanted, X Y";
  int kind = 0;
  if (!(in >> kind)) throw std::invalid_argument(usage + ", not \"" + args + "\"");
  if (!ConfigManager::HasRecord("Enemy", kind))
    throw std::invalid_argument("the \"Enemy\" table has no record " + std::to_string(kind));
  auto spawners = engine.find_components<MadeEnemy>();
  MadeEnemy* spawner = spawners.empty() ? nullptr : spawners.front();
  engine::Vec3 at;
  // If the spawner has no first point, the position keeps its default unless X Y is given.
  if (engine::GameObject* first = spawner ? spawner->First.get() : nullptr) at = first->transform().position();
  float x = 0, y = 0;
  // A failed read means either that nothing follows or that the next word is no number; the check
  // for extra words below tells them apart.
  if (in >> x) {
    if (!(in >> y)) throw std::invalid_argument(usage + ", not \"" + args + "\"");
    at = {x, y, 0};
  } else if (!spawner) {
    throw std::invalid_argument("no spawner in this scene: say where, enemies spawn KIND X Y");
  }
  std::string extra;
  // The failed read of X has to be cleared first, or this read would fail too and "spawn 3 left"
  // would pass as "spawn 3". A surplus number, as in "spawn 3 4 5 6", is caught here as well.
  if (in.clear(), in >> extra) throw std::invalid_argument(usage + ", not \"" + args + "\"");
  if (!EnemyManager::instance) throw std::invalid_argument("no enemy registry: the home scene has not started");
  engine::GameObject* enemy = PublicFunction::FMadeEnemy(kind, at, engine::Quat::euler({0, 90, 0}), false);
  if (!enemy) throw std::runtime_error("enemy " + std::to_string(kind) + " was not built");
  // A creature placed by X Y in a scene without a spawner gets no target here.
  if (spawner)
    if (auto* move = enemy->get_in_children<AIMove>()) move->SetTareget(spawner->Second);
  EnemyManager::instance->AddEnemy(*enemy);
  return std::to_string(enemy->instance_id());
}

std::string EnemiesCommand(engine::Engine& engine, const std::string& args) {
  std::istringstream in(args);
  std::string what;
  in >> what;
  if (what.empty()) return List();
  if (what == "spawn") return Spawn(engine, in, args);
  throw std::invalid_argument("enemies takes nothing or spawn KIND [X Y], not \"" + args + "\"");
}

}  // namespace

void RegisterEnemyConsole(engine::Registry& registry) { registry.add_command("enemies", EnemiesCommand); }
