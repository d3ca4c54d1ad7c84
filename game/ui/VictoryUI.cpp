#include "game/ui/VictoryUI.h"

#include "game/arena/LevelStatistics.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/AnimationTextUI.h"
#include "game/ui/UIFields.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Fenwold {

namespace {
void Count(const Ref<Text>& label, int value) {
    AnimationTextUI::WriteValue(label, "", "", 0, value, VictoryUI::CountSeconds, nullptr);
}
} // namespace

void VictoryUI::Awake() {
    for (const Ref<Image>& star : starsImages) {
        if (Image* image = star.Get()) {
            image->SetFillAmount(0.0f);
        }
    }
    if (Button* button = continueBtn.Get()) {
        button->onClick.Add(this, [this] { Continue(); });
    }
}

// Without a callback the tutorial is still marked and the panel still closes.
void VictoryUI::Continue() {
    // A copy: the continuation may set a new one.
    if (const std::function<void()> next = onNextLevel) {
        next();
    }
    PlayerDataManager::OnTutorialPassed();
    Close();
}

void VictoryUI::ZeroLabels() {
    for (const Ref<Text>* label : {&topText, &midText, &bottomText, &coinsValueText}) {
        if (Text* text = label->Get()) {
            text->text = "0";
        }
    }
}

void VictoryUI::Open(LevelStatistics* levelResult, int winIncome, std::function<void()> onNext) {
    onNextLevel = std::move(onNext);
    if (Button* button = continueBtn.Get()) {
        button->node().SetActive(false);
    }
    // The panel has to be showing before StartSequence, because the sequence belongs to this
    // component and ends when the panel is hidden.
    node().SetActive(true);
    ZeroLabels();
    StartSequence(StartVictory(Ref<LevelStatistics>(levelResult), winIncome));
}

void VictoryUI::Close() {
    node().SetActive(false);
    ZeroLabels();
}

// With 50 percent, the first star takes 33 points and is full, the second takes the remaining 17
// and gets 17/33, about 0.52, and the third gets 0.
float VictoryUI::TakeStarFill(float& percent) {
    float fill = 0.0f;
    // Written as "until at or below 0" so that a percentage that is not a number fills it.
    while (!(percent <= 0.0f)) {
        fill += 1.0f / 33.0f;
        percent -= 1.0f;
        // 32 steps give about 0.97 and 33 give about 1, so the 0.99 limit stops at the 33rd step
        // even if rounding leaves the sum just under 1.
        if (fill >= 0.99f) {
            break;
        }
    }
    return fill;
}

Sequence VictoryUI::StartVictory(Ref<LevelStatistics> levelResult, int winIncome) {
    // The statistics are read through the reference at each step: they live as long as the
    // scene, and this sequence ends with the panel.
    auto value = [&levelResult](int (LevelStatistics::*counter)() const) {
        const LevelStatistics* statistics = levelResult.Get();
        return statistics ? (statistics->*counter)() : 0;
    };
    const bool enough = !levelResult || levelResult->SlavesMinimumSaved();
    if (!enough) {
        if (Text* label = midText.Get()) {
            label->color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
        }
    }
    co_await WaitForSeconds(StepSeconds);
    Count(topText, value(&LevelStatistics::EnemiesKilled));
    co_await WaitForSeconds(StepSeconds);
    Count(midText, value(&LevelStatistics::SlavesFreedom));
    co_await WaitForSeconds(StepSeconds);
    Count(bottomText, value(&LevelStatistics::TowersDestroyed));
    float percent = levelResult ? levelResult->GetPercentComplete() : 100.0f;
    co_await WaitForSeconds(StepSeconds);
    for (std::size_t i = 0; i < starsImages.size(); ++i) {
        const float fill = TakeStarFill(percent);
        AnimationTextUI::WriteValue(starsImages[i], 0.0f, fill, CountSeconds, nullptr);
        co_await WaitForSeconds(StepSeconds);
    }
    if (enough) {
        Count(coinsValueText, winIncome);
    } else if (Text* label = coinsValueText.Get()) {
        // Too few freed: the level pays nothing, and the panel says so rather than counting
        // up a reward the next panel takes back.
        label->text = "0";
        label->color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    }
    co_await WaitForSeconds(StepSeconds);
    co_await WaitForSeconds(StepSeconds);
    if (Button* button = continueBtn.Get()) {
        button->node().SetActive(true);
    }
}

void VictoryUI::DescribeFields(UIFields& fields) {
    fields.Reference("topText", topText)
        .Reference("midText", midText)
        .Reference("bottomText", bottomText)
        .Reference("coinsValueText", coinsValueText)
        .References("starsImages", starsImages)
        .Reference("continueBtn", continueBtn);
}

} // namespace Fenwold
