#include "engine/engine.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <unordered_set>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/builtin_types.h"
#include "engine/data_file.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/registry.h"
#include "engine/render/render_system.h"
#include "engine/scheduler.h"
#include "engine/tween_system.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Runs a batch of hooks to its end even when some throw, so that no component is left half started
// or never destroyed; the first error is raised once the batch is done.
class FirstError {
 public:
  template <class F>
  void run(F&& hook) {
    try {
      hook();
    } catch (...) {
      // Later errors of the same batch are dropped, so the one reported is the first cause and not
      // a consequence of it.
      if (!first_) first_ = std::current_exception();
    }
  }
  void rethrow() {
    // The exchange empties first_ before throwing, so a second call does nothing until another
    // hook has failed.
    if (first_) std::rethrow_exception(std::exchange(first_, nullptr));
  }

 private:
  std::exception_ptr first_;
};

}  // namespace

Engine* Engine::current_ = nullptr;

namespace {
// The position here is the index into hook_lists_, and call_on_components maps a hook bit to the
// same 0, 1 and 2; the two must change together.
constexpr Hooks::Bits kFrameHooks[3] = {Hooks::FixedStep, Hooks::Frame, Hooks::LateFrame};
}  // namespace

Engine::AreaStates& Engine::detached_area_states() {
  // Built on first use and kept until the program ends, so state made while no engine runs
  // outlives the engines that come and go.
  static AreaStates states;
  return states;
}

Engine::Engine()
    : registry_(std::make_unique<Registry>()),
      scheduler_(std::make_unique<Scheduler>()),
      tweens_(std::make_unique<TweenSystem>()) {
  // Set before the types and systems are made, so that code they run can already call engine().
  current_ = this;
  register_builtin_types(*registry_);
  // Present from the start: the first collider may appear while another system is being stepped,
  // and adding a system then would pull the list of systems from under that loop.
  add_system(std::make_unique<PhysicsSystem>());
  // Systems are stepped, drawn and told of destroyed objects in the order they are added: physics,
  // then rendering, then UI.
  add_system(std::make_unique<RenderSystem>(*this));
  add_system(std::make_unique<UISystem>());
}

Engine::~Engine() {
  // Everything goes, persistent or not, with the usual notifications.
  std::vector<int> roots;
  // Ids and not pointers, because a hook run for one root may destroy another; find_object then
  // returns null for it and it is skipped.
  for (auto* r : root_objects()) roots.push_back(r->instance_id());
  FirstError errors;  // a destructor cannot throw: what a hook raises here is dropped
  for (int id : roots)
    if (GameObject* o = find_object(id)) errors.run([&] { destroy_now(*o); });
  // The systems outlast the objects because destroy_now tells each of them about every object it
  // frees.
  systems_.clear();
  // The areas' and the game's state goes last, with this engine still current for what it closes
  // (a sound device).
  area_states_.clear();
  // Another engine may have been made since and become current; its pointer must stay.
  if (current_ == this) current_ = nullptr;
}

void Engine::set_data_dir(std::string dir) {
  // The lock belongs to one directory, so a real change gives it up and the next claim tries the
  // new place. Setting the same path again keeps the lock.
  if (dir != data_dir_) data_dir_lock_.reset();
  data_dir_ = std::move(dir);
}

bool Engine::claim_data_dir(std::string* why_not) {
  // The attempt is made once per directory and its outcome kept, whether or not the lock was
  // obtained.
  if (!data_dir_lock_) data_dir_lock_ = std::make_unique<DataDirLock>(data_dir_);
  if (why_not) *why_not = data_dir_lock_->why_not();
  return data_dir_lock_->held();
}

DataFileWriter& Engine::data_writer() {
  if (!writer_) writer_ = std::make_unique<DataFileWriter>(false);
  return *writer_;
}

void Engine::set_background_writes(bool background) {
  // Without a writer yet this goes on and makes one, so the chosen mode holds even before the
  // first data_writer() call.
  if (writer_ && writer_->background() == background) return;
  writer_.reset();  // finishes what the old one had
  writer_ = std::make_unique<DataFileWriter>(background);
}

Engine& Engine::current() {
  assert(current_ && "no engine is running");
  return *current_;
}

bool Engine::has_current() { return current_ != nullptr; }

GameObject& Engine::create_object(std::string name, Transform* parent) {
  // Ids rise and objects_ is sorted by them, so walking the map visits objects in creation order.
  int id = next_instance_id();
  auto obj = std::make_unique<GameObject>(*this, std::move(name), id);
  GameObject& ref = *obj;
  objects_.emplace(id, std::move(obj));
  if (parent) ref.transform().set_parent(parent, false);
  return ref;
}

const ComponentKind& Engine::kind_of(const Component& c) {
  // typeid on a reference gives the concrete type, so components of one class share a record
  // however they are reached.
  auto& slot = kinds_[&typeid(c)];
  if (!slot) slot = std::make_unique<ComponentKind>();
  return *slot;
}

void Engine::catch_up(const ComponentKind& kind, const Component& sample) const {
  auto& k = const_cast<ComponentKind&>(kind);
  // lists_checked is a cursor into list_order_: with five lists made and three already tested for
  // this kind, only the last two are tested now. One sample is enough because membership depends
  // on the type alone.
  while (k.lists_checked < list_order_.size()) {
    int slot = list_order_[k.lists_checked++];
    if (k.is(slot, lists_[size_t(slot)]->test, sample)) k.lists.push_back(slot);
  }
}

const ComponentList& Engine::list_for(int slot, detail::TypeTest test) const {
  size_t s = size_t(slot);
  if (s < lists_.size() && lists_[s]) return *lists_[s];
  if (lists_.size() <= s) lists_.resize(s + 1);
  lists_[s] = std::make_unique<ComponentList>();
  ComponentList& list = *lists_[s];
  list.test = test;
  // Recorded before the walk below, so that catch_up sees the new slot and adds it to the matching
  // kinds; component_added then appends later components of those kinds by itself.
  list_order_.push_back(slot);
  // live_ is in creation order, so the list comes out sorted by id, which drop needs for its
  // binary search.
  for (Component* c : live_) {
    if (!c) continue;
    catch_up(*c->kind_, *c);
    if (c->kind_->is(slot, test, *c)) list.entries.push_back({c->instance_id_, c});
  }
  return list;
}

namespace {

void compact(ComponentList& list) {
  // Compacts only with more than 32 holes that also make up over half of the list: 40 holes in 100
  // entries stay, 60 in 100 go. This keeps the cost of erasing small per removal.
  if (list.holes <= 32 || list.holes * 2 <= list.entries.size()) return;
  auto& e = list.entries;
  e.erase(std::remove_if(e.begin(), e.end(), [](const ComponentList::Entry& x) { return !x.component; }), e.end());
  list.holes = 0;
}

void drop(ComponentList& list, const Component& c) {
  auto it = std::lower_bound(list.entries.begin(), list.entries.end(), c.instance_id(),
                             [](const ComponentList::Entry& e, int id) { return e.id < id; });
  if (it != list.entries.end() && it->component == &c) {
    // The entry keeps its id and its place, so the list stays sorted and a walk by index does not
    // skip a neighbour.
    it->component = nullptr;
    ++list.holes;
  }
}

}  // namespace

// run_destroy_queue calls this at its end, when the frame's hook walks are over; moving entries
// during such a walk would shift the indexes under it.
void Engine::compact_lists() {
  for (auto& list : lists_)
    if (list) compact(*list);
  for (auto& list : hook_lists_) compact(list);
}

void Engine::component_added(Component& c, GameObject& owner) {
  c.instance_id_ = next_instance_id();
  c.live_index_ = live_.size();
  live_.push_back(&c);
  c.kind_ = &kind_of(c);
  for (int h = 0; h < 3; ++h)
    if (c.kind_->takes(kFrameHooks[h])) hook_lists_[h].entries.push_back({c.instance_id_, &c});
  // Must come before the loop below: the kind's own lists are complete only once it has been
  // tested against the lists made since its last component.
  catch_up(*c.kind_, c);
  for (int slot : c.kind_->lists) lists_[size_t(slot)]->entries.push_back({c.instance_id_, &c});
  // While a template is being built its hooks wait for finish_instantiation, so on_create finds
  // the whole tree in place.
  if (owner.in_instantiation_) return;
  refresh_activation(owner, owner.transform().parent() ? owner.transform().parent()->game_object().active_in_hierarchy()
                                                        : true);
}

void Engine::activation_changed(GameObject& object) {
  Transform* p = object.transform().parent();
  refresh_activation(object, p ? p->game_object().active_in_hierarchy() : true);
}

void Engine::component_enabled_changed(Component& c) {
  GameObject& o = c.game_object();
  Transform* p = o.transform().parent();
  refresh_activation(o, p ? p->game_object().active_in_hierarchy() : true);
}

// Brings the components of an object and its subtree in line with their active state: on_create
// once, then on_enable or on_disable where the state differs from what was last notified. Calling
// it again without a change fires nothing.
void Engine::refresh_activation(GameObject& object, bool parent_active) {
  if (object.in_instantiation_) return;
  bool active = parent_active && object.active_self();
  // Index loop: a hook may add components to this object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (c->dying_) continue;
    if (active && !c->created_) {
      // Each flag is set before its hook, so a hook that leads back into this function does not
      // fire a second time.
      c->created_ = true;
      c->on_create();
    }
    // Read after on_create, which may have disabled or destroyed the component.
    bool should_enable = active && c->enabled_ && !c->dying_;
    if (should_enable && !c->enabled_notified_) {
      c->enabled_notified_ = true;
      c->on_enable();
      // A component switched off and on before its start is queued twice; flush_starts skips the
      // second entry because started_ is then set.
      if (!c->started_) pending_start_.push_back(c->ref());
    } else if (!should_enable && c->enabled_notified_) {
      c->enabled_notified_ = false;
      c->on_disable();
    }
  }
  auto children = object.transform().children();  // copy: hooks may re-parent
  for (Transform* child : children) refresh_activation(child->game_object(), active);
}

void Engine::finish_instantiation(GameObject& root) {
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // The flag is cleared over the whole subtree before activation begins, since
    // refresh_activation turns back at an object that still has it.
    o->in_instantiation_ = false;
    for (Transform* c : o->transform().children()) stack.push_back(&c->game_object());
  }
  Transform* p = root.transform().parent();
  refresh_activation(root, p ? p->game_object().active_in_hierarchy() : true);
}

void Engine::destroy(GameObject& object, float delay) {
  if (delay > 0) {
    // The timer is owned by the object's token, so it is cancelled if the object goes first, and
    // it holds an id instead of a pointer.
    scheduler_->add_timer(object.token_, delay, 0, false, [this, id = object.instance_id()] {
      if (GameObject* o = find_object(id)) destroy(*o);
    });
    return;
  }
  if (object.destroy_requested_) return;
  object.destroy_requested_ = true;
  destroy_queue_.push_back(&object);
}

void Engine::destroy(Component& component) {
  if (component.dying_) return;
  component_destroy_queue_.push_back(&component);
  // From here on the frame hooks and components() pass it over, though its memory and its
  // on_disable and on_destroy wait for run_destroy_queue.
  component.dying_ = true;
}

void Engine::dont_destroy_on_load(GameObject& object) { object.transform().root()->game_object().persistent_ = true; }

GameObject* Engine::find_object(int instance_id) const {
  auto it = objects_.find(instance_id);
  return it == objects_.end() ? nullptr : it->second.get();
}

GameObject* Engine::find_object(std::string_view name) const {
  // A linear walk that returns the oldest object of that name, inactive ones included; the tag
  // search below leaves inactive ones out.
  for (auto& [id, o] : objects_)
    if (o->name() == name && !o->destroyed()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::find_objects_with_tag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& [id, o] : objects_)
    if (o->tag() == tag && !o->destroyed() && o->active_in_hierarchy()) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> Engine::root_objects() const {
  std::vector<GameObject*> out;
  for (auto& [id, o] : objects_)
    if (!o->transform().parent()) out.push_back(o.get());
  return out;
}

std::vector<Component*> Engine::components() const {
  std::vector<Component*> out;
  out.reserve(live_.size() - live_holes_);
  for (Component* c : live_)
    if (c && !c->dying_) out.push_back(c);
  return out;
}

// A second request before the next frame replaces the first.
void Engine::load_scene(std::string name) { pending_scene_ = std::move(name); }

void Engine::add_scene_loaded(const void* owner, std::string key, SceneLoaded fn) {
  scene_loaded_.push_back({owner, std::move(key), std::move(fn)});
}

void Engine::remove_scene_loaded(const void* owner, const std::string& key) {
  for (auto it = scene_loaded_.begin(); it != scene_loaded_.end(); ++it)
    if (it->owner == owner && it->key == key) {
      scene_loaded_.erase(it);
      return;
    }
}

void Engine::run_pending_scene_load() {
  if (!pending_scene_) return;
  std::string name = std::move(*pending_scene_);
  // Cleared before loading, so a missing scene is not tried again each frame, and a load_scene
  // call made by a hook during this load is kept for the next frame.
  pending_scene_.reset();
  const Json* scene = Resources::json("Scenes/" + name);
  // Thrown before anything is destroyed, so the old scene stays when the new one is missing.
  if (!scene) throw ContentError("scene \"" + name + "\" not found (Scenes/" + name + ".json)");

  std::vector<int> doomed;
  for (auto* r : root_objects())
    if (!r->persistent()) doomed.push_back(r->instance_id());
  // The old scene goes whole and the new one comes in even when a hook throws; the error follows.
  FirstError errors;
  for (int id : doomed)
    if (GameObject* o = find_object(id)) errors.run([&] { destroy_now(*o); });
  active_scene_ = name;
  instantiate_scene(*scene, name);

  // A callback may remove itself (or others) while the list is walked: walk a copy and check
  // that each entry is still registered before calling it.
  auto snapshot = scene_loaded_;
  Scene loaded{name};
  for (auto& entry : snapshot) {
    bool still = std::any_of(scene_loaded_.begin(), scene_loaded_.end(),
                             [&](const SceneLoadedEntry& e) { return e.owner == entry.owner && e.key == entry.key; });
    if (still) entry.fn(loaded, LoadSceneMode::Single);
  }
  if (auto* rs = system<RenderSystem>()) rs->scene_loaded(name);
  errors.rethrow();
}

void Engine::flush_starts() {
  // One that throws counts as started (it is not started again); the others of the batch still start.
  FirstError errors;
  // An on_start may create or enable components; they land in the emptied queue and are started in
  // another pass of this same call.
  while (!pending_start_.empty()) {
    auto batch = std::move(pending_start_);
    pending_start_.clear();
    for (auto& r : batch) {
      Component* c = r.get();
      // An entry skipped for being inactive is not lost: started_ is still false, so its next
      // on_enable queues it again.
      if (!c || c->started_ || c->dying_ || !c->is_active_and_enabled() || c->game_object().destroyed()) continue;
      c->started_ = true;
      errors.run([c] { c->on_start(); });
    }
  }
  errors.rethrow();
}

template <class F>
void Engine::for_each_live(ComponentList& list, Hooks::Bits bit, F&& f) {
  // The count is taken once, so components added by a hook wait for the next walk. Access is by
  // index because such an addition may reallocate the entries.
  size_t n = list.entries.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list.entries[i].component;
    if (!c) continue;
    if (!c->kind_->takes(bit)) {
      list.entries[i].component = nullptr;
      ++list.holes;
      continue;
    }
    if (!c->started_ || c->dying_ || !c->enabled_notified_ || c->object_->destroy_requested_) continue;
    f(*c);
  }
}

void Engine::call_on_components(void (Component::*hook)(), Hooks::Bits bit) {
  int h = bit == Hooks::FixedStep ? 0 : bit == Hooks::Frame ? 1 : 2;
  for_each_live(hook_lists_[h], bit, [hook](Component& c) { (c.*hook)(); });
}

void Engine::fixed_step() {
  flush_starts();
  call_on_components(&Component::on_fixed_step, Hooks::FixedStep);
  for (auto& s : systems_) s->fixed_step(*this, time_.fixed_delta);
  // Advanced last, so hooks and systems see the time at which the step begins.
  time_.fixed_time += time_.fixed_delta;
}

void Engine::step_frame(float dt) {
  run_pending_scene_load();
  time_.unscaled_delta = dt;
  time_.delta = dt * time_.time_scale;
  time_.time += time_.delta;
  time_.unscaled_time += dt;
  time_.frame_count++;

  flush_starts();
  fixed_accumulator_ += time_.delta;
  int steps = 0;
  // With a fixed_delta of 0.02, a scaled frame of 0.05 runs two steps and carries 0.01 over;
  // another such frame then has 0.06 and runs three. The 1e-6 keeps rounding from pushing a due
  // step into the next frame.
  while (fixed_accumulator_ + 1e-6 >= time_.fixed_delta && steps < time_.max_fixed_steps_per_frame) {
    fixed_step();
    fixed_accumulator_ -= time_.fixed_delta;
    ++steps;
  }
  if (steps == time_.max_fixed_steps_per_frame && fixed_accumulator_ > time_.fixed_delta)
    fixed_accumulator_ = 0;  // drop what a slow frame cannot catch up
  // The tolerance above can let a step run slightly early and leave a tiny negative rest.
  if (fixed_accumulator_ < 0) fixed_accumulator_ = 0;

  flush_starts();
  call_on_components(&Component::on_frame, Hooks::Frame);
  scheduler_->advance(time_.delta, dt);
  tweens_->advance(time_.delta);
  for (auto& s : systems_) s->frame(*this, time_.delta);
  call_on_components(&Component::on_late_frame, Hooks::LateFrame);
  // Runs before rendering, so objects destroyed during this frame are not drawn in it.
  run_destroy_queue();
  for (auto& s : systems_) s->render(*this);
  Input::end_frame();
}

void Engine::step_seconds(float seconds, float frame) {
  double left = seconds;
  // 0.04 s at 1/60 s makes two full frames and one of about 0.0067 s; the tolerance avoids an
  // extra frame for rounding dust. The frame length must be above zero for the loop to end.
  while (left > 1e-6) {
    float dt = float(std::min<double>(frame, left));
    step_frame(dt);
    left -= dt;
  }
}

void Engine::run_destroy_queue() {
  // Hooks run here may queue more destruction; go on until none is left. Every queued component and
  // object goes even when a hook throws; the first error is raised at the end.
  FirstError errors;
  while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
    auto comps = std::move(component_destroy_queue_);
    component_destroy_queue_.clear();
    for (Component* c : comps) {
      GameObject& o = c->game_object();
      if (o.destroy_requested_) continue;  // goes with its object
      if (c->enabled_notified_) {
        c->enabled_notified_ = false;
        errors.run([c] { c->on_disable(); });
      }
      c->destroy_notified_ = true;
      if (c->created_) errors.run([c] { c->on_destroy(); });
      // Its timers and routines are spent: a dead owner's never run, and the next advance drops
      // them, so its end costs no walk over every timer of the level.
      c->token_->alive = false;
      auto& list = o.components_;
      o.hooks_known_ = 0;
      forget_live(*c);
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
    auto objs = std::move(destroy_queue_);
    destroy_queue_.clear();
    std::vector<int> ids;
    for (GameObject* o : objs) ids.push_back(o->instance_id());
    for (int id : ids)
      if (GameObject* o = find_object(id)) errors.run([&] { destroy_now(*o); });
  }
  if (live_holes_ > 64 && live_holes_ * 2 > live_.size()) {
    live_.erase(std::remove(live_.begin(), live_.end(), nullptr), live_.end());
    for (size_t i = 0; i < live_.size(); ++i) live_[i]->live_index_ = i;
    live_holes_ = 0;
  }
  compact_lists();
  errors.rethrow();
}

void Engine::forget_live(Component& c) {
  if (c.live_index_ < live_.size() && live_[c.live_index_] == &c) {
    live_[c.live_index_] = nullptr;
    ++live_holes_;
  }
  if (!c.kind_) return;
  // The lists are in creation order, which is the order of instance ids.
  for (int slot : c.kind_->lists) drop(*lists_[size_t(slot)], c);
  for (auto& list : hook_lists_) drop(list, c);
}

void Engine::destroy_now(GameObject& object) {
  // Collect the subtree, parents first.
  std::vector<GameObject*> tree{&object};
  for (size_t i = 0; i < tree.size(); ++i)
    for (Transform* c : tree[i]->transform().children()) tree.push_back(&c->game_object());
  for (GameObject* o : tree) o->destroy_requested_ = true;
  // The whole subtree is freed even when a hook throws; the first error is raised after.
  FirstError errors;
  for (GameObject* o : tree) {
    for (auto& c : o->components_) {
      if (c->enabled_notified_) {
        c->enabled_notified_ = false;
        errors.run([&] { c->on_disable(); });
      }
    }
  }
  // A component whose own end was asked for this frame is told now: the end of the frame will not
  // find it any more.
  for (GameObject* o : tree)
    for (auto& c : o->components_)
      if (c->created_ && !c->destroy_notified_) {
        c->dying_ = true;
        c->destroy_notified_ = true;
        errors.run([&] { c->on_destroy(); });
      }
  for (GameObject* o : tree) {
    for (auto& s : systems_) s->object_destroyed(*o);
    tweens_->kill(*o);
    // As for a component alone: the timers of a dead owner never run and go at the next advance.
    o->token_->alive = false;
    for (auto& c : o->components_) {
      c->dying_ = true;
      c->destroy_notified_ = true;
      c->token_->alive = false;
    }
  }
  if (Transform* p = object.transform().parent()) {
    auto& sib = const_cast<std::vector<Transform*>&>(p->children());
    sib.erase(std::remove(sib.begin(), sib.end(), &object.transform()), sib.end());
  }
  for (GameObject* o : tree)
    for (auto& c : o->components_) forget_live(*c);
  // Nothing that waits for later may reach a freed object: neither the end of the frame (a
  // component's on_destroy during a scene load may ask for another root's end, which the load then
  // frees first) nor the physics' lists of what code moved or relayered.
  const bool moved = std::any_of(tree.begin(), tree.end(), [&](GameObject* o) {
    return o->transform().physics_move_noted(physics_moves_.round);
  });
  if (moved || !destroy_queue_.empty() || !component_destroy_queue_.empty() || !physics_moves_.relayered.empty()) {
    const std::unordered_set<const GameObject*> going(tree.begin(), tree.end());
    auto gone = [&](const GameObject* o) { return going.count(o) > 0; };
    std::erase_if(destroy_queue_, gone);
    std::erase_if(component_destroy_queue_, [&](Component* c) { return gone(&c->game_object()); });
    std::erase_if(physics_moves_.objects, gone);
    std::erase_if(physics_moves_.relayered, gone);
  }
  // Free children before parents so no transform points at freed memory.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) objects_.erase((*it)->instance_id());
  errors.rethrow();
}

void Engine::add_system(std::unique_ptr<System> system) { systems_.push_back(std::move(system)); }

void Engine::set_focus(bool focused) {
  // components() returns a copy, so a hook that adds components does not disturb this loop.
  for (Component* c : components())
    if (c->is_active_and_enabled()) c->on_application_focus(focused);
}

void Engine::set_background(bool background) {
  Audio::set_background(background);
  for (Component* c : components())
    if (c->is_active_and_enabled()) c->on_application_pause(background);
}

}  // namespace engine
