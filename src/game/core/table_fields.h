// What each field of the game's tables may hold: its kind, its range, and what it names (a record of
// another table, a resource). The readers of ConfigRecord hold every number to its range, and
// `tailrun check` walks the same rules over all of the content.
#pragma once

#include <string>
#include <vector>

enum class FieldKind { Integer, Real, Text };

// What a field's value names, beyond being a number or a text.
enum class FieldRef {
  None,
  Record,    // an id in the table `ref_table` (0 allowed when `zero_is_none`)
  Template,  // a template resource: `ref_prefix` + the text
  Sprite,    // a sprite resource: `ref_prefix` + the text
};

struct FieldRule {
  const char* name;
  FieldKind kind;
  double min = 0, max = 0;  // numbers: the inclusive range
  FieldRef ref = FieldRef::None;
  const char* ref_table = "";   // FieldRef::Record
  const char* ref_prefix = "";  // FieldRef::Template and Sprite
  bool zero_is_none = false;    // FieldRef::Record: 0 stands for "nothing"
  const char* icon_prefix = ""; // a text that also names the sprite `icon_prefix` + the text
};

struct TableRule {
  const char* table;
  std::vector<FieldRule> fields;
  // Every id from 1 to this must have a record (the game draws or walks them); 0: only "at least one".
  int required_ids = 0;
  // The ids must run 1, 2, 3 ... without a gap (the reward track climbs them one by one).
  bool contiguous = false;
};

// The rules of the five tables, in the order `tailrun check` reports them.
const std::vector<TableRule>& TableRules();
// The rule of `field` in `table`, or nullptr for a field no rule names.
const FieldRule* FindFieldRule(const std::string& table, const std::string& field);
