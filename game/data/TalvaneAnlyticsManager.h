#pragma once

#include "platform/scene/Component.h"

namespace Fenwold {

// Reports the start, the success and the failure of every level to the analytics sink
// (one JSON line each in analytics.jsonl): {"event":"level_start","level":"3"},
// {"event":"level_finish","level":"3","completed":true,"score":120}.
class TalvaneAnlyticsManager : public ComponentOf<TalvaneAnlyticsManager> {
public:
    void OnLevelStart(int levelNumber);
    void OnLevelFinish(int levelNumber, float score);
    void OnLevelFail(int levelNumber, float score);
};

} // namespace Fenwold
