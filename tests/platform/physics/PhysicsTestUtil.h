/*
 * Lets physics tests run a real world and compare its trigger reports with expected ones. The
 * fixture's handler appends each report to a list as the world raises it, and a detection pass
 * hands that list back to the test. The equality and print operators let gtest compare such lists
 * and show readable values when they differ.
 */
#pragma once

#include "platform/physics/PhysicsWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace Fenwold {

inline const char* PhaseName(ContactPhase phase) {
    switch (phase) {
    case ContactPhase::Enter:
        return "Enter";
    case ContactPhase::Stay:
        return "Stay";
    case ContactPhase::Exit:
        return "Exit";
    }
    return "?";
}

inline std::ostream& operator<<(std::ostream& out, const TriggerContact& c) {
    return out << PhaseName(c.phase) << "(" << c.first.value << "," << c.second.value << ")";
}

inline bool operator==(const TriggerContact& a, const TriggerContact& b) {
    return a.phase == b.phase && a.first == b.first && a.second == b.second;
}

inline std::ostream& operator<<(std::ostream& out, ColliderId id) {
    return out << "#" << id.value;
}

inline ColliderDesc At(ColliderShape shape, glm::vec3 position, bool isTrigger = false,
                       std::uint64_t userId = 0) {
    ColliderDesc desc;
    desc.shape = shape;
    desc.transform.position = position;
    desc.isTrigger = isTrigger;
    desc.userId = userId;
    return desc;
}

// Puts the lower id first, so the pair may be given in either order: ids 7 and 3 yield first 3,
// second 7. Equality compares the ids in order.
inline TriggerContact Report(ContactPhase phase, ColliderId a, ColliderId b) {
    TriggerContact c;
    c.phase = phase;
    c.first = a < b ? a : b;
    c.second = a < b ? b : a;
    return c;
}

// A real world that records every trigger report of each detection.
class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorldTest() {
        world.OnTriggerContact.Add([this](const TriggerContact& c) { reports.push_back(c); });
    }

    // Runs one detection and returns what it reported.
    std::vector<TriggerContact> Detect() {
        // Without this, reports from an earlier pass would be returned again.
        reports.clear();
        world.DetectContacts();
        return reports;
    }

    void MoveTo(ColliderId id, glm::vec3 position) {
        // Starts from the current transform so that rotation and scale are kept.
        PhysicsTransform t = world.Transform(id);
        t.position = position;
        world.SetTransform(id, t);
    }

    PhysicsWorld world;
    std::vector<TriggerContact> reports;
};

} // namespace Fenwold
