/*
 * Turns arena data into scene nodes: level templates, the captives, boxes and repair kits they
 * use, and the arena's own camera. Build creates the shared templates first, because the level
 * code only looks them up, then the cortege, then a level for each data entry. BuildLevel lays the
 * ground, surroundings and optional intro, then gives each stage its own entry in the level's
 * config, which the stage helpers fill with pointers to what they create. Stages, surroundings and
 * cameras are left switched off.
 */
#include "game/content/ArenaBuilder.h"

#include "game/arena/Arena.h"
#include "game/arena/ArenaLevel.h"
#include "game/arena/ArenaNavSurface.h"
#include "game/arena/ArenaWalkable.h"
#include "game/arena/BezierFullPatth.h"
#include "game/arena/Box.h"
#include "game/arena/CameraRotateOnTurnsCortage.h"
#include "game/arena/Cortege.h"
#include "game/arena/CortegeRepairKit.h"
#include "game/arena/CortegeTemplates.h"
#include "game/arena/Slave.h"
#include "game/arena/SlaveFinishPositions.h"
#include "game/arena/Spawnpoint.h"
#include "game/arena/SpawnpointBoost.h"
#include "game/arena/SpawnpointEnemy.h"
#include "game/arena/SpawnpointEnemyActivator.h"
#include "game/arena/Tower.h"
#include "game/arena/TowerFall.h"
#include "game/content/ArenaScenery.h"
#include "game/content/ContentMeshes.h"
#include "game/content/TutorialTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/camera/CameraDolly.h"
#include "platform/camera/CameraOrbit.h"
#include "platform/camera/CameraPath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ModelParts.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLighting.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

namespace Fenwold {

namespace {

// Seconds of the intro ride: one dolly step per fixed step of the default length.
constexpr float CutsceneSeconds = 4.0f;
// Where captives wait inside a tower: a ring of this radius around its foot.
constexpr float SlaveRingRadius = 0.8f;
// Sizes the colour table in BuildShared, so a higher count needs another row there or the new look
// has no colour of its own.
constexpr int SlaveLooks = 3;

// Adds a one-colour effect that stays silent until something plays it. The returned reference lets
// the caller keep its address or change further settings, as the tower does with emissionCount.
ParticleEffect& Effect(Node& node, float duration, glm::vec4 color) {
    auto& effect = node.AddComponent<ParticleEffect>();
    effect.startColor = color;
    effect.duration = duration;
    effect.particleLifetime = duration;
    effect.playOnAwake = false;
    return effect;
}

// Cubic Bezier point: p0 at t = 0 and p3 at t = 1. At t = 0.5 the four weights are 0.125, 0.375,
// 0.375 and 0.125, which add up to 1.
glm::vec3 SegmentPoint(const RoadSegment& s, float t) {
    const float u = 1.0f - t;
    return u * u * u * s.p0 + 3.0f * u * u * t * s.p1 + 3.0f * u * t * t * s.p2 + t * t * t * s.p3;
}

// Derivative of SegmentPoint, not of unit length. At t = 0 it is 3 * (p1 - p0), so it vanishes
// where a control point coincides with its end point; Heading covers that case.
glm::vec3 SegmentTangent(const RoadSegment& s, float t) {
    const float u = 1.0f - t;
    return 3.0f * u * u * (s.p1 - s.p0) + 6.0f * u * t * (s.p2 - s.p1) + 3.0f * t * t * (s.p3 - s.p2);
}

// The road's horizontal direction at t; along +z where the tangent is vertical or zero.
glm::vec3 Heading(const RoadSegment& s, float t) {
    glm::vec3 d = SegmentTangent(s, t);
    // Dropping y keeps triggers and road edges level on a slope. A tangent of (0, 2, 0) becomes
    // zero here, and normalizing that would divide by zero, hence the length test.
    d.y = 0.0f;
    return glm::length(d) > 1e-5f ? glm::normalize(d) : glm::vec3(0.0f, 0.0f, 1.0f);
}

// The same size goes to the walkable shape and to the mesh, so what blocks the way matches what is
// drawn. Yaw is in degrees about the vertical axis, and the index serves only for the node's name.
void AddObstacle(Node& parent, const StageData::Obstacle& data, std::size_t index,
                 const std::shared_ptr<Material>& material) {
    Node& rock = parent.AddChild("Rock " + std::to_string(index));
    rock.SetLocalPosition(data.position);
    rock.SetLocalRotation(glm::angleAxis(glm::radians(data.yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    rock.AddComponent<ArenaWalkable>(ArenaWalkable::Kind::Obstacle, data.size);
    rock.AddComponent<MeshFilter>(ContentMeshes::Rock(data.size));
    Draw(rock, "Rock", material);
}

// The arena's materials, in its world's colours.
struct Palette {
    // One palette is made per BuildLevel call and passed to every stage, so the parts of a level
    // draw with the same materials. World colours carry no alpha; they are made opaque here.
    explicit Palette(const ArenaWorld& world)
        : ground(Paint("Materials/ArenaGround", glm::vec4(world.ground, 1.0f))),
          road(Paint("Materials/Road", glm::vec4(world.road, 1.0f))),
          rock(Paint("Materials/Rock", glm::vec4(world.rock, 1.0f))) {}
    std::shared_ptr<Material> ground;
    std::shared_ptr<Material> road;
    std::shared_ptr<Material> rock;
    // The tower's stone and roof are in its vertex colours.
    std::shared_ptr<Material> tower = Paint("Materials/Tower", glm::vec4(1.0f));
    // The scenery is in its vertex colours.
    std::shared_ptr<Material> scenery = Paint("Materials/Scenery", glm::vec4(1.0f));
};

// The surroundings shown from the intro on: the world's sky and sun.
void BuildSurroundings(Node& environment, const ArenaData& data) {
    // The lighting sits on the environment node itself, so switching that node on or off takes the
    // sky, sun and haze with it.
    auto& lighting = environment.AddComponent<SceneLighting>();
    lighting.sky = glm::vec4(data.world.sky, 1.0f);
    lighting.lightDirection = data.world.light;
    lighting.lightColor = data.world.lightColour;
    lighting.ambient = data.world.ambient;
    // The far side of the field fades into the sky, so the world's sky shows over it.
    lighting.hazeStart = 45.0f;
    lighting.hazeEnd = 130.0f;
}

// Builds one tower under the stage and wires its component to the collider, animator, effects,
// captive slots and finish places. The tower is appended to the config in data order, so its index
// there equals its index in the stage data.
void BuildTower(Node& stage, const StageData::Tower& data, std::size_t index, Scene& scene,
                const Palette& palette, StageConfig& config) {
    Node& root = stage.AddChild("Tower " + std::to_string(index));
    root.SetLocalPosition(data.position);
    auto& tower = root.AddComponent<Tower>();
    // The centre is raised by half the height, so the box stands on the root's origin instead of
    // being half buried.
    auto& collider = root.AddComponent<BoxCollider>(
        glm::vec3(ArenaBuilder::TowerWidth, ArenaBuilder::TowerHeight, ArenaBuilder::TowerWidth),
        glm::vec3(0.0f, 0.5f * ArenaBuilder::TowerHeight, 0.0f));
    tower._collider = &collider;
    tower._animator = &root.AddComponent<Animator>(ArenaBuilder::TowerController());
    // The model is a child of its own, so the fall tips it without moving the tower.
    Node& model = root.AddChild("Model");
    Draw(model, "Tower", palette.tower);
    auto& fall = root.AddComponent<TowerFall>();
    fall._tower = &tower;
    fall._model = &model;

    Node& hit = root.AddChild("DamageFx");
    hit.SetLocalPosition({0.0f, 0.5f * ArenaBuilder::TowerHeight, 0.0f});
    tower.fxDamage = &Effect(hit, 0.5f, {0.7f, 0.6f, 0.5f, 1.0f});
    Node& dust = root.AddChild("DustFx");
    dust.SetLocalPosition({0.0f, 0.6f, 0.0f});
    tower.fxDust = &Effect(dust, 1.6f, {0.62f, 0.55f, 0.45f, 0.9f});
    tower.fxDust->emissionCount = 60;
    Node& freed = root.AddChild("FreedFx");
    freed.SetLocalPosition({0.0f, 1.2f, 0.0f});
    tower.fxFreed = &Effect(freed, 1.2f, {1.0f, 0.95f, 0.5f, 1.0f});
    tower.fxFreed->emissionCount = 30;

    tower._slavesCount = data.captives;
    // Looked up, not created: BuildShared has to run on this scene before any tower is built,
    // which Build sees to.
    tower._slavePrefab = scene.GetTemplate(ArenaBuilder::SlaveTemplate);
    Node& slots = root.AddChild("Captives");
    for (int i = 0; i < data.captives; ++i) {
        // Spreads the slots evenly, starting at +z. With four captives the angles are 0, 90, 180
        // and 270 degrees, so slot 0 is at (0, 0, 0.8) and slot 1 at (0.8, 0, 0). With no captives
        // the loop body does not run, so the division never sees zero.
        const float angle = glm::two_pi<float>() * float(i) / float(data.captives);
        Node& slot = slots.AddChild("Place " + std::to_string(i));
        slot.SetLocalPosition({SlaveRingRadius * std::sin(angle), 0.0f, SlaveRingRadius * std::cos(angle)});
        tower._slavesTransform.emplace_back(&slot);
    }

    // The finish places stand in the stage's space, not the tower's.
    Node& finish = stage.AddChild("Finish " + std::to_string(index));
    auto& places = finish.AddComponent<SlaveFinishPositions>();
    // The number of finish places comes from the data's own list and is not tied to the number of
    // captives.
    for (std::size_t i = 0; i < data.finish.size(); ++i) {
        Node& place = finish.AddChild("Place " + std::to_string(i));
        place.SetLocalPosition(data.finish[i]);
        places._positions.emplace_back(&place);
    }
    tower._slaveFinishPositions = &places;
    config._towers.emplace_back(&tower);
}

// Places a trigger box across the road and gives its activator the list of enemy points belonging
// to it. Position and direction come from the same segment and t, so the box follows the road when
// the curve is edited.
void BuildSpawnTrigger(Node& stage, const StageData& data, const StageData::SpawnTrigger& trigger,
                       std::size_t index, StageConfig& config) {
    // The segment must be a valid index into this stage's road; it is not checked here.
    const RoadSegment& segment = data.road[std::size_t(trigger.segment)];
    Node& root = stage.AddChild("Spawn trigger " + std::to_string(index));
    root.SetLocalPosition(SegmentPoint(segment, trigger.t));
    // Turns local z along the road, so the trigger's width spans the road and its depth runs along
    // it.
    root.SetLocalRotation(Node::LookRotation(Heading(segment, trigger.t)));
    // Adding the layer can yield no value; the trigger then goes on the default layer.
    root.SetLayer(Layers::Global().Add(ArenaBuilder::TriggerLayer).value_or(Layers::DefaultLayer));
    root.AddComponent<BoxCollider>(glm::vec3(trigger.width, ArenaBuilder::TriggerHeight, trigger.depth),
                                   glm::vec3(0.0f, 0.5f * ArenaBuilder::TriggerHeight, 0.0f))
        .SetTrigger(true);
    auto& activator = root.AddComponent<SpawnpointEnemyActivator>();

    // The points hang under a sibling of the trigger, not under the trigger itself, so their
    // positions are read in the stage's space and are not turned with the road.
    Node& points = stage.AddChild("Spawn points " + std::to_string(index));
    for (std::size_t i = 0; i < trigger.points.size(); ++i) {
        Node& point = points.AddChild("Point " + std::to_string(i));
        point.SetLocalPosition(trigger.points[i].position);
        auto& enemy = point.AddComponent<SpawnpointEnemy>();
        enemy._enemyTier = trigger.points[i].enemyTier;
        enemy._enemyCount = trigger.points[i].enemyCount;
        point.AddComponent<Spawnpoint>();
        activator._spawnpointsEnemy.emplace_back(&enemy);
    }
    config._spawnpointsEnemyActivator.emplace_back(&activator);
}

// Builds stage number index and fills its config entry. Everything hangs under one stage node, so
// switching or removing that node takes the road, towers, triggers and boosts together.
void BuildStage(Node& level, const ArenaData& arena, std::size_t index, Scene& scene, const Palette& palette,
                StageConfig& config) {
    const StageData& data = arena.stages[index];
    Node& stage = level.AddChild("Stage " + std::to_string(index));
    config._roadGO = &stage;
    config._slaveFreedomMinimum = data.slaveFreedomMinimum;
    // The stage's scenery goes with its road: only the stage played keeps it.
    Draw(stage.AddChild("Scenery"), ArenaScenery::MeshName(arena, index), palette.scenery);

    Node& road = stage.AddChild("Road");
    auto strip = std::make_shared<ArenaWalkable::Triangles>();
    ArenaBuilder::RoadStrip(data.road, data.roadWidth, strip->vertices, strip->indices);
    // The mesh has to be made before the next line, which moves the strip into the walkable
    // component and leaves this pointer unusable.
    road.AddComponent<MeshFilter>(ContentMeshes::Road(strip->vertices, strip->indices));
    road.AddComponent<ArenaWalkable>(std::move(strip));
    Draw(road, "Road", palette.road);
    // Built from the same segments as the strip and on the same node, so the path followed and the
    // surface walked on agree.
    config._bezierFullPatth = &BezierFullPatth::Build(road, data.road);

    Node& spawn = stage.AddChild("CortegeSpawn");
    spawn.SetLocalPosition(data.cortegeSpawn);
    config._cortegeSpawnpoint = &spawn;

    // These rocks belong to this stage and go with it, while the level's own rocks, added in
    // BuildLevel, stay whichever stage is active.
    Node& scenery = stage.AddChild("Scenery");
    for (std::size_t i = 0; i < data.obstacles.size(); ++i) {
        AddObstacle(scenery, data.obstacles[i], i, palette.rock);
    }
    for (std::size_t i = 0; i < data.towers.size(); ++i) {
        BuildTower(stage, data.towers[i], i, scene, palette, config);
    }
    for (std::size_t i = 0; i < data.spawnTriggers.size(); ++i) {
        BuildSpawnTrigger(stage, data, data.spawnTriggers[i], i, config);
    }
    for (std::size_t i = 0; i < data.boosts.size(); ++i) {
        Node& place = stage.AddChild("Boost " + std::to_string(i));
        place.SetLocalPosition(data.boosts[i].position);
        auto& boost = place.AddComponent<SpawnpointBoost>();
        // Any kind other than Box gets the repair kit, so a new kind needs its own case here. Both
        // templates come from BuildShared.
        boost._boostArena = scene.GetTemplate(data.boosts[i].kind == StageData::BoostKind::Box
                                                  ? ArenaBuilder::BoxTemplate
                                                  : ArenaBuilder::RepairKitTemplate);
        place.AddComponent<Spawnpoint>();
        config._spawnpointBoosts.emplace_back(&boost);
    }
    // The arena shows the current stage at start-up and removes the others.
    stage.SetActive(false);
}

// The intro has two moving parts: a clip that carries the look object from lookFrom to lookTo, and
// a dolly on a path for the camera. The virtual camera ties them together by aiming at the look
// object. The camera node starts switched off.
void BuildCutscene(Node& level, const ArenaData& data, ArenaConfig& config) {
    Node& look = level.AddChild("CameraLookObject");
    // Same point as the clip's first key, so the look object does not jump when the clip starts.
    look.SetLocalPosition(data.cutscene.lookFrom);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Intro";
    clip->length = CutsceneSeconds;
    // The clip writes local positions: the look object sits at the level's root.
    clip->position =
        Curve<glm::vec3>({{0.0f, data.cutscene.lookFrom}, {CutsceneSeconds, data.cutscene.lookTo}});
    config.animationCameraLookObject =
        &look.AddComponent<ClipPlayer>(std::vector<std::shared_ptr<const AnimationClip>>{clip});

    // The path has a node of its own: its waypoints are in that node's space, and the rig
    // moves the camera's node every frame, which would carry a path on it along.
    Node& track = level.AddChild("CutscenePath");
    auto& path = track.AddComponent<CameraPath>();
    path.waypoints = data.cutscene.path;

    Node& camera = level.AddChild("CutsceneCamera");
    auto& dolly = camera.AddComponent<CameraDolly>();
    dolly.path = &path;
    auto& virtualCamera = camera.AddComponent<VirtualCamera>();
    virtualCamera.priority = ArenaBuilder::CutscenePriority;
    virtualCamera.lookAt = &look;
    config._cameraCutscene = &virtualCamera;
    camera.SetActive(false);
}

} // namespace

// Appends a flat-sided ribbon to the two arrays, without clearing them. Each segment gets its own
// RoadSamples + 1 vertex pairs and two triangles per gap: with 8 samples that is 18 vertices and
// 48 indices. Segments share no vertices, so the ribbon is continuous only where one segment ends
// at the point and heading at which the next begins.
void ArenaBuilder::RoadStrip(const std::vector<RoadSegment>& road, float width,
                             std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    const float half = 0.5f * width;
    for (const RoadSegment& segment : road) {
        // Indices count from the start of the whole array, so each segment offsets its own by what
        // is already there.
        const int first = static_cast<int>(vertices.size());
        // Inclusive, so that t reaches exactly 1 and the last pair lies on the segment's end
        // point.
        for (int i = 0; i <= RoadSamples; ++i) {
            const float t = float(i) / RoadSamples;
            const glm::vec3 centre = SegmentPoint(segment, t);
            const glm::vec3 heading = Heading(segment, t);
            // The heading turned a quarter turn on the level: (0, 0, 1) gives (1, 0, 0). The pair
            // is pushed left first, and the index arithmetic below relies on that order.
            const glm::vec3 right(heading.z, 0.0f, -heading.x);
            vertices.push_back(centre - half * right);
            vertices.push_back(centre + half * right);
        }
        for (int i = 0; i < RoadSamples; ++i) {
            // For the second gap of the first segment, with first = 0 and i = 1, this gives l0 =
            // 2, r0 = 3, l1 = 4 and r1 = 5.
            const int l0 = first + 2 * i;
            const int r0 = l0 + 1;
            const int l1 = l0 + 2;
            const int r1 = l0 + 3;
            // Counter-clockwise seen from above, so the faces point up.
            indices.insert(indices.end(), {l0, l1, r0, r0, l1, r1});
        }
    }
}

// Built on the first call and shared by every tower after that, which is why it is handed out as
// const.
std::shared_ptr<const AnimatorController> ArenaBuilder::TowerController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Tower";
        c->states = {{.name = "IDLE", .length = 1.0f, .loop = true},
                     {.name = "TAKEDAMAGE", .length = 0.4f, .loop = false},
                     {.name = "DESTROY", .length = 1.5f, .loop = false}};
        // TAKEDAMAGE has a row back to IDLE that needs no trigger. DESTROY has no such row, so a
        // fallen tower does not stand up again by itself.
        c->transitions = {
            {.from = "", .to = "TAKEDAMAGE", .trigger = "TAKEDAMAGE", .canTransitionToSelf = true},
            {.from = "", .to = "DESTROY", .trigger = "DESTROY"},
            {.from = "TAKEDAMAGE", .to = "IDLE", .exitTime = 1.0f}};
        c->defaultState = "IDLE";
        return c;
    }();
    return controller;
}

// Shared in the same way as the tower's controller. All three states loop and none has a timed way
// out, so each is entered through the trigger of its own name, IDLE included.
std::shared_ptr<const AnimatorController> ArenaBuilder::SlaveController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Slave";
        c->states = {{.name = "IDLE", .length = 1.0f, .loop = true},
                     {.name = "MOVE", .length = 0.8f, .loop = true},
                     {.name = "FUN", .length = 1.2f, .loop = true}};
        c->transitions = {{.from = "", .to = "MOVE", .trigger = "MOVE"},
                          {.from = "", .to = "FUN", .trigger = "FUN"},
                          {.from = "", .to = "IDLE", .trigger = "IDLE"}};
        c->defaultState = "IDLE";
        return c;
    }();
    return controller;
}

// Each template is made only if the scene does not have it yet, so a repeated call adds nothing.
// The three checks are independent: a scene that already has one template still gets the others.
void ArenaBuilder::BuildShared(Scene& scene) {
    if (!scene.GetTemplate(SlaveTemplate)) {
        Node& root = scene.CreateTemplate(std::string(SlaveTemplate));
        auto& slave = root.AddComponent<Slave>();
        auto& agent = root.AddComponent<NavMeshAgent>(
            NavAgentParams{.speed = 3.0f, .acceleration = 10.0f, .stoppingDistance = 0.3f, .radius = 0.4f});
        // Off while the captive waits in its tower (RunForFree switches it on).
        agent.SetEnabled(false);
        slave._navMeshAgent = &agent;
        const glm::vec4 colours[SlaveLooks] = {
            {0.8f, 0.7f, 0.5f, 1.0f}, {0.6f, 0.5f, 0.4f, 1.0f}, {0.9f, 0.8f, 0.7f, 1.0f}};
        // Each look is a separate node with its own animated model and material. All of them go
        // into _skins, and none is switched off here.
        for (int i = 0; i < SlaveLooks; ++i) {
            Node& look = root.AddChild("Look " + std::to_string(i));
            Node& model = look.AddChild("Model");
            model.AddComponent<Animator>(SlaveController());
            Draw(model, "Slave", Paint("Materials/Slave" + std::to_string(i), colours[i]));
            slave._skins.emplace_back(&look);
        }
    }
    if (!scene.GetTemplate(BoxTemplate)) {
        Node& root = scene.CreateTemplate(std::string(BoxTemplate));
        auto& box = root.AddComponent<Box>();
        // The centre is 0.6 up with a radius of 1.2, so the sphere spans heights from -0.6 to 1.8
        // and is still about 1.04 wide in radius at ground level.
        auto& collider = root.AddComponent<SphereCollider>(1.2f, glm::vec3(0.0f, 0.6f, 0.0f));
        collider.SetTrigger(true);
        box._collider = &collider;
        auto open = std::make_shared<AnimationClip>();
        open->name = "Open";
        open->length = 0.6f;
        // Swells to 1.3 halfway, then shrinks to nothing, so the box vanishes at 0.6 seconds while
        // its node still exists. If the coins start with the clip, they run 0.4 seconds longer,
        // and destroying the node at the clip's end would cut them short.
        open->scale =
            Curve<glm::vec3>({{0.0f, glm::vec3(1.0f)}, {0.3f, glm::vec3(1.3f)}, {0.6f, glm::vec3(0.0f)}});
        box._boxAnimation =
            &root.AddComponent<ClipPlayer>(std::vector<std::shared_ptr<const AnimationClip>>{open});
        box._openBoxParticle = &Effect(root.AddChild("Coins"), 1.0f, {1.0f, 0.85f, 0.3f, 1.0f});
        Draw(root, "Box", Paint("Materials/Box", {0.8f, 0.6f, 0.2f, 1.0f}));
    }
    if (!scene.GetTemplate(RepairKitTemplate)) {
        Node& root = scene.CreateTemplate(std::string(RepairKitTemplate));
        auto& kit = root.AddComponent<CortegeRepairKit>();
        auto& collider = root.AddComponent<SphereCollider>(1.2f, glm::vec3(0.0f, 0.6f, 0.0f));
        collider.SetTrigger(true);
        kit._collider = &collider;
        kit._pickUpEffect = &Effect(root.AddChild("PickUp"), 0.8f, {0.4f, 1.0f, 0.5f, 1.0f});
        Draw(root, "RepairKit", Paint("Materials/RepairKit", {0.3f, 0.8f, 0.4f, 1.0f}));
    }
}

// Builds one level as a scene template named after its data and returns the template's root. The
// shared templates must already exist, since towers and boosts look them up along the way.
Node& ArenaBuilder::BuildLevel(Scene& scene, const ArenaData& data) {
    const Palette palette(data.world);
    Node& root = scene.CreateTemplate("Arenas/" + data.name);
    auto& level = root.AddComponent<ArenaLevel>();
    // Kept by address, so the data must outlive the level. In Build it is an element of
    // config.arenas, and that vector must not be resized or destroyed while levels use it.
    level._data = &data;
    auto& surface = root.AddComponent<ArenaNavSurface>();
    surface.settings = data.nav;
    level._navSurface = &surface;
    ArenaConfig& config = level._arenaConfig;
    config._hasCutscene = data.hasCutscene;

    Node& ground = root.AddChild("Ground");
    ground.SetLocalPosition(data.ground.centre);
    // The ground size is two-dimensional: its y is the depth along z, so (40, 90) becomes (40, 0,
    // 90).
    ground.AddComponent<ArenaWalkable>(ArenaWalkable::Kind::Plane,
                                       glm::vec3(data.ground.size.x, 0.0f, data.ground.size.y));
    ground.AddComponent<MeshFilter>(ContentMeshes::Ground(data.ground.size));
    Draw(ground, "Ground", palette.ground);
    Node& scenery = root.AddChild("Scenery");
    for (std::size_t i = 0; i < data.obstacles.size(); ++i) {
        AddObstacle(scenery, data.obstacles[i], i, palette.rock);
    }

    Node& environment = root.AddChild("Environment");
    // An empty name, or one with no template, leaves out the extra surroundings only; the lighting
    // is still added below.
    if (const Node* surroundings = data.environment.empty() ? nullptr : scene.GetTemplate(data.environment)) {
        scene.Instantiate(*surroundings, &environment);
    }
    BuildSurroundings(environment, data);
    environment.SetActive(false);
    config._environment = &environment;

    Node& helper = root.AddChild("TutorialHelper");
    helper.SetActive(false);
    level.tutorialHelper = &helper;

    if (data.hasCutscene) {
        BuildCutscene(root, data, config);
    }
    for (std::size_t s = 0; s < data.stages.size(); ++s) {
        // The entry is added first and then filled in place. The reference passed on is good for
        // this pass only, because the next emplace_back may move the entries, so BuildStage must
        // not keep its address.
        config._stageConfigs.emplace_back();
        BuildStage(root, data, s, scene, palette, config._stageConfigs.back());
    }
    // Done last because it receives the config, which has its stages only after the loop above.
    TutorialTemplates::BuildHelper(helper, config);
    return root;
}

// Entry point that fills the arena's fields. The order matters at the start, where BuildShared has
// to precede the levels; levels are then added in the order of config.arenas, so both lists share
// their indices.
void ArenaBuilder::Build(Scene& scene, const ConfigMaster& config, Arena& arena) {
    BuildShared(scene);
    arena._cortege = CortegeTemplates::Build(scene, config.cortege).GetComponent<Cortege>();
    for (const ArenaData& data : config.arenas) {
        arena._arenaLevels.emplace_back(BuildLevel(scene, data).GetComponent<ArenaLevel>());
    }
    Node& node = arena.node();
    Node& spawn = node.AddChild("ArenaSpawnpoint");
    arena._arenaSpawnpoint = &spawn;
    arena._arenaNode = &node.AddChild("Field");

    Node& camera = node.AddChild("ArenaCamera");
    auto& orbit = camera.AddComponent<CameraOrbit>();
    orbit.offset = config.arenaCamera.offset;
    auto& virtualCamera = camera.AddComponent<VirtualCamera>();
    virtualCamera.fieldOfView = config.arenaCamera.fieldOfView;
    virtualCamera.priority = ArenaCameraPriority;
    camera.SetActive(false);
    arena._cameraArenaMove = &virtualCamera;
    // Sits on the arena's node, not on the camera's, so it stays active while the camera node is
    // switched off. It is given the orbit, not the virtual camera, to work on.
    auto& turn = node.AddComponent<CameraRotateOnTurnsCortage>();
    turn._camera = &orbit;
    arena._cameraRotateOnTurnsCortage = &turn;
}

} // namespace Fenwold
