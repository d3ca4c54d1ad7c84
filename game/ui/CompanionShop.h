#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Button;
class Text;

// The lobby's companion control: a button that buys a companion for coins, its price, and
// the companion's countdown label ("START" while there is none). The game controller binds
// the button and writes the price; the companion manager keeps the countdown.
class CompanionShop : public ComponentOf<CompanionShop>, public UIBindable {
public:
    // Authored.
    Ref<Button> buyBtn;
    Ref<Text> cost;
    Ref<Text> timeText;

    void DescribeFields(UIFields& fields) override;
};

} // namespace Fenwold
