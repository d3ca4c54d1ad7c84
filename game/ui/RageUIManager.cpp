/*
 * Switches the rage bar between its charging, full and ready looks as the meter and the button
 * report. Start subscribes to both; meter values pass through RageChangeFillAmount to ShowLevel, a
 * full meter through RagePrepare to RageActivateButton, and a tap ends in RageDisactivateButton.
 * _rageIsFull holds the waiting charge and keeps the pulse looping, while ShowLevel reads the
 * ready look from _rageFull, so the pictures are switched before it is called.
 */
#include "game/ui/RageUIManager.h"

#include "game/core/GameManagerStatics.h"
#include "game/core/ManagerContainer.h"
#include "game/data/SoundNames.h"
#include "game/ui/RageMeter.h"
#include "game/ui/UIFields.h"
#include "game/ui/UI_Animation.h"
#include "platform/device/Sound.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Fenwold {

namespace {

template <class T> void Draw(const Ref<T>& graphic, bool drawn) {
    if (T* g = graphic.Get()) {
        g->SetEnabled(drawn);
    }
}

} // namespace

RageMeter* RageUIManager::Meter() const {
    const ManagerContainer* container = _managerContainer.Get();
    return container ? container->Meter() : nullptr;
}

bool RageUIManager::Pulsing() const {
    Scene* world = scene();
    // A finished pulse leaves its id in _pulse, so the runner is asked as well.
    return _pulse != 0 && world && world->sequences().IsRunning(_pulse);
}

void RageUIManager::RageChangeFillAmount(float newValue) {
    const RageMeter* meter = Meter();
    Image* front = _rageFront.Get();
    if (!meter || !front || meter->RageMaxValue() <= 0.0f) {
        return;
    }
    front->SetFillAmount(newValue / meter->RageMaxValue());
    // With a maximum of 75, a value of 30 fills 0.4 of the bar and shows "40%".
    ShowLevel(newValue / meter->RageMaxValue());
}

void RageUIManager::ShowLevel(float share) {
    // Kept so that RageDisactivateButton can redraw the text without being given a value.
    _share = std::clamp(share, 0.0f, 1.0f);
    Text* label = _rageLevelText.Get();
    if (!label) {
        return;
    }
    const bool ready = _rageFull && _rageFull->enabled();
    label->SetEnabled(!ready);
    if (_rageIsFull) {
        label->text = FullText;
        label->color = glm::vec4(1.0f, 0.85f, 0.3f, 1.0f);
    } else {
        // Rounded down, so a share of 0.996 reads 99% and not 100% before the meter is full.
        label->text = std::to_string(int(std::floor(_share * 100.0f))) + "%";
        label->color = glm::vec4(1.0f);
    }
}

void RageUIManager::RagePrepare() {
    _rageIsFull = true;
    // Charged: the fill is whole whatever the last value it was told.
    if (Image* front = _rageFront.Get()) {
        front->SetFillAmount(1.0f);
    }
    ShowLevel(1.0f);
    RageActivateButton();
}

void RageUIManager::RageActivateButton() {
    // Returning here leaves _rageIsFull set, so a call made once the state is ON still finds the
    // charge.
    if (GameManagerStatics::State != GameState::ON || !_rageIsFull) {
        return;
    }
    if (Button* button = _rageButton.Get()) {
        button->interactable = true;
    }
    Draw(_rageText, true);
    Draw(_rageFull, true);
    Draw(_rageFront, false);
    Draw(_rageBack, false);
    // Two pulses at once would both write the caption's font size.
    if (!Pulsing()) {
        _pulse = StartSequence(PulseText());
    }
    ShowLevel(1.0f);
}

void RageUIManager::RageDisactivateButton() {
    Draw(_rageText, false);
    if (Button* button = _rageButton.Get()) {
        if (Image* own = button->node().GetComponent<Image>()) {
            own->raycastTarget = false;
        }
        button->interactable = false;
    }
    _rageIsFull = false;
    Draw(_rageFront, true);
    Draw(_rageBack, true);
    Draw(_rageFull, false);
    ShowLevel(_share);
}

Sequence RageUIManager::PulseText() {
    do {
        if (Text* caption = _rageText.Get()) {
            caption->fontSize = _rageTextSize;
        }
        co_await UI_Animation::IncreaseTxt(_rageText);
        // The condition is tested after a whole grow and shrink, so a pulse whose charge is spent
        // midway still finishes its round, on a hidden caption.
        co_await UI_Animation::DeincreaseTxt(_rageText);
    } while (GameManagerStatics::State == GameState::ON && _rageIsFull);
}

void RageUIManager::Start() {
    if (RageMeter* meter = Meter()) {
        meter->OnRangeValueChange.Add(this, [this](float value) { RageChangeFillAmount(value); });
        meter->OnRageIsCharged.Add(this, [this] { RagePrepare(); });
    }
    if (const Text* caption = _rageText.Get()) {
        _rageTextSize = caption->fontSize;
    }
    if (Button* button = _rageButton.Get()) {
        button->onClick.Add(this, [this] {
            Sound::Play(SoundNames::Rage);
            if (OnClickRageButton.Count() > 0) {
                OnClickRageButton.Invoke();
            }
            // Comes after the listeners, so they still see RageIsFull() true, and a meter value
            // they change is already in _share when the text is redrawn.
            RageDisactivateButton();
        });
    }
    RageDisactivateButton();
    // RageDisactivateButton leaves the fill amount alone, so the bar is emptied separately.
    if (Image* front = _rageFront.Get()) {
        front->SetFillAmount(0.0f);
    }
}

void RageUIManager::DescribeFields(UIFields& fields) {
    fields.Reference("_rageFront", _rageFront)
        .Reference("_rageBack", _rageBack)
        .Reference("_rageFull", _rageFull)
        .Reference("_rageText", _rageText)
        .Reference("_rageButton", _rageButton)
        .Reference("_rageLevelText", _rageLevelText, UIFields::Optional);
}

} // namespace Fenwold
