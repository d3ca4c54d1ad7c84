#pragma once

#include "game/content/JsonReader.h"
#include "game/content/UiLayout.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// Reads and checks ui.json, the interface layout of a content folder: the canvas's
// reference resolution and the element trees of every screen, window and panel, with their
// rectangles, pictures, labels, buttons and the authored fields of the game's interface
// components (content/README.md describes the format).
//
//   UiLayoutJson::Result ui = UiLayoutJson::Load(dir);
//   if (!ui.Ok()) { for (auto& line : ui.errors) print(line); exit(2); }
//   GameSceneBuilder(config, ui.layout).Build(scene);
//
// Every problem is reported, each as "<folder>/ui.json: <field path>: <what was expected>"
// (<folder> the last component of `dir`): unknown keys, wrong types, unknown component
// kinds or fields, paths that name no node or a node without the needed component, a
// required field left out, a screen or window kind of the game missing from the lists.
class UiLayoutJson {
public:
    static constexpr std::string_view FileName = "ui.json";

    struct Result {
        // Null when there were errors.
        std::shared_ptr<const UiLayout> layout;
        std::vector<std::string> errors;
        bool Ok() const { return layout != nullptr; }
    };

    static Result Load(const std::filesystem::path& dir);
    // The same on a file's text; `label` names it in messages ("content/ui.json").
    static Result Parse(std::string_view text, const std::string& label);

    // Builds the tree a parsed document describes, adding every problem to the reader's error
    // list. The tree is whole only when no error was added.
    static UiLayout::Tree Build(const JsonReader& root);
};

} // namespace Fenwold
