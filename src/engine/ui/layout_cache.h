// The screens' layout, kept from frame to frame: it is laid out again only when something it
// depends on changed (the window or its safe area, a canvas, an object shown, hidden, added, removed
// or re-parented on a screen, a component added, removed, enabled or disabled there, or a field
// the layout reads: a UIRect's placement, an object's scale, a scroll, a slider's value, a grid's
// cells, a widget's hit padding, an image or text taking pointers). Checking costs a walk over the
// laid-out objects comparing what the last layout read; nothing is allocated when nothing changed.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/ui/layout.h"

namespace engine {

class Engine;
class GameObject;

// What one layout read, object by object, to tell later whether it still holds.
class LayoutRecord {
 public:
  void clear();
  // Notes an object as the layout places it (before its children).
  void add(const GameObject& object);
  // Whether every noted object still reads the same.
  bool matches() const;
  bool holds(const GameObject* object) const { return objects_.count(object) != 0; }

 private:
  struct Node {
    const GameObject* object;
    uint32_t begin, end;  // its words in words_
    uint32_t parts;       // where its components' parts start in parts_
  };
  std::vector<Node> nodes_;
  std::vector<uint32_t> words_;
  std::vector<uint8_t> parts_;  // per component of each node: what it is for the layout
  std::unordered_set<const GameObject*> objects_;
};

// The layouts of every root canvas for one screen, made again only when needed.
class LayoutCache {
 public:
  const std::vector<CanvasLayout>& get(Engine& engine, Vec2 screen, const SafeArea& insets);
  // Lays out again at the next get.
  void invalidate() { valid_ = false; }
  // An object is going: drops the layout when it was on it.
  void forget(const GameObject& object);
  // The layouts of the last get.
  const std::vector<CanvasLayout>& current() const { return layouts_; }
  // How many times it laid the screens out (tests and benchmarks read it).
  long layouts_made() const { return made_; }

 private:
  bool canvases_same(Engine& engine) const;
  std::vector<CanvasLayout> layouts_;
  LayoutRecord record_;
  struct CanvasKey {
    int id;
    int sort_order;
    Vec2 reference_size;
    bool operator==(const CanvasKey&) const = default;
  };
  std::vector<CanvasKey> canvases_;
  mutable std::vector<Canvas*> roots_;
  Vec2 screen_{-1, -1};
  SafeArea insets_{};
  bool valid_ = false;
  long made_ = 0;
};

// The root canvases that are laid out, by their key order (sort order, then creation).
void root_canvases(Engine& engine, std::vector<Canvas*>& out);

}  // namespace engine
