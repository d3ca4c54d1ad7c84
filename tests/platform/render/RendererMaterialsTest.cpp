// Per-renderer material copies against shared material assets, on renderers made in place
// and copied from templates.

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Fenwold;

namespace {

// Looked up once, before the tests run, and shared by them. A name keeps the same number for the
// whole process, so values set through this number can also be read by name.
const int Cutoff = Material::PropertyToID("_cutoff");

// The alpha of 1 matters: the tests change only alpha on a copy and then look for the asset's
// alpha still being 1.
std::shared_ptr<Material> Asset(const char* name, float cutoff) {
    auto m = std::make_shared<Material>(name, "Dissolve");
    m->SetFloat(Cutoff, cutoff);
    m->color = glm::vec4(0.2f, 0.4f, 0.6f, 1.0f);
    return m;
}

// A skin with a three-slot body renderer whose slots share two assets.
class Materials : public ::testing::Test {
protected:
    Materials()
        : skin(Asset("Skin", 0.0f)), eyes(Asset("Eyes", 0.0f)), root(scene.CreateRoot("Enemy")),
          body(root.AddComponent<SkinnedMeshRenderer>("Body", std::vector{skin, eyes, skin},
                                                      std::vector<std::string>{"Bulge"})) {}
    // Members are built in this order, whatever the initialiser list says: the scene must come
    // before root, and skin, eyes and root before body, which takes all three.
    Scene scene;
    std::shared_ptr<Material> skin;
    std::shared_ptr<Material> eyes;
    Node& root;
    SkinnedMeshRenderer& body;
};

} // namespace

TEST_F(Materials, ARenderersOwnCopiesChangeWithoutTouchingTheAsset) {
    // This call makes the copies and puts them in the slots. The vector holds shared pointers, so
    // the comparisons below are by identity and not by content.
    const std::vector<std::shared_ptr<Material>> own = body.materials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_NE(own[0], skin);
    EXPECT_NE(own[0], own[2]) << "each slot gets its own copy, even of one asset";
    EXPECT_EQ(own[0]->name, "Skin (Instance)");
    EXPECT_EQ(own[0]->shader, "Dissolve");
    EXPECT_EQ(own[0]->color, skin->color);

    // Slots 0 and 2 came from the same asset, so a slot that still pointed at it would show up in
    // the two checks after the loop.
    for (const auto& m : own) {
        m->SetFloat(Cutoff, 0.7f);
        m->color.a = 0.5f;
    }
    EXPECT_EQ(skin->GetFloat(Cutoff), 0.0f);
    EXPECT_EQ(skin->color.a, 1.0f);
    EXPECT_EQ(body.materials(), own) << "later calls return the same copies";
    EXPECT_EQ(body.sharedMaterials(), own) << "the slots now hold the copies";

    // The other direction: 0.2 written to the asset must leave the copy at the 0.7 set above.
    skin->SetFloat(Cutoff, 0.2f);
    EXPECT_EQ(own[0]->GetFloat(Cutoff), 0.7f) << "nor does the asset reach a copy";
}

TEST_F(Materials, SharedMaterialsAreReadWithoutCopyingAndPutBackTheAssets) {
    // Has to be read before any call of materials(). After one, the slots hold copies and the
    // assets could no longer be remembered from here.
    const std::vector<std::shared_ptr<Material>> remembered = body.sharedMaterials();
    EXPECT_EQ(remembered, (std::vector{skin, eyes, skin}));
    EXPECT_FALSE(body.IsOwnCopy(0));

    auto dissolve = Asset("Dissolve", 0.0f);
    body.SetMaterials({dissolve, dissolve, dissolve});
    std::vector<std::shared_ptr<Material>> own = body.materials();
    EXPECT_NE(own[1], dissolve)
        << "a foreign material set with SetMaterials is copied at the next materials()";
    own[1]->SetFloat(Cutoff, 0.3f);
    // IsOwnCopy has to tell these from the foreign material above. If they were copied again, the
    // pointers would differ from own and the 0.3 would sit on an abandoned copy.
    body.SetMaterials(own); // handing back its own copies keeps them
    EXPECT_EQ(body.materials(), own);
    EXPECT_EQ(dissolve->GetFloat(Cutoff), 0.0f);

    // Assets set this way stay shared, unlike those given to SetMaterials, so the slots compare
    // equal to the remembered list and no slot counts as a copy.
    body.SetSharedMaterials(remembered);
    EXPECT_EQ(body.sharedMaterials(), remembered);
    EXPECT_FALSE(body.IsOwnCopy(1));
}

// The slots are changed by reading the list, editing it and setting it back whole. Reading through
// sharedMaterials() keeps slot 0 on the skin asset, where materials() would have copied all three
// slots first.
TEST_F(Materials, ChangingOneSlotKeepsTheOthers) {
    auto red = Asset("Red", 0.0f);
    std::vector<std::shared_ptr<Material>> slots = body.sharedMaterials();
    slots[1] = red;
    slots[2] = red;
    body.SetSharedMaterials(slots);
    EXPECT_EQ(body.sharedMaterials(), (std::vector{skin, red, red}));
    // Reading material() replaces slot 0 with a copy, so the check of sharedMaterial() that
    // follows compares against the copy and no longer against skin.
    EXPECT_EQ(body.material()->name, "Skin (Instance)");
    EXPECT_EQ(body.sharedMaterial(), body.material());
    EXPECT_FALSE(body.IsOwnCopy(1)) << "material() copies the first slot only";
}

TEST_F(Materials, EveryCopyOfATemplateGetsItsOwnMaterials) {
    Node& tree = scene.CreateTemplate("Squad");
    auto& ring = tree.AddChild("Ring").AddComponent<Renderer>("Ring", std::vector{skin});
    // Done before the two Instantiate calls, so both start from the red copy and not from the skin
    // asset.
    ring.material()->color = glm::vec4(1, 0, 0, 1); // the template's own copy, red

    Node& a = scene.Instantiate(tree);
    Node& b = scene.Instantiate(tree);
    Renderer* ra = a.Find("Ring")->GetComponent<Renderer>();
    Renderer* rb = b.Find("Ring")->GetComponent<Renderer>();
    ASSERT_TRUE(ra && rb);
    // This must come before the first material() call on ra, which would swap its slot for a copy
    // and make the pointers differ.
    EXPECT_EQ(ra->sharedMaterial(), ring.sharedMaterial())
        << "until asked, a copy draws with what it was copied with";
    EXPECT_EQ(ra->meshName, "Ring");

    // Only ra's alpha drops to 0. The checks below look for 1 in rb, in the template and in the
    // asset, so a material shared by mistake between any of them fails here.
    ra->material()->color.a = 0.0f;
    EXPECT_NE(ra->material(), rb->material());
    EXPECT_NE(ra->material(), ring.material());
    EXPECT_EQ(rb->material()->color, glm::vec4(1, 0, 0, 1)) << "copied from the template's red";
    EXPECT_EQ(ring.material()->color.a, 1.0f);
    EXPECT_EQ(skin->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));

    // The source here is a live root and not a template. Asking for the derived type shows that
    // the copy was not cut down to a plain Renderer, and the blend shape name that its own data
    // came along.
    auto* skinned = scene.Instantiate(root).GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr) << "a skinned renderer is copied as one";
    EXPECT_EQ(skinned->blendShapes().GetName(0), "Bulge");
}

// With no slots there is nothing to copy, so material() gives null and materials() an empty list.
// Setting a shared material then makes the first slot, taking the count from 0 to 1.
TEST_F(Materials, ARendererWithoutSlotsHasNoMaterial) {
    Renderer& bare = root.AddChild("Bare").AddComponent<Renderer>();
    EXPECT_EQ(bare.material(), nullptr);
    EXPECT_TRUE(bare.materials().empty());
    bare.SetSharedMaterial(skin);
    EXPECT_EQ(bare.materialCount(), 1u);
}

TEST(Material, FloatPropertiesByNameOrNumber) {
    Material m("Ring");
    // Nothing is set yet: a missing property reads as 0, or as the fallback when one is passed.
    // HasProperty is what tells a missing value from a stored 0.
    EXPECT_FALSE(m.HasProperty("_cutoff"));
    EXPECT_EQ(m.GetFloat("_cutoff"), 0.0f);
    EXPECT_EQ(m.GetFloat("_cutoff", -1.0f), -1.0f);
    m.SetFloat("_cutoff", 0.25f);
    EXPECT_TRUE(m.HasProperty(Cutoff));
    EXPECT_EQ(m.GetFloat(Cutoff), 0.25f);
    EXPECT_EQ(Material::PropertyToID("_cutoff"), Cutoff);
    EXPECT_EQ(Material::PropertyName(Cutoff), "_cutoff");
    EXPECT_NE(Material::PropertyToID("_glow"), Cutoff);
}

// Worked through: the local box spans x -1 to 1, y 0 to 2, z -2 to 2. Scaling by 2 gives x -2 to
// 2, y 0 to 4, z -4 to 4. The quarter turn about y swaps x and z, and the move adds 10 to x, so
// the world box spans x 6 to 14, y 0 to 4, z -2 to 2.
TEST(Renderer, WorldBoundsFollowTheNode) {
    Scene scene;
    Node& n = scene.CreateRoot("Tower");
    auto& r = n.AddComponent<Renderer>();
    r.localBounds = Bounds::FromCenterSize(glm::vec3(0, 1, 0), glm::vec3(2, 2, 4));
    n.SetLocalPosition(glm::vec3(10, 0, 0));
    n.SetLocalScale(glm::vec3(2.0f));
    n.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const Bounds world = r.bounds();
    EXPECT_NEAR(world.center().x, 10.0f, 1e-4f);
    EXPECT_NEAR(world.center().y, 2.0f, 1e-4f);
    EXPECT_NEAR(world.size().x, 8.0f, 1e-4f) << "the long side turned onto x";
    EXPECT_NEAR(world.size().z, 4.0f, 1e-4f);
    EXPECT_TRUE(world.Contains(glm::vec3(13.9f, 0.1f, 1.9f)));
    // Outside by z alone, 2.1 against 2. Without the turn z would reach 4 and the point would be
    // inside.
    EXPECT_FALSE(world.Contains(glm::vec3(10.0f, 0.1f, 2.1f)));
}
