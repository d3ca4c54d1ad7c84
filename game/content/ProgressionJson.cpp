/*
 * Fills the configuration's price ladder and income tables in place, with each number bounded by
 * ContentLimits. Read returns nothing, so a caller learns of bad content from the errors the
 * reader collects.
 */
#include "game/content/ProgressionJson.h"

#include "game/content/ContentLimits.h"

namespace Fenwold {

namespace {

using IntRange = JsonReader::IntRange;

// An absent list leaves `out` as it was. Entries are appended without clearing, and one that
// cannot be read still takes a place, so in a table that starts empty the index of every entry
// matches its index in the file.
void ReadCoins(const JsonReader& list, std::vector<int>& out) {
    if (!list.Exists() || !list.ExpectArray()) {
        return;
    }
    for (std::size_t i = 0; i < list.Size(); ++i) {
        int coins = 0;
        list[i].Read(coins, IntRange{0, ContentLimits::MaxReward});
        out.push_back(coins);
    }
}

} // namespace

void ProgressionJson::Read(const JsonReader& root, ContentContext& context) {
    ConfigMaster& config = context.config;
    if (!root.ExpectObject({"creatureCostProgression", "levelIncomeProgression"})) {
        return;
    }
    const JsonReader cost = root["creatureCostProgression"];
    if (cost.ExpectObject({"initialCost", "costStep"})) {
        cost.Required("initialCost", config.creatureCostProgression.initialCost,
                      IntRange{0, ContentLimits::MaxPrice});
        cost.Required("costStep", config.creatureCostProgression.costStep,
                      IntRange{0, ContentLimits::MaxPrice});
    }

    const JsonReader income = root["levelIncomeProgression"];
    if (income.Exists() && income.ExpectObject({"perWin", "perLose", "afterMaxWin", "afterMaxLose"})) {
        LevelIncomeProgression& out = config.levelIncomeProgression;
        ReadCoins(income["perWin"], out.perWin);
        ReadCoins(income["perLose"], out.perLose);
        income.Optional("afterMaxWin", out.afterMaxWin, IntRange{0, ContentLimits::MaxReward});
        income.Optional("afterMaxLose", out.afterMaxLose, IntRange{0, ContentLimits::MaxReward});
    }
}

} // namespace Fenwold
