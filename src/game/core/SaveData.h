// The player's progress: diamonds, owned animals, language, volumes, reward-track progress and the
// highest level completed. DataManager keeps one SaveData in memory and stores it in the save file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The language of all texts; the value names are also the field names of the "Language" table.
enum class LanguageType : int32_t { Chinese = 0, English = 1 };

// A map from text to a flag that keeps its keys in the order they were first added, so that a save
// file read and written again keeps its order. Lookups are linear: the save's maps hold tens of keys.
class BoolDic {
 public:
  using value_type = std::pair<std::string, bool>;
  using iterator = std::vector<value_type>::iterator;
  using const_iterator = std::vector<value_type>::const_iterator;

  BoolDic() = default;
  // Entries in this order; a key given twice keeps its first place and its last value.
  BoolDic(std::initializer_list<value_type> entries) {
    for (const value_type& e : entries) (*this)[e.first] = e.second;
  }
  // Entries in this order, all keys different; std::invalid_argument names a key that comes twice.
  // Checks in n log n, so a long list read from a file costs no more than it must.
  explicit BoolDic(std::vector<value_type> entries) : entries_(std::move(entries)) {
    std::vector<const std::string*> keys;
    keys.reserve(entries_.size());
    for (const value_type& e : entries_) keys.push_back(&e.first);
    std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    auto twice = std::adjacent_find(keys.begin(), keys.end(),
                                    [](const std::string* a, const std::string* b) { return *a == *b; });
    if (twice != keys.end()) throw std::invalid_argument("the key \"" + **twice + "\" comes twice");
  }

  iterator find(const std::string& key) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const value_type& e) { return e.first == key; });
  }
  const_iterator find(const std::string& key) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const value_type& e) { return e.first == key; });
  }
  bool contains(const std::string& key) const { return find(key) != end(); }
  size_t count(const std::string& key) const { return contains(key) ? 1 : 0; }

  // The flag of `key`, added at the end as false when the key is new.
  bool& operator[](const std::string& key) {
    auto it = find(key);
    if (it != end()) return it->second;
    entries_.emplace_back(key, false);
    return entries_.back().second;
  }
  // The flag of `key`; std::out_of_range when there is none.
  bool at(const std::string& key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("no key \"" + key + "\"");
    return it->second;
  }
  // Adds the entry at the end unless the key is there already; tells where it is and whether it was added.
  std::pair<iterator, bool> insert(const value_type& entry) {
    auto it = find(entry.first);
    if (it != end()) return {it, false};
    entries_.push_back(entry);
    return {entries_.end() - 1, true};
  }
  std::pair<iterator, bool> emplace(const std::string& key, bool value) { return insert({key, value}); }
  // Removes `key`; returns how many entries went (0 or 1).
  size_t erase(const std::string& key) {
    auto it = find(key);
    if (it == end()) return 0;
    entries_.erase(it);
    return 1;
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  // Same entries in the same order.
  bool operator==(const BoolDic&) const = default;

 private:
  std::vector<value_type> entries_;
};

// The saved record, fields in the order the file holds them.
struct SaveData {
  // Player name; nothing in the game sets or shows it.
  std::string PlayerName;
  // The language of all texts.
  ::LanguageType LanguageType = ::LanguageType::Chinese;
  // Diamond balance, the game's only currency.
  int32_t DiamondNum = 0;
  // Background music volume, 0 to 1.
  float BgVlu = 1;
  // Sound effect volume, 0 to 1.
  float EffectVlu = 1;
  // Owned animals: the animal's ID in "Animals" in decimal digits, always true.
  BoolDic AnimalsDic;
  // Current level on the reward track.
  int32_t PermitLevel = 1;
  // Experience gathered towards completing PermitLevel.
  int32_t PermitExp = 0;
  // Track prizes already claimed: the track level in decimal digits, always true.
  BoolDic PermitDic;
  // Free prizes already claimed, keyed the same way.
  BoolDic FreeDic;
  // The highest level number of a run for which an award was given; 0 until a level is completed.
  int32_t HaveMaxLV = 0;

  bool operator==(const SaveData&) const = default;
};
