// Single clips on a node: curves written into the transform, the end of a clip that does
// not loop, looping, events, and clips started automatically on enable.

#include "AnimTestScene.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Console.h"
#include "platform/scene/Node.h"

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;
using ::testing::ElementsAre;

namespace {

// A 2 s glide from x = 0 to x = 10 that also turns a quarter round and grows; an event at
// the middle.
std::shared_ptr<AnimationClip> Glide(bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Glide";
    clip->length = 2.0f;
    clip->loop = loop;
    clip->position = {{{0.0f, glm::vec3(0.0f)}, {2.0f, glm::vec3(10.0f, 0.0f, 0.0f)}}};
    clip->rotation = {
        {{0.0f, glm::quat(1, 0, 0, 0)}, {2.0f, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))}}};
    clip->scale = {{{0.0f, glm::vec3(1.0f)}, {2.0f, glm::vec3(3.0f)}}};
    // The event's 0.5 counts as a fraction of the length, so it falls at 1 s; the three events
    // expected in the looping test depend on that.
    clip->events = {{"Half", 0.5f, true}};
    return clip;
}

class ClipPlayers : public AnimSceneTest {
protected:
    // node is declared before player and so is bound first; with the declarations swapped,
    // AddComponent would be called through an unbound reference.
    ClipPlayers() : node(scene.CreateRoot("Box")), player(node.AddComponent<ClipPlayer>()) {
        player.OnAnimationEvent.Add([this](const std::string& name) { fired.push_back(name); });
    }
    Node& node;
    ClipPlayer& player;
    std::vector<std::string> fired;
};

} // namespace

TEST_F(ClipPlayers, ACurveMovesTheNodeAndAOneShotClipEndsOnItsLastFrame) {
    player.clips = {Glide(false)};
    node.SetLocalPosition(glm::vec3(0, 5, 0)); // overwritten: the clip owns the position
    ASSERT_TRUE(player.Play());
    // A quarter of the 2 s clip: x is 10 / 4 = 2.5, scale 1 + 2 / 4 = 1.5 and the turn 90 / 4 =
    // 22.5 degrees.
    player.Advance(0.5f);
    EXPECT_NEAR(node.localPosition().x, 2.5f, 1e-5f);
    EXPECT_NEAR(node.localScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(glm::degrees(glm::angle(node.localRotation())), 22.5f, 1e-3f);
    EXPECT_TRUE(player.IsPlaying("Glide"));

    // This one step jumps over both the event at 1 s and the end at 2 s; the event must still be
    // raised, and the pose is taken at 2 s, not at 5.5 s.
    player.Advance(5.0f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NEAR(node.localPosition().x, 10.0f, 1e-5f) << "the pose at the clip's length";
    EXPECT_NEAR(node.localPosition().y, 0.0f, 1e-5f);
    EXPECT_THAT(fired, ElementsAre("Half"));

    player.Advance(1.0f);
    EXPECT_NEAR(node.localPosition().x, 10.0f, 1e-5f) << "a stopped clip leaves the node alone";
}

TEST_F(ClipPlayers, ALoopingClipWrapsAndRaisesItsEventEachLoop) {
    player.clips = {Glide(true)};
    player.Play("Glide");
    player.Advance(2.5f);
    EXPECT_NEAR(node.localPosition().x, 2.5f, 1e-4f);
    // The total is now 6.5 s, past the event at 1, 3 and 5 s. This single step spans two of them,
    // so one call can raise an event more than once.
    player.Advance(4.0f);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_THAT(fired, ElementsAre("Half", "Half", "Half"));
}

TEST_F(ClipPlayers, PlayRestartsAndStopRewinds) {
    player.clips = {Glide(false)};
    player.Play();
    player.Advance(1.5f);
    player.Play();
    EXPECT_EQ(player.time(), 0.0);
    // Had the second Play carried on from 1.5 s, this step would reach the end and x = 10.
    player.Advance(0.5f);
    EXPECT_NEAR(node.localPosition().x, 2.5f, 1e-5f);
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.time(), 0.0);
    EXPECT_FLOAT_EQ(player.length(), 2.0f);
}

TEST_F(ClipPlayers, TheServicePlaysItAndPlayAutomaticallyStartsItOnEnable) {
    Node& camera = scene.CreateTemplate("Camera");
    auto& authored =
        camera.AddComponent<ClipPlayer>(std::vector<std::shared_ptr<const AnimationClip>>{Glide(false)});
    authored.playAutomatically = true;
    EXPECT_FALSE(authored.IsPlaying()) << "a template is out of play";

    Node& copy = scene.Instantiate(camera);
    auto* running = copy.GetComponent<ClipPlayer>();
    ASSERT_TRUE(running->IsPlaying());
    Frames(60); // 1 s
    EXPECT_NEAR(copy.localPosition().x, 5.0f, 1e-3f);
    Frames(90);
    EXPECT_FALSE(running->IsPlaying());
}

TEST_F(ClipPlayers, AnUnknownClipIsRefusedWithAWarning) {
    player.clips = {Glide(false)};
    Console::Capture capture;
    EXPECT_FALSE(player.Play("Open"));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(capture.Contains("\"Open\""));
}

TEST_F(ClipPlayers, AnEventHandlerMayDestroyThePlayer) {
    player.clips = {Glide(true)};
    player.Play();
    // Destroying the node takes the player with it during the player's own event call. From then
    // on node and player dangle, and the test may read only fired, which belongs to the fixture.
    player.OnAnimationEvent.Add([this](const std::string&) { scene.DestroyImmediate(&node); });
    // 200 frames are about 3.3 s, enough for a second event at 3 s had the player lived on.
    Frames(200);
    EXPECT_THAT(fired, ElementsAre("Half"));
}
