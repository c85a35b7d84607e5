// What the save file of a data folder holds, read the way the save tool reads it.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "game/core/save_format.h"

inline SaveData SaveOnDisk(const std::string& data_dir) {
  std::ifstream in(data_dir + "/SaveData", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return decode_save(bytes.str());
}
