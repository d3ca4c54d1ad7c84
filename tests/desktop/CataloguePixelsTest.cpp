// The creature catalogue in the real front end, offscreen, dragged with the mouse as SDL
// events: each card that comes wholly into the list shows its whole name inside its frame,
// nothing of a card scrolled out is drawn past the list's edges, and the MELEE / RANGED
// captions read against their tabs, at a 9:16 and a 3:4 window.
#include "game/core/ManagerContainer.h"
#include "game/data/CreatureData.h"
#include "game/support/Saves.h"
#include "game/ui/CreatureInfo.h"
#include "game/ui/ShowCreaturesWindow.h"
#include "game/ui/UIManager.h"
#include "platform/scene/Node.h"
#include "platform/support/CaseNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "tests/desktop/ScreenPicture.h"
#include "tests/desktop/WindowGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace Fenwold::Testing {
namespace {

struct ViewCase {
    std::string name;
    int width;
    int height;
};

void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.name;
}

class CataloguePixels : public WindowGame, public ::testing::WithParamInterface<ViewCase> {
protected:
    void Picture() {
        front->RequestScreenshot(root / "shot.png");
        Frames(1);
        ASSERT_TRUE(shot.Load(root / "shot.png"));
    }
    static Rect PixelsOf(const Node& node) { return ScreenPicture::PixelsOf(node); }
    // A mouse drag across the list's middle, in window points, a few moves long.
    void DragList(float share) {
        const Rect list = PixelsOf(catalogue->_list->node());
        const float y = list.center().y;
        const float from = list.min().x + list.width() * (share < 0 ? 0.8f : 0.2f);
        const float to = from + share * list.width();
        front->PushMouseButton(front->PixelToWindow({from, y}), true);
        Frames(1);
        for (int step = 1; step <= 4; ++step) {
            front->PushMouseMotion(front->PixelToWindow({from + (to - from) * float(step) / 4.0f, y}));
            Frames(1);
        }
        front->PushMouseButton(front->PixelToWindow({to, y}), false);
        Frames(2);
    }
    // The picture checks for the cards shown now; the kinds shown whole are added to `whole`.
    void CheckCards(std::set<std::string>& whole) {
        Picture();
        const Rect list = PixelsOf(catalogue->_list->node());
        for (CreatureInfo* card : catalogue->Cards()) {
            const Rect frame = PixelsOf(card->node());
            SCOPED_TRACE(card->Data()->creatureID);
            if (frame.min().x >= list.min().x - 0.5f && frame.max().x <= list.max().x + 0.5f) {
                whole.insert(card->Data()->creatureID);
                // The name's ink, the dark of its letters, stays off the card's frame at
                // both sides: a name too long for its card would run over it.
                const Rect name = PixelsOf(card->_creatureName->node());
                const float rim = 0.04f * frame.width();
                int inside = 0;
                int onFrame = 0;
                for (int y = int(std::ceil(name.min().y)); y < int(name.max().y); ++y) {
                    for (int x = int(std::ceil(frame.min().x)); x < int(frame.max().x); ++x) {
                        const unsigned char* p = shot.At(x, y);
                        if (Luminance(p) < 0.06) {
                            const bool edge =
                                float(x) < frame.min().x + rim || float(x) > frame.max().x - rim;
                            (edge ? onFrame : inside) += 1;
                        }
                    }
                }
                EXPECT_GT(inside, 20) << "the name is drawn";
                EXPECT_EQ(onFrame, 0) << "the name runs over its card's frame";
            }
        }
        // Beside the list, on the panel's dark rim, nothing of a card (the rows of the
        // cards' faces and names, clear of the panel's rounded corners).
        const Rect panel = PixelsOf(*catalogue->_list->node().parent());
        int cardLight = 0;
        int looked = 0;
        for (const Rect& side :
             {Rect::FromMinMax({panel.min().x + 3.0f, list.center().y}, {list.min().x - 1.0f, list.max().y}),
              Rect::FromMinMax({list.max().x + 1.0f, list.center().y},
                               {panel.max().x - 3.0f, list.max().y})}) {
            shot.EachPixel(side, [&](const unsigned char* p) {
                ++looked;
                cardLight += Luminance(p) > 0.3 ? 1 : 0;
            });
        }
        EXPECT_GT(looked, 500);
        EXPECT_EQ(cardLight, 0) << "a card shows past the list's edge";
    }

    ShowCreaturesWindow* catalogue = nullptr;
    ScreenPicture shot;
};

TEST_P(CataloguePixels, DraggedByTheMouseEveryCardShowsWholeWithItsNameAndNothingSpillsOut) {
    WriteAll(root / "data" / "save.json", ThreeMeleeKindsSave);
    Open(Options("data"), GetParam().width, GetParam().height);
    Frames(3);
    ClickAt(State()["buttonRects"]["ReadyToPlayScreen.showCreatures"]);
    Frames(3);
    ASSERT_NE(Host().container(), nullptr);
    catalogue = Host().container()->UI()->GetWindow<ShowCreaturesWindow>();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_TRUE(catalogue->node().activeInHierarchy());
    ASSERT_NE(catalogue->_list.Get(), nullptr);

    // The section captions read on their tabs: the caption's colour, drawn in its letters,
    // against the tab as drawn around them (a white caption's dark outline does not count).
    Picture();
    for (const Button* tab : {catalogue->meleeBtn.Get(), catalogue->rangedBtn.Get()}) {
        SCOPED_TRACE(tab->node().name());
        const auto* caption = tab->node().children().front()->GetComponent<Text>();
        ASSERT_NE(caption, nullptr);
        const glm::vec3 ink = glm::round(glm::vec3(caption->color) * 255.0f);
        const unsigned char inkBytes[3] = {(unsigned char)(ink.r), (unsigned char)(ink.g),
                                           (unsigned char)(ink.b)};
        std::vector<double> light;
        int lettered = 0;
        shot.EachPixel(PixelsOf(caption->node()), [&](const unsigned char* p) {
            light.push_back(Luminance(p));
            lettered += glm::length(glm::vec3(p[0], p[1], p[2]) - ink) < 40.0f ? 1 : 0;
        });
        ASSERT_FALSE(light.empty());
        std::nth_element(light.begin(), light.begin() + std::ptrdiff_t(light.size() / 2), light.end());
        EXPECT_GE(Contrast(light[light.size() / 2], Luminance(inkBytes)), 4.5);
        EXPECT_GT(lettered, 30) << "the caption is drawn in its colour";
    }

    for (const char* tab : {"ShowCreaturesWindow.meleeBtn", "ShowCreaturesWindow.rangedBtn"}) {
        SCOPED_TRACE(tab);
        ClickAt(State()["buttonRects"][tab]);
        Frames(2);
        std::set<std::string> whole;
        CheckCards(whole);
        EXPECT_EQ(whole.count(catalogue->Cards().front()->Data()->creatureID), 1u)
            << "opens at its first card";
        for (int i = 0; i < 8 && catalogue->_list->offset() < catalogue->_list->maxOffset(); ++i) {
            DragList(-0.45f);
            CheckCards(whole);
        }
        EXPECT_EQ(whole.size(), catalogue->Cards().size());
    }
}

INSTANTIATE_TEST_SUITE_P(Views, CataloguePixels,
                         ::testing::Values(ViewCase{"Portrait9x16", 540, 960},
                                           ViewCase{"Tablet3x4", 720, 960}),
                         NameOfCase());

} // namespace
} // namespace Fenwold::Testing
