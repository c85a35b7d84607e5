// Sound files made in memory for the audio tests: PCM WAV of a given length, and the skeleton of an
// Ogg Vorbis stream (its pages and identification header, which is all the length needs).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace clip_bytes {

inline void put16(std::string& s, uint32_t v) {
  s += char(v & 0xff);
  s += char((v >> 8) & 0xff);
}
inline void put32(std::string& s, uint32_t v) {
  put16(s, v & 0xffff);
  put16(s, v >> 16);
}
inline void put64(std::string& s, uint64_t v) {
  put32(s, uint32_t(v));
  put32(s, uint32_t(v >> 32));
}

// 16-bit PCM: `seconds` of a quiet tone; `extra` adds an odd-sized chunk before the data, as tools do.
inline std::string wav(double seconds, int rate = 22050, int channels = 1, bool extra = false) {
  uint32_t frames = uint32_t(std::lround(seconds * rate));
  std::string data;
  for (uint32_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) put16(data, uint16_t(int16_t(2000 * std::sin(i * 0.05))));
  std::string body = "WAVE";
  body += "fmt ";
  put32(body, 16);
  put16(body, 1);
  put16(body, uint16_t(channels));
  put32(body, uint32_t(rate));
  put32(body, uint32_t(rate * channels * 2));
  put16(body, uint16_t(channels * 2));
  put16(body, 16);
  if (extra) {
    body += "LIST";
    put32(body, 5);
    body += "INFOx";
    body += '\0';  // padding to an even length
  }
  body += "data";
  put32(body, uint32_t(data.size()));
  body += data;
  std::string out = "RIFF";
  put32(out, uint32_t(body.size()));
  return out + body;
}

inline std::string ogg_page(uint64_t granule, const std::string& packet, uint32_t sequence) {
  std::string p = "OggS";
  p += '\0';
  p += char(sequence == 0 ? 2 : 0);
  put64(p, granule);
  put32(p, 0x1234);
  put32(p, sequence);
  put32(p, 0);  // the checksum is not what the length reads
  size_t left = packet.size();
  std::string lacing;
  while (left >= 255) {
    lacing += char(255);
    left -= 255;
  }
  lacing += char(left);
  p += char(lacing.size());
  p += lacing;
  return p + packet;
}

// Pages of a Vorbis stream whose last page ends at sample `samples`; a page between ends no packet.
inline std::string ogg(uint32_t rate, uint64_t samples) {
  std::string id;
  id += '\x01';
  id += "vorbis";
  put32(id, 0);
  id += char(2);
  put32(id, rate);
  put32(id, 0);
  put32(id, 128000);
  put32(id, 0);
  id += char(0xb8);
  id += char(1);
  std::string audio(300, 'a');
  return ogg_page(0, id, 0) + ogg_page(samples / 2, audio, 1) + ogg_page(~uint64_t(0), audio, 2) +
         ogg_page(samples, audio, 3);
}

}  // namespace clip_bytes
