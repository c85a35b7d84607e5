// The base of every skill: a component on the lead animal that raises itself by one level.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/engine.h"
#include "game/skills/SkillType.h"

class SkillBase : public engine::Component {
 public:
  // Raises the skill by one level; each kind grows its own parameters.
  virtual void AndOne() = 0;
};

// Makes the skill component of a kind; the skill folders fill it in as they are built.
class SkillFactory {
 public:
  using Maker = std::function<std::unique_ptr<SkillBase>()>;
  static void Register(SkillType type, Maker maker) { makers()[type] = std::move(maker); }
  // A new component of the kind, or nullptr for a kind that has none.
  static std::unique_ptr<SkillBase> Make(SkillType type) {
    auto it = makers().find(type);
    return it == makers().end() ? nullptr : it->second();
  }

 private:
  static std::map<SkillType, Maker>& makers() {
    static std::map<SkillType, Maker> m;
    return m;
  }
};
