#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"
#include "platform/loop/SequenceRunner.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Button;
class Image;
class ManagerContainer;
class RageMeter;
class Text;

// The rage meter of the arena screen and its button. Three looks:
//
//   Charging                 _rageFront (filled by the meter's value) over _rageBack; the
//                            button takes no taps; _rageLevelText shows the charge ("40%").
//   Charged outside a fight  the same, with _rageIsFull set: the charge waits for a fight;
//                            the fill is whole and _rageLevelText says "FULL", drawn in the
//                            full colour.
//   Ready                    _rageFull and the pulsing _rageText; the button is interactable;
//                            _rageLevelText hidden.
//
// OnRageIsCharged → Ready while the game state is ON, else Charged outside a fight; a fight
// start (RageActivateButton) → Ready from there; a tap → OnClickRageButton once, then
// Charging; a won fight (RageDisactivateButton) → Charging whatever the look.
//
// The button's own image never catches taps once RageDisactivateButton ran (it runs at
// Start): taps reach it through the pictures drawn over it while it is ready.
class RageUIManager : public ComponentOf<RageUIManager>, public UIBindable {
public:
    // The rage button was tapped; the meter and the army's rage kill listen.
    Event<> OnClickRageButton;

    /// @name Authored
    /// @{
    // Set by the scene builder (the layout holds no managers); empty: none in the scene.
    Ref<ManagerContainer> _managerContainer;
    Ref<Image> _rageFront;
    Ref<Image> _rageBack;
    Ref<Image> _rageFull;
    Ref<Text> _rageText;
    Ref<Button> _rageButton;
    // Optional: the charge as a share, or "FULL".
    Ref<Text> _rageLevelText;
    /// @}

    static constexpr const char* FullText = "FULL";

    Button* RageButton() const { return _rageButton.Get(); }
    bool RageIsFull() const { return _rageIsFull; }
    // The pulse is running.
    bool Pulsing() const;

    // _rageFront's fill = newValue / the meter's full value (nothing without a meter or
    // with a full value of 0 or less).
    void RageChangeFillAmount(float newValue);
    // The meter is charged: _rageIsFull, then RageActivateButton.
    void RagePrepare();
    // Ready, when the game state is ON and the charge waits; otherwise nothing.
    void RageActivateButton();
    // Charging: the caption and the full picture hidden, the button off, the charge gone.
    void RageDisactivateButton();
    // The caption grows by 20 points over 20 fixed steps and shrinks back, again and again
    // while the state is ON and the charge waits. One pulse at a time; each starts from
    // the caption's authored size, so a pulse cut short by hiding the screen leaves no drift.
    Sequence PulseText();

    // Subscribes to the meter and to the button; Charging; an empty fill.
    void Start() override;
    void DescribeFields(UIFields& fields) override;

private:
    RageMeter* Meter() const;

    bool _rageIsFull = false;
    // The caption's font size as authored, taken at Start.
    float _rageTextSize = 0.0f;
    SequenceRunner::Id _pulse = 0;
    // Writes what _rageLevelText shows for a charge of `share` (0..1) and the look.
    void ShowLevel(float share);
    float _share = 0.0f;
};

} // namespace Fenwold
