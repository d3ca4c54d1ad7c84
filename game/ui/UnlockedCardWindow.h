#pragma once

#include "game/ui/UIWindow.h"
#include "platform/core/Ref.h"
#include "platform/loop/Sequence.h"

namespace Fenwold {

class Button;
class CanvasGroup;
class CreatureInfo;
class Node;
class RectTransform;

// Presents a creature kind reached for the first time, over the lobby: its one card fades in
// large in the middle with a rays effect and particles, shrinks, and flies to `_endPos` (the
// lobby's creatures button). The controller runs the presentation; the window offers its
// steps. The root carries a CanvasGroup whose alpha the presentation animates. Once the card
// is fully shown, `continueBtn` (a tap anywhere) closes it.
class UnlockedCardWindow : public ComponentOf<UnlockedCardWindow, UIWindow> {
public:
    // Scale units per second the card shrinks by, down to ShrunkScale.
    static constexpr float ShrinkRate = 0.1f * 40.0f;
    static constexpr float ShrunkScale = 0.5f;
    // The flight ends this close (canvas units) to the end position, without a snap.
    static constexpr float ArrivedWithin = 15.0f;
    // Share of the remaining way covered per second of the flight.
    static constexpr float FlightRate = 4.0f;
    // Seconds the card is fully shown before a tap may close it, so the tap that made the
    // merge never closes it unseen.
    static constexpr float MinimumShown = 0.5f;

    /// @name Authored
    /// @{
    // Where the card flies to (a sibling of the card, so both share one parent rectangle).
    Ref<RectTransform> _endPos;
    Ref<Node> _ray;
    Ref<Node> panel;
    Ref<Node> particles;
    Ref<CreatureInfo> creatureCard;
    // Covers the display; shown once the card may be closed (optional in older layouts).
    Ref<Button> continueBtn;
    /// @}

    // Set by a tap on `continueBtn` (the controller binds it); cleared when a presentation
    // starts.
    bool closeRequested = false;

    // Offers the close tap (shows `continueBtn`) or withdraws it.
    void OfferClose(bool offered);

    // Shows the rays, the panel and the particles.
    void StartAnim();
    // Hides the rays and the particles, then each frame takes ShrinkRate × the frame's
    // length off the card's scale x and y until x is below ShrunkScale, which it then is
    // set to (z to 1). Ends early once a close is requested.
    Sequence ShrinkRoutine();
    // Hides the panel, then each frame moves the card clamp(FlightRate × the frame's length,
    // 0, 1) of the way to `_endPos` until it is within ArrivedWithin of it, or a close is
    // requested.
    Sequence MovementRoutine();

    // The root's opacity group, or nullptr.
    CanvasGroup* Group() const;

    void DescribeFields(UIFields& fields) override;
};

} // namespace Fenwold
