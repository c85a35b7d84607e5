// The screens' layout, kept from frame to frame: it is laid out again only when something it
// depends on changed (the window or its safe area, a canvas, an object shown, hidden, added, removed
// or re-parented on a screen, a component added, removed, enabled or disabled there, or a field
// the layout reads: a UIRect's placement, an object's scale, a scroll, a slider's value, a grid's
// cells, a widget's hit padding, an image or text taking pointers). Checking costs a walk over the
// laid-out objects comparing what the last layout read; nothing is allocated when nothing changed.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/ui/layout.h"

namespace engine {

class Engine;
class GameObject;

// What one layout read, object by object, to tell later whether it still holds, and where it
// placed each object from, to lay out again only the part of a screen that changed.
class LayoutRecord {
 public:
  void clear();
  // Notes an object as the layout places it, before its children; `close` follows after them.
  void open(GameObject& object, const NodePlacement& at);
  void close();
  // The parts of the screens that read differently now, as the nodes to lay out again with their
  // subtrees, in draw order and apart from one another. An object that reads differently is laid
  // out again from its parent, which places it (its rectangle, a grid's cell, a list's scroll).
  void changed(std::vector<uint32_t>& roots) const;
  // Puts the record of a new layout of node `i`'s subtree in place of the old one.
  void replace(uint32_t i, const LayoutRecord& fresh);

  size_t size() const { return nodes_.size(); }
  GameObject& object(uint32_t i) const { return *nodes_[i].object; }
  const NodePlacement& placement(uint32_t i) const { return nodes_[i].at; }
  int parent(uint32_t i) const { return nodes_[i].parent; }
  uint32_t subtree_end(uint32_t i) const { return nodes_[i].subtree_end; }
  bool holds(const GameObject* object) const { return objects_.count(object) != 0; }

 private:
  struct Node {
    GameObject* object;
    uint32_t begin, end;   // its words in words_
    uint32_t parts, parts_end;  // its components' parts in parts_
    int parent;            // its parent's node, -1 for a canvas
    uint32_t subtree_end;  // past its last descendant
    NodePlacement at;
  };
  void compact();
  std::vector<Node> nodes_;
  std::vector<uint32_t> open_;  // the nodes whose children are being noted
  std::vector<uint32_t> words_;
  std::vector<uint8_t> parts_;  // per component of each node: what it is for the layout
  size_t live_words_ = 0, live_parts_ = 0;  // the rest is left by replaced subtrees
  // How many nodes each object has: while parts are replaced one by one, an object that moved
  // from one part to another is in both for a moment.
  std::unordered_map<const GameObject*, int> objects_;
};

// The layouts of every root canvas for one screen, made again only when needed, and then only
// for the part of a screen that changed.
class LayoutCache {
 public:
  const std::vector<CanvasLayout>& get(Engine& engine, Vec2 screen, const SafeArea& insets);
  // Lays out again at the next get.
  void invalidate() { valid_ = false; }
  // An object is going: drops the layout when it was on it.
  void forget(const GameObject& object);
  // The layouts of the last get.
  const std::vector<CanvasLayout>& current() const { return layouts_; }
  // How many times it laid the screens out, wholly or in part, and how many objects it placed in
  // all (tests and benchmarks read them).
  long layouts_made() const { return made_; }
  long objects_placed() const { return placed_; }

 private:
  bool canvases_same(Engine& engine) const;
  void lay_out_again(uint32_t node);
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
  std::vector<uint32_t> changed_;
  LayoutRecord fresh_record_;
  std::vector<UINode> fresh_nodes_;
  Vec2 screen_{-1, -1};
  SafeArea insets_{};
  bool valid_ = false;
  long made_ = 0;
  long placed_ = 0;
};

// The root canvases that are laid out, by their key order (sort order, then creation).
void root_canvases(Engine& engine, std::vector<Canvas*>& out);

}  // namespace engine
