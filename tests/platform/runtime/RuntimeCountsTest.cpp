// The runtime's counts each see their own kind of object come and go: what the leak tests
// of the reload compare must not be a count that stays at zero.

#include "platform/runtime/Runtime.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Event.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include "tests/platform/nav/NavTestWorlds.h"

#include <gtest/gtest.h>

namespace Fenwold {
namespace {

class Holder : public ComponentOf<Holder> {
public:
    Event<> somethingHappened;
};

// It never returns, so its coroutine frame stays alive until the component that runs it goes. That
// keeps both sequence counts raised for as long as holder lives.
Sequence Forever() {
    for (;;) {
        co_await WaitNextFrame();
    }
}

TEST(RuntimeCounts, EachCountSeesItsObjectsComeAndGo) {
    Runtime::ResetProcess();
    {
        Runtime runtime;
        ASSERT_TRUE(runtime.navigation().Bake(NavTestWorlds::Build(NavTestWorlds::World::Flat)));
        Scene& scene = runtime.scene();
        // Taken after the bake, so that whatever the runtime and its navigation mesh hold by
        // themselves is in the baseline and drops out of the differences.
        const RuntimeCounts empty = runtime.Counts();

        Node& node = scene.CreateRoot("Thing");
        Holder& holder = node.AddComponent<Holder>();
        node.AddComponent<BoxCollider>(glm::vec3(1.0f));
        node.AddComponent<Rigidbody>(BodySettings{.isKinematic = true});
        node.AddComponent<NavMeshAgent>();
        node.AddComponent<ClipPlayer>();
        scene.CreateTemplate("Kept out of play");
        holder.StartSequence(Forever());
        holder.RegisterCall("Later", [] {});
        // The ten seconds here and for Doomed below are far longer than the single frame run
        // before counting, so both are still pending then.
        holder.Invoke("Later", 10.0f);
        holder.somethingHappened.Add([] {});
        scene.Destroy(&node.AddChild("Doomed"), 10.0f);
        runtime.RunFrame(1.0f / 60.0f);

        const RuntimeCounts held = runtime.Counts();
        // The three nodes are Thing, Doomed and the template. Doomed is a child and the template
        // is kept apart, which is why the roots rise by just one.
        EXPECT_EQ(held.nodes, empty.nodes + 3);
        EXPECT_EQ(held.components, empty.components + 5);
        // Three nodes and five components make the eight. The check is a lower bound, so further
        // records do not fail it.
        EXPECT_GE(held.livenessRecords, empty.livenessRecords + 8);
        EXPECT_EQ(held.roots, empty.roots + 1);
        EXPECT_EQ(held.templates, empty.templates + 1);
        EXPECT_EQ(held.delayedDestroys, empty.delayedDestroys + 1);
        EXPECT_EQ(held.sequences, empty.sequences + 1);
        EXPECT_EQ(held.sequenceFrames, empty.sequenceFrames + 1);
        EXPECT_EQ(held.delayedCalls, empty.delayedCalls + 1);
        EXPECT_EQ(held.eventHandlers, empty.eventHandlers + 1);
        EXPECT_EQ(held.colliders, empty.colliders + 1);
        EXPECT_EQ(held.worldColliders, empty.worldColliders + 1);
        EXPECT_EQ(held.bodies, empty.bodies + 1);
        EXPECT_EQ(held.navAgents, empty.navAgents + 1);
        EXPECT_EQ(held.crowdAgents, empty.crowdAgents + 1);
        EXPECT_EQ(held.animated, empty.animated + 1);

        // Takes its child Doomed along while Doomed's own delayed destroy is still waiting.
        scene.Destroy(&node);
        scene.Destroy(scene.GetTemplate("Kept out of play"));
        // A delayed destroy whose node went already is dropped at its time, not before.
        runtime.RunFrames(11 * 60, 1.0f / 60.0f);
        // 660 frames of a sixtieth are 11 seconds, which passes the ten-second mark of the delayed
        // destroy. Counting any earlier would still find it waiting.
        const RuntimeCounts after = runtime.Counts();
        EXPECT_EQ(after, empty) << "before: " << empty.ToString() << "\nafter:  " << after.ToString();
    }
    Runtime::ResetProcess();
}

} // namespace
} // namespace Fenwold
