// The game's data tables under "Config/": animals, enemies, texts, the reward track and pickups.
#pragma once

#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/resources.h"

// A table, record or field that is missing or holds the wrong kind of value. The message names the
// table, the record id and the field, so a broken table is found from the error alone.
class ConfigError : public engine::ContentError {
 public:
  using engine::ContentError::ContentError;
};

// One record of a table; reads name the table, the record id and the field in their errors. It points
// into the cached table, so it is valid until the resources are reloaded.
class ConfigRecord {
 public:
  // `record` must be a JSON object; nullptr is a missing record (ConfigError).
  ConfigRecord(std::string table, int id, const engine::Json* record);

  // An integer field; a fractional number is truncated toward zero (1.9 reads 1, -1.9 reads -1).
  // A field the table rules name (table_fields.h) must lie in its range, else ConfigError.
  int GetInt(const std::string& field) const;
  // A real field; an integer converts. Held to its range like GetInt.
  float GetFloat(const std::string& field) const;
  // A text field.
  const std::string& GetString(const std::string& field) const;
  // True when the record holds `field`, whatever its kind.
  bool Has(const std::string& field) const;

  int Id() const { return id_; }
  const std::string& Table() const { return table_; }
  const engine::Json& Raw() const { return *record_; }

 private:
  const engine::Json& Field(const std::string& field) const;
  [[noreturn]] void Fail(const std::string& field, const std::string& why) const;
  int GetIntUnchecked(const std::string& field) const;
  void CheckRange(const std::string& field, double value, const engine::Json& raw) const;

  std::string table_;
  int id_;
  const engine::Json* record_;
};

// Static reader of the tables: "Config/" + name, parsed once and kept in memory after the first use.
class ConfigManager {
 public:
  // The record whose key is `ID` in decimal, wherever it stands in the file.
  static ConfigRecord GetConfigById(const std::string& ConfigName, int ID);
  // True when the table holds the record `ID`.
  static bool HasRecord(const std::string& ConfigName, int ID);
  // The whole table, its records in file order.
  static const engine::Json& GetAllConfig(const std::string& ConfigName);
  // Record ids of a table in file order (whole-table walkers use this); a key that is not a positive
  // decimal id is a ConfigError.
  static std::vector<int> Ids(const std::string& ConfigName);
};
