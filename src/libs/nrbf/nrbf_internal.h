// Helpers shared by the writer and the reader.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nrbf::internal {

// The length of the well-formed UTF-8 sequence that starts `text`, or 0 when it is malformed.
size_t utf8_sequence_length(std::string_view text);

// `text` with every byte that starts no well-formed sequence replaced by U+FFFD.
std::string repair_utf8(std::string_view text);

// The byte size of a fixed-size primitive, or 0 for the ones that are not fixed or not supported.
size_t primitive_size(unsigned char primitive_type);

}  // namespace nrbf::internal
