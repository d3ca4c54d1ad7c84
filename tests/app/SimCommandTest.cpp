// Runs the real `fenwold` executable the way a user or CI does.
#include "platform/device/AnalyticsSink.h"
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace Fenwold::Testing;

namespace {

// Each test drives the program with a script or a raw command line, then judges it by exit code,
// standard output and standard error. Exit 0 stands for a run that went through, 2 for a refused
// script, option, content or data folder, and 3 for saves that could not be written. Three
// parameterised tables hold the script errors, the option errors and the hostile content; single
// tests cover the rest. SetUp gives each test its own root, but runs inside one test share
// dataDir, so a later run starts on what an earlier one left. SetUp does not create dataDir, so
// tests that plant files there make it first.
class SimCommandTest : public SimTest {};

TEST_F(SimCommandTest, FreshFolderShowsTheLobbyAndTheDefaultSaveRecord) {
    // No save exists yet, because SetUp only names the data folder. Both commands print one line
    // each, in script order, which is why lines[0] is the state and lines[1] the record.
    SimRun r = Sim("state\nsave\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto& lines = r.lines;
    ASSERT_EQ(lines.size(), 2u) << r.out;

    const auto state = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(state["state"], "READY_TO_PLAY");
    EXPECT_EQ(state["screen"], "ReadyToPlayScreen");
    EXPECT_EQ(state["coins"], 0);
    EXPECT_EQ(state["fakeLevelNumber"], 1);

    // ordered_json keeps the keys in the order they were printed. The plain json type sorts them
    // by name, and the order check below would then say nothing about the record.
    const auto save = nlohmann::ordered_json::parse(lines[1]);
    const std::vector<std::string> keys = {
        "levelNumber",       "fakeLevelNumber", "arenaCurrent",   "stageCurrent",      "coinsCount",
        "meleeBought",       "rangedBought",    "cortegeHealth",  "cortegeLevel",      "cortegePower",
        "armyLevel",         "armyCount",       "loseCount",      "winCount",          "meleePerRound",
        "rangedPerRound",    "tutorialStarted", "tutorialMerged", "tutorialPurchased", "tutorialPassed",
        "legitReload",       "lastLoginTime",   "playerArmy",     "companionTime",     "lastUpgradeMelee",
        "lastUpgradeShooter"};
    std::vector<std::string> found;
    for (const auto& item : save.items()) {
        found.push_back(item.key());
    }
    // Comparing whole vectors fails on a missing key, an extra key or a changed order, so a field
    // added to the save record has to be added to the list above in its place.
    EXPECT_EQ(found, keys);
    EXPECT_EQ(save["meleeBought"], 5);
    EXPECT_EQ(save["armyCount"], 5);
    // 2026-12-01 10:00 local, in minutes since 1970-01-01 00:00 local.
    EXPECT_EQ(save["lastLoginTime"], 29935320);
    // The file is the line printed, byte for byte.
    EXPECT_EQ(ReadAll(dataDir / "save.json"), lines[1]);
}

TEST_F(SimCommandTest, TheLobbyIsLitWithItsLabelsAndTheSettingsWindowOpensAndCloses) {
    SimRun r = Sim("state\ntap ReadyToPlayScreen.settings\nstate\ntap SettingsWindow.exitBtn\nstate\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto& lines = r.lines;
    ASSERT_EQ(lines.size(), 3u) << r.out;
    const auto lobby = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(lobby["screen"], "ReadyToPlayScreen");
    EXPECT_EQ(lobby["windows"], nlohmann::json::array());
    EXPECT_EQ(lobby["labels"]["ReadyToPlayScreen.levelNumber"], "LEVEL 1");
    EXPECT_EQ(lobby["labels"]["ReadyToPlayScreen.coinsText"], "0");

    const auto settings = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(settings["screen"], "ReadyToPlayScreen");
    EXPECT_EQ(settings["windows"], nlohmann::json::array({"SettingsWindow"}));
    EXPECT_EQ(settings["labels"]["SettingsWindow/Panel/Title"], "SETTINGS");

    const auto closed = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(closed["windows"], nlohmann::json::array());
    // A closed window's labels must be absent from the map, not just empty, so the test asks for
    // the key itself.
    EXPECT_FALSE(closed["labels"].contains("SettingsWindow/Panel/Title"));
}

TEST_F(SimCommandTest, ThePlayButtonStartsTheLevelAndTheStartIsReported) {
    // The first state is taken straight after the tap, before the level has a screen, and the
    // second once the Move state is reached. The limit of 60 seconds makes a level that never
    // starts an error instead of an endless wait.
    SimRun r = Sim("tap ReadyToPlayScreen.tapToPlay\nstate\nuntil Move max 60\nstate\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto& lines = r.lines;
    ASSERT_EQ(lines.size(), 2u) << r.out;
    // Comparing with nullptr matches a JSON null, which is how the state line says that no screen
    // is up.
    EXPECT_EQ(nlohmann::json::parse(lines[0])["screen"], nullptr);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["screen"], "MoveScreen");
    const std::vector<nlohmann::json> reports =
        Fenwold::AnalyticsSink::Parse(ReadAll(dataDir / "analytics.jsonl"));
    // Exactly one report is expected, so a start reported twice fails here. The ASSERT also keeps
    // reports[0] from being read out of an empty list.
    ASSERT_EQ(reports.size(), 1u);
    const nlohmann::json& report = reports[0];
    EXPECT_EQ(report["event"], "level_start");
    EXPECT_EQ(report["level"], "1");
}

TEST_F(SimCommandTest, SameSeedAndScriptGiveTheSameOutput) {
    const std::string script = "frames 20\nwait 1.5\nstate\n";
    // The two runs share one data folder, so the second begins with whatever the first left there.
    // The output has to match even so.
    SimRun a = Sim(script, "--seed 7");
    SimRun b = Sim(script, "--seed 7");
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

TEST_F(SimCommandTest, QuitEndsTheScript) {
    // The second line would be an unknown command, which ends a run with exit 2 in the table
    // below. Exit 0 therefore shows that nothing after quit was carried out.
    SimRun r = Sim("quit\nnot-a-command\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

// One row of the script error table. The name becomes the end of the test's name, so it must be
// unique in its table and hold only letters, digits and underscores. The message is searched for
// inside standard error, so a row may give just the start of the text. The script is a std::string
// because one row builds its text at run time.
struct ScriptErrorCase {
    const char* name;
    std::string script;
    const char* message;
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the
// parameter. Without it, a failing case would be listed as a dump of the struct's raw bytes.
void PrintTo(const ScriptErrorCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds GetParam to a fixture that already derives from ::testing::Test.
// TestWithParam would bring in a second Test base.
class SimScriptErrorTest : public SimCommandTest, public ::testing::WithParamInterface<ScriptErrorCase> {};

TEST_P(SimScriptErrorTest, PrintsTheLineAndExits2) {
    const ScriptErrorCase& c = GetParam();
    SimRun r = Sim(c.script);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // What the script said is echoed, but never a byte that would drive the terminal.
    for (const char byte : r.err) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first comparison:
        // 0xC2 reads as -62. There the check demands that non-ASCII bytes are escaped too, not
        // just the control codes below 0x20 and 0x7F.
        EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7F)) << "control byte " << int(byte);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SimScriptErrorTest,
    ::testing::Values(
        ScriptErrorCase{"UnknownCommand", "# comment\n\nfly 3\n", "line 3: unknown command 'fly'"},
        ScriptErrorCase{"FramesNotANumber", "frames many\n", "line 1: frames:"},
        ScriptErrorCase{"NegativeWait", "state\nwait -1\n", "line 2: wait:"},
        ScriptErrorCase{"UnknownState", "until Flying\n", "line 1: until: unknown state 'Flying'"},
        ScriptErrorCase{"UntilTimesOut", "until Move max 1\n",
                        "line 1: until Move: not reached after 1 s (state is READY_TO_PLAY)"},
        ScriptErrorCase{"StateWithArguments", "state now\n", "line 1: state:"},
        ScriptErrorCase{"TapWithoutAPath", "tap\n", "line 1: tap: expected the path of a button"},
        ScriptErrorCase{"TapSquadWithoutAnIndex", "tap squad\n",
                        "line 1: tap squad: expected an index (tap squad I)"},
        ScriptErrorCase{"TapTowerWithTwoIndices", "tap tower 0 1\n", "line 1: tap tower: expected an index"},
        ScriptErrorCase{"TapOnAnUnknownScreen", "tap Lobby.settings\n",
                        "line 1: tap Lobby.settings: no screen or window 'Lobby'"},
        ScriptErrorCase{
            "TapOnALabel", "tap ReadyToPlayScreen.levelNumber\n",
            "line 1: tap ReadyToPlayScreen.levelNumber: ReadyToPlayScreen.levelNumber is not a button"},
        ScriptErrorCase{"TapOnAClosedWindow", "tap SettingsWindow.exitBtn\n",
                        "line 1: tap SettingsWindow.exitBtn: the button is not shown"},
        ScriptErrorCase{"TapUnderAWindow",
                        "tap ReadyToPlayScreen.settings\ntap ReadyToPlayScreen.tapToPlay\n",
                        "line 2: tap ReadyToPlayScreen.tapToPlay: covered by \"SettingsWindow/Panel\""},
        // Every count and time is bounded, so that no line runs for hours.
        ScriptErrorCase{"FramesPastTheBound", "frames 1000000000\n",
                        "line 1: frames: expected a count of frames from 0 to 1000000 (frames N)"},
        ScriptErrorCase{"FramesTooLargeToRead", "frames 99999999999999999999999\n",
                        "line 1: frames: expected a count of frames from 0 to 1000000"},
        ScriptErrorCase{"WaitPastTheBound", "wait 1e30\n",
                        "line 1: wait: expected seconds from 0 to 3600 (wait S)"},
        ScriptErrorCase{"WaitNotANumber", "wait nan\n", "line 1: wait: expected seconds from 0 to 3600"},
        ScriptErrorCase{"UntilMaxPastTheBound", "until WIN max 1e30\n",
                        "line 1: until: expected seconds from 0 to 3600 after max (until STATE max S)"},
        ScriptErrorCase{"ControlBytesAreEscaped", "state\n\x1b[2J\x1b[31mfly\x07\xc2\x9b\xff \xc3\xa9\n",
                        "line 2: unknown command '\\x1b[2J\\x1b[31mfly\\x07\\xc2\\x9b\\xff'"},
        ScriptErrorCase{"ALineTooLongToKeep", "state\n" + std::string(5000, 'x') + "\n",
                        "line 2: longer than 4096 characters"}),
    [](const auto& info) { return std::string(info.param.name); });

// Options out of their range stop the run before it starts.
struct SimOptionCase {
    const char* name;
    // Passed as Sim's extra options, placed after `--script -` on the command line. None of the
    // rows names a content folder, so the harness adds the tests' own.
    const char* options;
    // Most rows use a plain `state`, which is valid by itself, so the option alone must cause the
    // refusal. The last two rows need a particular command to go with their frame length.
    const char* script;
    const char* message;
};

void PrintTo(const SimOptionCase& c, std::ostream* out) {
    *out << c.name;
}

class SimOptionErrorTest : public SimCommandTest, public ::testing::WithParamInterface<SimOptionCase> {};

TEST_P(SimOptionErrorTest, IsAClearMessageAndExit2) {
    const SimOptionCase& c = GetParam();
    SimRun r = Sim(c.script, c.options);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // A `state` script would print a line as soon as it ran, so empty output shows that the option
    // was refused before the first command.
    EXPECT_TRUE(r.out.empty()) << r.out;
}

// The messages show the value as parsed, not as typed: 1e30 comes back as 1e+30 and 1e-9 as 1e-09.
// In the last two rows the option and the script are each within their own range, but together
// they pass the frame limit: 3600 s at 0.001 s is 3,600,000 frames and 2000 s is 2,000,000,
// against 1,000,000 allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, SimOptionErrorTest,
    ::testing::Values(
        SimOptionCase{"FrameLengthInfinite", "--frame-dt inf", "state\n",
                      "--frame-dt inf: expected seconds from 0.001 to 1"},
        SimOptionCase{"FrameLengthHuge", "--frame-dt 1e30", "state\n",
                      "--frame-dt 1e+30: expected seconds from 0.001 to 1"},
        SimOptionCase{"FrameLengthZero", "--frame-dt 0", "state\n",
                      "--frame-dt 0: expected seconds from 0.001 to 1"},
        SimOptionCase{"FrameLengthNegative", "--frame-dt -0.5", "state\n",
                      "--frame-dt -0.5: expected seconds"},
        SimOptionCase{"FrameLengthNotANumber", "--frame-dt nan", "state\n",
                      "--frame-dt nan: expected seconds"},
        SimOptionCase{"FixedStepHuge", "--fixed-dt 1e30", "state\n",
                      "--fixed-dt 1e+30: expected seconds from 0.001 to 1"},
        SimOptionCase{"FrameLengthTooShort", "--frame-dt 0.0001", "state\n",
                      "--frame-dt 0.0001: expected seconds"},
        SimOptionCase{"FixedStepTooShort", "--fixed-dt 1e-9", "state\n",
                      "--fixed-dt 1e-09: expected seconds"},
        SimOptionCase{"FixedStepZero", "--fixed-dt 0", "state\n", "--fixed-dt 0: expected seconds"},
        SimOptionCase{"FixedStepInfinite", "--fixed-dt inf", "state\n", "--fixed-dt inf: expected seconds"},
        // Short frames make a bounded wait a long run: the frame count bounds it too.
        SimOptionCase{"WaitOfMoreFramesThanTheBound", "--frame-dt 0.001", "wait 3600\n",
                      "line 1: wait: 3600 s would take more than 1000000 frames of 0.001 s"},
        SimOptionCase{"UntilOfMoreFramesThanTheBound", "--frame-dt 0.001", "until WIN max 2000\n",
                      "line 1: until: 2000 s would take more than 1000000 frames of 0.001 s"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimCommandTest, AScriptThatIsAFolderIsRefused) {
    // The folder is placed beside the data folder under the test's root, so TearDown removes it
    // with the rest.
    const fs::path folder = dataDir.parent_path() / "scripts";
    fs::create_directories(folder);
    // Sim always reads the script from standard input, so the command line is built by hand here
    // to name a path.
    SimRun r = Fenwold("sim --data-dir " + dataDir.string() + " --script " + folder.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--script " + folder.string() + ": is a folder, expected a script file"),
              std::string::npos)
        << r.err;
}

TEST_F(SimCommandTest, BadContentStopsTheStartWithEveryFault) {
    const fs::path content = CopyOfContent();
    // The two files are broken in different ways: this one is cut off and does not parse, while
    // the next is valid JSON with a list at the top. Finding both names in the output shows that
    // the check goes on after the first fault.
    WriteAll(content / "cortege.json", "{ \"HealthBasic\": ");
    WriteAll(content / "progression.json", "[]");
    // Naming --content in the extra options keeps the harness from adding the tests' own folder,
    // so the broken copy is the one loaded.
    SimRun r = Sim("state\n", "--content " + content.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("content/cortege.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("content/progression.json"), std::string::npos) << r.err;

    SimRun v = Fenwold("validate-content " + content.string());
    EXPECT_EQ(v.code, 2);
    // The validator and the game's start must give the same text, byte for byte, so a change to
    // the wording or order of the messages has to reach both.
    EXPECT_EQ(v.err, r.err);
}

TEST_F(SimCommandTest, ABadInterfaceLayoutStopsTheStart) {
    const fs::path content = CopyOfContent();
    // This text parses, so the faults come from its fields: one that is not known and one that is
    // missing. Both must be reported in one run, the first with its index in the list.
    WriteAll(content / "ui.json", "{\"screens\": [{\"name\": \"Lobby\", \"colour\": 3}]}");
    SimRun r = Sim("state\n", "--content " + content.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("content/ui.json: screens[0].colour: unknown field"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("content/ui.json: windows: missing required field"), std::string::npos) << r.err;
}

TEST_F(SimCommandTest, ValidateContentChecksTheInterfaceLayoutToo) {
    const fs::path content = CopyOfContent();
    WriteAll(content / "ui.json", "{ \"screens\": [ }");
    SimRun r = Fenwold("validate-content " + content.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("content/ui.json"), std::string::npos) << r.err;
}

// Content written to break the checker rather than the game: each run ends in exit 2 with
// the file and field named, in a bounded number of lines.
struct HostileContentCase {
    const char* name;
    const char* file;
    // Takes the text of the copied file and returns the text to write in its place. Most rows
    // insert something into it; the thousand-faults row ignores it and builds a whole file.
    std::function<std::string(const std::string&)> edit;
    std::string firstLine;
    std::string lastLine;
    // The exact number of lines on standard error, not an upper limit. With a single line,
    // firstLine and lastLine hold the same text.
    std::size_t lines;
};

void PrintTo(const HostileContentCase& c, std::ostream* out) {
    *out << c.name;
}

class HostileContentTest : public SimCommandTest, public ::testing::WithParamInterface<HostileContentCase> {};

TEST_P(HostileContentTest, ValidationExits2WithBoundedMessages) {
    const HostileContentCase& c = GetParam();
    const fs::path content = CopyOfContent();
    // The old text is read in full before WriteAll opens the same path, which truncates the file.
    WriteAll(content / c.file, c.edit(ReadAll(content / c.file)));
    SimRun r = Fenwold("validate-content " + content.string());
    EXPECT_EQ(r.code, 2);
    std::vector<std::string> lines;
    std::istringstream in(r.err);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // This has to be an ASSERT: front() and back() below must not be called on an empty vector.
    // The text shown on failure is cut to 2000 characters, since a failing limit could produce a
    // very long output.
    ASSERT_EQ(lines.size(), c.lines) << r.err.substr(0, 2000);
    EXPECT_EQ(lines.front(), c.firstLine);
    EXPECT_EQ(lines.back(), c.lastLine);
    for (const char byte : r.err) {
        EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte != 0x7F)) << "control byte " << int(byte);
    }

    // The game's start checks the same and says the same.
    SimRun sim = Sim("state\n", "--content " + content.string());
    EXPECT_EQ(sim.code, 2);
    EXPECT_EQ(sim.err, r.err);
}

// Inserts after the first occurrence only: Inserted("[1]", "[", "0, ") gives "[0, 1]". When the
// marker is not found the text comes back unchanged, so the fault a row expects is never planted;
// renaming a key in the content means changing the markers too.
std::string Inserted(const std::string& text, const std::string& after, const std::string& insert) {
    const std::size_t at = text.find(after);
    return at == std::string::npos
               ? text
               : text.substr(0, at + after.size()) + insert + text.substr(at + after.size());
}

// `count` levels of interface elements, each the only child of the one before.
std::string NestedElements(int count) {
    std::string open;
    std::string close;
    // Each pass opens two levels, an object and its children list, so a count of 50000 makes the
    // 100000 levels in the case's name.
    for (int i = 0; i < count; ++i) {
        open += "{\"name\": \"E\", \"children\": [";
        close += "]}";
    }
    return open + close.substr(1) + ",";
}

// `count` levels, each with a winReward that is not a number.
std::string LevelsWithBadRewards(int count) {
    std::string levels = "{\"levelAfterMax\": 0, \"stuffPerLevels\": [";
    for (int i = 0; i < count; ++i) {
        // The comma goes before every level but the first, because JSON allows none after the
        // last.
        levels += std::string(i == 0 ? "" : ",") + "{\"levelModifiers\": {\"winReward\": \"lots\"}}";
    }
    return levels + "]}";
}

std::string StackedCells(int count) {
    std::string cells;
    for (int i = 0; i < count; ++i) {
        // Every cell has the same position and ends in a comma. The text is therefore meant to go
        // in front of cells already in the list, not into an empty one.
        cells += "{\"position\": [40, 0, 40]},";
    }
    return cells;
}

// The last two numbers in a row follow from the limits on output. Of 2000 stacked cells, 1999
// overlap cells[0]: 20 are listed and the closing line counts the other 1979, which makes 21
// lines. A thousand bad rewards give 200 lines and "800 more", so 201. 1e400 is beyond the largest
// double, about 1.8e308. The deep nesting rows expect a shortened path, as the full one would be
// far too long to print.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileContentTest,
    ::testing::Values(
        HostileContentCase{
            "InterfaceNumberTooLarge", "ui.json",
            [](const std::string& t) { return Inserted(t, "\"referenceResolution\": [", "1e400, "); },
            "content/ui.json: referenceResolution[0]: number out of range: 1e400",
            "content/ui.json: referenceResolution[0]: number out of range: 1e400", 1},
        HostileContentCase{
            "InterfaceElementsNested100000Deep", "ui.json",
            [](const std::string& t) { return Inserted(t, "\"children\": [", NestedElements(50000)); },
            "content/ui.json: screens[0].children[0].children[0].children[0]...: nested deeper than "
            "100 lists and objects",
            "content/ui.json: screens[0].children[0].children[0].children[0]...: nested deeper than "
            "100 lists and objects",
            1},
        HostileContentCase{
            "ListsNested100000Deep", "creatures.json",
            [](const std::string& t) {
                return Inserted(t, "\"meleeCreaturesVisuals\": [",
                                std::string(100000, '[') + std::string(100000, ']') + ",");
            },
            "content/creatures.json: meleeCreaturesVisuals[0][0][0][0][0][0][0]...: nested deeper "
            "than 100 lists and objects",
            "content/creatures.json: meleeCreaturesVisuals[0][0][0][0][0][0][0]...: nested deeper "
            "than 100 lists and objects",
            1},
        HostileContentCase{
            "ThousandsOfBoardCellsOnOneSpot", "lobby.json",
            [](const std::string& t) { return Inserted(t, "\"cells\": [", StackedCells(2000)); },
            "content/lobby.json: board.cells[1].position: overlaps cells[0] (cells are cellSize "
            "apart at least, on x or z)",
            "content/lobby.json: board.cells: ... and 1979 more overlapping cells", 21},
        HostileContentCase{"ControlBytesInAName", "levels.json",
                           [](const std::string& t) {
                               // The name carries JSON escapes, so the file itself holds no
                               // control bytes. They appear once the string is parsed, and the
                               // message has to escape them again.
                               return Inserted(t, "\"enemies\": [", "\"\\u001b[2JGob\\u0007lin\", ");
                           },
                           "content/levels.json: stuffPerLevels[0].enemies[0]: unknown creature kind "
                           "\"\\x1b[2JGob\\x07lin\" (not listed in creatures.json)",
                           "content/levels.json: stuffPerLevels[0].enemies[0]: unknown creature kind "
                           "\"\\x1b[2JGob\\x07lin\" (not listed in creatures.json)",
                           1},
        HostileContentCase{
            "AThousandFaults", "levels.json", [](const std::string&) { return LevelsWithBadRewards(1000); },
            "content/levels.json: stuffPerLevels[0].levelModifiers.winReward: expected an integer",
            "... and 800 more", 201}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimCommandTest, ValidateContentAcceptsTheShippedContent) {
    SimRun r = Fenwold("validate-content");
    EXPECT_EQ(r.code, 0) << r.err;
}

// A tower the arena camera never shows is a level nobody can play as meant: the check
// names its stage. The game itself still starts on it.
TEST_F(SimCommandTest, ValidateContentNamesTheStageOfATowerTheArenaCameraNeverShows) {
    const fs::path content = CopyOfContent();
    std::string arenas = ReadAll(content / "arenas.json");
    const std::string first = "\"position\": [12.5, 0, 19.1]";
    // The search text must match the file's spacing exactly. Stopping here also keeps replace from
    // being called with npos, which would throw std::out_of_range.
    ASSERT_NE(arenas.find(first), std::string::npos);
    arenas.replace(arenas.find(first), first.size(), "\"position\": [40, 0, 19.1]");
    WriteAll(content / "arenas.json", arenas);
    const SimRun r = Fenwold("validate-content " + content.string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(
        r.err.find("content/arenas.json: arenas[0].stages[0].towers[0]: stage \"Mill Road\" of Greenmarch"),
        std::string::npos)
        << r.err;
    // One newline means one message: moving this tower must not bring up faults for other towers
    // or stages.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(Sim("quit\n", "--content " + content.string()).code, 0);
}

TEST_F(SimCommandTest, CorruptSaveIsKeptAsideAndTheGameStartsFresh) {
    // WriteAll does not report a failed open, so without the folder the planted save would
    // silently not exist and the run would simply be a fresh one.
    fs::create_directories(dataDir);
    WriteAll(dataDir / "save.json", "{\"levelNumber\": 3, \"coinsCount\": ");
    SimRun r = Sim("state\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["state"], "READY_TO_PLAY");
    EXPECT_NE(r.err.find("save.json"), std::string::npos) << r.err;
    int corrupt = 0;
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        // The name after the prefix is not fixed, so the folder is searched instead of one path
        // being opened. The copy must hold the broken text unchanged, and there must be just one.
        if (entry.path().filename().string().starts_with("save.json.corrupt-")) {
            ++corrupt;
            EXPECT_EQ(ReadAll(entry.path()), "{\"levelNumber\": 3, \"coinsCount\": ");
        }
    }
    EXPECT_EQ(corrupt, 1);
}

TEST_F(SimCommandTest, CorruptSaveFallsBackOnTheBackUp) {
    fs::create_directories(dataDir);
    // A first run supplies a complete, valid record to edit, so the test need not repeat the list
    // of fields.
    SimRun first = Sim("save\n");
    ASSERT_EQ(first.code, 0) << first.err;
    // This json type sorts its keys, so the back-up is written in a different key order from the
    // game's own record, and loading must not depend on that order.
    auto backup = nlohmann::json::parse(first.out);
    backup["coinsCount"] = 321;
    WriteAll(dataDir / "save.json.bak", backup.dump());
    WriteAll(dataDir / "save.json", "garbage");
    SimRun r = Sim("state\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // A fresh start has 0 coins, so 321 can only have come from the back-up.
    EXPECT_EQ(nlohmann::json::parse(r.out)["coins"], 321);
}

// A save that could not be written fails the run, once the whole script has run.
// A folder no file can be written into, even for root: the run plays to its end and exits 3,
// with a script and with the built-in player alike.
TEST_F(SimCommandTest, SavesThatCannotBeWrittenFailTheRunAfterTheScript) {
    // Sim would pass the test's own data folder, so the full command line, with the clock, is
    // written out here.
    SimRun r = Fenwold("sim --data-dir /proc/self --clock 2026-12-01T10:00 --script -",
                       "state\ntap ReadyToPlayScreen.settings\nstate\n");
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(r.lines.size(), 2u) << "the script runs to its end";
    EXPECT_NE(r.err.find("the save record could not be written"), std::string::npos) << r.err;

    SimRun bot = Fenwold("sim --data-dir /proc/self --clock 2026-12-01T10:00 --content " +
                         std::string(FENWOLD_CONTENT_DIR) + " --autoplay --levels 1");
    EXPECT_EQ(bot.code, 3) << bot.err;
    // The summary line is the built-in player's last word on its run, so finding it shows that the
    // failed saves did not cut the play short.
    EXPECT_NE(bot.out.find("\"summary\":true"), std::string::npos) << "the level is played";
    EXPECT_NE(bot.err.find("the save record could not be written"), std::string::npos) << bot.err;
}

// A folder named as the save's temporary (left by a tool, or a player) is moved aside: it
// does not block the save for good.
TEST_F(SimCommandTest, AFolderInPlaceOfTheSavesTemporaryIsMovedAside) {
    // Creates the data folder as well, as the parent of the planted one.
    fs::create_directories(dataDir / "save.json.tmp");
    SimRun r = Sim("tap ReadyToPlayScreen.settings\nsave\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("moved aside as save.json.tmp.aside-1"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_directory(dataDir / "save.json.tmp.aside-1"));
    // Moving the folder aside is not enough: the save must then have been written, leaving
    // save.json as an ordinary file.
    EXPECT_TRUE(fs::is_regular_file(dataDir / "save.json"));
}

TEST_F(SimCommandTest, AnEmptyRecordStartsAsANewPlayer) {
    fs::create_directories(dataDir);
    // Unlike the cut-off save above, this is valid JSON that lacks every field, so the values must
    // come from the defaults.
    WriteAll(dataDir / "save.json", "{}");
    SimRun r = Sim("state\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto state = nlohmann::json::parse(r.out);
    EXPECT_EQ(state["fakeLevelNumber"], 1);
    int creatures = 0;
    for (const auto& [cell, kind] : state["board"].items()) {
        // An empty board cell is null, so this counts the occupied ones. The expected 5 matches
        // the armyCount of a fresh record.
        creatures += kind.is_null() ? 0 : 1;
    }
    EXPECT_EQ(creatures, 5);
}

TEST_F(SimCommandTest, UnusableDataFolderIsAClearError) {
    fs::create_directories(dataDir.parent_path());
    // A plain file now sits at the very path of the data folder, so the program can neither use it
    // as a folder nor create one there.
    WriteAll(dataDir, "a file, not a folder");
    SimRun r = Sim("state\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
}

} // namespace
