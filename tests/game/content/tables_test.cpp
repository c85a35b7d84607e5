// The game's five tables against each other and against the resources they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/core/ConfigManager.h"

namespace {

namespace fs = std::filesystem;

// Names other content is built on: models, icons and templates are made under exactly these names.
const std::vector<std::string> kAnimals = {"Cat",      "Dog",      "Rabbit", "Fox",      "Panda",   "Tiger",
                                           "Lion",     "Wolf",     "Bear",   "Monkey",   "Penguin", "Frog",
                                           "Owl",      "Pig",      "Deer",   "Elephant", "Koala",   "Raccoon",
                                           "Hedgehog", "Squirrel", "Chick",  "Unicorn"};
const std::vector<std::string> kEnemies = {"Slime",  "Bat",   "Mushroom", "Beetle",   "Crow",     "Goblin",
                                           "Spider", "Boar",  "Wasp",     "Skeleton", "Scorpion", "Ghost",
                                           "Imp",    "Golem", "Knight",   "Yeti",     "Wraith",   "Minotaur"};
const std::vector<std::string> kProps = {"BloodBag", "DamageArea", "LandMine", "ExpBag", "BigLandMine"};
const std::set<std::string> kBullets = {"Pellet", "Fireball", "Leaf",   "Star",
                                        "Ice",    "Thunder",  "Bubble", "Feather"};
const std::map<int, std::string> kActiveClass = {{23, "ActiveDoubleDamegaSkill"},
                                                 {24, "BloodToDamageSkill"},
                                                 {25, "DamageDiscountSkill"},
                                                 {26, "DamageImmunitySkill"},
                                                 {27, "DamageToAllEnemy"},
                                                 {28, "DamageToBloodSkill"},
                                                 {29, "ImmediateAddBloodSkill"},
                                                 {30, "KillToLevelUpSkill"},
                                                 {31, "LayDownBigLandmineSkill"},
                                                 {32, "PayBloodToLVUp"},
                                                 {33, "PercentBloodDamageSkill"},
                                                 {34, "StoreUpEnergySkill"},
                                                 {35, "StrafeSkill"},
                                                 {36, "SummonAnimalSkill"},
                                                 {37, "SummonBulletSkill"}};

// Skill descriptions live at 100 + kind (active) and 200 + kind (passive); content/Config/README.md.
constexpr int kActiveText = 100;
constexpr int kPassiveText = 200;

std::vector<int> Range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

class ContentTables : public ::testing::Test {
 protected:
  ContentTables() { engine::Resources::set_roots({TAILRUN_CONTENT_DIR}); }

  static std::vector<ConfigRecord> Records(const std::string& table) {
    std::vector<ConfigRecord> out;
    for (int id : ConfigManager::Ids(table)) out.push_back(ConfigManager::GetConfigById(table, id));
    return out;
  }
  // A field written as a JSON integer: whole-number fields must not carry a fraction that would be
  // cut off without a word.
  static int WholeNumber(const ConfigRecord& r, const std::string& field) {
    int value = r.GetInt(field);
    EXPECT_TRUE(r.Raw()[field].is_number_integer()) << r.Table() << " " << r.Id() << " " << field;
    return value;
  }
};

TEST_F(ContentTables, AnimalsAreTheTwentyTwoInIdOrder) {
  ASSERT_EQ(ConfigManager::Ids("Animals"), Range(1, 22));
  for (const auto& r : Records("Animals")) {
    SCOPED_TRACE(r.Id());
    EXPECT_EQ(WholeNumber(r, "id"), r.Id());
    EXPECT_EQ(r.GetString("Animal"), kAnimals[r.Id() - 1]);
  }
}

TEST_F(ContentTables, AnimalsCarryPlayableValues) {
  std::map<int, int> per_rarity;
  for (const auto& r : Records("Animals")) {
    SCOPED_TRACE(r.GetString("Animal"));
    int rarity = WholeNumber(r, "Level");
    EXPECT_GE(rarity, 1);
    EXPECT_LE(rarity, 5);
    ++per_rarity[rarity];
    EXPECT_GT(WholeNumber(r, "CD"), 0);
    // Level-ups shorten the interval to no less than 0.1 s; a table value below it would be a typo.
    EXPECT_GE(r.GetFloat("AttackInterval"), 0.1f);
    EXPECT_LE(r.GetFloat("AttackInterval"), 5.0f);
    EXPECT_GT(r.GetFloat("Damage"), 0.0f);
    EXPECT_TRUE(kBullets.count(r.GetString("Bullet"))) << r.GetString("Bullet");
  }
  // The animal every player owns from the start is a common one.
  EXPECT_EQ(ConfigManager::GetConfigById("Animals", 1).GetInt("Level"), 1);
  // Every rarity occurs, and rarer levels hold no more animals than commoner ones.
  for (int rarity = 1; rarity <= 5; ++rarity) {
    EXPECT_GT(per_rarity[rarity], 0) << "rarity " << rarity;
    if (rarity > 1) {
      EXPECT_LE(per_rarity[rarity], per_rarity[rarity - 1]) << "rarity " << rarity;
    }
  }
}

TEST_F(ContentTables, AnimalSkillsCoverEveryKindWithMatchingIconsAndTexts) {
  std::set<int> actives, passives;
  for (const auto& r : Records("Animals")) {
    SCOPED_TRACE(r.GetString("Animal"));
    int active = WholeNumber(r, "ActiveSkill");
    int passive = WholeNumber(r, "PassiveSkill");
    ASSERT_TRUE(kActiveClass.count(active)) << "active kind " << active;
    ASSERT_GE(passive, 1);
    ASSERT_LE(passive, 22);
    actives.insert(active);
    passives.insert(passive);
    EXPECT_EQ(r.GetString("ActiveIcon"), kActiveClass.at(active));
    // The screens show these texts for the animal's skills: each must describe that very kind.
    EXPECT_EQ(WholeNumber(r, "ActiveDescribe"), kActiveText + active);
    EXPECT_EQ(WholeNumber(r, "PassiveDescribe"), kPassiveText + passive);
    for (const char* field : {"ActiveDescribe", "PassiveDescribe"}) {
      ConfigRecord text = ConfigManager::GetConfigById("Language", r.GetInt(field));
      EXPECT_FALSE(text.GetString("Chinese").empty());
      EXPECT_FALSE(text.GetString("English").empty());
    }
  }
  EXPECT_EQ(actives.size(), kActiveClass.size());
  EXPECT_EQ(passives.size(), 22u);
}

// The numbers a number-bearing description must show: the skill's base values, and its growth when it
// is acquired again (passive kinds only; an active kind comes from the lead alone and never grows).
std::multiset<std::string> NumbersIn(const std::string& text) {
  std::multiset<std::string> out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] < '0' || text[i] > '9') {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j + 1 < text.size() && text[j] == '.' && text[j + 1] >= '0' && text[j + 1] <= '9') {
      ++j;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    }
    out.insert(text.substr(i, j - i));
    i = j;
  }
  return out;
}

TEST_F(ContentTables, SkillDescriptionsShowTheSkillsOwnNumbers) {
  const std::map<int, std::vector<std::string>> numbers = {
      // Active kinds: durations in seconds, shares of health or damage in percent, multiples.
      {123, {"10"}},
      {124, {"2"}},
      {125, {"10", "30"}},
      {126, {"5"}},
      {127, {"2"}},
      {128, {"2"}},
      {129, {"30"}},
      {130, {"10", "15"}},
      {131, {"3"}},
      {132, {"99", "50"}},
      {133, {"10", "20"}},
      {134, {"5"}},
      {135, {"10", "2"}},
      {136, {"80", "50"}},
      {137, {"10", "2"}},
      // Passive kinds: chance, size and duration, then the growth of each further copy.
      {201, {"30", "1.2"}},
      {202, {"50", "3", "1.2"}},
      {203, {"2", "1.5"}},
      {204, {"30", "5", "3"}},
      {205, {"1"}},
      {206, {"30", "50", "1.2"}},
      {207, {"3", "2", "1"}},
      {208, {"30", "1.2"}},
      {209, {"6", "1.2"}},
      {210, {"20", "1.2"}},
      {211, {"5", "50", "1.2"}},
      {212, {"30", "1.2"}},
      {213, {"30", "1.2"}},
      {214, {"30", "1.2"}},
      {215, {"30", "10", "1.2"}},
      {216, {"30", "10"}},
      {217, {"15", "4"}},
      {218, {"20", "3", "10"}},
      {219, {"1.2"}},
      {220, {"10", "1.3"}},
      {221, {"10"}},
      {222, {"1"}}};
  for (const auto& [text_id, expected] : numbers) {
    ConfigRecord text = ConfigManager::GetConfigById("Language", text_id);
    for (const char* language : {"Chinese", "English"}) {
      auto shown = NumbersIn(text.GetString(language));
      for (const auto& n : expected)
        EXPECT_TRUE(shown.count(n)) << "text " << text_id << " (" << language << ") lacks " << n << ": "
                                    << text.GetString(language);
    }
  }
}

TEST_F(ContentTables, TextsHaveBothLanguagesInTheirOwnScript) {
  // The language buttons name each language in its own script, so their two columns agree.
  const std::set<int> language_names = {73, 74};
  auto in_range = [](int id) {
    return (id >= 1 && id <= 99) || (id >= 123 && id <= 137) || (id >= 201 && id <= 222);
  };
  auto ascii = [](const std::string& s) {
    for (unsigned char c : s)
      if (c >= 0x80) return false;
    return true;
  };
  for (const auto& r : Records("Language")) {
    SCOPED_TRACE(r.Id());
    EXPECT_TRUE(in_range(r.Id()));
    EXPECT_EQ(r.Raw().size(), 2u);
    const std::string& zh = r.GetString("Chinese");
    const std::string& en = r.GetString("English");
    EXPECT_FALSE(zh.empty());
    EXPECT_FALSE(en.empty());
    if (language_names.count(r.Id())) continue;
    EXPECT_FALSE(ascii(zh)) << zh;
    EXPECT_TRUE(ascii(en)) << en;
  }
}

// Every `Language` component of the screens and templates shows an id the table holds.
void CollectTextIds(const engine::Json& node, std::vector<int>& ids) {
  if (node.is_object()) {
    if (node.value("type", std::string()) == "Language" && node.contains("Id"))
      ids.push_back(node["Id"].get<int>());
    if (auto ov = node.find("override"); ov != node.end() && ov->is_object() && ov->contains("Language")) {
      const auto& fields = (*ov)["Language"];
      if (fields.contains("Id")) ids.push_back(fields["Id"].get<int>());
    }
    for (const auto& [key, value] : node.items()) CollectTextIds(value, ids);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectTextIds(value, ids);
  }
}

TEST_F(ContentTables, ScreensShowOnlyTextsTheTableHolds) {
  std::set<int> known;
  for (int id : ConfigManager::Ids("Language")) known.insert(id);
  for (const char* folder : {"UI", "Prefab", "Scenes"}) {
    fs::path dir = fs::path(TAILRUN_CONTENT_DIR) / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      std::string path = fs::relative(entry.path(), TAILRUN_CONTENT_DIR).replace_extension().generic_string();
      const engine::Json* tree = engine::Resources::json(path);
      ASSERT_NE(tree, nullptr) << path;
      std::vector<int> ids;
      CollectTextIds(*tree, ids);
      for (int id : ids) EXPECT_TRUE(known.count(id)) << path << " shows text " << id;
    }
  }
}

TEST_F(ContentTables, EnemiesGrowStrongerWithTheirId) {
  ASSERT_EQ(ConfigManager::Ids("Enemy"), Range(1, 18));
  int blood = 0, damage = 0, level = 1;
  for (const auto& r : Records("Enemy")) {
    SCOPED_TRACE(r.Id());
    EXPECT_EQ(r.GetString("name"), kEnemies[r.Id() - 1]);
    EXPECT_GT(WholeNumber(r, "blood"), blood);
    EXPECT_GE(WholeNumber(r, "damage"), std::max(damage, 1));
    EXPECT_GE(WholeNumber(r, "level"), level);
    blood = r.GetInt("blood");
    damage = r.GetInt("damage");
    level = r.GetInt("level");
  }
  EXPECT_GT(level, 1);
}

TEST_F(ContentTables, PropsAreTheFivePickups) {
  ASSERT_EQ(ConfigManager::Ids("Prop"), Range(1, 5));
  for (const auto& r : Records("Prop")) EXPECT_EQ(r.GetString("prop"), kProps[r.Id() - 1]);
}

TEST_F(ContentTables, TrackPrizesAreAnimals) {
  std::vector<int> levels = ConfigManager::Ids("Permit");
  ASSERT_FALSE(levels.empty());
  // The climb goes one level at a time and the screen reads each key as its level.
  ASSERT_EQ(levels, Range(1, static_cast<int>(levels.size())));
  std::set<int> offered;
  int last_exp = 0;
  for (const auto& r : Records("Permit")) {
    SCOPED_TRACE(r.Id());
    int exp = WholeNumber(r, "Exp");
    EXPECT_GE(exp, last_exp);
    EXPECT_GT(exp, 0);
    last_exp = exp;
    int prize = WholeNumber(r, "Permit");
    int free = WholeNumber(r, "Free");
    EXPECT_NO_THROW(ConfigManager::GetConfigById("Animals", prize));
    if (free != 0) {
      EXPECT_NO_THROW(ConfigManager::GetConfigById("Animals", free));
    }
    offered.insert(prize);
    offered.insert(free);
  }
  // Every animal the player does not start with can be won on the track.
  for (int id : Range(2, 22)) EXPECT_TRUE(offered.count(id)) << "animal " << id;
}

// The climb of the track as the save data runs it: while the gathered experience reaches the current
// level's "Exp", pay it and go up one level. Counted in 64 bits so an overflow of the save's 32-bit
// counter would show.
struct Track {
  int level = 1;
  std::int64_t exp = 0;
  void Add(std::int64_t amount) {
    exp += amount;
    for (;;) {
      std::int64_t need = ConfigManager::GetConfigById("Permit", level).GetInt("Exp");
      if (exp < need) break;
      exp -= need;
      ++level;
    }
  }
};

TEST_F(ContentTables, TrackTopIsNeverPassedInPlay) {
  const int top = static_cast<int>(ConfigManager::Ids("Permit").size());
  // The top level asks for more experience than a 32-bit counter can ever gather short of its limit.
  EXPECT_EQ(ConfigManager::GetConfigById("Permit", top).GetInt("Exp"),
            std::numeric_limits<std::int32_t>::max());
  std::int64_t to_top = 0;
  for (int level = 1; level < top; ++level)
    to_top += ConfigManager::GetConfigById("Permit", level).GetInt("Exp");

  {
    SCOPED_TRACE("exactly the experience of every level below the top");
    Track t;
    t.Add(to_top);
    EXPECT_EQ(t.level, top);
    EXPECT_EQ(t.exp, 0);
  }
  {
    SCOPED_TRACE("one short of the top");
    Track t;
    t.Add(to_top - 1);
    EXPECT_EQ(t.level, top - 1);
  }
  {
    // Far more than a lifetime: a million cleared levels at level 100 (110 each) and a million videos.
    SCOPED_TRACE("a lifetime of play");
    Track t;
    for (int i = 0; i < 1000; ++i) t.Add(1000 * 110 + 1000 * 10);
    EXPECT_EQ(t.level, top);
    EXPECT_LT(t.exp, std::numeric_limits<std::int32_t>::max());
    // At the top more experience still changes nothing but the counter.
    t.Add(10);
    EXPECT_EQ(t.level, top);
  }
}

// Resource folders named by the tables. A folder that holds no content yet is skipped: the check
// starts to bite as soon as the first resource of that kind is authored.
struct NamedResources {
  const char* folder;
  const char* table;
  const char* field;
  bool is_template;  // a JSON template (loaded as such) rather than a picture
};

void PrintTo(const NamedResources& p, std::ostream* os) { *os << p.folder; }

class TableResources : public ContentTables, public ::testing::WithParamInterface<NamedResources> {};

TEST_P(TableResources, EveryNamedResourceExists) {
  const NamedResources& p = GetParam();
  fs::path dir = fs::path(TAILRUN_CONTENT_DIR) / p.folder;
  std::set<std::string> stems;
  if (fs::is_directory(dir))
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file()) stems.insert(entry.path().stem().string());
  if (stems.empty()) GTEST_SKIP() << p.folder << " holds no content yet";
  for (const auto& r : Records(p.table)) {
    std::string name = r.GetString(p.field);
    std::string path = std::string(p.folder) + "/" + name;
    if (p.is_template) {
      EXPECT_NE(engine::Resources::json(path), nullptr) << p.table << " " << r.Id() << " names " << path;
    } else {
      EXPECT_TRUE(stems.count(name)) << p.table << " " << r.Id() << " names " << path;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, TableResources,
                         ::testing::Values(NamedResources{"Prefab/Animals", "Animals", "Animal", true},
                                           NamedResources{"Image/Icon", "Animals", "Animal", false},
                                           NamedResources{"Image/Skill", "Animals", "ActiveIcon", false},
                                           NamedResources{"Prefab/Bullet", "Animals", "Bullet", true},
                                           NamedResources{"Prefab/Enemy", "Enemy", "name", true},
                                           NamedResources{"Prefab/Prop", "Prop", "prop", true}),
                         [](const auto& info) {
                           std::string n = info.param.folder;
                           for (auto& c : n)
                             if (c == '/') c = '_';
                           return n;
                         });

}  // namespace
