/*
 * Shifts registered scenery layers against camera moves, each by a share set by its depth. A layer
 * registers with its position at that moment; ChangeX and ChangeY then move it from wherever it
 * stands, and PutBack drops the accumulated shifts by restoring the recorded place. GameOver
 * forgets the records only, while DelAll destroys the objects too.
 */
#include "game/world/RayManager.h"

#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/world/world_internal.h"

void RayManager::on_start() {
  if (IsInstance()) EventManager::AddEvent(Events::GameOver, this, &RayManager::GameOver);
}

// The layers go with their level's scene; only the registry is emptied.
void RayManager::GameOver() { RayDic.clear(); }

void RayManager::AddRay(engine::Ref<engine::GameObject> Ray, float depth) {
  // The first registration wins: adding a layer again keeps its earlier depth and start, even if
  // it has moved since.
  if (engine::GameObject* o = Ray.get()) RayDic.emplace(o->instance_id(), TRay{Ray, depth, o->transform().position()});
}

void RayManager::ChangeX(float delX) {
  float dic = float(Game::TimeRunDic());
  for (auto& [id, ray] : RayDic) {
    engine::GameObject* o = ray.RayObj.get();
    if (!o) continue;
    engine::Vec3 p = o->transform().position();
    // With MaxDepth 50, depth 10 has a share of 0.8, so a camera move of 5 at TimeRunDic 1 takes
    // the layer 4 to the left. At depth 60 the share is -0.2 and it goes 1 to the right.
    p.x -= dic * delX * Share(ray.depth);
    o->transform().set_position(p);
  }
}

void RayManager::ChangeY(float delY) {
  float dic = float(Game::TimeRunDic());
  for (auto& [id, ray] : RayDic) {
    engine::GameObject* o = ray.RayObj.get();
    if (!o) continue;
    engine::Vec3 p = o->transform().position();
    p.y -= dic * delY * Share(ray.depth);
    o->transform().set_position(p);
  }
}

void RayManager::PutBack() {
  for (auto& [id, ray] : RayDic)
    if (engine::GameObject* o = ray.RayObj.get()) o->transform().set_position(ray.start);
}

void RayManager::DelAll() {
  for (auto& [id, ray] : RayDic)
    if (engine::GameObject* o = ray.RayObj.get()) engine().destroy(*o);
  RayDic.clear();
}

void RegisterRayManager(engine::Registry& registry) {
  registry.add<RayManager>("RayManager")
      .singleton(&RayManager::instance)
      .field("MaxDepth", &RayManager::MaxDepth)
      .property("RayDic", [](const RayManager& m) { return int(m.RayDic.size()); })
      .op("AddRay", &RayManager::AddRay)
      .op("ChangeX", &RayManager::ChangeX)
      .op("ChangeY", &RayManager::ChangeY)
      .op("PutBack", &RayManager::PutBack)
      .op("DelAll", &RayManager::DelAll);
}
