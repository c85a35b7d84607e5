/*
 * Makes the screen components known to the registry under fixed names and adds two console
 * commands. register_ui_types ties each quoted name to a member, a getter or an operation, so
 * renaming a C++ member does not change the name the registry was given. The insets command reads
 * or sets the safe area that the widget command then passes on when it asks the UISystem for
 * layouts. Both commands report bad input by throwing ContentError.
 */
#include "engine/ui/register.h"

#include <sstream>

#include "engine/console.h"
#include "engine/input/input.h"
#include "engine/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/drag_area.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// "insets L T R B": the safe area's insets in window pixels; without arguments prints them.
std::string insets_command(Engine&, const std::string& args) {
  // Arguments that do not begin with a number count as none and print the insets. "0 44 0 34" sets
  // left 0, top 44, right 0 and bottom 34, while "0 44" throws before set_safe_area, so the old
  // insets stay.
  std::istringstream in(args);
  SafeArea s;
  if (!(in >> s.left)) {
    const SafeArea& now = safe_area();
    Json j = Json::array({now.left, now.top, now.right, now.bottom});
    return j.dump();
  }
  if (!(in >> s.top >> s.right >> s.bottom))
    throw ContentError("insets takes four numbers: left top right bottom");
  set_safe_area(s);
  return "";
}

// Whether `object` is named by `path`: its own name last, its parents' before it ("Pad/Jump").
bool named_by(const GameObject& object, const std::string& path) {
  // Compares from the last name upwards: for "Pad/Jump" the object must be called Jump and its
  // parent Pad, whatever lies above Pad. A path with more names than the object has ancestors
  // fails once o is null, and an empty path matches nothing.
  std::vector<std::string> names;
  std::istringstream in(path);
  for (std::string name; std::getline(in, name, '/');) names.push_back(name);
  const GameObject* o = &object;
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (!o || o->name() != *name) return false;
    Transform* parent = o->transform().parent();
    o = parent ? &parent->game_object() : nullptr;
  }
  return !names.empty();
}

// "widget PATH": where the screen object PATH (its name, or "Parent/Name") is on the window, in window
// pixels, the top-most one when several match, for scripts and the browser's tests that tap it.
std::string widget_command(Engine& engine, const std::string& args) {
  // Only spaces at the two ends are dropped; those inside a name are part of it.
  std::string path = args;
  while (!path.empty() && path.back() == ' ') path.pop_back();
  while (!path.empty() && path.front() == ' ') path.erase(0, 1);
  if (path.empty()) throw ContentError("widget needs the name of a screen object");
  UISystem* ui = engine.system<UISystem>();
  if (!ui) throw ContentError("this engine has no screens");
  const Vec2 window{float(Input::window_width()), float(Input::window_height())};
  const auto& layouts = ui->layouts_for_drawing(engine, window, safe_area());
  for (auto canvas = layouts.rbegin(); canvas != layouts.rend(); ++canvas) {
    for (auto node = canvas->nodes.rbegin(); node != canvas->nodes.rend(); ++node) {
      if (!node->object || !named_by(*node->object, path)) continue;
      // This is the node's plain rectangle, neither cut by a scroll list's clip nor grown by the
      // hit padding, so a row scrolled out of view still reports where it lies.
      Rect px = canvas->scale.rect_to_pixels(node->rect);
      Json j = Json::object();
      j["rect"] = Json::array({px.x0, px.y0, px.x1, px.y1});
      j["center"] = Json::array({px.center().x, px.center().y});
      j["widget"] = node->widget != nullptr;
      return format_json(j);
    }
  }
  // Hidden objects have no node in the layouts, so they end up here just like a name that does not
  // exist.
  throw ContentError("no screen object \"" + path + "\" is showing");
}

}  // namespace

void register_ui_types(Registry& registry) {
  // LayoutCache keeps both fields in its CanvasKey, so a change to either one lays the screens out
  // again.
  registry.add<Canvas>("Canvas")
      .field("reference_size", &Canvas::reference_size)
      .field("sort_order", &Canvas::sort_order);

  // read_object notes these five fields; another field that affects placement would need its words
  // there too.
  registry.add<UIRect>("UIRect")
      .field("anchor_min", &UIRect::anchor_min)
      .field("anchor_max", &UIRect::anchor_max)
      .field("pivot", &UIRect::pivot)
      .field("size", &UIRect::size)
      .field("offset", &UIRect::offset)
      .property("rect", [](const UIRect& r) {
        return std::vector<float>{r.rect().x0, r.rect().y0, r.rect().x1, r.rect().y1};
      });

  // raycast_target lets an object without a widget take pointers: the layout sets the node's
  // blocks from it, and hit_test passes over nodes that have neither. The same goes for Text.
  registry.add<Image>("Image")
      .field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("fill_method", &Image::fill_method)
      .field("fill_origin", &Image::fill_origin)
      .field("fill_amount", &Image::fill_amount)
      .field("fill_clockwise", &Image::fill_clockwise)
      .field("raycast_target", &Image::raycast_target)
      .field("sliced", &Image::sliced)
      .field("border", &Image::border)
      .op("set_sprite", &Image::set_sprite)
      .op("set_fill_amount", &Image::set_fill_amount);

  registry.add<Text>("Text")
      .field("text", &Text::text)
      .field("font_size", &Text::font_size, 1, 512)
      .field("color", &Text::color)
      .field("h_align", &Text::h_align)
      .field("v_align", &Text::v_align)
      .field("wrap", &Text::wrap)
      .field("line_spacing", &Text::line_spacing, 0, 10)
      .field("font", &Text::font)
      .field("raycast_target", &Text::raycast_target)
      .op("set_text", &Text::set_text);

  registry.add<Button>("Button")
      .field<bool>("interactable", &Button::interactable)
      .field<Ref<GameObject>>("target", &Button::target)
      .field("hit_padding", &Button::hit_padding)
      .field("on_click", &Button::on_click)
      .field("on_down", &Button::on_down)
      .field("on_up", &Button::on_up)
      .field("pressed_tint", &Button::pressed_tint)
      .field("disabled_tint", &Button::disabled_tint)
      .property("held", [](const Button& b) { return b.held(); })
      .property("pressed", [](const Button& b) { return b.pressed(); })
      .op("click", &Button::click);

  // Slider inherits interactable and target, so their member pointers belong to a base class, and
  // the field type is spelled out. Assigning value directly skips set_value, and with it the
  // clamping, the binding and the listeners; the set_value operation goes through all three.
  registry.add<Slider>("Slider")
      .field<bool>("interactable", &Slider::interactable)
      .field<Ref<GameObject>>("target", &Slider::target)
      .field("value", &Slider::value)
      .field("direction", &Slider::direction)
      .field("on_change", &Slider::on_change)
      .field("fill", &Slider::fill)
      .field("handle", &Slider::handle)
      .op("set_value", &Slider::set_value);

  registry.add<Toggle>("Toggle")
      .field<bool>("interactable", &Toggle::interactable)
      .field<Ref<GameObject>>("target", &Toggle::target)
      .field("is_on", &Toggle::is_on)
      .field("on_change", &Toggle::on_change)
      .field("checkmark", &Toggle::checkmark)
      .field("pressed_tint", &Toggle::pressed_tint)
      .field("disabled_tint", &Toggle::disabled_tint)
      .op("set_is_on", &Toggle::set_is_on);

  // scroll and scroll_by are in canvas units, with positive y moving the content up.
  // scroll_to_start only sets a flag, which the next clamped_scroll with a known range applies.
  registry.add<ScrollList>("ScrollList")
      .field<bool>("interactable", &ScrollList::interactable)
      .field("content", &ScrollList::content)
      .field("vertical", &ScrollList::vertical)
      .field("horizontal", &ScrollList::horizontal)
      .field("clip", &ScrollList::clip)
      .field("scroll", &ScrollList::scroll)
      .op("scroll_to_start", &ScrollList::scroll_to_start)
      .op("scroll_by", &ScrollList::scroll_by);

  // All six fields are among the words read_object notes, so changing any of them leads to a new
  // layout.
  registry.add<GridLayout>("GridLayout")
      .field("cell_size", &GridLayout::cell_size, 0, 100000)
      .field("spacing", &GridLayout::spacing)
      .field("columns", &GridLayout::columns, 0, 1000)
      .field("padding", &GridLayout::padding)
      .field("align", &GridLayout::align)
      .field("fit", &GridLayout::fit);

  registry.add<DragArea>("DragArea")
      .field<bool>("interactable", &DragArea::interactable)
      .field<Ref<GameObject>>("target", &DragArea::target)
      .field("on_begin", &DragArea::on_begin)
      .field("on_move", &DragArea::on_move)
      .field("on_end", &DragArea::on_end)
      .property("dragging", [](const DragArea& d) { return d.dragging(); })
      .property("position", [](const DragArea& d) { return d.position(); })
      .property("screen_position", [](const DragArea& d) { return d.screen_position(); });

  registry.add_command("insets", insets_command);
  registry.add_command("widget", widget_command);
}

}  // namespace engine
