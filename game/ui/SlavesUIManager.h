#pragma once

#include "game/arena/ArenaSlavesPanel.h"
#include "game/ui/UIBindable.h"
#include "platform/core/Ref.h"

#include <glm/vec4.hpp>

#include <optional>

namespace Fenwold {

class Text;

// The captive counter of the arena screen: how many were freed and how many the stage
// needs for a counted win, as plain decimals; the freed count turns green once it is enough.
// The arena keeps it up to date.
class SlavesUIManager : public ComponentOf<SlavesUIManager, ArenaSlavesPanel>, public UIBindable {
public:
    /// @name Authored
    /// @{
    Ref<Text> _slavesFreedomTxt;
    Ref<Text> _slavesMinimumSaveTxt;
    /// @}

    // _slavesMinimumSaveTxt = the stage's minimum.
    void Initialize(int slaveMinimumToSave);
    // _slavesFreedomTxt = the captives freed so far.
    void UpdateSlaveTexts(int freedomSlaves) override;
    void Init(int slaveFreedomMinimum) override { Initialize(slaveFreedomMinimum); }

    void DescribeFields(UIFields& fields) override;

    static constexpr glm::vec4 EnoughColor{0.45f, 0.95f, 0.45f, 1.0f};

private:
    int _minimum = 0;
    std::optional<glm::vec4> _authoredColor;
};

} // namespace Fenwold
