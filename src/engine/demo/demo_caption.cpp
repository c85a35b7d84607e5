#include "engine/demo/demo.h"
#include "engine/engine.h"

namespace engine {

std::string DemoCaption::shown() const {
  const auto& lines = use_english ? english : chinese;
  if (line < 0 || size_t(line) >= lines.size()) return "";
  return lines[size_t(line)];
}

void DemoCaption::apply() {
  if (Text* t = text.get()) t->set_text(shown());
}

void DemoCaption::on_start() {
  if (!text) {
    if (auto* t = game_object().get<Text>()) text = t->ref<Text>();
  }
  apply();
}

void DemoCaption::Toggle() {
  // Every caption follows this one, so the screen never shows the two languages mixed up.
  bool english_now = !use_english;
  for (DemoCaption* c : engine().components_of<DemoCaption>()) c->SetEnglish(english_now);
}

void DemoCaption::SetEnglish(bool english_on) {
  use_english = english_on;
  apply();
}

void DemoCaption::ShowLine(int index) {
  line = index;
  apply();
}

}  // namespace engine
