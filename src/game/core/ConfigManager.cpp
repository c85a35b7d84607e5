/*
 * Reads typed values out of JSON tables and reports a missing or wrongly typed one as a
 * ConfigError that says where it is. GetAllConfig is the way in for GetConfigById, HasRecord and
 * Ids, so the table's shape is checked before any record is sought. GetConfigById wraps one entry
 * in a ConfigRecord, whose getters fetch through Field and check the JSON kind. The numeric
 * getters then apply the range rule for that table and field, if there is one.
 */
#include "game/core/ConfigManager.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <utility>

#include "game/core/table_fields.h"

namespace {

std::string FormatNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

std::string TableName(const std::string& table) { return "table \"" + table + "\""; }

std::string RecordName(const std::string& table, int id) {
  return TableName(table) + ", record " + std::to_string(id);
}

// A record key is the id in plain decimal: "7", never "07" or "+7", so that the key the lookup builds
// from an id is the key the file holds.
bool ParseId(const std::string& key, int& id) {
  // Ten digits are enough for the largest int, 2147483647, and keep the sum below well inside 64
  // bits. The leading-zero test also refuses "0" itself.
  if (key.empty() || key.size() > 10 || key[0] == '0') return false;
  std::int64_t value = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > std::numeric_limits<int>::max()) return false;
  id = static_cast<int>(value);
  return true;
}

}  // namespace

// Both checks are made once here, so the other members can use record_ without testing it. The
// messages use table_, since table has been moved from.
ConfigRecord::ConfigRecord(std::string table, int id, const engine::Json* record)
    : table_(std::move(table)), id_(id), record_(record) {
  if (!record_) throw ConfigError(RecordName(table_, id_) + ": no such record");
  if (!record_->is_object()) throw ConfigError(RecordName(table_, id_) + ": is not an object of fields");
}

void ConfigRecord::Fail(const std::string& field, const std::string& why) const {
  throw ConfigError(RecordName(table_, id_) + ", field \"" + field + "\": " + why);
}

const engine::Json& ConfigRecord::Field(const std::string& field) const {
  auto it = record_->find(field);
  if (it == record_->end()) Fail(field, "missing");
  return *it;
}

bool ConfigRecord::Has(const std::string& field) const { return record_->contains(field); }

void ConfigRecord::CheckRange(const std::string& field, double value, const engine::Json& raw) const {
  const FieldRule* rule = FindFieldRule(table_, field);
  // Fields without a rule, and text rules, have no range to check. Both limits are inclusive.
  if (rule && rule->kind != FieldKind::Text && !(value >= rule->min && value <= rule->max))
    Fail(field, raw.dump() + " is outside its range, " + FormatNumber(rule->min) + " to " + FormatNumber(rule->max));
}

int ConfigRecord::GetInt(const std::string& field) const {
  const int v = GetIntUnchecked(field);
  // The truncated value is checked, but the message quotes the raw one: with a minimum of 1, a
  // field of 0.9 reads 0 and fails as 0.9.
  CheckRange(field, v, Field(field));
  return v;
}

int ConfigRecord::GetIntUnchecked(const std::string& field) const {
  const engine::Json& value = Field(field);
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // Unsigned comes first because is_number_integer is true for it as well, and a value above the
  // signed 64-bit range would not survive the read below.
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(kMax)) Fail(field, "integer " + value.dump() + " is out of range");
    return static_cast<int>(u);
  }
  if (value.is_number_integer()) {
    auto i = value.get<std::int64_t>();
    if (i < kMin || i > kMax) Fail(field, "integer " + value.dump() + " is out of range");
    return static_cast<int>(i);
  }
  if (value.is_number_float()) {
    // Truncation lets 2147483647.9 pass as 2147483647, while 2147483648.0 is refused.
    double d = value.get<double>();
    // The cast truncates toward zero; outside this open range it would be undefined.
    if (!std::isfinite(d) || d <= static_cast<double>(kMin) - 1.0 || d >= static_cast<double>(kMax) + 1.0)
      Fail(field, "number " + value.dump() + " is out of the integer range");
    return static_cast<int>(d);
  }
  Fail(field, std::string("expected a number, found ") + value.type_name());
}

float ConfigRecord::GetFloat(const std::string& field) const {
  const engine::Json& value = Field(field);
  if (!value.is_number()) Fail(field, std::string("expected a number, found ") + value.type_name());
  const double d = value.get<double>();
  // The limit lies just under the largest float, about 3.4028e38, so the final cast stays finite.
  if (!std::isfinite(d) || std::fabs(d) > 3.4e38) Fail(field, "number " + value.dump() + " is out of range");
  CheckRange(field, d, value);
  return static_cast<float>(d);
}

// Returns a reference into the cached table, not a copy, so it must not be kept across a resource
// reload.
const std::string& ConfigRecord::GetString(const std::string& field) const {
  const engine::Json& value = Field(field);
  if (!value.is_string()) Fail(field, std::string("expected a text, found ") + value.type_name());
  return value.get_ref<const std::string&>();
}

const engine::Json& ConfigManager::GetAllConfig(const std::string& ConfigName) {
  const engine::Json* table = nullptr;
  try {
    table = engine::Resources::json("Config/" + ConfigName);
  } catch (const engine::ContentError& e) {
    // Rethrown as a ConfigError so that a table that fails to load is named like any other table
    // fault.
    throw ConfigError(TableName(ConfigName) + ": " + e.what());
  }
  if (!table) throw ConfigError(TableName(ConfigName) + ": no such table (Config/" + ConfigName + ")");
  if (!table->is_object()) throw ConfigError(TableName(ConfigName) + ": is not an object of records");
  return *table;
}

ConfigRecord ConfigManager::GetConfigById(const std::string& ConfigName, int ID) {
  const engine::Json& table = GetAllConfig(ConfigName);
  auto it = table.find(std::to_string(ID));
  // A missing record is passed on as nullptr, and the constructor raises the error with the id.
  return ConfigRecord(ConfigName, ID, it == table.end() ? nullptr : &*it);
}

// Only a missing record gives false; a missing or malformed table still throws.
bool ConfigManager::HasRecord(const std::string& ConfigName, int ID) {
  return GetAllConfig(ConfigName).contains(std::to_string(ID));
}

std::vector<int> ConfigManager::Ids(const std::string& ConfigName) {
  const engine::Json& table = GetAllConfig(ConfigName);
  std::vector<int> ids;
  ids.reserve(table.size());
  for (auto it = table.begin(); it != table.end(); ++it) {
    int id = 0;
    // One bad key fails the whole call, so a caller never gets a partial list.
    if (!ParseId(it.key(), id))
      throw ConfigError(TableName(ConfigName) + ": record key \"" + it.key() +
                        "\" is not a positive decimal id");
    ids.push_back(id);
  }
  return ids;
}
