// Finding components by type: a class is found as itself and as each of its bases, never as
// a sibling class, whichever class was asked about first and however many classes there are
// (the type test keeps its answers per class).

#include "SceneFixture.h"

#include <utility>
#include <vector>

using namespace Fenwold;
using namespace Fenwold::Testing;

namespace {

class Shape : public Component {};
class Circle : public ComponentOf<Circle, Shape> {};
class Square : public ComponentOf<Square, Shape> {};
class Plain : public ComponentOf<Plain> {};
// An interface that is no component: found through the component that implements it.
class Listener {
public:
    virtual ~Listener() = default;
};
class Heard : public ComponentOf<Heard>, public Listener {};

// Many classes of one base, more than the type test keeps answers for at once.
template <int N> class Numbered : public ComponentOf<Numbered<N>, Shape> {};

class ComponentLookup : public SceneTest {};

TEST_F(ComponentLookup, AClassIsFoundAsItselfAndItsBasesNeverAsASibling) {
    Node& squares = scene.CreateRoot("Squares");
    Square& square = squares.AddComponent<Square>();
    Plain& plain = squares.AddComponent<Plain>();
    Node& mixed = scene.CreateRoot("Mixed");
    Plain& first = mixed.AddComponent<Plain>();
    Circle& circle = mixed.AddComponent<Circle>();
    Heard& heard = mixed.AddComponent<Heard>();
    Square& second = mixed.AddComponent<Square>();

    // Asked in both orders: an answer about one class never stands for another.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(squares.GetComponent<Circle>(), nullptr);
        EXPECT_EQ(squares.GetComponent<Square>(), &square);
        EXPECT_EQ(squares.GetComponent<Shape>(), &square);
        EXPECT_EQ(squares.GetComponent<Plain>(), &plain);
        EXPECT_EQ(squares.GetComponent<Listener>(), nullptr);
        EXPECT_EQ(mixed.GetComponent<Shape>(), &circle);
        EXPECT_EQ(mixed.GetComponent<Square>(), &second);
        EXPECT_EQ(mixed.GetComponent<Plain>(), &first);
        EXPECT_EQ(mixed.GetComponent<Listener>(), static_cast<Listener*>(&heard));
        EXPECT_EQ(mixed.GetComponent<const Circle>(), &circle);
        EXPECT_EQ(mixed.GetComponents<Shape>(), (std::vector<Shape*>{&circle, &second}));
    }
    // Below a parent, in tree order; a destroyed one is passed over at once.
    Node& child = mixed.AddChild("Child");
    Circle& below = child.AddComponent<Circle>();
    EXPECT_EQ(mixed.GetComponentsInChildren<Circle>(), (std::vector<Circle*>{&circle, &below}));
    EXPECT_EQ(child.GetComponentInParent<Heard>(), &heard);
    scene.Destroy(&circle);
    EXPECT_EQ(mixed.GetComponent<Shape>(), &second);
    EXPECT_EQ(mixed.GetComponentsInChildren<Circle>(), (std::vector<Circle*>{&below}));
}

template <int... N> void AddNumbered(Node& node, std::integer_sequence<int, N...>) {
    (node.AddComponent<Numbered<N>>(), ...);
}

TEST_F(ComponentLookup, ManyClassesAreEachToldApart) {
    constexpr int count = 150;
    Node& node = scene.CreateRoot("Many");
    AddNumbered(node, std::make_integer_sequence<int, count>());
    node.AddComponent<Plain>();
    EXPECT_EQ(node.GetComponents<Shape>().size(), std::size_t(count));
    // Every class is found at its own place, again after the others were asked about.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(node.GetComponent<Numbered<0>>(), node.components()[0].get());
        EXPECT_EQ(node.GetComponent<Numbered<77>>(), node.components()[77].get());
        EXPECT_EQ(node.GetComponent<Numbered<149>>(), node.components()[149].get());
        EXPECT_EQ(node.GetComponent<Plain>(), node.components()[count].get());
        EXPECT_EQ(node.GetComponent<Circle>(), nullptr);
    }
}

} // namespace
