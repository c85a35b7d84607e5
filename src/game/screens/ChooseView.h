// Animal selection: one cell per animal of the "Animals" table with its rarity colour, lock and
// price; the selected animal's skill descriptions; unlocking with diamonds; the upside-down switch;
// and the go button that starts a run with the selected animal.
#pragma once

#include <map>
#include <string>

#include "engine/engine.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

class ChooseView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> ButtonBase;          // the cell template, cloned once per animal
  engine::Ref<engine::GameObject> ButonFather;         // the grid the cells go into
  engine::Ref<engine::Text> ActiveDescribe;            // the selected animal's active skill
  engine::Ref<engine::Text> PassiveDescribe;           // and its passive skill
  engine::Ref<engine::GameObject> GoButton;            // shown while the selected animal is unlocked
  engine::Ref<engine::GameObject> UnLockButton;        // shown while it is locked
  engine::Ref<engine::Toggle> m_Toggle;                // the upside-down mode
  engine::Ref<engine::GameObject> LastChoose;          // the selection marker shown now
  int WantUnLockedId = 0;                              // the locked animal selected last
  std::map<std::string, engine::Ref<engine::GameObject>> ButtonDic;  // each cell by its record key
  engine::Ref<engine::Text> UnLockPrice;               // the price on the unlock button; optional

  void on_start() override;

  // Starts the run: the first level loads behind the loading cover.
  void LetGo();
  // Unlocks WantUnLockedId when the balance covers its price; otherwise nothing.
  void UnLockAnimal();
  void Back();
  void SendChoosePlayer(int id);
  // What a click on the cell of record `key` does (the console and tests press cells by key).
  void ClickCell(const std::string& key);

 private:
  void BuildGrid();
  void Init();
};

void RegisterChooseView(engine::Registry& registry);
