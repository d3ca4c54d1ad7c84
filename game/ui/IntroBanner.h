#pragma once

#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class Arena;
class Button;
class Node;
class Text;

// What the intro shows over its camera ride: the level's number and the arena's and stage's
// names; a tap anywhere ends the intro where it would have ended (Arena::SkipIntro). The
// panel's `_shown` node is live only while the intro runs.
class IntroBanner : public ComponentOf<IntroBanner>, public UIBindable {
public:
    // Authored.
    Ref<Node> _shown;
    Ref<Text> _levelText;
    Ref<Text> _arenaText;
    // Covers the screen: any tap on it skips.
    Ref<Button> _skipButton;

    void Start() override;
    void Update() override;
    void DescribeFields(UIFields& fields) override;

private:
    Arena* FindArena() const;
    Ref<Arena> _arena;
    bool _written = false;
};

} // namespace Fenwold
