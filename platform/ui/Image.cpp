/*
 * Keeps the fill amount within 0..1; NaN fails the comparison, giving 0.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace Fenwold {

void Image::SetFillAmount(float amount) {
    _fillAmount = amount > 0.0f ? std::min(amount, 1.0f) : 0.0f;
}

} // namespace Fenwold
