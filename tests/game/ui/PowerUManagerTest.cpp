// Placing the power labels: in front of, beside and behind the camera, the camera's plane,
// the margin of half a label's width on both axes, the size of the latest label given to
// every label, and one removal per frame for labels whose target is gone.
//
// The canvas is shown at twice its reference size (scale factor 2), so every position is
// the projection in pixels halved. Camera at the origin looking along +Z, 90° field of
// view, on 2160 × 3840 pixels: the canvas is 1080 × 1920 units and a label 220 wide keeps
// its centre between 110 and 970 across, 110 and 1810 up.

#include "game/ui/PowerUManager.h"
#include "game/arena/Cortege.h"
#include "game/arena/CortegeTemplates.h"
#include "game/data/PlayerDataManager.h"
#include "game/support/FreshProcess.h"
#include "game/ui/PowerUICortege.h"
#include "game/ui/PowerUICreature.h"
#include "game/ui/PowerUTemplates.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraOrbit.h"
#include "platform/camera/CameraService.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Console.h"
#include "platform/loop/Time.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace Fenwold;

namespace {

// Stands for a squad: any component can own a squad label.
class TargetStub : public ComponentOf<TargetStub> {};

class PowerLabels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_process.Begin("power"));
        PlayerDataManager::Load();

        Node& eye = scene.CreateRoot("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->fieldOfView = 90.0f;
        camera->SetPixelSize(2160, 3840);

        auto canvasRoot = std::make_unique<Node>("Canvas");
        canvas = &canvasRoot->AddComponent<Canvas>();
        canvas->SetPixelRect({glm::vec2(0.0f), glm::vec2(2160.0f, 3840.0f)});
        PowerUTemplates::Build(scene);
        manager = &PowerUTemplates::Install(scene, *canvasRoot);
        manager->_camera = camera;
        manager->_canvas = canvas;
        scene.AddRoot(std::move(canvasRoot));
    }
    void TearDown() override {
        runtime.reset();
        _process.End();
    }

    Node& Target(const char* name, glm::vec3 at) {
        Node& node = scene.CreateRoot(name);
        node.SetPosition(at);
        return node;
    }
    PowerUICreature& SquadLabel(Node& target) {
        TargetStub& owner = target.AddComponent<TargetStub>();
        PowerUICreature* label = nullptr;
        manager->AddTargetCreature(label, target, owner, true);
        EXPECT_NE(label, nullptr);
        return *label;
    }
    static glm::vec2 At(const PowerUI& label) { return label.RectTransform()->anchoredPosition; }
    void Frame() { runtime->RunFrame(0.02f); }

    // Gone at TearDown, before the process values are put back.
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    Scene& scene = runtime->scene();
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    PowerUManager* manager = nullptr;

private:
    Testing::FreshProcess _process;
};

struct Placement {
    const char* name;
    glm::vec3 target;
    glm::vec2 expected;
};

class PowerLabelPlacement : public PowerLabels, public ::testing::WithParamInterface<Placement> {};

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.name;
}

} // namespace

TEST_P(PowerLabelPlacement, TheLabelSitsOverItsTargetOrAtTheEdgeTheRulesGive) {
    const Placement p = GetParam();
    PowerUICreature& label = SquadLabel(Target("Squad", p.target));
    Frame();
    EXPECT_NEAR(At(label).x, p.expected.x, 0.05f);
    EXPECT_NEAR(At(label).y, p.expected.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    AroundTheCamera, PowerLabelPlacement,
    ::testing::Values(
        // Centre of the view: (1080, 1920) px → (540, 960), raised by 250.
        Placement{"InFront", {0, 0, 10}, {540, 1210}},
        // A quarter of the half-width right and up: (1350, 2400) px.
        Placement{"InFrontOffCentre", {1.40625f, 2.5f, 10}, {675, 1450}},
        // Far right of the view: held half a label's width from the right edge.
        Placement{"Beside", {100, 0, 10}, {970, 1210}},
        // Far below the view: the bottom margin.
        Placement{"BelowTheView", {0, -100, 10}, {540, 110}},
        // In the camera's plane: counts as in front (x far off, y on the centre line).
        Placement{"InTheCameraPlane", {10, 0, 0}, {970, 1210}},
        // Behind and higher than the camera: pinned to the top; x mirrored through the
        // left edge, so a positive projection is held at the left margin.
        Placement{"BehindAbove", {3, 3, -10}, {110, 1810}},
        // Behind and lower: the bottom (0 raised by 250).
        Placement{"BehindBelow", {0, -3, -10}, {110, 250}},
        // Behind, far enough right that the mirrored projection is negative: −(−456) / 2.
        Placement{"BehindMirrored", {8, -3, -10}, {228, 250}}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

TEST_F(PowerLabels, IsBehindUsesTheCamerasForwardAxis) {
    camera->node().SetPosition({5, 2, 5});
    camera->node().LookAt({5, 2, 0}); // looking along −Z
    EXPECT_TRUE(manager->IsBehind({5, 2, 6}));
    EXPECT_FALSE(manager->IsBehind({5, 2, 4}));
    EXPECT_FALSE(manager->IsBehind({9, -3, 5})); // in its plane
}

TEST_F(PowerLabels, TheLatestLabelsSizeIsGivenToEveryLabelFromThenOn) {
    CortegeData data;
    data.CortegeVisual = "Cortege/Test";
    Node& cortegeNode =
        scene.Instantiate(CortegeTemplates::Build(scene, data), glm::vec3(0, 0, 10), glm::quat(1, 0, 0, 0));
    PowerUICortege* cortegeLabel = nullptr;
    manager->AddTargetCortege(cortegeLabel, cortegeNode, *cortegeNode.GetComponent<Cortege>());
    ASSERT_NE(cortegeLabel, nullptr);
    EXPECT_EQ(manager->StartStrengthWindowSize(), PowerUTemplates::CortegeLabelSize);
    Frame();
    EXPECT_EQ(cortegeLabel->RectTransform()->sizeDelta, PowerUTemplates::CortegeLabelSize);

    cortegeNode.SetPosition({100, 0, 10}); // against the right edge
    PowerUICreature& squadLabel = SquadLabel(Target("Squad", {0, 0, 20}));
    EXPECT_EQ(manager->StartStrengthWindowSize(), PowerUTemplates::CreatureLabelSize);
    Frame();
    // The margin is taken from the size the label had, then the new size is given.
    EXPECT_NEAR(At(*cortegeLabel).x, 1080.0f - PowerUTemplates::CortegeLabelSize.x / 2, 0.05f);
    EXPECT_EQ(cortegeLabel->RectTransform()->sizeDelta, PowerUTemplates::CreatureLabelSize);
    EXPECT_EQ(squadLabel.RectTransform()->sizeDelta, PowerUTemplates::CreatureLabelSize);
    Frame();
    EXPECT_NEAR(At(*cortegeLabel).x, 1080.0f - PowerUTemplates::CreatureLabelSize.x / 2, 0.05f);
}

TEST_F(PowerLabels, GoneTargetsAreRemovedOnePerFrameAndLaterLabelsWaitThatFrame) {
    Node& a = Target("A", {0, 0, 10});
    Node& b = Target("B", {0, 0, 10});
    Node& c = Target("C", {0, 0, 10});
    const Ref<PowerUICreature> labelA(&SquadLabel(a));
    const Ref<PowerUICreature> labelB(&SquadLabel(b));
    PowerUICreature& labelC = SquadLabel(c);
    Frame();
    const glm::vec2 before = At(labelC);

    scene.Destroy(&a);
    scene.Destroy(&b);
    c.SetPosition({1.40625f, 2.5f, 10});
    Frame(); // A's entry goes; B and C are not placed this frame
    EXPECT_EQ(manager->TargetsNode().size(), 2u);
    EXPECT_FALSE(labelA);
    EXPECT_TRUE(labelB);
    EXPECT_EQ(At(labelC), before);
    Frame(); // B's entry goes
    EXPECT_EQ(manager->TargetsNode().size(), 1u);
    EXPECT_FALSE(labelB);
    EXPECT_EQ(At(labelC), before);
    Frame(); // C is placed again
    EXPECT_NEAR(At(labelC).x, 675.0f, 0.05f);
}

TEST_F(PowerLabels, ATargetCarriesOneLabel) {
    Node& target = Target("Squad", {0, 0, 10});
    SquadLabel(target);
    TargetStub& owner = *target.GetComponent<TargetStub>();
    PowerUICreature* second = nullptr;
    Console::Capture capture;
    manager->AddTargetCreature(second, target, owner, true);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(manager->TargetsNode().size(), 1u);
    EXPECT_TRUE(capture.Contains("already has a label"));
}

// A target named by its template's path must not give its label a name that interface
// paths would split: "MoveScreen/PowerUI/PowerUI Cortege/LobbyCortege/Health" reads as
// two more levels than there are.
TEST_F(PowerLabels, ALabelsNameHoldsNoPathSeparator) {
    CortegeData data;
    data.CortegeVisual = "Cortege/Lobby.Cortege";
    Node& cortegeNode =
        scene.Instantiate(CortegeTemplates::Build(scene, data), glm::vec3(0, 0, 10), glm::quat(1, 0, 0, 0));
    ASSERT_EQ(cortegeNode.name(), "Cortege/Lobby.Cortege");
    PowerUICortege* cortegeLabel = nullptr;
    manager->AddTargetCortege(cortegeLabel, cortegeNode, *cortegeNode.GetComponent<Cortege>());
    ASSERT_NE(cortegeLabel, nullptr);
    EXPECT_EQ(cortegeLabel->node().name(), "PowerUI Cortege Lobby Cortege");
    EXPECT_EQ(SquadLabel(Target("Squads/Goblin.2", {0, 0, 10})).node().name(), "PowerUI Squads Goblin 2");
}

// The labels are placed after the rig (the runtime's camera service) has moved the camera
// in the same frame: with an orbit camera that follows and looks at a moving target, the
// target stays in the middle of the view, and so must its label (raised by the offset),
// frame after frame.
TEST_F(PowerLabels, ALabelFollowsItsTargetInTheFrameTheCameraMoved) {
    Node& target = Target("Squad", {0, 0, 10});
    PowerUICreature& label = SquadLabel(target);
    VirtualCamera& rig = scene.CreateRoot("Rig").AddComponent<VirtualCamera>();
    rig.node().AddComponent<CameraOrbit>().offset = {0, 10, -10};
    rig.follow = &target;
    rig.lookAt = &target;
    for (int frame = 0; frame < 20; ++frame) {
        target.SetPosition(target.position() + glm::vec3(0.8f, 0.0f, 0.5f));
        Frame();
        EXPECT_NEAR(At(label).x, 540.0f, 0.05f) << "frame " << frame;
        EXPECT_NEAR(At(label).y, 1210.0f, 0.05f) << "frame " << frame;
    }
}

namespace {

Rect CanvasRect(const PowerUI& label) {
    return RectTransform::CanvasRectOf(label.node());
}

bool RectsOverlap(const Rect& a, const Rect& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}

} // namespace

// Three squads bunched together under a panel of the screen: no label covers another or the
// panel; each stays right above its squad's column, moved only down.
TEST_F(PowerLabels, LabelsNeverCoverEachOtherOrTheScreensPanels) {
    Node& bar = manager->node().parent()->AddChild("Bar");
    bar.AddComponent<RectTransform>().SetFixed({0.5f, 1.0f}, {0.0f, -60.0f}, {860.0f, 300.0f});
    std::vector<PowerUICreature*> labels;
    for (float x : {0.0f, 0.3f, -0.2f}) {
        labels.push_back(&SquadLabel(Target("Squad", {x, 3.2f, 10.0f})));
    }
    Frame();
    const Rect panel = RectTransform::CanvasRectOf(bar);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Rect rect = CanvasRect(*labels[i]);
        EXPECT_FALSE(RectsOverlap(rect, panel)) << "label " << i;
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(RectsOverlap(rect, CanvasRect(*labels[j]))) << "labels " << i << " and " << j;
        }
    }
    // Where the rules alone put the first: (540 + its offset, 960 + 3.2 x 96 + 250).
    EXPECT_LT(At(*labels[0]).y, 960.0f + 3.2f * 96.0f + 250.0f);
}

// A squad's label shows its health bar over its power bar, each whole: neither covers the
// other's number, and both stay inside the label that the keep-apart pass moves as a box.
TEST_F(PowerLabels, ASquadsHealthAndPowerBarsSitOneOverTheOtherInsideTheLabel) {
    PowerUICreature& label = SquadLabel(Target("Squad", {0.0f, 3.2f, 10.0f}));
    Frame();
    ASSERT_TRUE(label._healthBackImage && label._powerBackImage);
    const Rect health = RectTransform::CanvasRectOf(label._healthBackImage->node());
    const Rect power = RectTransform::CanvasRectOf(label._powerBackImage->node());
    const Rect whole = CanvasRect(label);
    EXPECT_FALSE(RectsOverlap(health, power)) << "health " << health.min().y << ".." << health.max().y
                                              << ", power " << power.min().y << ".." << power.max().y;
    EXPECT_GT(health.min().y, power.max().y) << "health is not over power";
    for (const Rect& bar : {health, power}) {
        EXPECT_GE(bar.min().y, whole.min().y);
        EXPECT_LE(bar.max().y, whole.max().y);
    }
}

// A squad near the bottom of the view, under a panel there (the rage button's place): moved
// down its label would leave the view, so it goes up over the panel, whole on the view.
TEST_F(PowerLabels, ALabelThatDownCannotClearOnTheViewGoesUpOverThePanel) {
    Node& button = manager->node().parent()->AddChild("Button");
    button.AddComponent<RectTransform>().SetFixed({0.5f, 0.0f}, {0.0f, 100.0f}, {600.0f, 400.0f});
    PowerUICreature& label = SquadLabel(Target("Squad", {0.0f, -9.5f, 10.0f}));
    Frame();
    const Rect panel = RectTransform::CanvasRectOf(button);
    const Rect rect = CanvasRect(label);
    EXPECT_FALSE(RectsOverlap(rect, panel));
    EXPECT_GE(rect.min().y, panel.max().y);
    EXPECT_LE(rect.max().y, 1920.0f);
}
