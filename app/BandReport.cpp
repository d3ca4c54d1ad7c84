/*
 * Draws the runs of many seeds as one SVG: the figures of each style as text, a column of panels
 * comparing the styles level by level, and a strip with one row per run. `Svg` collects the styles
 * in order of first appearance, and a style's place in that list picks its colour in the text, the
 * panels, the strip and the legend. For each panel it works out the bands of all styles before
 * drawing, because they share one value axis. `Picture` turns level indexes and values into
 * coordinates, and the strip reuses its horizontal scale so that the squares line up with the
 * panels above.
 */
#include "app/BandReport.h"

#include "app/SvgText.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

namespace Fenwold {

namespace {

// `Plot` is 1090 wide. Row and axis labels end 6 left of `Left`, so the left margin must hold the
// longest of them.
constexpr double Width = 1200;
constexpr double Left = 80;
constexpr double Right = 30;
constexpr double Plot = Width - Left - Right;
constexpr double PanelHeight = 110;
// The gap holds the level numbers under one panel (13 below its frame) and the title of the next
// (8 above its frame).
constexpr double PanelGap = 46;
// Text lines of each style's figures above the panels.
constexpr double FigureLines = 2;

// Colours repeat from the fifth style on. An index past the last style is fine too, which the
// figures' text relies on.
const char* StyleColour(std::size_t index) {
    static const char* colours[] = {"#2f6fb0", "#d2691e", "#4c9a4c", "#8e5bb0"};
    return colours[index % std::size(colours)];
}

using Measure = std::function<double(const AutoPlayer::LevelResult&)>;

// Per level played, the median, lowest and highest of `measure` over the style's seeds that
// played that many levels.
struct Band {
    // Entry i of each list belongs to the level at index i. `BandOf` fills the three together; the
    // wins panel fills `median` alone and is drawn without a range.
    std::vector<double> median;
    std::vector<double> lowest;
    std::vector<double> highest;
};

// Seeds may have played different numbers of levels, so each level is measured over the runs that
// reached it. With values 3, 9, 4 and 6 the median is (4 + 6) / 2 = 5 and the range 3 to 9.
Band BandOf(const std::vector<const SeedRuns::Run*>& runs, std::size_t levels, const Measure& measure) {
    Band band;
    for (std::size_t i = 0; i < levels; ++i) {
        std::vector<double> values;
        for (const SeedRuns::Run* run : runs) {
            if (i < run->levels.size()) {
                values.push_back(measure(run->levels[i]));
            }
        }
        // A run that reached a later level also has this one, so once no run is left, none
        // follows. Stopping here keeps the list index equal to the level index.
        if (values.empty()) {
            break;
        }
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        band.median.push_back(n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0);
        band.lowest.push_back(values.front());
        band.highest.push_back(values.back());
    }
    return band;
}

// Writes straight into the caller's stream, so the order of the calls is the stacking order:
// `Frame` comes before `Draw`, or the grid lines would cross the curves.
class Picture {
public:
    Picture(std::ostringstream& svg, std::size_t levels)
        : _svg(svg), _levels(std::max<std::size_t>(1, levels)) {}

    // The middle of a level's slot. With 50 levels a slot is 21.8 wide and level index 0 is at 80
    // + 10.9 = 90.9.
    double X(std::size_t i) const { return Left + Plot * (double(i) + 0.5) / double(_levels); }

    // A panel's frame, title, value axis (0 to `top`) and level ticks.
    void Frame(double y, const std::string& title, double top, const std::string& unit) {
        _svg << "<text x=\"" << Left << "\" y=\"" << SvgNum(y - 8) << "\" font-weight=\"bold\">"
             << SvgEscape(title) << "</text>\n";
        _svg << "<rect x=\"" << Left << "\" y=\"" << SvgNum(y) << "\" width=\"" << Plot << "\" height=\""
             << PanelHeight << "\" fill=\"none\" stroke=\"#ccc\"/>\n";
        // Three grid lines: zero at the bottom, half of `top`, and `top` itself.
        for (int tick = 0; tick <= 2; ++tick) {
            const double ty = y + PanelHeight - PanelHeight * tick / 2.0;
            _svg << "<line x1=\"" << Left << "\" x2=\"" << Left + Plot << "\" y1=\"" << SvgNum(ty)
                 << "\" y2=\"" << SvgNum(ty) << "\" stroke=\"#eee\"/><text x=\"" << Left - 6 << "\" y=\""
                 << SvgNum(ty + 4) << "\" text-anchor=\"end\" fill=\"#666\">" << Label(top * tick / 2.0)
                 << unit << "</text>\n";
        }
        for (std::size_t i = 0; i < _levels; ++i) {
            // Labels the 1st, 10th, 20th and so on, counted in levels played and not by the level
            // number in the result.
            if ((i + 1) % 10 == 0 || i == 0) {
                _svg << "<text x=\"" << SvgNum(X(i)) << "\" y=\"" << SvgNum(y + PanelHeight + 13)
                     << "\" text-anchor=\"middle\" font-size=\"10\" fill=\"#666\">" << i + 1 << "</text>\n";
            }
        }
    }

    // The range as a pale area and the median as a line.
    void Draw(double y, double top, const Band& band, const char* colour, bool range = true) {
        // Values outside 0 to `top` are held to the frame's edges. `top` must be above 0; `Svg`
        // sees to that by starting it at 1.
        auto vy = [&](double v) { return y + PanelHeight - PanelHeight * std::clamp(v / top, 0.0, 1.0); };
        if (band.median.empty()) {
            return;
        }
        // One closed outline: along the highest values from left to right, then back along the
        // lowest from right to left. Going forwards twice would make the polygon cross itself.
        if (range) {
            _svg << "<polygon fill=\"" << colour << "\" fill-opacity=\"0.18\" stroke=\"none\" points=\"";
            for (std::size_t i = 0; i < band.highest.size(); ++i) {
                _svg << SvgNum(X(i)) << "," << SvgNum(vy(band.highest[i])) << " ";
            }
            for (std::size_t i = band.lowest.size(); i-- > 0;) {
                _svg << SvgNum(X(i)) << "," << SvgNum(vy(band.lowest[i])) << " ";
            }
            _svg << "\"/>\n";
        }
        _svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"";
        for (std::size_t i = 0; i < band.median.size(); ++i) {
            _svg << SvgNum(X(i)) << "," << SvgNum(vy(band.median[i])) << " ";
        }
        _svg << "\"/>\n";
    }

private:
    // Keeps axis labels short: 12500 becomes "13K", 9999 stays whole and 2.5 keeps one decimal.
    // The buffer is enough because values from 10000 up have already returned.
    static std::string Label(double v) {
        if (v >= 10000) {
            return std::to_string(long(std::lround(v / 1000))) + "K";
        }
        if (v == std::floor(v)) {
            return std::to_string(long(v));
        }
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", v);
        return buffer;
    }

    // A reference to the caller's stream, which must outlive this object.
    std::ostringstream& _svg;
    std::size_t _levels;
};

// Takes a share from 0 to 1 and rounds to a whole per cent: 0.667 gives "67 %".
std::string Percent(double share) {
    return std::to_string(int(std::lround(share * 100.0))) + " %";
}

} // namespace

std::string BandReport::Svg(const std::vector<SeedRuns::Run>& runs,
                            const std::vector<BalanceFigures>& figures) {
    std::vector<std::string> styles;
    std::size_t levels = 0;
    std::size_t seedRows = 0;
    for (const SeedRuns::Run& run : runs) {
        // A linear search instead of a set keeps the order in which the styles first appear.
        if (std::find(styles.begin(), styles.end(), run.style) == styles.end()) {
            styles.push_back(run.style);
        }
        // The longest run sets the horizontal scale for the whole picture; shorter runs end before
        // the right edge.
        levels = std::max(levels, run.levels.size());
        ++seedRows;
    }
    // Returns pointers into `runs`, valid as long as the caller's vector is left alone.
    auto runsOf = [&](const std::string& style) {
        std::vector<const SeedRuns::Run*> of;
        for (const SeedRuns::Run& run : runs) {
            if (run.style == style) {
                of.push_back(&run);
            }
        }
        return of;
    };
    struct Panel {
        std::string title;
        std::string unit;
        Measure measure;
        bool range;
        // The share of seeds that won, smoothed over a few levels, rather than a band.
        bool winShare;
    };
    // The wins panel has no measure: its `winShare` flag leads to a calculation of its own, and
    // calling the empty function would throw. A further panel needs just an entry here, since the
    // height and the places below follow from the list's size.
    const std::vector<Panel> panels = {
        {"Coins left after the lobby's purchases (median, and range across seeds)", "",
         [](const auto& l) { return double(l.unspentCoins); }, true, false},
        {"Levels won (share of seeds, over the last five levels played)", " %", nullptr, false, true},
        {"Rage activations per level", "", [](const auto& l) { return double(l.rageActivations); }, true,
         false},
        {"Merges per lobby", "", [](const auto& l) { return double(l.merges); }, true, false},
        {"Upgrades bought per lobby", "", [](const auto& l) { return double(l.upgradesBought); }, true,
         false},
        {"Army tier (0 = first kind)", "", [](const auto& l) { return double(l.armyTier); }, true, false},
    };
    // Every vertical place follows from the one above it. For two styles the figures take 2 * 18 *
    // 2 + 6 = 78, the panels start at 158 and the strip at 158 + 6 * 156 = 1094; with 40 runs the
    // picture is 1094 + 360 + 60 = 1514 high.
    const double figuresTop = 50;
    const double figuresHeight = FigureLines * 18.0 * double(std::max<std::size_t>(1, figures.size())) + 6;
    const double panelsTop = figuresTop + figuresHeight + 30;
    const double stripTop = panelsTop + double(panels.size()) * (PanelHeight + PanelGap);
    const double rowHeight = 9;
    const double height = stripTop + double(seedRows) * rowHeight + 60;

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Width << "\" height=\"" << SvgNum(height)
        << "\" viewBox=\"0 0 " << Width << " " << SvgNum(height)
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#fbfaf7\"/>\n";
    std::uint32_t firstSeed = 0;
    std::uint32_t lastSeed = 0;
    // The runs come grouped in no assumed order, so the lowest and highest seed are searched for.
    // Without runs the heading shows 0-0.
    if (!runs.empty()) {
        firstSeed = runs.front().seed;
        lastSeed = runs.front().seed;
        for (const SeedRuns::Run& run : runs) {
            firstSeed = std::min(firstSeed, run.seed);
            lastSeed = std::max(lastSeed, run.seed);
        }
    }
    svg << "<text x=\"" << Left
        << "\" y=\"30\" font-size=\"18\" font-weight=\"bold\">Fenwold balance: " << levels
        << " levels, seeds " << firstSeed << "-" << lastSeed << "</text>\n";
    for (std::size_t f = 0; f < figures.size(); ++f) {
        const BalanceFigures& fig = figures[f];
        // A style that has figures but no run gets the index just past the list, which
        // `StyleColour` wraps.
        const std::size_t colour =
            std::size_t(std::find(styles.begin(), styles.end(), fig.style) - styles.begin());
        const double y = figuresTop + FigureLines * 18.0 * double(f) + 14;
        svg << "<text x=\"" << Left << "\" y=\"" << SvgNum(y) << "\" fill=\"" << StyleColour(colour)
            << "\"><tspan font-weight=\"bold\">" << SvgEscape(fig.style) << "</tspan>: wins "
            << Percent(fig.winRateAll) << " of " << fig.levels << " levels (seeds "
            << Percent(fig.winRateLowest) << " to " << Percent(fig.winRateHighest)
            << "), longest losing streak " << fig.longestLosingStreak << ", rage ready in "
            << Percent(fig.rageReadyShare) << " of levels</text>\n";
        svg << "<text x=\"" << Left + 12 << "\" y=\"" << SvgNum(y + 18) << "\" fill=\"" << StyleColour(colour)
            << "\">army tier full "
            << (fig.firstFullLevel ? "from level " + std::to_string(*fig.firstFullLevel)
                                   : std::string("never"))
            << ", merges in " << Percent(fig.mergeLobbyShare) << " of lobbies, at most "
            << SvgNum(fig.mostUnspentRatio) << " × the cheapest upgrade left unspent</text>\n";
    }

    Picture picture(svg, levels);
    for (std::size_t p = 0; p < panels.size(); ++p) {
        const Panel& panel = panels[p];
        const double y = panelsTop + double(p) * (PanelHeight + PanelGap);
        std::vector<Band> bands;
        // Never below 1, so a panel whose values are all 0 still has an axis to divide by.
        double top = 1.0;
        for (const std::string& style : styles) {
            const std::vector<const SeedRuns::Run*> of = runsOf(style);
            Band band;
            if (panel.winShare) {
                // Wins across the seeds in a window of five levels, as a percentage.
                for (std::size_t i = 0; i < levels; ++i) {
                    int won = 0;
                    int played = 0;
                    for (const SeedRuns::Run* run : of) {
                        // The window is cut off at the first level and at the run's end. At index
                        // 6 it covers indexes 2 to 6; with three seeds that is 15 levels, and 9
                        // wins among them give 60 %. At index 0 it is one level per seed.
                        for (std::size_t k = i >= 4 ? i - 4 : 0; k <= i && k < run->levels.size(); ++k) {
                            won += run->levels[k].won ? 1 : 0;
                            ++played;
                        }
                    }
                    if (played == 0) {
                        break;
                    }
                    band.median.push_back(100.0 * won / played);
                }
                top = 100.0;
            } else {
                band = BandOf(of, levels, panel.measure);
                // The highest values alone decide the axis, as no median or lowest value can lie
                // above them.
                for (const double v : band.highest) {
                    top = std::max(top, v);
                }
            }
            bands.push_back(std::move(band));
        }
        if (!panel.winShare) {
            // Rounded up to a whole number first, as the helper is given an int. The wins panel
            // skips this and keeps its 100.
            top = double(SvgNiceCeiling(int(std::ceil(top))));
        }
        picture.Frame(y, panel.title, top, panel.unit);
        // `bands` was filled in the order of `styles`, so one index finds both the band and the
        // colour. Later styles are drawn over earlier ones.
        for (std::size_t s = 0; s < styles.size(); ++s) {
            picture.Draw(y, top, bands[s], StyleColour(s), panel.range);
        }
    }

    // One row per seed: a square per level played, green won, red lost.
    svg << "<text x=\"" << Left << "\" y=\"" << SvgNum(stripTop - 8)
        << "\" font-weight=\"bold\">Each seed's levels, won (pale) and lost (dark): a losing streak is a "
           "dark "
           "run</text>\n";
    std::size_t row = 0;
    // Rows are grouped by style, in run order within each. Each run belongs to exactly one style,
    // so `row` ends at `seedRows`, the count the height was planned with. A run without levels
    // still takes a labelled row.
    for (std::size_t s = 0; s < styles.size(); ++s) {
        for (const SeedRuns::Run* run : runsOf(styles[s])) {
            const double y = stripTop + double(row) * rowHeight;
            svg << "<text x=\"" << Left - 6 << "\" y=\"" << SvgNum(y + 8)
                << "\" text-anchor=\"end\" font-size=\"9\" fill=\"" << StyleColour(s) << "\">"
                << SvgEscape(styles[s]) << " " << run->seed << "</text>";
            for (std::size_t i = 0; i < run->levels.size(); ++i) {
                const auto& level = run->levels[i];
                // Nine tenths of a slot, centred on the level's x: with 50 levels the first square
                // starts at 90.9 - 9.81 = 81.09 and is 19.62 wide, which leaves a thin gap to the
                // next.
                svg << "<rect x=\""
                    << SvgNum(picture.X(i) - Plot / double(std::max<std::size_t>(1, levels)) * 0.45)
                    << "\" y=\"" << SvgNum(y) << "\" width=\""
                    << SvgNum(Plot / double(std::max<std::size_t>(1, levels)) * 0.9) << "\" height=\""
                    << rowHeight - 1 << "\" fill=\"" << (level.won ? "#cfe3c5" : "#b03030") << "\"><title>"
                    << SvgEscape(styles[s]) << " seed " << run->seed << ", level " << level.level << ": "
                    << (level.won ? "won" : "lost") << "</title></rect>";
            }
            svg << "\n";
            ++row;
        }
    }
    double legend = Left;
    const double legendY = stripTop + double(seedRows) * rowHeight + 30;
    for (std::size_t s = 0; s < styles.size(); ++s) {
        svg << "<rect x=\"" << SvgNum(legend) << "\" y=\"" << SvgNum(legendY - 11)
            << "\" width=\"14\" height=\"14\" fill=\"" << StyleColour(s) << "\"/><text x=\""
            << SvgNum(legend + 20) << "\" y=\"" << SvgNum(legendY) << "\">" << SvgEscape(styles[s])
            << "</text>\n";
        // An estimate of the text width, 8 a byte: "good" moves on by 72. The note on the x axis
        // follows after the last style.
        legend += 40 + 8.0 * double(styles[s].size());
    }
    svg << "<text x=\"" << SvgNum(legend + 20) << "\" y=\"" << SvgNum(legendY)
        << "\" fill=\"#666\">x axis: levels played, from a new save</text>\n";
    svg << "</svg>\n";
    return svg.str();
}

} // namespace Fenwold
