// The tap prompts of the first level as a new player meets them, on the real game scene with
// the shipped content and layout: the "TAP xN" over each squad and the "TAP" over the
// marked towers never meet a label's picture (a squad's arrow, the convoy's label), a panel
// of the arena screen (the road bar, the captive counter, the rage button) or each other.
#include "game/arena/TargetEnemyUI.h"
#include "game/core/GameManagerStatics.h"
#include "game/ui/InterfaceSceneFixture.h"
#include "game/ui/MoveScreen.h"
#include "game/ui/PowerUManager.h"
#include "game/ui/TapPromptClearance.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/WorldText.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Fenwold;
using Fenwold::Testing::InterfaceSceneFixture;

namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}

std::string Describe(const Rect& r) {
    std::ostringstream text;
    text << "[" << r.min().x << ", " << r.min().y << " .. " << r.max().x << ", " << r.max().y << "]";
    return text.str();
}

class TapPromptsTest : public InterfaceSceneFixture {};

TEST_F(TapPromptsTest, InTheFirstLevelNoPromptMeetsAnArrowALabelAPanelOrAnotherPrompt) {
    WriteSave(PlayerData(0, 0));
    Boot();
    const MoveScreen* arena = ui->GetScreen<MoveScreen>();
    ASSERT_NE(arena, nullptr);
    PowerUManager* labels = arena->PowerUIManager();
    ASSERT_NE(labels, nullptr);
    game->OnTapToPlay();

    int looks = 0;
    int prompts = 0;
    std::set<std::string> texts;
    for (int frame = 0; frame < 60 * 40 && GameManagerStatics::State != GameState::WIN; ++frame) {
        Frames(1);
        if (frame % 6 != 0 || !GameManagerStatics::ArenaInPlay()) {
            continue;
        }
        const Camera* camera = labels->ProjectionCamera();
        const Canvas* canvas = labels->PlacementCanvas();
        ASSERT_TRUE(camera && canvas);
        const std::vector<Rect> drawn = labels->LabelGraphicRects();
        const std::vector<Rect> panels = labels->PanelRects();
        std::vector<Rect> boxes;
        for (const TargetEnemyUI* prompt : TargetEnemyUI::All()) {
            const Node* label = prompt->tapText.Get();
            const WorldText* text = label ? label->GetComponent<WorldText>() : nullptr;
            if (!text || !prompt->isActiveAndEnabled() || !label->activeInHierarchy()) {
                continue;
            }
            const std::optional<Rect> box = TapPromptClearance::BoxOf(*text, *camera, *canvas);
            if (!box || box->max().x < 0.0f || box->min().x > canvas->size().x) {
                continue;
            }
            SCOPED_TRACE("frame " + std::to_string(frame) + ", \"" + text->text + "\" at " + Describe(*box));
            ++prompts;
            texts.insert(text->text);
            for (const Rect& other : drawn) {
                EXPECT_FALSE(Overlap(*box, other)) << "a label's picture or text at " << Describe(other);
            }
            for (const Rect& panel : panels) {
                EXPECT_FALSE(Overlap(*box, panel)) << "a panel at " << Describe(panel);
            }
            for (const Rect& other : boxes) {
                EXPECT_FALSE(Overlap(*box, other)) << "another prompt at " << Describe(other);
            }
            boxes.push_back(*box);
        }
        ++looks;
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_GT(looks, 100);
    EXPECT_GT(prompts, 100) << "the level shows its prompts";
    EXPECT_GT(texts.count("TAP x5") + texts.count("TAP x4"), 0u) << "squads' prompts among them";
}

} // namespace
