// Shared inside engine/audio and the audio backends only.
#pragma once

namespace engine {

// A volume held between 0 and 1; NaN reads as silence.
float clamp_volume(float v);

}  // namespace engine
