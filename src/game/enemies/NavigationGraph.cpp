#include "game/enemies/NavigationGraph.h"

#include "engine/registry.h"

namespace {
// The level holds one graph; a handle, so a graph gone with its engine reads as missing.
engine::Ref<NavigationGraph>& CurrentGraph() {
  static engine::Ref<NavigationGraph> current;
  return current;
}
}  // namespace

void NavigationGraph::on_create() { CurrentGraph() = ref<NavigationGraph>(); }

void NavigationGraph::on_frame() {}

void NavigationGraph::on_destroy() {
  if (CurrentGraph().get() == this) CurrentGraph().reset();
}

NavigationGraph* NavigationGraph::Current() { return CurrentGraph().get(); }

void RegisterNavigationGraph(engine::Registry& registry) {
  registry.add<NavigationGraph>("NavigationGraph")
      .field("Walk", &NavigationGraph::Walk)
      .field("Fly", &NavigationGraph::Fly)
      .field("Budget", &NavigationGraph::Budget);
}
