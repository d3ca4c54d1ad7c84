/*
 * Checks the small helpers for number texts, pointer lists and child nodes. The count texts run
 * from a table of parameters; the list helpers work on plain pointers and on Ref alike. The node
 * tests use a UI scene in which destruction is completed by stepping a frame, so they look at the
 * nodes both before and after that step.
 */
#include "game/data/Extensions.h"
#include "game/ui/UiSceneFixture.h"
#include "platform/core/Ref.h"
#include "tests/platform/support/CaseNames.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

using namespace Fenwold;
using Fenwold::Testing::UiSceneFixture;

namespace {

struct CountCase {
    int number;
    const char* text;
};

// googletest finds this overload through the argument's namespace and prints a failing case with
// it.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.number << " shows " << c.text;
}

class SimplifiedCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(SimplifiedCountTest, WritesTheShortForm) {
    EXPECT_EQ(Extensions::ToSimplifiedCount(GetParam().number), GetParam().text);
}

// A unit starts above its threshold, so 1000 stays as it is and 1001 becomes 1K. Halves go to the
// even number: 2500 gives 2K, 3500 gives 4K. The unit is picked before rounding, so 999999 shows
// as 1000K and not 1M. Negative numbers are not shortened.
INSTANTIATE_TEST_SUITE_P(
    Table, SimplifiedCountTest,
    ::testing::Values(CountCase{0, "0"}, CountCase{999, "999"}, CountCase{1000, "1000"},
                      CountCase{1001, "1K"}, CountCase{1499, "1K"}, CountCase{1500, "2K"},
                      CountCase{2500, "2K"}, CountCase{3500, "4K"}, CountCase{12500, "12K"},
                      CountCase{999999, "1000K"}, CountCase{1000000, "1000K"}, CountCase{1000001, "1M"},
                      CountCase{2500000, "2M"}, CountCase{1000000000, "1000M"}, CountCase{1000000001, "1B"},
                      CountCase{INT_MAX, "2B"}, CountCase{-5000, "-5000"}, CountCase{INT_MIN, "-2147483648"}),
    [](const ::testing::TestParamInfo<CountCase>& info) {
        return "Of" + ::Fenwold::Testing::CaseName(info.param.number);
    });

TEST(SimplifiedCount, TiesGoToEvenWhateverTheRoundingModeWasLeftIn) {
    // The rounding mode outlasts the test, so it is saved here and put back at the end. Rounding
    // upward would turn 2.5 into 3, which makes a helper that used the current mode show 3K.
    const int saved = std::fegetround();
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(Extensions::ToSimplifiedCount(2500), "2K");
    EXPECT_EQ(Extensions::ToSimplifiedCount(2501), "3K");
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(saved);
}

struct Item {
    int value = 0;
};

TEST(ListHelpers, RemoveNullItemsKeepsTheOthersInOrder) {
    Item a{1}, b{2}, c{3};
    std::vector<Item*> list{nullptr, &a, nullptr, nullptr, &b, &c, nullptr};
    Extensions::RemoveNullItems(list);
    EXPECT_EQ(list, (std::vector<Item*>{&a, &b, &c}));
    Extensions::RemoveNullItems(list);
    EXPECT_EQ(list, (std::vector<Item*>{&a, &b, &c}));
    EXPECT_EQ(Extensions::Last(list)->value, 3);
    // Last returns a reference into the list, so assigning to it replaces the last element.
    Extensions::Last(list) = &a;
    EXPECT_EQ(list.back(), &a);
}

class NodeHelpersTest : public UiSceneFixture {
protected:
    // Counts its own OnDestroy into a shared order.
    class Tracker : public ComponentOf<Tracker> {
    public:
        // The order list is borrowed: it has to live until the tracked nodes are destroyed.
        Tracker(std::vector<std::string>* order, std::string name) : _order(order), _name(std::move(name)) {}
        void OnDestroy() override { _order->push_back(_name); }

    private:
        std::vector<std::string>* _order;
        std::string _name;
    };
};

TEST_F(NodeHelpersTest, RemoveNullItemsDropsReferencesToDestroyedObjects) {
    Node& a = root->AddChild("A");
    Node& b = root->AddChild("B");
    std::vector<Ref<Node>> list{&a, &b, nullptr};
    // No frame runs before the clean-up, so a Ref must count as null as soon as its node is marked
    // as destroyed.
    scene->Destroy(&a);
    Extensions::RemoveNullItems(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Get(), &b);
}

TEST_F(NodeHelpersTest, DeleteChildrenDestroysEveryChildFromTheLast) {
    std::vector<std::string> order;
    Node& parent = root->AddChild("Parent");
    for (const char* name : {"A", "B", "C"}) {
        parent.AddChild(name).AddComponent<Tracker>(&order, name);
    }
    Extensions::DeleteChildren(parent);
    // Until the frame ends the children are still attached and merely marked; the frame then
    // removes them and OnDestroy runs in the order C, B, A.
    for (const auto& child : parent.children()) {
        EXPECT_TRUE(child->IsDestroyed());
    }
    Frames(1);
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_EQ(order, (std::vector<std::string>{"C", "B", "A"}));
    Extensions::DeleteChildren(parent); // nothing left: nothing happens
    Frames(1);
    EXPECT_FALSE(parent.IsDestroyed());
}

TEST_F(NodeHelpersTest, HideChildrenDeactivatesThemInPlace) {
    Node& parent = root->AddChild("Parent");
    Node& a = parent.AddChild("A");
    Node& b = parent.AddChild("B");
    // Hidden beforehand, to show that an inactive child stays inactive and is not toggled.
    b.SetActive(false);
    Extensions::HideChildren(parent);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(parent.activeSelf());
    ASSERT_EQ(parent.childCount(), 2u);
    EXPECT_EQ(parent.GetChild(0), &a);
}

} // namespace
