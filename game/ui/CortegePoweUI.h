#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

namespace Fenwold {

class ClipPlayer;
class Cortege;
class RectTransform;
class Text;

// A simpler, self-contained label of the cortege's health: the number with a hit
// animation, the label hidden once the number is 0 or less. Nothing creates one; a layout
// may place it.
class CortegePoweUI : public ComponentOf<CortegePoweUI> {
public:
    /// @name Authored
    /// @{
    Ref<Fenwold::RectTransform> _rectTransform;
    Ref<Fenwold::RectTransform> _rectArrowTransform;
    Ref<Text> _healthText;
    Ref<ClipPlayer> animDamage;
    /// @}

    void Initialize(Cortege& cortege);
    void UpdateText(int healthStat);

    Fenwold::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    Fenwold::RectTransform* RectArrowTransform() const { return _rectArrowTransform.Get(); }
    Cortege* ParentWhosePower() const;

private:
    Ref<Cortege> _cortege;
};

} // namespace Fenwold
