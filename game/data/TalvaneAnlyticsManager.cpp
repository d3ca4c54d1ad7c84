/*
 * Turns level events into flat records for the analytics sink, one call per event and no state
 * kept between them. The level goes out as text, the score as a number, and the completed flag
 * tells a finish from a failure.
 */
#include "game/data/TalvaneAnlyticsManager.h"

#include "platform/device/AnalyticsSink.h"

#include <string>

namespace Fenwold {

void TalvaneAnlyticsManager::OnLevelStart(int levelNumber) {
    AnalyticsSink::Report({{"event", "level_start"}, {"level", std::to_string(levelNumber)}});
}

void TalvaneAnlyticsManager::OnLevelFinish(int levelNumber, float score) {
    AnalyticsSink::Report({{"event", "level_finish"},
                           {"level", std::to_string(levelNumber)},
                           {"completed", true},
                           {"score", score}});
}

void TalvaneAnlyticsManager::OnLevelFail(int levelNumber, float score) {
    AnalyticsSink::Report({{"event", "level_fail"},
                           {"level", std::to_string(levelNumber)},
                           {"completed", false},
                           {"score", score}});
}

} // namespace Fenwold
