#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Fenwold {

class Image;
class RectTransform;
class Text;

// Base of the labels that follow squads and the cortege across the display (placed by
// PowerUManager). A label is bound to its owner once, then shows new numbers as they come.
class PowerUI : public Component {
public:
    /// @name Authored
    /// @{
    // The label's rectangle; its anchored position is set in canvas units from the
    // canvas's lower-left corner.
    Ref<Fenwold::RectTransform> _rectTransform;
    Ref<Image> _arowImage;
    // Every image and text of the label (faded out together when a squad dies).
    std::vector<Ref<Image>> _imagesAll;
    std::vector<Ref<Text>> _textsAll;
    /// @}

    const std::vector<Ref<Image>>& ImagesAll() const { return _imagesAll; }
    const std::vector<Ref<Text>>& TextsAll() const { return _textsAll; }
    Image* GetArowImage() const { return _arowImage.Get(); }
    Fenwold::RectTransform* RectTransform() const { return _rectTransform.Get(); }

    // Binds the label to its owner (a squad or the cortege) and sets its look.
    virtual void Initialize(Component& owner, bool enemyPowerUI) = 0;
    // Shows new numbers, written as plain decimals.
    virtual void UpdateTexts(int healthStat, int strengthStat) = 0;
    // The units riding in the cortege, on the labels that show them (the cortege's).
    virtual void UpdateOccupancy(int currentOccupancy) { (void)currentOccupancy; }

    // The health number (authored).
    Ref<Text> _healthAmt;
};

} // namespace Fenwold
