// Particle effects as data: cycles, stopping, particles outliving the emitter, play on
// enable.

#include "AnimTestScene.h"

#include "platform/anim/ParticleEffect.h"
#include "platform/scene/Node.h"

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

class Particles : public AnimSceneTest {
protected:
    Particles() : node(scene.CreateRoot("Hit")), effect(node.AddComponent<ParticleEffect>()) {}
    Node& node;
    ParticleEffect& effect;
};

} // namespace

TEST_F(Particles, AnEffectThatDoesNotLoopStopsAfterItsDuration) {
    effect.duration = 0.5f;
    effect.particleLifetime = 0.8f;
    effect.emissionCount = 12;
    // The effect has been playing since the fixture added it, and Play leaves a running effect as
    // it is. Stopping first makes the next Play a fresh start with the values set above.
    effect.Stop();
    effect.Play();
    EXPECT_EQ(effect.particleCount(), 12);
    // The 0.5 s duration falls between frame 29 (0.483 s) and frame 31 (0.517 s), so the two
    // checks bracket the stop.
    Frames(29); // 0.483 s
    EXPECT_TRUE(effect.isPlaying());
    Frames(2);
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_TRUE(effect.IsAlive()) << "its particles live on";
    Frames(20); // past 0.8 s
    EXPECT_FALSE(effect.IsAlive());
    EXPECT_EQ(effect.particleCount(), 0);
}

TEST_F(Particles, ALoopingEffectPlaysUntilStoppedAndPlayDoesNotRestartIt) {
    effect.duration = 0.25f;
    effect.loop = true;
    ASSERT_TRUE(effect.isPlaying()) << "played on enable";
    // 100 frames are about 1.67 s, more than six cycles of 0.25 s.
    Frames(100);
    EXPECT_TRUE(effect.isPlaying());
    const float time = effect.time();
    effect.Play();
    EXPECT_EQ(effect.time(), time);
    effect.Stop();
    EXPECT_FALSE(effect.isPlaying());
    // Stop ends the playing but may leave particles living out their time; Clear removes them, so
    // IsAlive turns false without further frames.
    effect.Clear();
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(Particles, AnEffectPlaysAgainEachTimeItsNodeIsShown) {
    effect.duration = 0.1f;
    // Ten frames are about 0.17 s, past the 0.1 s duration, so the effect has ended by itself
    // before the node is hidden.
    Frames(10);
    ASSERT_FALSE(effect.isPlaying());
    node.SetActive(false);
    node.SetActive(true);
    EXPECT_TRUE(effect.isPlaying());

    ParticleEffect& quiet = scene.CreateRoot("Trail").AddComponent<ParticleEffect>();
    EXPECT_TRUE(quiet.isPlaying());
    ParticleEffect authored;
    authored.playOnAwake = false;
    Node& tree = scene.CreateTemplate("Dust");
    tree.AddComponent<ParticleEffect>(authored);
    EXPECT_FALSE(scene.Instantiate(tree).GetComponent<ParticleEffect>()->isPlaying());
}
