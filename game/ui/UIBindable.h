#pragma once

namespace Fenwold {

class UIFields;

// An interface component with authored settings that the layout fills by name (screens,
// windows and the widgets they are made of).
class UIBindable {
public:
    virtual ~UIBindable() = default;
    // Lists the authored settings, in declaration order.
    virtual void DescribeFields(UIFields& /*fields*/) {}
};

} // namespace Fenwold
