/*
 * Boils the game's state down to one 64-bit hash, printed as hex. `StateDigest` feeds the scene,
 * clock, random position, lead player, enemies, bullets and managers into a single `Fnv64`, with
 * helpers for poses and registered fields. The hash depends on order, so adding, dropping or
 * moving an item makes existing recordings report a difference.
 */
#include "app/replay/state_digest.h"

#include <cstdio>

#include "engine/console.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "game/core/DataManager.h"
#include "game/core/MainManager.h"
#include "game/core/save_format.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/Trace.h"
#include "game/player/PlayerBullet.h"
#include "game/player/PlayerManager.h"

void Fnv64::bytes(const void* p, size_t n) {
  auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
}

// The extra byte marks where the string ends, so "ab" then "c" hashes differently from "a" then
// "bc".
void Fnv64::text(const std::string& s) {
  bytes(s.data(), s.size());
  bytes("", 1);
}

std::string Fnv64::hex() const {
  char buf[20];
  // Padded to 16 digits, so 255 gives "00000000000000ff"; digests are compared as text.
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
  return buf;
}

namespace {

void HashPose(const engine::GameObject& o, Fnv64& d) {
  d.number(o.instance_id());
  d.number(o.active_in_hierarchy() ? 1 : 0);
  const engine::Transform& t = o.transform();
  engine::Vec3 p = t.position();
  engine::Quat q = t.rotation();
  for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) d.number(f);
}

// A component whose type is not registered adds nothing, so its state cannot show up as a
// difference.
void HashFields(engine::Engine& e, const engine::Component& c, Fnv64& d) {
  const engine::TypeInfo* type = e.registry().find(c);
  if (!type) return;
  d.text(type->name);
  for (auto& f : type->fields) d.text(f.name + "=" + engine::format_json(f.get(c)));
}

template <class Bullet>
void HashBullets(engine::Engine& e, Fnv64& d) {
  // Hashed in the order `components_of` gives, so two runs agree only if that order does.
  for (Bullet* b : e.components_of<Bullet>()) HashPose(b->game_object(), d);
}

}  // namespace

std::string StateDigest(engine::Engine& e) {
  Fnv64 d;
  d.text(e.active_scene());
  d.number(e.time().time_scale);
  d.number(static_cast<int>(e.object_count()));
  // Catches one random draw too many even before it has changed anything else.
  d.number(e.random().position());
  if (PlayerManager::instance)
    if (engine::GameObject* lead = PlayerManager::instance->GetMainPlayer().get()) {
      HashPose(*lead, d);
      for (auto& c : lead->components()) HashFields(e, *c, d);
    }
  if (EnemyManager::instance) {
    d.number(EnemyManager::instance->MaxEnemyNum);
    d.number(EnemyManager::instance->EnemyNum);
    for (auto& [id, ref] : EnemyManager::instance->EnemyDic) {  // a map: walked by id
      // Hashed before the null check, so an entry whose object is gone still counts.
      d.number(id);
      engine::GameObject* enemy = ref.get();
      if (!enemy) continue;
      HashPose(*enemy, d);
      if (auto* stats = enemy->get<EnemyInformation>()) HashFields(e, *stats, d);
    }
  }
  HashBullets<PlayerBullet>(e, d);
  HashBullets<EnemyBullet>(e, d);
  HashBullets<Trace>(e, d);
  if (MainManager::instance) HashFields(e, *MainManager::instance, d);
  if (DataManager::instance) d.text(encode_save(DataManager::instance->GetData()));
  return d.hex();
}
