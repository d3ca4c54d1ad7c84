/*
 * Checks how the interface layout in ui.json is read, built into node trees and refused when it is
 * faulty. The shipped file must load and build with its screens, windows and required references
 * in place. Two tables then damage a copy of it: one edits the parsed JSON and writes it back to
 * text, the other replaces a piece of the raw text, for faults a JSON value could not carry. Many
 * cases reach elements by position, such as screens[0].children[5], so reordering the shipped
 * layout means updating those paths and the messages they expect.
 */
#include "game/content/UiLayoutJson.h"
#include "game/support/ErrorLines.h"
#include "game/ui/LevelStaging.h"
#include "game/ui/ReadyToPlayScreen.h"
#include "game/ui/UIFields.h"
#include "game/ui/UIKinds.h"
#include "game/ui/UIScreen.h"
#include "game/ui/UIWindow.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace Fenwold;

namespace {

using Json = nlohmann::ordered_json;

// Comments are accepted on reading but are not part of the parsed value, so the edited copies are
// written out without them. The ordered JSON type keeps the members in the file's order. Text that
// does not parse throws here, before a case makes its change.
Json ShippedUiLayout() {
    std::ifstream in(std::filesystem::path(FENWOLD_CONTENT_DIR) / "ui.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
}

using Testing::Joined;

TEST(UiLayoutJson, TheShippedLayoutHasEveryScreenAndWindowOfTheGame) {
    UiLayoutJson::Result result = UiLayoutJson::Load(FENWOLD_CONTENT_DIR);
    ASSERT_TRUE(result.Ok()) << Joined(result.errors);
    UiLayout::Tree tree = result.layout->Build();
    ASSERT_NE(tree.canvas, nullptr);
    EXPECT_EQ(tree.canvas->GetComponent<Canvas>()->referenceResolution, glm::vec2(1080, 1920));

    // Collected in the tree's order and compared as whole lists, so a missing, extra or reordered
    // entry fails. The name is added before the visibility check because that check's message
    // prints the last entry.
    std::vector<std::string> screens, windows;
    for (UIScreen* screen : tree.screens) {
        screens.emplace_back(UIKinds::NameOf(*screen));
        EXPECT_FALSE(screen->node().activeSelf()) << screens.back() << " starts shown";
    }
    for (UIWindow* window : tree.windows) {
        windows.emplace_back(UIKinds::NameOf(*window));
        EXPECT_FALSE(window->node().activeSelf()) << windows.back() << " starts shown";
    }
    EXPECT_EQ(screens,
              (std::vector<std::string>{"ReadyToPlayScreen", "MoveScreen", "WinScreen", "LoseScreen"}));
    EXPECT_EQ(windows,
              (std::vector<std::string>{"SettingsWindow", "ShowCreaturesWindow", "UnlockedCardWindow",
                                        "OfflineIncomeWindow", "FingerWindow", "TutorialCompanion"}));

    // Every reference the lobby screen and its stage indicator need is bound.
    auto* lobby = dynamic_cast<ReadyToPlayScreen*>(tree.screens.front());
    ASSERT_NE(lobby, nullptr);
    UIFields fields;
    lobby->DescribeFields(fields);
    for (const UIFields::Field& field : fields.fields()) {
        // Optional references may be left unbound; just the required ones must have a target.
        if (field.kind == UIFields::Kind::Reference && field.requirement == UIFields::Required) {
            EXPECT_NE(field.targets().front(), nullptr) << field.name;
        }
    }
    const LevelStaging* staging = lobby->node().GetComponentInChildren<LevelStaging>(true);
    ASSERT_NE(staging, nullptr);
    EXPECT_EQ(staging->_levelsImages.size(), 7u);
    // Compared with the number of environments rather than a fixed count, so the content may gain
    // stages as long as there is one image more than there are environments.
    EXPECT_EQ(staging->_stageImages.size(), staging->_stageEnvironments.size() + 1);
}

// Both trees stay alive during the comparison, so different addresses really mean different
// objects and not a reused allocation.
TEST(UiLayoutJson, EachBuildIsANewTree) {
    UiLayoutJson::Result result = UiLayoutJson::Load(FENWOLD_CONTENT_DIR);
    ASSERT_TRUE(result.Ok());
    UiLayout::Tree a = result.layout->Build();
    UiLayout::Tree b = result.layout->Build();
    EXPECT_NE(a.screens.front(), b.screens.front());
    // The references of each copy point into that copy.
    auto* lobby = dynamic_cast<ReadyToPlayScreen*>(b.screens.front());
    // Had the second build kept references into the first, the button's parent would be the first
    // tree's lobby node.
    EXPECT_EQ(lobby->tapToPlay->node().parent(), &lobby->node());
}

struct UiLayoutErrorCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*mutate)(Json& layout);
    // Matched as a part of the error text, so a case may leave out the file name or the start of
    // the path.
    const char* message;
};

void PrintTo(const UiLayoutErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class UiLayoutErrorTest : public ::testing::TestWithParam<UiLayoutErrorCase> {};

// One change can cause several errors: taking away a screen's components, for example, also leaves
// that screen's kind missing from the list. The expected message therefore has to be among the
// errors but need not be the sole one.
TEST_P(UiLayoutErrorTest, NamesTheFileTheFieldAndWhatWasExpected) {
    Json layout = ShippedUiLayout();
    GetParam().mutate(layout);
    UiLayoutJson::Result result = UiLayoutJson::Parse(layout.dump(2), "content/ui.json");
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(Joined(result.errors).find(GetParam().message), std::string::npos) << Joined(result.errors);
}

// Returns a reference into the caller's document, so assigning or erasing through it changes the
// layout under test. It relies on the lobby being the first screen and its screen component being
// listed first.
Json& LobbyFields(Json& layout) {
    return layout["screens"][0]["components"][0]["fields"];
}

// Index 4 in the windows list is FingerWindow, the fifth name in the order checked above, which is
// why erasing it gives that message. Assigning to an absent key through the JSON index operator
// adds the key; the unknown-field cases use this to put in "colour" and "playButton".
INSTANTIATE_TEST_SUITE_P(
    Table, UiLayoutErrorTest,
    ::testing::Values(
        UiLayoutErrorCase{"UnknownKeyOfAnElement",
                          [](Json& l) { l["screens"][0]["children"][0]["colour"] = 1; },
                          "content/ui.json: screens[0].children[0].colour: unknown field"},
        UiLayoutErrorCase{
            "PathToNoNode", [](Json& l) { LobbyFields(l)["tapToPlay"] = "Bottom/Play"; },
            "content/ui.json: screens[0].components[0].fields.tapToPlay: no node \"Bottom/Play\" below "
            "\"ReadyToPlayScreen\""},
        UiLayoutErrorCase{"NodeWithoutTheComponent",
                          [](Json& l) { LobbyFields(l)["tapToPlay"] = "TopBar/Level"; },
                          "fields.tapToPlay: expected a node with a Button: \"Level\" has none"},
        UiLayoutErrorCase{
            "RequiredFieldLeftOut", [](Json& l) { LobbyFields(l).erase("settings"); },
            "screens[0].components[0].fields.settings: missing required field of ReadyToPlayScreen"},
        UiLayoutErrorCase{"RequiredReferenceSetToNull", [](Json& l) { LobbyFields(l)["settings"] = nullptr; },
                          "fields.settings: expected a path to a node with a Button, got null"},
        UiLayoutErrorCase{"UnknownFieldOfAKind", [](Json& l) { LobbyFields(l)["playButton"] = "Play"; },
                          "fields.playButton: unknown field of ReadyToPlayScreen (known fields: _normal"},
        UiLayoutErrorCase{"UnknownComponentKind",
                          [](Json& l) { l["windows"][1]["components"][0]["kind"] = "CreatureWindow"; },
                          "windows[1].components[0].kind: unknown component kind \"CreatureWindow\""},
        UiLayoutErrorCase{"AKindOfTheGameMissing", [](Json& l) { l["windows"].erase(4); },
                          "content/ui.json: windows: no FingerWindow in the list"},
        UiLayoutErrorCase{"AScreenWithoutAScreenKind",
                          [](Json& l) { l["screens"][1]["components"] = Json::array(); },
                          "content/ui.json: screens[1]: expected a screen"},
        UiLayoutErrorCase{
            "AColourOutOfRange",
            [](Json& l) {
                // The first component, 1, is the highest value allowed and passes; the 2 after it
                // is out of range, so the error names index 1.
                l["screens"][0]["children"][1]["components"][0]["fields"]["_winColor"] = {1, 2, 0};
            },
            "fields._winColor[1]: expected a number from 0 to 1, got 2"},
        UiLayoutErrorCase{"TwoSiblingsWithOneName",
                          [](Json& l) { l["windows"][1]["name"] = "SettingsWindow"; },
                          "windows[1].name: a second child named \"SettingsWindow\" of \"Canvas\""},
        UiLayoutErrorCase{"UnknownImageType",
                          [](Json& l) { l["screens"][0]["children"][5]["image"]["type"] = "tiled"; },
                          "children[5].image.type: expected one of \"simple\", \"filled\", got \"tiled\""},
        UiLayoutErrorCase{"UnknownTapCall",
                          [](Json& l) {
                              // Replaces the name of the call and leaves the rest of the tap entry
                              // as shipped, so the name is the one thing wrong.
                              l["windows"][0]["children"][1]["children"][1]["button"]["onTap"][0]["call"] =
                                  "Toggle.Flip";
                          },
                          "onTap[0].call: unknown call \"Toggle.Flip\" (known calls: Toggle.SwitchToggle)"},
        UiLayoutErrorCase{"ImageAndTextOnOneNode",
                          [](Json& l) {
                              // The doubled braces make an object with one member, "text", rather
                              // than a list. This child already has an image, as the image type
                              // case above shows, so the text would be its second graphic.
                              l["screens"][0]["children"][5]["text"] = {{"text", "PLAY"}};
                          },
                          "children[5].text: a node draws one graphic"},
        UiLayoutErrorCase{"ARouletteWithoutRewards",
                          [](Json& l) {
                              // An empty list is a valid JSON value for this field, so this tests
                              // the rule about its content and not its type.
                              l["screens"][2]["children"][2]["components"][0]["fields"]["_rewards"] =
                                  Json::array();
                          },
                          "screens[2].children[2].components[0].fields._rewards: There is no rewards!"},
        UiLayoutErrorCase{
            "ARewardThatIsNotAWholeNumber",
            [](Json& l) {
                // The 2 is valid, so the error must point to the second entry, 1.5, and not to the
                // list as a whole.
                l["screens"][3]["children"][2]["components"][0]["fields"]["_rewards"] = {2, 1.5};
            },
            "screens[3].children[2].components[0].fields._rewards[1]: expected an integer"},
        UiLayoutErrorCase{"AnchorsTheWrongWayRound",
                          [](Json& l) {
                              // Only x is reversed, from 1 down to 0. Both y values are 1, which
                              // is allowed because equal anchors count as "at or above".
                              l["screens"][0]["children"][0]["rect"]["anchorMin"] = {1, 1};
                              l["screens"][0]["children"][0]["rect"]["anchorMax"] = {0, 1};
                          },
                          "children[0].rect.anchorMax: expected anchorMax at or above anchorMin"}),
    [](const auto& info) { return std::string(info.param.name); });

// The raw text, with its comments and spacing kept, because the cases below search for exact
// pieces of it.
std::string ShippedText() {
    std::ifstream in(std::filesystem::path(FENWOLD_CONTENT_DIR) / "ui.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `count` interface elements, each the only child of the one before.
std::string NestedElements(int count) {
    // For a count of 2 the result is E0 holding E1 holding Leaf, three elements in all. Each step
    // opens an object and a list, so it adds two levels of nesting, and the second loop closes
    // both.
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "{\"name\": \"E" + std::to_string(i) + "\", \"children\": [";
    }
    text += "{\"name\": \"Leaf\"}";
    for (int i = 0; i < count; ++i) {
        text += "]}";
    }
    return text;
}

// Faults a trial build of the document cannot catch, since they stop the parse itself: the
// text of the shipped layout with `from` replaced by `to`.
struct LayoutTextCase {
    const char* name;
    // Must match the shipped file character for character, spaces included. The first occurrence
    // alone is replaced, so it also decides which element the expected path names.
    std::string from;
    // A string object rather than a literal, since the nesting cases build their text at run time.
    std::string to;
    // Empty when the layout is still accepted.
    std::string message;
};

void PrintTo(const LayoutTextCase& c, std::ostream* out) {
    *out << c.name;
}

class UiLayoutTextTest : public ::testing::TestWithParam<LayoutTextCase> {};

TEST_P(UiLayoutTextTest, IsAnErrorNamingTheFieldNeverAnAbort) {
    const LayoutTextCase& c = GetParam();
    std::string text = ShippedText();
    const std::size_t at = text.find(c.from);
    // If the shipped text was reformatted, the case stops here and prints the piece it looked for;
    // replacing at npos would throw.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    const UiLayoutJson::Result result = UiLayoutJson::Parse(text, "content/ui.json");
    if (c.message.empty()) {
        EXPECT_TRUE(result.Ok()) << Joined(result.errors);
    } else {
        EXPECT_FALSE(result.Ok());
        // The whole list is compared, unlike in the table above: a fault that stops the parse must
        // give exactly one error.
        EXPECT_EQ(result.errors, std::vector<std::string>{c.message});
    }
}

// A double ends near 1.8e308, so 1e400 exists only as text; held in a JSON value it would be
// infinity and be written as null. For the depth limit, the first children list is already level
// 4: root, screens, the screen, its children. Then 47 nested elements add 94 levels and the leaf
// one more, 99 in all. With 48 it would be 101, over the limit of 100. The comma after the
// inserted element needs a list that was not empty.
INSTANTIATE_TEST_SUITE_P(
    Table, UiLayoutTextTest,
    ::testing::Values(
        LayoutTextCase{"NumberTooLargeInARectangle", "\"size\": [0, 220]", "\"size\": [1e400, 220]",
                       "content/ui.json: screens[0].children[0].rect.size[0]: number out of range: 1e400"},
        LayoutTextCase{
            "NumberTooLargeForAReference", "\"tapToPlay\": \"Play\"", "\"tapToPlay\": -1e400",
            "content/ui.json: screens[0].components[0].fields.tapToPlay: number out of range: -1e400"},
        // The element trees are built recursively: the depth limit is what keeps them on the stack.
        LayoutTextCase{
            "ElementsNested5000Deep", "\"children\": [", "\"children\": [" + NestedElements(5000) + ",",
            "content/ui.json: screens[0].children[0].children[0].children[0]...: nested deeper than "
            "100 lists and objects"},
        LayoutTextCase{"ElementsNestedAsDeepAsTheLimitAllows", "\"children\": [",
                       "\"children\": [" + NestedElements(47) + ",", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Parse gets text and the name to show in messages, while Load gets a directory and finds the file
// itself; each has its own way to fail before there is a layout to examine.
TEST(UiLayoutJson, MalformedTextAndAMissingFileAreClearErrors) {
    UiLayoutJson::Result bad = UiLayoutJson::Parse("{ \"screens\": [ ", "content/ui.json");
    EXPECT_FALSE(bad.Ok());
    // Stops the test before errors[0] is read from an empty list.
    ASSERT_EQ(bad.errors.size(), 1u);
    // Finding the text at position 0 makes this a "starts with" check, which leaves the exact
    // column and the parser's wording open.
    EXPECT_EQ(bad.errors[0].rfind("content/ui.json: line 1, column", 0), 0u) << bad.errors[0];

    // The random suffix keeps test runs at the same time from sharing, and deleting, one
    // directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("fenwold-ui-" + std::to_string(std::random_device{}()));
    // The content directory exists but is empty, so the error is about the file and not about its
    // directory.
    std::filesystem::create_directories(dir / "mycontent");
    UiLayoutJson::Result missing = UiLayoutJson::Load(dir / "mycontent");
    // Removed before the check, so a failed expectation leaves nothing behind; the result holds
    // its own error strings.
    std::filesystem::remove_all(dir);
    // The message shows just the last directory and the file name, so it is the same whatever the
    // temporary path is.
    EXPECT_EQ(missing.errors, std::vector<std::string>{"mycontent/ui.json: file not found"});
}

} // namespace
