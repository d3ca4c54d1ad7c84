/*
 * Draws one bot run as a standalone SVG text of fixed size: a coin chart, a bar chart of cortege
 * health and a band of arenas, stacked over one shared horizontal scale. `Svg` first passes over
 * the levels for the wins and the highest coin count, since the heading and the coin axis need
 * them before anything is drawn. Then it appends the shapes from top to bottom, and later shapes
 * lie over earlier ones.
 */
#include "app/BalanceReport.h"

#include "app/SvgText.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace Fenwold {

namespace {

// The vertical places are fixed by hand and depend on each other: the coin panel ends at 60 + 220
// = 280, the health panel runs from 330 to 490, the band from 520 to 546, and the arena legend
// hangs from the bottom edge. Each title sits 8 above its panel, so the gaps must leave room for
// it.
constexpr double Width = 1200;
constexpr double Left = 70;
constexpr double Right = 30;
constexpr double CoinsTop = 60;
constexpr double CoinsHeight = 220;
constexpr double HealthTop = 330;
constexpr double HealthHeight = 160;
constexpr double BandTop = 520;
constexpr double BandHeight = 26;
constexpr double Height = 640;

// The colours repeat after five arenas, so arena 5 looks like arena 0. The legend and the band
// both ask here, which keeps them in agreement.
const char* ArenaColour(int arena) {
    static const char* colours[] = {"#8fbc6a", "#d9b36c", "#8fb3d9", "#c59ad9", "#d98f8f"};
    return colours[std::size_t(arena) % std::size(colours)];
}

} // namespace

std::string BalanceReport::Svg(const std::vector<AutoPlayer::LevelResult>& levels,
                               const std::vector<std::string>& arenaNames) {
    std::ostringstream svg;
    // Counting at least one level keeps `step` finite for an empty run, which then gets its empty
    // panels.
    const std::size_t n = std::max<std::size_t>(1, levels.size());
    const double plot = Width - Left - Right;
    const double step = plot / double(n);
    int wins = 0;
    // Starts at 1 because `coinY` divides by it, also when no coins were ever held.
    int maxCoins = 1;
    for (const auto& level : levels) {
        wins += level.won ? 1 : 0;
        // Both lines share the axis, so both values take part in the maximum.
        maxCoins = std::max({maxCoins, level.coinsAfter, level.coinsBefore});
    }
    maxCoins = SvgNiceCeiling(maxCoins);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Width << "\" height=\"" << Height
        << "\" viewBox=\"0 0 " << Width << " " << Height
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#fbfaf7\"/>\n";
    // Whole per cent, rounded down: 7 wins in 12 levels show 58. The test for an empty list avoids
    // a division by zero.
    svg << "<text x=\"" << Left
        << "\" y=\"30\" font-size=\"18\" font-weight=\"bold\">Fenwold bot run: " << levels.size()
        << " levels, " << wins << " won (" << (levels.empty() ? 0 : 100 * wins / int(levels.size()))
        << " %)</text>\n";

    // Coins banked after each level, and what was left when the level began (after purchases).
    svg << "<text x=\"" << Left << "\" y=\"" << CoinsTop - 8 << "\" font-weight=\"bold\">Coins</text>\n";
    svg << "<rect x=\"" << Left << "\" y=\"" << CoinsTop << "\" width=\"" << plot << "\" height=\""
        << CoinsHeight << "\" fill=\"none\" stroke=\"#ccc\"/>\n";
    for (int tick = 0; tick <= 4; ++tick) {
        const double y = CoinsTop + CoinsHeight - CoinsHeight * tick / 4.0;
        // Widened before multiplying, so a large maximum times 4 cannot overflow an int. The
        // division drops fractions: a maximum of 50 is labelled 0, 12, 25, 37, 50.
        svg << "<line x1=\"" << Left << "\" x2=\"" << Left + plot << "\" y1=\"" << SvgNum(y) << "\" y2=\""
            << SvgNum(y) << "\" stroke=\"#eee\"/><text x=\"" << Left - 6 << "\" y=\"" << SvgNum(y + 4)
            << "\" text-anchor=\"end\" fill=\"#666\">" << (long long)maxCoins * tick / 4 << "</text>\n";
    }
    // SVG's y grows downwards, so more coins means a smaller y: none is at 280, the maximum at 60.
    auto coinY = [&](int coins) {
        return CoinsTop + CoinsHeight - CoinsHeight * double(coins) / double(maxCoins);
    };
    // The dashed line goes first and the thicker one for the coins after the level lies over it
    // where they meet.
    for (const bool after : {false, true}) {
        svg << "<polyline fill=\"none\" stroke=\"" << (after ? "#c8961e" : "#9aa5b1") << "\" stroke-width=\""
            << (after ? 2.5 : 1.5) << "\"" << (after ? "" : " stroke-dasharray=\"4 3\"") << " points=\"";
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Each point is in the middle of its level's slot: with 10 levels a slot is 110 wide
            // and the first point is at x = 125, above the middle of its bar.
            svg << SvgNum(Left + step * (double(i) + 0.5)) << ","
                << SvgNum(coinY(after ? levels[i].coinsAfter : levels[i].coinsBefore)) << " ";
        }
        svg << "\"/>\n";
    }
    svg << "<text x=\"" << Left + plot << "\" y=\"" << CoinsTop - 8
        << "\" text-anchor=\"end\"><tspan fill=\"#c8961e\">&#9644; after the level</tspan>  <tspan "
           "fill=\"#9aa5b1\">- - as it began (after purchases)</tspan></text>\n";

    // Cortege health left, one bar a level, coloured by the result.
    svg << "<text x=\"" << Left << "\" y=\"" << HealthTop - 8
        << "\" font-weight=\"bold\">Cortege health left</text>\n";
    svg << "<text x=\"" << Left + plot << "\" y=\"" << HealthTop - 8
        << "\" text-anchor=\"end\"><tspan fill=\"#4c9a4c\">&#9632; win</tspan>  <tspan "
           "fill=\"#e0a030\">&#9632; win, "
           "too few captives</tspan>  <tspan fill=\"#c84646\">&#9632; loss</tspan></text>\n";
    svg << "<rect x=\"" << Left << "\" y=\"" << HealthTop << "\" width=\"" << plot << "\" height=\""
        << HealthHeight << "\" fill=\"none\" stroke=\"#ccc\"/>\n";
    for (int tick = 0; tick <= 2; ++tick) {
        svg << "<text x=\"" << Left - 6 << "\" y=\""
            << SvgNum(HealthTop + HealthHeight - HealthHeight * tick / 2.0 + 4)
            << "\" text-anchor=\"end\" fill=\"#666\">" << tick * 50 << " %</text>\n";
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        // A maximum of 0 counts as no health left instead of dividing by zero. 60 of 80 health is
        // 0.75, a bar 120 high that starts at y = 370.
        const double share =
            level.cortegeMaxHealth > 0
                ? std::clamp(double(level.cortegeHealthLeft) / level.cortegeMaxHealth, 0.0, 1.0)
                : 0.0;
        // A loss leaves nothing: a short stub keeps it visible.
        const double h = std::max(4.0, HealthHeight * share);
        // The loss is tested first, so `counted` only tells the two kinds of win apart.
        const char* colour = !level.won ? "#c84646" : level.counted ? "#4c9a4c" : "#e0a030";
        svg << "<rect x=\"" << SvgNum(Left + step * double(i) + step * 0.15) << "\" y=\""
            << SvgNum(HealthTop + HealthHeight - h) << "\" width=\"" << SvgNum(step * 0.7) << "\" height=\""
            << SvgNum(h) << "\" fill=\"" << colour << "\"><title>level " << level.level << ": "
            << (level.won ? "won" : "lost") << ", " << level.cortegeHealthLeft << "/"
            << level.cortegeMaxHealth << " health, " << level.kills << " kills, " << level.captivesFreed
            << " captives, " << SvgNum(level.gameSeconds) << " s</title></rect>\n";
    }

    // Arena and stage of each level, and the level numbers.
    svg << "<text x=\"" << Left << "\" y=\"" << BandTop - 8
        << "\" font-weight=\"bold\">Arena and stage</text>\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& level = levels[i];
        const double x = Left + step * double(i);
        svg << "<rect x=\"" << SvgNum(x) << "\" y=\"" << BandTop << "\" width=\"" << SvgNum(step)
            << "\" height=\"" << BandHeight << "\" fill=\"" << ArenaColour(level.arena)
            << "\" stroke=\"#fff\"/>";
        // Arena and stage count from 0 in the results and from 1 in the picture: arena 0, stage 2
        // reads "1.3".
        svg << "<text x=\"" << SvgNum(x + step / 2) << "\" y=\"" << BandTop + 17
            << "\" text-anchor=\"middle\" font-size=\"10\">" << level.arena + 1 << "." << level.stage + 1
            << "</text>\n";
        // Past 60 levels the slots get too narrow for each number, so the first, sixth, eleventh
        // and so on are labelled.
        if (levels.size() <= 60 || i % 5 == 0) {
            svg << "<text x=\"" << SvgNum(x + step / 2) << "\" y=\"" << BandTop + BandHeight + 16
                << "\" text-anchor=\"middle\" font-size=\"10\" fill=\"#666\">" << level.level << "</text>\n";
        }
    }
    svg << "<text x=\"" << Left << "\" y=\"" << BandTop + BandHeight + 34
        << "\" fill=\"#666\">level</text>\n";
    double legend = Left;
    for (std::size_t a = 0; a < arenaNames.size(); ++a) {
        svg << "<rect x=\"" << SvgNum(legend) << "\" y=\"" << Height - 34
            << "\" width=\"14\" height=\"14\" fill=\"" << ArenaColour(int(a)) << "\"/><text x=\""
            << SvgNum(legend + 20) << "\" y=\"" << Height - 22 << "\">" << a + 1 << " "
            << SvgEscape(arenaNames[a]) << "</text>\n";
        // Text cannot be measured here, so the width is estimated at 8 a byte plus 40 for the
        // square and the gaps: a name of 6 bytes moves on by 88.
        legend += 40 + 8.0 * double(arenaNames[a].size());
    }
    svg << "</svg>\n";
    return svg.str();
}

} // namespace Fenwold
