/*
 * Compares the pairs overlapping now with those kept from the previous call and labels the
 * differences. Update puts its input into one fixed form, merges it with `_tracked` and stores it
 * as the new `_tracked`, so each result depends on the call before. Forget edits that stored list
 * between calls, after which a pair that still overlaps comes out as Enter again.
 */
#include "platform/physics/TriggerPairTracker.h"

#include <algorithm>
#include <utility>

namespace Fenwold {

namespace {

bool PairLess(const TriggerContact& a, const TriggerContact& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
}

bool SamePair(const TriggerContact& a, const TriggerContact& b) {
    return a.first == b.first && a.second == b.second;
}

} // namespace

std::vector<TriggerContact> TriggerPairTracker::Update(std::vector<TriggerContact> overlapping) {
    for (TriggerContact& pair : overlapping) {
        if (pair.second < pair.first) {
            std::swap(pair.first, pair.second);
            // The user ids move along, so that each still belongs to its collider.
            std::swap(pair.firstUserId, pair.secondUserId);
        }
    }
    std::sort(overlapping.begin(), overlapping.end(), PairLess);
    // std::unique drops only neighbouring duplicates, so it relies on the sort above.
    overlapping.erase(std::unique(overlapping.begin(), overlapping.end(), SamePair), overlapping.end());

    // Both lists are sorted: one merge gives every report in pair order.
    std::vector<TriggerContact> reports;
    reports.reserve(overlapping.size() + _tracked.size());
    auto now = overlapping.begin();
    auto before = _tracked.begin();
    while (now != overlapping.end() || before != _tracked.end()) {
        // With (1,2) and (1,4) tracked and (1,2) and (1,3) overlapping now, the merge gives Stay,
        // then Enter for (1,3), then Exit for (1,4).
        if (before == _tracked.end() || (now != overlapping.end() && PairLess(*now, *before))) {
            reports.push_back(*now);
            reports.back().phase = ContactPhase::Enter;
            ++now;
        } else if (now == overlapping.end() || PairLess(*before, *now)) {
            reports.push_back(*before);
            reports.back().phase = ContactPhase::Exit;
            ++before;
        } else {
            reports.push_back(*now);
            reports.back().phase = ContactPhase::Stay;
            ++now;
            ++before;
        }
    }
    _tracked = std::move(overlapping);
    return reports;
}

void TriggerPairTracker::Forget(ColliderId a, ColliderId b) {
    // Stored pairs have the lower id first, so the arguments must too.
    if (b < a) {
        std::swap(a, b);
    }
    std::erase_if(_tracked, [&](const TriggerContact& pair) { return pair.first == a && pair.second == b; });
}

} // namespace Fenwold
