/*
 * Builds one cell per record of the "Animals" table from a template and keeps the cells in
 * ButtonDic under their record keys. A click runs ClickCell, which switches between the go and
 * unlock buttons, announces the animal through SendChoosePlayer and moves the selection marker. A
 * locked choice is remembered in WantUnLockedId, which UnLockAnimal reads to charge diamonds and
 * add the animal to the save. BuildGrid and Init both treat record 1 as the first selection.
 */
#include "game/screens/ChooseView.h"

#include "engine/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/clone.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/MainManager.h"
#include "game/core/UIManager.h"
#include "game/player/PublicFunction.h"
#include "game/screens/LanguageManager.h"

namespace {

// Looks at direct children only and returns the first with that name, or null, so callers test the
// result.
engine::GameObject* Child(engine::GameObject& cell, const char* name) {
  for (engine::Transform* t : cell.transform().children())
    if (t->game_object().name() == name) return &t->game_object();
  return nullptr;
}

// The presence of the key is what counts; the value stored under it is not read.
bool Unlocked(const std::string& key) {
  return DataManager::instance && DataManager::instance->GetData().AnimalsDic.count(key) > 0;
}

// Ten diamonds per level, so an animal of Level 3 costs 30.
int Price(int id) { return ConfigManager::GetConfigById("Animals", id).GetInt("Level") * 10; }

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->set_active(on);
}

}  // namespace

void ChooseView::on_start() {
  BuildGrid();
  Init();
  if (MainManager::instance) MainManager::instance->TimeRunDic = 1;
}

void ChooseView::BuildGrid() {
  engine::GameObject* base = ButtonBase.get();
  engine::GameObject* father = ButonFather.get();
  // Without a template or a grid no cell is made; ButtonDic stays empty and ClickCell then ignores
  // every key.
  if (!base || !father) return;
  const engine::Json& table = ConfigManager::GetAllConfig("Animals");
  for (auto it = table.begin(); it != table.end(); ++it) {
    const std::string key = it.key();
    // Record keys have to be decimal numbers, because std::stoi throws on text it can't read.
    ConfigRecord record = ConfigManager::GetConfigById("Animals", std::stoi(key));
    engine::GameObject& cell = engine::clone(*base, &father->transform());
    ButtonDic[key] = cell.ref();
    cell.transform().set_local_scale({1, 1, 1});
    for (engine::Transform* t : cell.transform().children()) {
      engine::GameObject& part = t->game_object();
      const std::string& name = part.name();
      if (name == "Icon") {
        if (auto* image = part.get<engine::Image>()) image->sprite = "Image/Icon/" + record.GetString("Animal");
      } else if (name == "Text") {
        if (auto* text = part.get<engine::Text>()) text->text = record.GetString("Animal");
      } else if (name == "ItemBg") {
        if (auto* image = part.get<engine::Image>()) image->color = PublicFunction::GetColor(record.GetInt("Level"));
      } else if (name == "Lock") {
        // The label appends a "0" to the level instead of calling Price: Level 3 reads "30", the
        // same as 3 * 10. A change to the price rule has to be made in both places.
        if (engine::Transform* p = t->find("Price"))
          if (auto* text = p->game_object().get<engine::Text>()) text->text = std::to_string(record.GetInt("Level")) + "0";
        if (Unlocked(key)) part.set_active(false);
      } else if (name == "Choosed") {
        // Record 1 starts out marked, matching Init, which shows its descriptions and announces
        // it. LastChoose must point at this marker so that the first click can hide it.
        if (key == "1") {
          LastChoose = part.ref();
          part.set_active(true);
        }
      }
    }
    if (auto* button = cell.get<engine::Button>()) {
      // The listener holds a Ref and not a bare pointer, so a click that arrives after the view
      // has gone does nothing. The key is copied into it because the loop's own string ends with
      // each pass.
      engine::Ref<ChooseView> self = ref<ChooseView>();
      button->add_click_listener([self, key] {
        if (ChooseView* view = self.get()) view->ClickCell(key);
      });
    }
    cell.set_active(true);
  }
}

void ChooseView::Init() {
  ConfigRecord first = ConfigManager::GetConfigById("Animals", 1);
  if (engine::Text* t = ActiveDescribe.get()) t->text = LanguageManager::GetText(first.GetInt("ActiveDescribe"));
  if (engine::Text* t = PassiveDescribe.get()) t->text = LanguageManager::GetText(first.GetInt("PassiveDescribe"));
  // Listeners learn of the default animal here, so a run can start without any cell having been
  // clicked.
  EventManager::DispatchEvent(Events::ChoosePlayerNum, 1);
  if (engine::Toggle* toggle = m_Toggle.get())
    toggle->add_change_listener([](bool on) {
      if (MainManager::instance) MainManager::instance->demon = on;
    });
}

void ChooseView::ClickCell(const std::string& key) {
  auto found = ButtonDic.find(key);
  // An unknown key, or a cell that no longer exists, leaves the selection as it was.
  if (found == ButtonDic.end() || !found->second) return;
  // UnLockAnimal turns this id back into a key for ButtonDic and AnimalsDic, so a record's "id"
  // has to equal its key in the table.
  int id = ConfigManager::GetConfigById("Animals", std::stoi(key)).GetInt("id");
  if (Unlocked(key)) {
    SetActive(GoButton, true);
    SetActive(UnLockButton, false);
  } else {
    WantUnLockedId = id;
    SetActive(GoButton, false);
    SetActive(UnLockButton, true);
    if (engine::Text* t = UnLockPrice.get()) t->text = std::to_string(Price(id));
    // Greyed while the balance is short: a press would be refused anyway.
    if (engine::GameObject* u = UnLockButton.get())
      if (auto* button = u->get<engine::Button>())
        button->interactable = DataManager::instance && DataManager::instance->GetDiamondNum() >= Price(id);
  }
  // Sent for locked animals too, so their skills can be read before buying.
  SendChoosePlayer(id);
  // The old marker is hidden before the new one is shown. When the selected cell is clicked again
  // both are the same object, and the other order would leave it hidden.
  SetActive(LastChoose, false);
  if (engine::GameObject* marker = Child(*found->second, "Choosed")) {
    LastChoose = marker->ref();
    marker->set_active(true);
  }
}

void ChooseView::SendChoosePlayer(int id) {
  EventManager::DispatchEvent(Events::ChoosePlayerNum, id);
  ConfigRecord record = ConfigManager::GetConfigById("Animals", id);
  if (engine::Text* t = ActiveDescribe.get()) t->text = LanguageManager::GetText(record.GetInt("ActiveDescribe"));
  if (engine::Text* t = PassiveDescribe.get()) t->text = LanguageManager::GetText(record.GetInt("PassiveDescribe"));
}

void ChooseView::UnLockAnimal() {
  DataManager* data = DataManager::instance;
  // WantUnLockedId is 0 until a locked cell has been clicked, and then there is nothing to buy.
  if (!data || WantUnLockedId <= 0) return;
  int price = Price(WantUnLockedId);
  // The balance is tested again here because the button's greyed state was worked out at the click
  // and this method can also be called as an op.
  if (data->GetDiamondNum() < price) return;
  const std::string key = std::to_string(WantUnLockedId);
  if (auto it = ButtonDic.find(key); it != ButtonDic.end() && it->second)
    if (engine::GameObject* lock = Child(*it->second, "Lock")) lock->set_active(false);
  SendChoosePlayer(WantUnLockedId);
  // The charge and the new entry both come before SaveData, so one save holds the two together.
  // With a balance of 25 and a Level 2 animal, 20 is taken and 5 remains.
  data->DiamondChange(-price);
  data->GetData().AnimalsDic[key] = true;
  data->SaveData();
  // The animal is still selected, so the two buttons are swapped here without another click on its
  // cell.
  SetActive(GoButton, true);
  SetActive(UnLockButton, false);
}

void ChooseView::LetGo() {
  if (MainManager::instance) MainManager::instance->NextLevel();
}

void ChooseView::Back() {
  if (!UIManager::instance) return;
  UIManager::instance->Open("StartViewUI");
  UIManager::instance->Close("ChoosePlayerViewUI");
}

void RegisterChooseView(engine::Registry& registry) {
  registry.add<ChooseView>("ChooseView")
      .field("ButtonBase", &ChooseView::ButtonBase)
      .field("ButonFather", &ChooseView::ButonFather)
      .field("ActiveDescribe", &ChooseView::ActiveDescribe)
      .field("PassiveDescribe", &ChooseView::PassiveDescribe)
      .field("GoButton", &ChooseView::GoButton)
      .field("UnLockButton", &ChooseView::UnLockButton)
      .field("m_Toggle", &ChooseView::m_Toggle)
      .field("LastChoose", &ChooseView::LastChoose)
      .field("WantUnLockedId", &ChooseView::WantUnLockedId)
      .field("UnLockPrice", &ChooseView::UnLockPrice)
      .op("LetGo", &ChooseView::LetGo)
      .op("UnLockAnimal", &ChooseView::UnLockAnimal)
      .op("Back", &ChooseView::Back)
      .op("SendChoosePlayer", &ChooseView::SendChoosePlayer)
      .op("ClickCell", &ChooseView::ClickCell);
}
