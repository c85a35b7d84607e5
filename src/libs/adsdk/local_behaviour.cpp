/*
 * Turns behaviours and show results into words, and words back into behaviours.
 */
#include "adsdk/local_behaviour.h"

#include "adsdk/placement_ads.h"

namespace adsdk {

const char* to_string(LocalBehaviour behaviour) {
  switch (behaviour) {
    case LocalBehaviour::Ready:
      return "ready";
    case LocalBehaviour::NotReady:
      return "notready";
    case LocalBehaviour::Skip:
      return "skip";
    case LocalBehaviour::Fail:
      return "fail";
  }
  // Reached only by a value outside the enum; the switch has no default, so compilers can warn
  // when a new behaviour lacks its case.
  return "ready";
}

// Matches the whole word and its case: "Skip" gives nothing. A new word also belongs in
// behaviour_names().
std::optional<LocalBehaviour> parse_behaviour(std::string_view name) {
  if (name == "ready") return LocalBehaviour::Ready;
  if (name == "notready" || name == "not-ready" || name == "not_ready") return LocalBehaviour::NotReady;
  if (name == "skip") return LocalBehaviour::Skip;
  if (name == "fail") return LocalBehaviour::Fail;
  return std::nullopt;
}

const char* behaviour_names() { return "ready, notready, skip or fail"; }

const char* to_string(ShowResult result) {
  switch (result) {
    case ShowResult::Finished:
      return "Finished";
    case ShowResult::Skipped:
      return "Skipped";
    case ShowResult::Failed:
      return "Failed";
  }
  return "Failed";
}

}  // namespace adsdk
