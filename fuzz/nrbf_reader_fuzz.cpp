// libFuzzer entry for the save reader. Any bytes must either read or be refused with the reader's own
// error, and a record that reads must come back the same after being written again, and after going
// through the save tool's JSON (show, then import).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/core/save_format.h"
#include "game/core/save_json.h"
#include "nrbf/nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    nrbf::read(bytes);
  } catch (const nrbf::Error&) {
  }
  try {
    const SaveData save = decode_save(bytes);
    if (!(decode_save(encode_save(save)) == save)) std::abort();
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(save_to_json(save).dump());
    if (!(save_from_json(json) == save)) std::abort();
  } catch (const SaveFormatError&) {
  }
  return 0;
}
