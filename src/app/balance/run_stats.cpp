/*
 * Records what happens in each run while the game is played and turns it into JSON. The
 * constructor puts a listener on the event bus and a hook on DamageSources; frame() opens a run
 * once a lead animal is there outside the "Start" scene, watches for the boss and adds up the
 * frame cost. Between Start and Close the events add to the last record, and outside that span
 * they add nothing. A game over or finish() closes the run.
 */
#include "app/balance/run_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/engine.h"
#include "game/core/ConfigManager.h"
#include "game/core/DataManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"
#include "game/core/GameLookups.h"
#include "game/core/MainManager.h"
#include "game/enemies/DamageSources.h"
#include "game/enemies/EnemyInformation.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/Information.h"
#include "game/player/PlayerManager.h"

namespace {

// The name a skill kind is known by in the report: its class's, "shot" for the lead animal's own.
std::string DealerName(int kind) {
  if (kind == DamageSources::kShot) return "shot";
  if (kind == int(SkillType::Falcula)) return "Falcula";
  const char* name = SkillClassName(SkillType(kind));
  return name ? name : "kind " + std::to_string(kind);
}

// The bus hears only components: this one hands what it hears to the statistics.
class RunStatsEars : public engine::Component {
 public:
  // Empty until Hear fills them, and calling an empty std::function throws, so the handlers below
  // test each one first.
  std::function<void()> game_over, blood_change;
  std::function<void(float)> player_damaged;
  std::function<void(const std::string&)> diamond;

  void on_create() override {
    EventManager::AddEvent(Events::GameOver, this, &RunStatsEars::GameOver);
    EventManager::AddEvent(Events::BloodChange, this, &RunStatsEars::BloodChange);
    EventManager::AddEvent(Events::PlayerDamaged, this, &RunStatsEars::PlayerDamaged);
    EventManager::AddEvent(Events::Diamond, this, &RunStatsEars::Diamond);
  }
  void on_destroy() override {
    EventManager::RemoveEvent(Events::GameOver, this, &RunStatsEars::GameOver);
    EventManager::RemoveEvent(Events::BloodChange, this, &RunStatsEars::BloodChange);
    EventManager::RemoveEvent(Events::PlayerDamaged, this, &RunStatsEars::PlayerDamaged);
    EventManager::RemoveEvent(Events::Diamond, this, &RunStatsEars::Diamond);
  }

 private:
  void GameOver() {
    if (game_over) game_over();
  }
  void BloodChange() {
    if (blood_change) blood_change();
  }
  void PlayerDamaged(float d) {
    if (player_damaged) player_damaged(d);
  }
  void Diamond(const std::string& s) {
    if (diamond) diamond(s);
  }
};

}  // namespace

// open says that the last record in runs is still being played. Start sets it and Close clears it,
// and code that writes through run() tests it first, because back() on an empty list is undefined.
struct RunStats::Impl {
  engine::Engine& engine;
  RunStatsSettings settings;
  std::vector<RunRecord> runs;
  bool open = false;
  bool dead = false;
  float blood = 0;  // the lead animal's health as last heard
  int balance = 0;
  engine::Ref<engine::GameObject> ears;
  // The boss fight of the boss level in place: the boss, when it appeared, and whether it is over.
  engine::Ref<EnemyInformation> boss;
  double boss_spawned = 0;
  bool boss_over = false;
  std::string scene;

  Impl(engine::Engine& e, RunStatsSettings s) : engine(e), settings(s) {}

  RunRecord& run() { return runs.back(); }
  double now() const { return engine.time().time; }

  void Start() {
    RunRecord r;
    r.animal = PlayerManager::instance ? PlayerManager::instance->NowChooseId : 0;
    r.upside_down = MainManager::instance && MainManager::instance->demon;
    r.started = now();
    runs.push_back(r);
    open = true;
    dead = false;
    if (DataManager::instance) balance = DataManager::instance->GetDiamondNum();
    if (Information* lead = Game::LeadInformation()) blood = lead->bloodvolume;
  }

  // What the run reached, read while the lead animal is still there.
  void Close(const char* how) {
    // A run already closed keeps its ending: finish() after a game over does not turn "home" into
    // "cut".
    if (!open) return;
    // Must come before open is cleared, as EndBossFight records a fight only in an open run.
    EndBossFight();
    RunRecord& r = run();
    r.seconds = now() - r.started;
    r.ended = how;
    if (MainManager::instance) r.level = MainManager::instance->LV;
    if (Information* lead = Game::LeadInformation()) {
      r.player_level = lead->LV;
      r.kills = lead->KillEnemyNum;
      r.skills.clear();
      r.picked.clear();
      // The animal's own two skills are listed as carried but not as picked. With no config record
      // both stay -1.
      int own[2] = {-1, -1};
      if (ConfigManager::HasRecord("Animals", r.animal)) {
        ConfigRecord animal = ConfigManager::GetConfigById("Animals", r.animal);
        own[0] = animal.GetInt("PassiveSkill");
        own[1] = animal.GetInt("ActiveSkill");
      }
      for (const auto& [kind, skill] : lead->SkillDic) {
        if (kind == SkillType::Falcula) continue;  // every lead animal has the claw
        r.skills.push_back(int(kind));
        if (int(kind) != own[0] && int(kind) != own[1]) r.picked.push_back(int(kind));
      }
    }
    open = false;
  }

  // Reached from the boss's death, from leaving the boss level and from closing the run; boss_over
  // keeps the same fight from being recorded twice. A boss first seen at 300 and dead at 342.5 is
  // stored as 42.5 seconds, killed.
  void EndBossFight() {
    if (!boss_over && (boss || boss_spawned > 0) && open) {
      EnemyInformation* b = boss.get();
      run().bosses.push_back({MainManager::instance ? MainManager::instance->LV : 0, now() - boss_spawned,
                              b && b->IsDead});
    }
    boss = {};
    boss_spawned = 0;
    boss_over = true;
  }

  // Searches the enemies each frame until a living boss turns up, then waits for its death. The
  // spawn time is the moment it was first seen here.
  void WatchBoss() {
    if (boss_over) return;
    if (!boss) {
      if (!EnemyManager::instance) return;
      for (auto& [id, object] : EnemyManager::instance->EnemyDic)
        if (engine::GameObject* o = object.get())
          if (auto* info = o->get<EnemyInformation>(); info && info->IsBoss && !info->IsDead) {
            boss = info->ref<EnemyInformation>();
            boss_spawned = now();
          }
      return;
    }
    EnemyInformation* b = boss.get();
    if (!b || b->IsDead) EndBossFight();
  }

  void Frame(double cpu) {
    const std::string& s = engine.active_scene();
    if (s != scene) {
      // Must run before scene and boss_over change, because it needs the old scene's name and a
      // fight not yet marked as over.
      if (scene == "BossLV") EndBossFight();
      scene = s;
      boss_over = s != "BossLV";
    }
    // A pending load means the present scene is about to go, so no run is opened in it.
    if (!open && s != "Start" && !s.empty() && Game::LeadInformation() && !engine.scene_load_pending()) Start();
    if (!open) return;
    WatchBoss();
    // Frames of a game standing still (a card, the death and award screens) cost next to nothing and
    // would hide what the moving ones cost.
    if (engine.time().delta <= 0) return;
    RunRecord& r = run();
    // With 30-second buckets, a run started at 12 and a clock at 80 give 68 / 30 = 2.27, so bucket
    // 2. The max guards the cast, since a negative double has no defined size_t value.
    const size_t at = size_t(std::max(0.0, (now() - r.started) / settings.bucket_seconds));
    // Fills skipped buckets with empty ones, so the index keeps matching the time.
    if (r.frames.size() <= at) r.frames.resize(at + 1);
    FrameBucket& b = r.frames[at];
    ++b.frames;
    b.cpu_seconds += cpu;
    b.max_cpu_seconds = std::max(b.max_cpu_seconds, cpu);
    if (EnemyManager::instance) b.enemy_frames += EnemyManager::instance->EnemyNum;
  }

  void Hear() {
    auto* e = ears->get<RunStatsEars>();
    e->game_over = [this] {
      Close("home");
      if (settings.one_run) engine.quit();
    };
    e->blood_change = [this] {
      Information* lead = Game::LeadInformation();
      if (!open || !lead) return;
      const DamageSources& hit = DamageSources::Of(engine);
      // Compared before blood is updated. A loss with no hitter counts as paid: from 80 to 65 adds
      // 15. A loss with a hitter is left to player_damaged.
      if (lead->bloodvolume < blood && hit.hitter.empty()) run().health_paid += blood - lead->bloodvolume;
      blood = lead->bloodvolume;
      // The flag counts one death however many changes arrive at zero health, and lets the next
      // rise above zero count as one revive.
      if (lead->bloodvolume <= 0 && !dead) {
        dead = true;
        const DamageSources& from = DamageSources::Of(engine);
        run().deaths.push_back({now() - run().started, from.hitter, from.hitter_is_boss});
      } else if (lead->bloodvolume > 0 && dead) {
        dead = false;
        ++run().revives;
      }
    };
    e->player_damaged = [this](float d) {
      if (!open) return;
      const DamageSources& from = DamageSources::Of(engine);
      std::string by = from.hitter.empty() ? "" : from.hitter + (from.hitter_is_boss ? " (boss)" : "");
      run().damage_taken[by] += d;
    };
    // The text is the diamonds held, not the change: 120 and then 90 adds 30 to the spent. The
    // balance is kept up even between runs, so the next change is measured from the right amount.
    e->diamond = [this](const std::string& text) {
      int now_held = std::atoi(text.c_str());
      int change = now_held - balance;
      balance = now_held;
      if (!open) return;
      (change > 0 ? run().diamonds_earned : run().diamonds_spent) += std::abs(change);
    };
    DamageSources::Of(engine).on_hit = [this](int dealer, float dealt, const EnemyInformation&) {
      if (open) run().damage_dealt[dealer] += dealt;
    };
  }
};

RunStats::RunStats(engine::Engine& engine, RunStatsSettings settings)
    : impl_(std::make_unique<Impl>(engine, settings)) {
  // Kept across scene loads, since a run can pass through several scenes and the listener has to
  // hear them all.
  engine::GameObject& o = engine.create_object("RunStats");
  engine.dont_destroy_on_load(o);
  o.add<RunStatsEars>();
  impl_->ears = o.ref();
  impl_->Hear();
}

// The hook is cleared because it points into impl_, which goes away after this body. The listener
// may already be gone, hence the test.
RunStats::~RunStats() {
  DamageSources::Of(impl_->engine).on_hit = nullptr;
  if (engine::GameObject* o = impl_->ears.get()) impl_->engine.destroy(*o);
}

void RunStats::frame(double cpu_seconds) { impl_->Frame(cpu_seconds); }

const std::vector<RunRecord>& RunStats::runs() const { return impl_->runs; }

engine::Json RunStats::finish() {
  impl_->Close("cut");
  engine::Json out = engine::Json::object();
  out["bot_skill"] = impl_->settings.bot_skill;
  out["seed"] = impl_->settings.seed;
  out["bucket_seconds"] = impl_->settings.bucket_seconds;
  engine::Json runs = engine::Json::array();
  for (const RunRecord& r : impl_->runs) runs.push_back(RunRecordJson(r, impl_->settings.bucket_seconds));
  out["runs"] = runs;
  return out;
}

// BalanceSummary reads these keys by name and takes a missing one as 0 or empty, so a renamed key
// would give wrong totals without an error.
engine::Json RunRecordJson(const RunRecord& r, double bucket_seconds) {
  engine::Json j = engine::Json::object();
  j["animal"] = r.animal;
  j["mode"] = r.upside_down ? "upside-down" : "normal";
  j["seconds"] = r.seconds;
  j["ended"] = r.ended;
  j["level"] = r.level;
  j["player_level"] = r.player_level;
  j["kills"] = r.kills;
  j["revives"] = r.revives;
  engine::Json deaths = engine::Json::array();
  for (const RunDeath& d : r.deaths) deaths.push_back({{"at", d.at}, {"by", d.by}, {"by_boss", d.by_boss}});
  j["deaths"] = deaths;
  engine::Json bosses = engine::Json::array();
  for (const BossFight& b : r.bosses) bosses.push_back({{"level", b.level}, {"seconds", b.seconds}, {"killed", b.killed}});
  j["bosses"] = bosses;
  engine::Json skills = engine::Json::array();
  for (int kind : r.skills)
    skills.push_back({{"kind", kind},
                      {"name", DealerName(kind)},
                      {"picked", std::find(r.picked.begin(), r.picked.end(), kind) != r.picked.end()}});
  j["skills"] = skills;
  engine::Json dealt = engine::Json::array();
  for (const auto& [kind, damage] : r.damage_dealt) dealt.push_back({{"kind", kind}, {"name", DealerName(kind)}, {"damage", damage}});
  j["damage_dealt"] = dealt;
  engine::Json taken = engine::Json::object();
  // An unknown dealer is stored under an empty key and gets its name here; "other" must match
  // Label in the summary.
  for (const auto& [by, damage] : r.damage_taken) taken[by.empty() ? "other" : by] = damage;
  j["damage_taken"] = taken;
  j["health_paid"] = r.health_paid;
  j["diamonds_earned"] = r.diamonds_earned;
  j["diamonds_spent"] = r.diamonds_spent;
  engine::Json frames = engine::Json::array();
  for (size_t i = 0; i < r.frames.size(); ++i) {
    const FrameBucket& b = r.frames[i];
    frames.push_back({{"from", double(i) * bucket_seconds},
                      {"frames", b.frames},
                      {"cpu_seconds", b.cpu_seconds},
                      {"max_cpu_seconds", b.max_cpu_seconds},
                      {"enemy_frames", b.enemy_frames}});
  }
  j["frames"] = frames;
  return j;
}
