/*
 * Publishes the demo components to a registry under string names, so that they can be reached by
 * name as well as by C++ type. Each type starts with an add call, and the calls chained to it hand
 * over member pointers for fields and ops and small getter lambdas for properties. Nothing here
 * reads or changes a component.
 */
#include "engine/demo/demo.h"
#include "engine/registry.h"

namespace engine {

// The strings are separate from the members they stand for: renaming a member in C++ leaves its
// string as it was, so the two have to be changed together.
void register_demo_types(Registry& registry) {
  // on_start reduces facing to -1 or 1 and looks for a model and an animator when those were left
  // empty. The counters and state flags are bound through getters, so this registration gives no
  // way to write them.
  registry.add<DemoWalker>("DemoWalker")
      .field("speed", &DemoWalker::speed)
      .field("run_speed", &DemoWalker::run_speed)
      .field("left", &DemoWalker::left)
      .field("right", &DemoWalker::right)
      .field("turn_time", &DemoWalker::turn_time)
      .field("jump_speed", &DemoWalker::jump_speed)
      .field("min_pace", &DemoWalker::min_pace)
      .field("max_pace", &DemoWalker::max_pace)
      .field("ground_probe", &DemoWalker::ground_probe)
      .field("facing", &DemoWalker::facing)
      .field("model", &DemoWalker::model)
      .field("animator", &DemoWalker::animator)
      .field("dust", &DemoWalker::dust)
      .field("land", &DemoWalker::land)
      .property("grounded", [](const DemoWalker& w) { return w.grounded(); })
      .property("turning", [](const DemoWalker& w) { return w.turning(); })
      .property("running", [](const DemoWalker& w) { return w.running(); })
      .property("pace", [](const DemoWalker& w) { return w.pace(); })
      .property("turns", [](const DemoWalker& w) { return w.turns(); })
      .property("steps", [](const DemoWalker& w) { return w.steps(); })
      .property("jumps", [](const DemoWalker& w) { return w.jumps(); })
      .property("landings", [](const DemoWalker& w) { return w.landings(); })
      .op("Jump", &DemoWalker::Jump)
      .op("Run", &DemoWalker::Run)
      .op("SetPace", &DemoWalker::SetPace)
      .op("Step", &DemoWalker::Step);

  registry.add<DemoCaption>("DemoCaption")
      .field("chinese", &DemoCaption::chinese)
      .field("english", &DemoCaption::english)
      .field("line", &DemoCaption::line)
      .field("use_english", &DemoCaption::use_english)
      .field("text", &DemoCaption::text)
      .property("shown", [](const DemoCaption& c) { return c.shown(); })
      .op("Toggle", &DemoCaption::Toggle)
      .op("SetEnglish", &DemoCaption::SetEnglish)
      .op("ShowLine", &DemoCaption::ShowLine);

  // By name the trigger can be set up and observed, through inside and log, but it has no op to
  // drive it.
  registry.add<DemoTrigger>("DemoTrigger")
      .field("tag", &DemoTrigger::tag)
      .field("effect", &DemoTrigger::effect)
      .field("label", &DemoTrigger::label)
      .field("enter_line", &DemoTrigger::enter_line)
      .field("exit_line", &DemoTrigger::exit_line)
      .field("glow", &DemoTrigger::glow)
      .field("idle_color", &DemoTrigger::idle_color)
      .field("active_color", &DemoTrigger::active_color)
      .property("inside", [](const DemoTrigger& t) { return t.inside(); })
      .property("log", [](const DemoTrigger& t) { return t.log(); });

  // mono has a getter and no field, so a change made by name goes through SetMono.
  registry.add<DemoCamera>("DemoCamera")
      .field("target", &DemoCamera::target)
      .field("follow", &DemoCamera::follow)
      .field("min_x", &DemoCamera::min_x)
      .field("max_x", &DemoCamera::max_x)
      .field("mono_color", &DemoCamera::mono_color)
      .property("mono", [](const DemoCamera& c) { return c.mono(); })
      .op("SetMono", &DemoCamera::SetMono);

  registry.add<DemoParallax>("DemoParallax")
      .field("factor", &DemoParallax::factor)
      .field("drift", &DemoParallax::drift)
      .field("wrap", &DemoParallax::wrap);

  registry.add<DemoFill>("DemoFill").field("period", &DemoFill::period).field("image", &DemoFill::image);
}

}  // namespace engine
