/*
 * Ignores both arguments and returns, so the callback never runs.
 */
#include "game/screens/VideoRequest.h"

namespace VideoRequest {
void Show(bool, std::function<void()>) {}
}  // namespace VideoRequest
