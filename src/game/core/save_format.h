// The save file's bytes.
//
// The file is what .NET's BinaryFormatter writes for a [Serializable] class SaveData of the game's
// assembly ("Assembly-CSharp"), with LanguageType an enum of that assembly and the three maps
// Dictionary<string, bool>: records, object ids and metadata reuse as that formatter lays them out, so
// that standard NRBF readers read our files and files that formatter wrote load here.
#pragma once

#include <cstddef>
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
