// How the screens ask for a rewarded video: `done` runs once the video has been watched to the end,
// never for one skipped, failed or not shown. Until a video service is in the game none can be
// shown, so nothing is paid.
#pragma once

#include <functional>

namespace VideoRequest {
// `rewarded`: the rewarded placement (ShowrewardedAds), else the plain one (ShowAds).
void Show(bool rewarded, std::function<void()> done);
}  // namespace VideoRequest
