// The save file's bytes and the save tool's JSON.
//
// The file is what .NET's BinaryFormatter writes for a [Serializable] class SaveData of the game's
// assembly ("Assembly-CSharp"), with LanguageType an enum of that assembly and the three maps
// Dictionary<string, bool>: records, object ids and metadata reuse as that formatter lays them out, so
// that standard NRBF readers read our files and files that formatter wrote load here.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/core/SaveData.h"

// Bytes that are not a save record, or JSON that does not describe one; the message says why.
class SaveFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// No save comes near this size; a bigger file is damaged and is not read into memory.
constexpr size_t kMaxSaveFileBytes = 1u << 20;

// The save file's bytes for `data`.
std::string encode_save(const SaveData& data);

// The record held by a save file's bytes. Accepts the ways the .NET formatter legitimately varies
// (object ids, record order, metadata and string reuse, an emptied dictionary's empty pair array, null
// text or maps) and nothing else; throws SaveFormatError naming the fault.
SaveData decode_save(std::string_view bytes);

// The record as one JSON object: keys in field order, LanguageType as its number, maps as objects.
nlohmann::ordered_json save_to_json(const SaveData& data);

// The record a JSON object describes: exactly the keys of save_to_json, each of its type (integers
// within 32 bits, finite volumes, booleans in the maps); throws SaveFormatError naming the key.
SaveData save_from_json(const nlohmann::ordered_json& json);
