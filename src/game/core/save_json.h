// The save tool's JSON: the save record shown and edited as one JSON object.
#pragma once

#include <nlohmann/json.hpp>

#include "game/core/SaveData.h"
#include "game/core/save_format.h"

// The record as one JSON object: keys in field order, LanguageType as its number, maps as objects.
nlohmann::ordered_json save_to_json(const SaveData& data);

// The record a JSON object describes: exactly the keys of save_to_json, each of its type (integers
// within 32 bits, finite volumes, booleans in the maps); throws SaveFormatError naming the key.
SaveData save_from_json(const nlohmann::ordered_json& json);
