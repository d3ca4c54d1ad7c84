// What the power labels show: a squad's label by team and tutorial, the numbers as plain
// decimals, the cortege's label with its occupancy and hit animation as the cortege uses it,
// and the self-contained cortege label hiding at zero.

#include "game/arena/Cortege.h"
#include "game/arena/CortegeTemplates.h"
#include "game/core/GameManagerStatics.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/support/FreshProcess.h"
#include "game/ui/CortegePoweUI.h"
#include "game/ui/PowerUICortege.h"
#include "game/ui/PowerUICreature.h"
#include "game/ui/PowerUTemplates.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/loop/Time.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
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

class SquadStub : public ComponentOf<SquadStub> {};

class PowerLabelLooks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_process.Begin("labels"));
        PowerUTemplates::Build(scene);
        owner = &scene.CreateRoot("Squad").AddComponent<SquadStub>();
    }
    void TearDown() override {
        _scene.reset();
        _process.End();
    }
    void Save(bool tutorialPassed, int armyCount = 5) {
        PlayerData record(0, 0);
        record.tutorialPassed = tutorialPassed;
        record.armyCount = armyCount;
        ASSERT_TRUE(Storage::Write("save.json", record.ToJson()));
        PlayerDataManager::Load();
    }
    template <class T> T& Label(std::string_view name) {
        Node& copy = scene.Instantiate(*scene.GetTemplate(name), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        return *copy.GetComponent<T>();
    }
    static bool Shown(const Ref<Node>& node) { return node->activeSelf(); }
    static bool Shown(const Image* image) { return image->node().activeSelf(); }

    // Gone at TearDown, before the process values are put back.
    std::unique_ptr<Scene> _scene = std::make_unique<Scene>();
    Scene& scene = *_scene;
    SquadStub* owner = nullptr;

private:
    Testing::FreshProcess _process;
};

} // namespace

TEST_F(PowerLabelLooks, ASquadLabelShowsItsTeamAndBeforeTheTutorialAnEnemyShowsOnlyItsArrow) {
    struct Case {
        const char* name;
        bool enemy;
        bool tutorialPassed;
        bool numbers;
        glm::vec4 PowerUICreature::*healthFront;
    } cases[] = {
        {"player", false, false, true, &PowerUICreature::_healthFrontColor},
        {"enemy after the tutorial", true, true, true, &PowerUICreature::_enemyHealtFrontColor},
        {"enemy in the tutorial", true, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Save(c.tutorialPassed);
        PowerUICreature& label = Label<PowerUICreature>(PowerUTemplates::CreatureLabel);
        label.Initialize(*owner, c.enemy);
        EXPECT_EQ(label.ParentWhosePower(), owner);
        EXPECT_EQ(Shown(label._helthGroup), c.numbers);
        EXPECT_EQ(Shown(label._powerGroup), c.numbers);
        EXPECT_EQ(Shown(label.GetArowImage()), !c.numbers);
        if (c.healthFront) {
            EXPECT_EQ(label._healtFrontImage->color, label.*c.healthFront);
        }
    }
    // The two colourings differ, so the check above tells them apart.
    const PowerUICreature& any =
        *scene.GetTemplate(PowerUTemplates::CreatureLabel)->GetComponent<PowerUICreature>();
    EXPECT_NE(any._healthFrontColor, any._enemyHealtFrontColor);
}

TEST_F(PowerLabelLooks, ASquadLabelWritesBothNumbersAsPlainDecimals) {
    Save(true);
    PowerUICreature& label = Label<PowerUICreature>(PowerUTemplates::CreatureLabel);
    label.Initialize(*owner, true);
    label.UpdateTexts(12500, -3);
    EXPECT_EQ(label._healthAmt->text, "12500");
    EXPECT_EQ(label._strengthAmt->text, "-3");
}

TEST_F(PowerLabelLooks, TheCortegeLabelShowsOccupancyAndEveryHealthChangeWithItsAnimation) {
    Save(true, 8);
    CortegeData data;
    data.CortegeVisual = "Cortege/Test";
    data.HealthBasic = 500;
    Node& node =
        scene.Instantiate(CortegeTemplates::Build(scene, data), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    Cortege& cortege = *node.GetComponent<Cortege>();
    PowerUICortege& label = Label<PowerUICortege>(PowerUTemplates::CortegeLabel);
    label.Initialize(cortege, true);
    EXPECT_EQ(label.ParentWhosePower(), &cortege);
    EXPECT_EQ(label._occupancyMax->text, "8");
    EXPECT_EQ(label._occupancyCurrent->text, "8");

    cortege.SetPowerUI(&label);
    cortege.Init(true);
    EXPECT_EQ(label._healthAmt->text, "500");
    ClipPlayer& pulse = *label.animDamage;
    pulse.Stop();
    cortege.TakeDamage(120);
    EXPECT_EQ(label._healthAmt->text, "380");
    EXPECT_TRUE(pulse.IsPlaying());
    cortege.UpdateOccupancy(3);
    EXPECT_EQ(label._occupancyCurrent->text, "3");

    // The lobby's number writes show no animation. The shipped label has no strength or
    // army-power text (nothing in the arena would update them): those writes go nowhere.
    pulse.Stop();
    EXPECT_EQ(label._strenghtText.Get(), nullptr);
    EXPECT_EQ(label._armyPowerText.Get(), nullptr);
    label.UpdateCortegeLvl(900);
    label.UpdateCortegeDamage(75);
    label.UpdateArmyPower(11);
    EXPECT_EQ(label._healthAmt->text, "900");
    EXPECT_FALSE(pulse.IsPlaying());
    for (const Ref<Text>& text : label.TextsAll()) {
        EXPECT_NE(text->text, "75");
        EXPECT_NE(text->text, "11");
    }
    // A label authored with them shows the numbers.
    label._strenghtText = &label.node().AddChild("Strength").AddComponent<Text>();
    label._armyPowerText = &label.node().AddChild("ArmyPower").AddComponent<Text>();
    label.UpdateCortegeDamage(75);
    label.UpdateArmyPower(11);
    EXPECT_EQ(label._strenghtText->text, "75");
    EXPECT_EQ(label._armyPowerText->text, "11");
}

TEST_F(PowerLabelLooks, TheSimpleCortegeLabelHidesAtZero) {
    Node& node = scene.CreateRoot("Label");
    Node& textNode = node.AddChild("Health");
    auto& text = textNode.AddComponent<Text>();
    auto& label = node.AddComponent<CortegePoweUI>();
    label._healthText = &text;
    label.UpdateText(40);
    EXPECT_EQ(text.text, "40");
    EXPECT_TRUE(node.activeSelf());
    label.UpdateText(0);
    EXPECT_EQ(text.text, "0");
    EXPECT_FALSE(node.activeSelf());
}

// The manager gives every label the size of the one it made last (a squad's, smaller): the
// cortege label's health and room lines must still stand apart, inside its back, with the
// arrow under it, whichever size its root takes.
TEST_F(PowerLabelLooks, TheCortegeLabelsLinesStayApartWhateverSizeItsRootTakes) {
    const glm::vec2 sizes[] = {
        PowerUTemplates::CortegeLabelSize, PowerUTemplates::CreatureLabelSize, {120.0f, 60.0f}};
    for (const glm::vec2 size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        PowerUICortege& label = Label<PowerUICortege>(PowerUTemplates::CortegeLabel);
        label.node().GetComponent<RectTransform>()->sizeDelta = size;
        const Rect health = RectTransform::CanvasRectOf(label._healthAmt->node());
        const Rect room = RectTransform::CanvasRectOf(label._occupancyCurrent->node());
        const Rect back = RectTransform::CanvasRectOf(*label.node().Find("Back"));
        const Rect arrow = RectTransform::CanvasRectOf(label._arowImage->node());
        // Lines in their font's height: the room line wholly under the health line.
        const float healthLow = health.center().y - 0.5f * label._healthAmt->fontSize;
        const float roomHigh = room.center().y + 0.5f * label._occupancyCurrent->fontSize;
        EXPECT_LE(roomHigh, healthLow);
        EXPECT_TRUE(back.Contains(health.center()));
        EXPECT_TRUE(back.Contains(room.center()));
        EXPECT_LT(arrow.center().y, back.min().y);
        EXPECT_LE(arrow.max().y, room.center().y - 0.5f * label._occupancyCurrent->fontSize);
    }
}
