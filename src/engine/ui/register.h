// Registers the screen components by name: Canvas, UIRect, Image, Text, Button, Slider, Toggle,
// ScrollList, GridLayout and DragArea; and the console command "insets".
#pragma once

namespace engine {

class Registry;

void register_ui_types(Registry& registry);

}  // namespace engine
