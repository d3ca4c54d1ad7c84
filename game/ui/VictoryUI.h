#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/scene/Component.h"

#include <functional>
#include <vector>

namespace Fenwold {

class Button;
class Image;
class LevelStatistics;
class Text;

// The victory panel: three counters count up (enemies killed, captives freed, towers
// destroyed), the stars fill from the level's completion, the reward counts up, and only
// then is the continue button shown.
//
//   victory.Open(statistics, winIncome, [] { ...the victory continuation... });
//
// Continue raises the callback, marks the tutorial passed in the save record and closes the
// panel. The sequence runs on this component and stops when the panel is hidden; the
// count-ups and fills it started run on the interface animations' host and finish alone.
class VictoryUI : public ComponentOf<VictoryUI>, public UIBindable {
public:
    // Authored.
    Ref<Text> topText;
    Ref<Text> midText;
    Ref<Text> bottomText;
    Ref<Text> coinsValueText;
    // Filled images, in order.
    std::vector<Ref<Image>> starsImages;
    Ref<Button> continueBtn;

    // What continue does; set by Open.
    std::function<void()> onNextLevel;

    // Every wait of the victory sequence, in seconds of game time.
    static constexpr float StepSeconds = 0.5f;
    // How long each count-up and star fill runs.
    static constexpr float CountSeconds = 1.0f;

    // Stores the callback, hides continueBtn, shows the panel, sets the four labels to "0"
    // and starts StartVictory. Without statistics the counters stay at 0 and every star
    // fills, as for a stage with nothing left undone.
    void Open(LevelStatistics* levelResult, int winIncome, std::function<void()> onNext);
    // Hides the panel and sets the four labels to "0".
    void Close();
    // The victory sequence: each step starts 0.5 s after the one before; with three stars
    // continue is shown 4.5 s after the start.
    Sequence StartVictory(Ref<LevelStatistics> levelResult, int winIncome);

    // The fill of one star: 1/33 for each percentage point it takes, a fractional point
    // counted whole, up to a whole star at 33 points; `percent` keeps what is left over. A
    // percentage that is not a number fills the star.
    static float TakeStarFill(float& percent);

    // Every star empty, continue wired.
    void Awake() override;
    void DescribeFields(UIFields& fields) override;

private:
    void Continue();
    void ZeroLabels();
};

} // namespace Fenwold
