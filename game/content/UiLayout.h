#pragma once

#include "game/content/JsonReader.h"

#include <memory>
#include <string>
#include <vector>

namespace Fenwold {

class Node;
class UIScreen;
class UIWindow;

// The interface layout of a content folder (ui.json), read and checked by UiLayoutJson. It
// builds a fresh interface tree for every scene load.
class UiLayout {
public:
    struct Tree {
        // The "Canvas" root with every screen, window and panel below it, out of play.
        std::unique_ptr<Node> canvas;
        // In the layout's order; every screen and window node starts hidden.
        std::vector<UIScreen*> screens;
        std::vector<UIWindow*> windows;
    };

    UiLayout(JsonReader::Json document, std::string label)
        : _document(std::move(document)), _label(std::move(label)) {}

    // Builds the tree. The layout was checked when it was loaded, so this cannot fail.
    Tree Build() const;

    const std::string& label() const { return _label; }

private:
    JsonReader::Json _document;
    // "content/ui.json", for messages.
    std::string _label;
};

} // namespace Fenwold
