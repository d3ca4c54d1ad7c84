/*
 * Checks how Ref follows the life of its target and how CloneContext redirects copied refs. A Ref
 * reads as empty once its target is marked destroyed or freed, yet still compares by the target it
 * had. While a CloneContext is active, new copies of refs are tracked; at Finish() or at the end
 * of its scope, those aimed at a mapped original are moved to the copy. Refs made earlier and
 * targets outside the map stay as they are.
 */
#include "platform/core/Ref.h"
#include "platform/core/CloneContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

using namespace Fenwold;

namespace {

// Kill() separates being destroyed from being freed: the object counts as dead while its memory is
// still valid.
class Thing : public Object {
public:
    void Kill() { MarkDestroyed(); }
};

class Special : public Thing {};

// Two originals and their copies, mapped as a template copy maps them.
struct CloneMap {
    Thing original;
    Thing copy;
    Thing outside;

    // The outside object is deliberately left unmapped: refs to it must come through unchanged.
    void MapInto(CloneContext& context) { context.Map(&original, &copy); }
};

} // namespace

TEST(Ref, TestsEmptyOnceTheTargetDiesAndRemembersWhichTargetItHad) {
    auto thing = std::make_unique<Thing>();
    Ref<Thing> ref(thing.get());
    Ref<Thing> copy = ref;
    EXPECT_EQ(ref.Get(), thing.get());
    thing->Kill();
    EXPECT_FALSE(ref);
    EXPECT_EQ(copy.Get(), nullptr);
    EXPECT_TRUE(ref == copy) << "same target, alive or not";
    EXPECT_FALSE(ref == Ref<Thing>()) << "a dead target is not no target";
    thing.reset();
    EXPECT_FALSE(ref) << "and stays empty once freed";
}

// Placement new puts both objects at one address, so an address comparison alone would call the
// two refs equal. The destructors are called by hand because the storage is a plain byte array.
TEST(Ref, ARefToAFreedObjectIsNotEqualToANewObjectAtTheSameAddress) {
    alignas(Thing) unsigned char storage[sizeof(Thing)];
    auto* first = new (storage) Thing();
    Ref<Thing> old(first);
    first->~Thing();
    auto* second = new (storage) Thing();
    Ref<Thing> fresh(second);
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
    EXPECT_FALSE(old == fresh);
    second->~Thing();
}

TEST(Ref, AsGivesTheDerivedKindOrEmpty) {
    Special special;
    Thing plain;
    EXPECT_EQ(Ref<Thing>(&special).As<Special>().Get(), &special);
    EXPECT_FALSE(Ref<Thing>(&plain).As<Special>());
}

TEST(CloneContext, CopiesPointingAtAMappedOriginalArePointedAtItsCopy) {
    CloneMap m;
    Ref<Thing> toOriginal(&m.original);
    Ref<Thing> toOutside(&m.outside);
    std::vector<Ref<Thing>> list{toOriginal, toOutside, Ref<Thing>()};
    Ref<Thing> copied;
    Ref<Thing> copiedOutside;
    std::vector<Ref<Thing>> copiedList;
    {
        // Tracking starts here. toOriginal and list were made before the context, so they must
        // keep pointing at the original.
        CloneContext context;
        m.MapInto(context);
        copied = Ref<Thing>(toOriginal); // a copy assigned on, as a hand-written copy does
        Ref<Thing> direct(toOriginal);
        copiedOutside = toOutside;
        copiedList = list;
        // Finish() re-points at once, which lets the local ref be checked before it dies at the
        // end of this scope.
        context.Finish();
        EXPECT_EQ(direct.Get(), &m.copy);
    }
    EXPECT_EQ(copied.Get(), &m.copy);
    EXPECT_EQ(copiedOutside.Get(), &m.outside);
    ASSERT_EQ(copiedList.size(), 3u);
    EXPECT_EQ(copiedList[0].Get(), &m.copy);
    EXPECT_EQ(copiedList[1].Get(), &m.outside);
    EXPECT_FALSE(copiedList[2]);
    EXPECT_EQ(toOriginal.Get(), &m.original) << "the original keeps its target";
    EXPECT_EQ(list[0].Get(), &m.original);
}

TEST(CloneContext, AConvertingCopyIsRePointedToo) {
    Special original;
    Special copy;
    Ref<Special> ref(&original);
    std::unique_ptr<Ref<Thing>> base;
    {
        CloneContext context;
        context.Map(&original, &copy);
        // The Ref<Special> becomes a Ref<Thing> through a converting constructor, which has to
        // register the new ref as a plain copy does. There is no Finish() call here: the end of
        // the context's scope does the re-pointing.
        base = std::make_unique<Ref<Thing>>(ref);
    }
    EXPECT_EQ(base->Get(), &copy);
}

TEST(CloneContext, TemporariesThatDieBeforeTheEndAreForgotten) {
    CloneMap m;
    Ref<Thing> ref(&m.original);
    {
        CloneContext context;
        m.MapInto(context);
        // Copies on the heap, so that a stale entry is a use after free.
        auto plain = std::make_unique<Ref<Thing>>(ref);
        plain.reset();
        auto cleared = std::make_unique<Ref<Thing>>(ref);
        *cleared = nullptr; // emptied before dying: still must be forgotten
        cleared.reset();
        auto reassigned = std::make_unique<Ref<Thing>>();
        *reassigned = ref; // tracked by the assignment
        *reassigned = Ref<Thing>();
        reassigned.reset();
        std::vector<Ref<Thing>> grown;
        for (int i = 0; i < 20; ++i) {
            grown.push_back(ref); // reallocation copies and destroys elements
        }
        // Erasing the front assigns the last ten elements onto the first ten slots and destroys
        // the tail. The ten survivors must still be tracked at their present addresses.
        grown.erase(grown.begin(), grown.begin() + 10);
        context.Finish();
        ASSERT_EQ(grown.size(), 10u);
        for (const auto& r : grown) {
            EXPECT_EQ(r.Get(), &m.copy);
        }
    }
}

TEST(CloneContext, NestedContextsEachRePointTheirOwnCopies) {
    CloneMap outer;
    CloneMap inner;
    Ref<Thing> a(&outer.original);
    Ref<Thing> b(&inner.original);
    std::unique_ptr<Ref<Thing>> copyA;
    std::unique_ptr<Ref<Thing>> copyB;
    {
        CloneContext first;
        outer.MapInto(first);
        {
            CloneContext second;
            inner.MapInto(second);
            // The innermost context does the tracking, so this copy is settled when second ends.
            // After that first is active again and takes copyA.
            copyB = std::make_unique<Ref<Thing>>(b);
        }
        EXPECT_EQ(CloneContext::Active(), &first);
        copyA = std::make_unique<Ref<Thing>>(a);
    }
    EXPECT_EQ(CloneContext::Active(), nullptr);
    EXPECT_EQ(copyA->Get(), &outer.copy);
    EXPECT_EQ(copyB->Get(), &inner.copy);
}
