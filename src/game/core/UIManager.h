// Opens, closes, shows and hides the game's screens by name ("StartViewUI", "MainViewUI", ...),
// keeping at most one live copy of each.
#pragma once

#include <map>
#include <string>

#include "engine/engine.h"

class UIManager : public engine::Component {
 public:
  static UIManager* instance;

  void on_create() override;
  void on_destroy() override;

  // Makes sure a live copy of the screen exists; a hidden screen stays hidden.
  void Open(const std::string& UIName);
  // Destroys the screen and forgets it.
  void Close(const std::string& UIName);
  // Shows or hides an open screen without destroying it.
  void SetVisiable(const std::string& UIName, bool able);

  // The live screen object of a name, or nullptr.
  engine::GameObject* Find(const std::string& UIName) const;
  bool IsOpen(const std::string& UIName) const { return Find(UIName) != nullptr; }

 private:
  void TestSingleton();
  std::map<std::string, engine::Ref<engine::GameObject>> UIMap;
};

void RegisterUIManager(engine::Registry& registry);
