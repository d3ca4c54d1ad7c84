// The catalogue's cards in the real front end, offscreen: each reached kind's card shows
// the creature's own model, rendered once into its portrait, and a name that reads.

#include "app/SimRunner.h"
#include "app/play/PlayGame.h"
#include "app/play/PlaySprites.h"
#include "game/data/CreatureData.h"
#include "game/support/Saves.h"
#include "game/ui/CreatureInfo.h"
#include "platform/desktop/FrontEnd.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/desktop/ScreenPicture.h"
#include "tests/desktop/WindowGame.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;

// Plays the game in a window on a save with three melee kinds. The portrait hook counts into
// `asked`, and `Picture` fills `shot`, which the pixel checks then read.
class PortraitTest : public Testing::WindowGame {
protected:
    void SetUp() override {
        WindowGame::SetUp();
        // The save goes into the data folder before `Open` starts the game on that folder.
        WriteAll(root / "data" / "save.json", Testing::ThreeMeleeKindsSave);
        Open(Options("data"), 540, 960);
        // Counts each request by sprite before building the model, so a portrait asked for again
        // on a later frame shows as a count above 1.
        front->SetPortraitModel([this](Scene& scene, const std::string& sprite) {
            ++asked[sprite];
            return PlaySprites::PortraitModel(*sim->host().config(), scene, sprite);
        });
    }
    // The frame as the player sees it.
    void Picture() {
        // This only asks for the picture; a frame has to run before there is a file to load.
        front->RequestScreenshot(root / "shot.png");
        Frames(1);
        ASSERT_TRUE(shot.Load(root / "shot.png"));
    }
    static Rect PixelsOf(const Node& node) { return Testing::ScreenPicture::PixelsOf(node); }
    // Walks the tree depth first and appends to `out`. An inactive node ends its branch, so cards
    // on hidden screens are left out.
    static void Cards(const Node& node, std::vector<CreatureInfo*>& out) {
        if (!node.activeInHierarchy()) {
            return;
        }
        if (auto* card = const_cast<Node&>(node).GetComponent<CreatureInfo>(); card && card->Reached()) {
            out.push_back(card);
        }
        for (const auto& child : node.children()) {
            Cards(*child, out);
        }
    }

    std::map<std::string, int> asked;
    Testing::ScreenPicture shot;
};

TEST_F(PortraitTest, AReachedCardShowsItsCreaturesColoursAndAReadableName) {
    Frames(3);
    std::ostringstream out;
    // The command gives back a value only when it fails, so an empty result means the tap went
    // through.
    ASSERT_FALSE(sim->Command("tap ReadyToPlayScreen.showCreatures", out).has_value());
    Frames(3);
    Picture();
    std::vector<CreatureInfo*> cards;
    for (const auto& node : game->scene().roots()) {
        Cards(*node, cards);
    }
    ASSERT_FALSE(cards.empty());
    int checked = 0;
    for (CreatureInfo* card : cards) {
        const Rect portrait = PixelsOf(card->_creaturePortrait->node());
        if (portrait.min().x < 0.0f || portrait.max().x > float(shot.width)) {
            continue; // scrolled partly out of the window
        }
        SCOPED_TRACE(card->Data()->creatureID);
        // The kind's own colour, as its model wears it.
        const Node* model = game->scene().GetTemplate(card->Data()->skin);
        ASSERT_NE(model, nullptr);
        const auto* skin = model->Find("Body")->GetComponent<SkinnedMeshRenderer>();
        // Normalizing drops brightness and keeps the mix of channels, so lit and shaded parts of
        // the body both match.
        const glm::vec3 colour = glm::normalize(glm::vec3(skin->sharedMaterials()[0]->color));
        int alike = 0;
        int area = 0;
        shot.EachPixel(portrait, [&](const unsigned char* p) {
            ++area;
            const glm::vec3 c(p[0], p[1], p[2]);
            // The length test comes first: it drops near-black pixels, whose direction means
            // little, and keeps zero from being normalized. For a colour of (0.8, 0.4, 0.2), a
            // pixel (160, 80, 40) gives a dot of 1 and counts; a grey (120, 120, 120) gives about
            // 0.88 and does not.
            alike += glm::length(c) > 60.0f && glm::dot(glm::normalize(c), colour) > 0.995f ? 1 : 0;
        });
        EXPECT_GT(alike, area / 25) << "of " << area;
        // The name: its darkest strokes against the card's most common light.
        const Rect name = PixelsOf(card->_creatureName->node());
        double darkest = 1.0;
        std::vector<double> light;
        shot.EachPixel(name, [&](const unsigned char* p) {
            darkest = std::min(darkest, Testing::Luminance(p));
            light.push_back(Testing::Luminance(p));
        });
        ASSERT_FALSE(light.empty());
        // The median stands for the background, as thin strokes cover less than half of the label.
        std::nth_element(light.begin(), light.begin() + std::ptrdiff_t(light.size() / 2), light.end());
        const double background = light[light.size() / 2];
        // The WCAG contrast ratio: 0.8 against 0.1 gives 0.85 / 0.15, about 5.7, and passes.
        EXPECT_GE((std::max(background, darkest) + 0.05) / (std::min(background, darkest) + 0.05), 4.5);
        ++checked;
    }
    // Without this, the test would pass with every card skipped.
    EXPECT_GE(checked, 1);
    // Once each: a second look renders nothing again.
    Frames(5);
    for (const auto& [sprite, times] : asked) {
        EXPECT_EQ(times, 1) << sprite;
    }
    // The loop above also passes on an empty map, so one expected sprite is looked up by name.
    EXPECT_GT(asked.count("Portraits/Champion"), 0u);
}

} // namespace
} // namespace Fenwold
