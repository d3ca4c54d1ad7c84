#include "game/content/CreaturesJson.h"

#include "game/content/ContentLimits.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

namespace Fenwold {

namespace {

using IntRange = JsonReader::IntRange;
using FloatRange = JsonReader::FloatRange;
using Text = JsonReader::Text;

// The arena (reach up to 9 is melee) and the creature card (reach below 100 is melee) class
// kinds by their reach; a listed kind must be of its list's class for both.
constexpr int MeleeReachMax = 9;
// A reach from 10 to 99 fits neither list: 50 is too far for melee and too near for ranged.
constexpr int RangedReachMin = 100;

// A shot ends its flight after its lifetime: one that cannot fly as far as the kind attacks
// from would vanish short of every target it aims at.
void CheckProjectileReach(const JsonReader& stats, const CreatureStats& kind) {
    // Multiplied as doubles, so two large floats cannot overflow. A speed of 20 with a lifetime of
    // 0.5 gives 10 units, enough for a range of 10 but not for 11.
    const double flight = double(kind.projectileSpeed) * double(kind.projectileLifeTime);
    const int range = std::max(kind.rangeCreature, kind.rangeCortege);
    if (flight < double(range)) {
        const char* which = kind.rangeCreature >= kind.rangeCortege ? "rangeCreature" : "rangeCortege";
        std::ostringstream what;
        what << "the projectile flies " << flight << " units (projectileSpeed " << kind.projectileSpeed
             << " x projectileLifeTime " << kind.projectileLifeTime << "), short of the kind's " << which
             << " " << range << "; raise either";
        // An error carries one path, so it sits on the lifetime, although a higher speed would
        // cure it as well.
        stats["projectileLifeTime"].Error(what.str());
    }
}

// Reads the fields independently of one another, so that one load can report several faults of the
// same kind.
void ReadStats(const JsonReader& stats, CreatureStats& out) {
    if (!stats.ExpectObject({"damage", "health", "rangeCreature", "rangeCortege", "moveSpeed",
                             "attackCooldown", "projectileLifeTime", "projectileSpeed", "material",
                             "attackOnAnim"})) {
        return;
    }
    stats.Required("damage", out.damage, IntRange{0, ContentLimits::MaxDamage});
    stats.Required("health", out.health, IntRange{1, ContentLimits::MaxHealth});
    // The single & evaluates both reads even when one fails, so two bad ranges give two messages;
    // && would hide the second. The flight fields below do the same.
    const bool ranges = stats.Required("rangeCreature", out.rangeCreature, IntRange{0}) &
                        stats.Required("rangeCortege", out.rangeCortege, IntRange{0});
    stats.Optional("moveSpeed", out.moveSpeed, FloatRange{0.0f});
    stats.Required("attackCooldown", out.attackCooldown, FloatRange{0.0f});
    const bool flight = stats.Required("projectileLifeTime", out.projectileLifeTime, FloatRange{0.0f}) &
                        stats.Required("projectileSpeed", out.projectileSpeed, FloatRange{0.0f});
    stats.Optional("material", out.material);
    stats.Optional("attackOnAnim", out.attackOnAnim);
    // With one of the four values unread, the check would compare a value that is not from the
    // file and add a misleading second message.
    if (ranges && flight) {
        CheckProjectileReach(stats, out);
    }
}

void ReadKind(const JsonReader& kind, CreatureData& out, const ContentContext& context) {
    if (!kind.ExpectObject({"displayName", "tier", "skin", "projectile", "portrait", "upgradedCreature",
                            "starsCount", "powerLevel", "stats"})) {
        return;
    }
    kind.Required("displayName", out.displayName, Text::NonEmpty);
    kind.Required("tier", out.tier, IntRange{0});
    kind.Required("skin", out.skin, Text::NonEmpty);
    kind.Required("projectile", out.projectile, Text::NonEmpty);
    kind.Optional("portrait", out.portrait);
    kind.Optional("starsCount", out.starsCount, FloatRange{0.0f, 1.0f});
    kind.Optional("powerLevel", out.powerLevel, FloatRange{0.0f, 1.0f});
    // Needs the identifiers of all kinds in the configuration already, which Read sees to before
    // its first call here.
    out.upgradedCreature = context.ReadKind(kind["upgradedCreature"], /*allowNone=*/true);
    // A missing "stats" needs no test here: the reader it yields reports itself in ReadStats.
    ReadStats(kind["stats"], out.stats);
}

// A chain that loops would make every walk along upgradedCreature (the creature catalogue,
// merges) go on for ever. Reports each loop once, at its first kind in file order.
std::set<const CreatureData*> CheckUpgradeLoops(const JsonReader& kinds, const ConfigMaster& config) {
    const std::vector<const CreatureData*> all = config.CreatureKinds();
    std::set<const CreatureData*> inReportedLoop;
    for (const CreatureData* start : all) {
        if (inReportedLoop.count(start) != 0) {
            continue;
        }
        const CreatureData* step = start->upgradedCreature;
        for (std::size_t i = 0; i < all.size() && step != nullptr && step != start; ++i) {
            step = step->upgradedCreature;
        }
        if (step != start) {
            continue;
        }
        std::string chain = start->creatureID;
        for (step = start->upgradedCreature; step != start; step = step->upgradedCreature) {
            chain += " -> " + step->creatureID;
            inReportedLoop.insert(step);
        }
        kinds[start->creatureID]["upgradedCreature"].Error("the upgrade chain loops: " + chain + " -> " +
                                                           start->creatureID);
        inReportedLoop.insert(start);
    }
    return inReportedLoop;
}

// Tiers rise by one along every upgrade, and each tier list walks its chain from tier 0: a
// merge records the tier it reached and the catalogue shows the list's entry of that tier,
// so a kind out of its place would show no card and record no progress.
void CheckTiers(const JsonReader& kinds, const ConfigMaster& config,
                const std::set<const CreatureData*>& skip) {
    for (const CreatureData* kind : config.CreatureKinds()) {
        const CreatureData* next = kind->upgradedCreature;
        if (!next || skip.count(kind) != 0 || skip.count(next) != 0) {
            continue;
        }
        if (next->tier != kind->tier + 1) {
            kinds[kind->creatureID]["upgradedCreature"].Error(
                "\"" + next->creatureID + "\" has tier " + std::to_string(next->tier) +
                "; the upgrade of a tier " + std::to_string(kind->tier) + " kind is of tier " +
                std::to_string(kind->tier + 1));
        }
    }
}

void CheckChainOrder(const JsonReader& list, const std::vector<const CreatureData*>& chain,
                     const std::set<const CreatureData*>& skip) {
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const CreatureData* kind = chain[i];
        if (skip.count(kind) != 0) {
            continue;
        }
        if (kind->tier != static_cast<int>(i)) {
            list[i].Error("\"" + kind->creatureID + "\" has tier " + std::to_string(kind->tier) + "; entry " +
                          std::to_string(i) + " of the chain is of tier " + std::to_string(i));
        } else if (i + 1 < chain.size() && kind->upgradedCreature != chain[i + 1]) {
            list[i + 1].Error("out of chain order: \"" + kind->creatureID + "\" upgrades to " +
                              (kind->upgradedCreature ? "\"" + kind->upgradedCreature->creatureID + "\""
                                                      : std::string("nothing")) +
                              ", not \"" + chain[i + 1]->creatureID + "\"");
        }
    }
}

// Reads a tier list; `melee` selects the class its kinds must have. Kinds with errors of their
// own (in `broken`) are not judged by their reach.
void ReadTierList(const JsonReader& list, bool melee, std::vector<const CreatureData*>& out,
                  const std::set<const CreatureData*>& broken, const ContentContext& context) {
    if (!list.ExpectArray()) {
        return;
    }
    if (list.Size() == 0) {
        list.Error(melee ? "expected at least one melee creature kind"
                         : "expected at least one ranged creature kind");
        return;
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const JsonReader entry = list[i];
        const CreatureData* kind = context.ReadKind(entry, /*allowNone=*/false);
        // An unresolved entry adds nothing, so the kinds after it sit one place earlier in `out`
        // than in the file.
        if (kind == nullptr) {
            continue;
        }
        // Added before the reach is judged: a kind of the wrong class still counts as a tier when
        // the army stats are compared with the melee list.
        out.push_back(kind);
        if (broken.count(kind) != 0) {
            continue;
        }
        const int reach = kind->stats.rangeCreature;
        if (melee && reach > MeleeReachMax) {
            entry.Error("\"" + kind->creatureID + "\" is not a melee kind: its rangeCreature is " +
                        std::to_string(reach) + ", melee kinds have at most " +
                        std::to_string(MeleeReachMax));
        } else if (!melee && reach < RangedReachMin) {
            entry.Error("\"" + kind->creatureID + "\" is not a ranged kind: its rangeCreature is " +
                        std::to_string(reach) + ", ranged kinds have at least " +
                        std::to_string(RangedReachMin));
        }
    }
}

// Reads one entry per tier and then compares the count with the melee list. For five melee kinds,
// four entries are an error, while six are accepted.
void ReadArmyStats(const JsonReader& list, std::size_t meleeCount, std::vector<ArmyStats>& out) {
    if (!list.ExpectArray()) {
        return;
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const JsonReader entry = list[i];
        ArmyStats stats;
        if (entry.ExpectObject({"damage", "health"})) {
            entry.Required("damage", stats.damage, IntRange{0, ContentLimits::MaxDamage});
            entry.Required("health", stats.health, IntRange{1, ContentLimits::MaxHealth});
        }
        // A faulty entry is stored too, so that the index in `out` stays the index in the file.
        out.push_back(stats);
    }
    if (list.Size() < meleeCount) {
        list.Error("expected one entry per melee tier, at least " + std::to_string(meleeCount) + ", found " +
                   std::to_string(list.Size()));
    }
}

} // namespace

void CreaturesJson::Read(const JsonReader& root, ContentContext& context) {
    ConfigMaster& config = context.config;
    if (!root.ExpectObject(
            {"kinds", "meleeCreaturesVisuals", "rangedCreaturesVisuals", "armyStats", "unitsFromBoard"})) {
        return;
    }
    root.Optional("unitsFromBoard", config.creatures.unitsFromBoard);
    const JsonReader kinds = root["kinds"];
    if (!kinds.ExpectObject()) {
        return;
    }
    context.creatureKindsKnown = true;

    // Every identifier first, so that upgrade references may point forward in the file.
    const std::vector<std::pair<std::string, JsonReader>> fields = kinds.Fields();
    std::vector<CreatureData*> added;
    for (const auto& [id, kind] : fields) {
        if (id.empty()) {
            kind.Error("a creature kind needs a non-empty name");
        }
        added.push_back(&config.AddCreature(id));
    }

    std::set<const CreatureData*> broken;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The error list is shared by every file; a growing list means this kind had errors.
        const std::size_t before = root.ErrorCount();
        ReadKind(fields[i].second, *added[i], context);
        if (root.ErrorCount() != before) {
            broken.insert(added[i]);
        }
    }
    // Kinds with errors of their own, or in a loop already reported, are not judged again.
    std::set<const CreatureData*> skip = CheckUpgradeLoops(kinds, config);
    skip.insert(broken.begin(), broken.end());
    CheckTiers(kinds, config, skip);

    // A list with faults of its own (a kind of the other class) is not judged by its order too.
    for (const bool melee : {true, false}) {
        const JsonReader list = root[melee ? "meleeCreaturesVisuals" : "rangedCreaturesVisuals"];
        std::vector<const CreatureData*>& chain =
            melee ? config.creatures.meleeCreaturesVisuals : config.creatures.rangedCreaturesVisuals;
        const std::size_t before = root.ErrorCount();
        ReadTierList(list, melee, chain, broken, context);
        if (root.ErrorCount() == before) {
            CheckChainOrder(list, chain, skip);
        }
    }
    ReadArmyStats(root["armyStats"], config.creatures.meleeCreaturesVisuals.size(),
                  config.creatures.armyStats);
}

} // namespace Fenwold
