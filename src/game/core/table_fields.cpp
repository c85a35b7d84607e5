#include "game/core/table_fields.h"


namespace {

constexpr double kIntMax = 2147483647.0;

FieldRule Int(const char* name, double min, double max) { return {name, FieldKind::Integer, min, max}; }
FieldRule Real(const char* name, double min, double max) { return {name, FieldKind::Real, min, max}; }
FieldRule Text(const char* name) { return {name, FieldKind::Text}; }
FieldRule RecordOf(const char* name, const char* table, double min, double max, bool zero_is_none = false) {
  FieldRule r = Int(name, min, max);
  r.ref = FieldRef::Record;
  r.ref_table = table;
  r.zero_is_none = zero_is_none;
  return r;
}
FieldRule Resource(const char* name, FieldRef kind, const char* prefix) {
  FieldRule r = Text(name);
  r.ref = kind;
  r.ref_prefix = prefix;
  return r;
}

// The animal's name: its model template, and its icon.
FieldRule AnimalName() {
  FieldRule r = Resource("Animal", FieldRef::Template, "Prefab/Animals/");
  r.icon_prefix = "Image/Icon/";
  return r;
}

}  // namespace

const std::vector<TableRule>& TableRules() {
  // Ranges: what the game can play with. Skill kinds are the SkillType values 0 to 37 (the shipped
  // animals keep actives in 23 to 37 and passives in 1 to 22, which the content tests hold); rarity 1 to 5 picks a colour and a
  // price of 10 to 50 diamonds; a shot interval of 0 would fire every step; enemy levels above 4 would
  // outgrow every template; the reward track's last level may ask for the largest 32-bit value.
  static const std::vector<TableRule> rules = {
      {"Animals",
       {Int("id", 1, kIntMax), AnimalName(),
        Int("Level", 1, 5), Int("ActiveSkill", 0, 37), Int("PassiveSkill", 0, 37),
        RecordOf("ActiveDescribe", "Language", 1, kIntMax), RecordOf("PassiveDescribe", "Language", 1, kIntMax),
        Resource("ActiveIcon", FieldRef::Sprite, "Image/Skill/"), Real("CD", 0, 3600),
        Real("AttackInterval", 0.05, 60), Real("Damage", 0, 1e6), Resource("Bullet", FieldRef::Template, "Prefab/Bullet/")},
       22},
      {"Enemy",
       {Resource("name", FieldRef::Template, "Prefab/Enemy/"), Int("blood", 1, 1e7), Int("damage", 0, 1e6),
        Int("level", 1, 4)},
       18},
      {"Language", {Text("Chinese"), Text("English")}, 0},
      {"Permit",
       {Int("Exp", 1, kIntMax), RecordOf("Free", "Animals", 0, 22, true), RecordOf("Permit", "Animals", 1, 22)},
       1,
       true},
      {"Prop", {Resource("prop", FieldRef::Template, "Prefab/Prop/")}, 5},
  };
  return rules;
}

const FieldRule* FindFieldRule(const std::string& table, const std::string& field) {
  for (const TableRule& t : TableRules()) {
    if (table != t.table) continue;
    for (const FieldRule& f : t.fields)
      if (field == f.name) return &f;
  }
  return nullptr;
}
