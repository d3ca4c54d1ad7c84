// A recording (`fenwold play --record`) replayed by the real `fenwold sim`: its header is
// checked against what runs, and its save is put in place without losing a player's own.
#include "app/ContentHash.h"
#include "app/RecordingHeader.h"
#include "app/ReplayStart.h"
#include "platform/support/CaseNames.h"
#include "tests/app/SimHarness.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>

using namespace Fenwold::Testing;
using Fenwold::RecordingHeader;

namespace {

// Builds a header in memory, writes it with a few script commands to a file under the test's root,
// runs the `fenwold` program on it and checks the exit code, the console text, the printed states
// and the save files. Header(), Write() and Replay() form that chain, and Aside() then finds what
// a replay moved out of the way. A header is good only for the content and version it was made
// from, so the refusal tests change one thing and expect exit code 2. This record's 777 coins tell
// an old player from a new one, who has 0.
constexpr const char* OldSave = R"({"levelNumber":3,"fakeLevelNumber":4,"coinsCount":777})";

class RecordingSim : public SimTest {
protected:
    // A header for the tests' content and this program, starting from `save`.
    RecordingHeader Header(std::optional<std::string> save) const {
        // Fields not set here keep RecordingHeader's defaults. The frame length is one of them,
        // and the BadHeaders table searches for its default text.
        RecordingHeader header;
        header.version = Fenwold::ReplayStart::Version();
        header.content = Fenwold::ContentHash::Of(FENWOLD_CONTENT_DIR).value_or("?");
        // The seed and clock are repeated as plain options in
        // ItStartsFromItsHeadersSaveSeedAndClock, and the seed's text is searched for in
        // BadHeaders, so change them together.
        header.seed = 7;
        header.clock = "2026-12-01T10:00:00";
        header.save = std::move(save);
        return header;
    }
    fs::path Write(const RecordingHeader& header, const std::string& body) const {
        // The name is fixed, so a second Write() in the same test replaces the first script.
        // Replay the first before writing the next.
        const fs::path file = root / "game.sim";
        WriteAll(file, header.Text() + body);
        return file;
    }
    // `fenwold sim --script FILE` with the tests' content and `extra` options.
    SimRun Replay(const fs::path& file, const std::string& extra = "") const {
        // No data folder is passed unless `extra` names one.
        return Fenwold("sim --content " + std::string(FENWOLD_CONTENT_DIR) + " --script " + file.string() +
                       " " + extra);
    }
    std::vector<fs::path> Aside(const fs::path& folder) const {
        std::vector<fs::path> files;
        std::error_code ec;
        // With the error code given, a folder that does not exist yields an empty loop instead of
        // an exception, so the result is simply an empty list.
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (entry.path().filename().string().find(".before-replay-") != std::string::npos) {
                files.push_back(entry.path());
            }
        }
        return files;
    }
};

TEST_F(RecordingSim, ItStartsFromItsHeadersSaveSeedAndClock) {
    const fs::path file = Write(Header(std::string(OldSave)), "frames 2\nstate\nsave\n");
    const SimRun run = Replay(file, "--data-dir " + dataDir.string());
    ASSERT_EQ(run.code, 0) << run.err;
    // `state` and `save` print one record each, in script order: states[0] is the lobby's state
    // and states[1] the save.
    ASSERT_EQ(run.states.size(), 2u) << run.out;
    // The old save holds 3 in levelNumber and 4 in fakeLevelNumber, so 4 here shows which field
    // was read.
    EXPECT_EQ(run.states[0]["fakeLevelNumber"], 4);
    EXPECT_EQ(run.states[0]["coins"], 777);
    // The same run as a plain script with the header's settings.
    fs::create_directories(root / "plain");
    WriteAll(root / "plain" / "save.json", OldSave);
    const SimRun plain =
        Fenwold("sim --content " + std::string(FENWOLD_CONTENT_DIR) + " --data-dir " +
                    (root / "plain").string() + " --seed 7 --clock 2026-12-01T10:00:00 --script -",
                "frames 2\nstate\n");
    ASSERT_EQ(plain.code, 0) << plain.err;
    // Compares the raw text of the state line, so a difference in any printed field fails, not
    // just the two checked above.
    EXPECT_EQ(plain.lines[0], run.lines[0]);
}

TEST_F(RecordingSim, WithoutADataFolderItNeverTouchesThePlayersOwn) {
    const fs::path home = root / "home";
    fs::create_directories(home / "fenwold");
    WriteAll(home / "fenwold" / "save.json", OldSave);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    const fs::path file = Write(Header(std::nullopt), "frames 2\nstate\n");
    // The child inherits XDG_DATA_HOME, which is unset again before the first assertion because a
    // failed ASSERT returns from the test at once.
    const SimRun run = Replay(file);
    ::unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.states[0]["coins"], 0) << "a new player's game, as recorded";
    EXPECT_EQ(ReadAll(home / "fenwold" / "save.json"), OldSave);
    EXPECT_TRUE(Aside(home / "fenwold").empty());
}

struct FolderCase {
    std::string name;
    // save.json and save.json.bak in the folder before the replay (nothing: absent).
    std::optional<std::string> save;
    std::optional<std::string> backup;
    // The recording's.
    std::optional<std::string> recordedSave;
    // How many files the replay must move aside, counting the save and its back-up separately.
    int keptAside;
};
// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as
// FolderCase.
void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << c.name;
}

class ReplayFolder : public RecordingSim, public ::testing::WithParamInterface<FolderCase> {};

// The folder is left exactly as the recording started, and whatever of the player's differed
// is kept beside it under a name that says why, with a line on the console.
TEST_P(ReplayFolder, TakesTheRecordingsFilesAndKeepsWhatDifferedAside) {
    const FolderCase& c = GetParam();
    fs::create_directories(dataDir);
    // An absent optional writes no file at all, which is a different start from an empty one.
    if (c.save) {
        WriteAll(dataDir / "save.json", *c.save);
    }
    if (c.backup) {
        WriteAll(dataDir / "save.json.bak", *c.backup);
    }
    RecordingHeader header = Header(c.recordedSave);
    // `quit` is the whole script, so what changes in the folder comes from starting the replay
    // rather than from playing.
    const fs::path file = Write(header, "quit\n");
    const SimRun run = Replay(file, "--data-dir " + dataDir.string());
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<fs::path> aside = Aside(dataDir);
    EXPECT_EQ(int(aside.size()), c.keptAside) << run.err;
    for (const fs::path& kept : aside) {
        const std::string name = kept.filename().string();
        // The longer name has to be tested for, since "save.json" is also a prefix of
        // "save.json.bak". A kept file whose name begins with "save.json.bak" is compared with the
        // back-up, any other with the save.
        const std::optional<std::string>& was = name.rfind("save.json.bak", 0) == 0 ? c.backup : c.save;
        EXPECT_EQ(ReadAll(kept), was.value_or("")) << name;
        EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(dataDir / "save.json.bak")) << "the recording started with no back-up";
}

// A file counts as differing when the recording has other bytes or no such file. In the last row
// the save matches and stays, but the recording had no back-up, so that one file is kept aside
// even though its bytes equal the save's.
const FolderCase FolderCases[] = {
    {"the same save", std::string(OldSave), std::nullopt, std::string(OldSave), 0},
    {"another save", std::string(OldSave), std::nullopt, std::string("{}"), 1},
    {"a save where it had none", std::string(OldSave), std::nullopt, std::nullopt, 1},
    {"an empty folder", std::nullopt, std::nullopt, std::string(OldSave), 0},
    {"a back-up it did not have", std::string(OldSave), std::string(OldSave), std::string(OldSave), 1},
};
INSTANTIATE_TEST_SUITE_P(Table, ReplayFolder, ::testing::ValuesIn(FolderCases), NameOfCase());

TEST_F(RecordingSim, AChangedContentFileIsRefusedWithItsLineUnlessForced) {
    const fs::path content = CopyOfContent();
    // The header carries the hash of the untouched content, while the run below uses the copy. The
    // newline added to levels.json changes its bytes but not its JSON meaning, so the forced run
    // can still load it.
    const fs::path file = Write(Header(std::nullopt), "frames 1\nstate\n");
    { std::ofstream(content / "levels.json", std::ios::app) << "\n"; }
    const std::string args = "sim --content " + content.string() + " --script " + file.string();
    const SimRun refused = Fenwold(args);
    EXPECT_EQ(refused.code, 2);
    // One newline means one line of complaint and nothing after it.
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    // rfind with position 0 matches only at the start, so the line number must open the message.
    EXPECT_EQ(refused.err.rfind("line 3: recorded with content ", 0), 0u) << refused.err;
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    EXPECT_TRUE(refused.out.empty());
    const SimRun forced = Fenwold(args + " --force");
    EXPECT_EQ(forced.code, 0) << forced.err;
    EXPECT_EQ(forced.states.size(), 1u);
}

TEST_F(RecordingSim, AnotherVersionIsRefusedWithItsLine) {
    RecordingHeader header = Header(std::nullopt);
    header.version = "0.0.1-elsewhere";
    const SimRun run = Replay(Write(header, "state\n"));
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err.rfind("line 2: recorded by version 0.0.1-elsewhere", 0), 0u) << run.err;
}

struct BadHeaderCase {
    std::string name;
    std::string from;
    std::string to;
    std::string says;
    // False when the fault lies in the commands after the header. The header is whole by then, so
    // the test makes no claim about the save.
    bool inHeader = true;
};
void PrintTo(const BadHeaderCase& c, std::ostream* out) {
    *out << c.name;
}

class BadHeader : public RecordingSim, public ::testing::WithParamInterface<BadHeaderCase> {};

TEST_P(BadHeader, NamesItsLine) {
    const BadHeaderCase& c = GetParam();
    std::string text = Header(std::string(OldSave)).Text() + "frames 1\nstate\n";
    const std::size_t at = text.find(c.from);
    // Catches a row whose text no longer occurs in the header. Without it, replace() would throw
    // on npos.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    WriteAll(root / "bad.sim", text);
    const SimRun run = Replay(root / "bad.sim", "--data-dir " + dataDir.string());
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    if (c.inHeader) {
        EXPECT_FALSE(fs::exists(dataDir / "save.json"))
            << "nothing is put in place before the header is whole";
    }
}

const BadHeaderCase BadHeaders[] = {
    {"seed not a number", "# seed: 7", "# seed: seven", "line 4: seed: expected a whole number"},
    {"frame length zero", "# frame-dt: 0.0166666675", "# frame-dt: 0", "line 6: frame-dt: expected seconds"},
    {"frame length too long", "# frame-dt: 0.0166666675", "# frame-dt: 5",
     "line 6: frame-dt: expected seconds from 0.001 to 1"},
    {"a broken escape", "# save: {", "# save: \\q{", "line 8: save: a backslash"},
    {"no save line", "# save: ", "# saved: ", "the recording's header has no save line"},
    {"a bad command after it", "frames 1\n", "frames x\n", "line 10: frames: expected a count", false},
};
INSTANTIATE_TEST_SUITE_P(Table, BadHeader, ::testing::ValuesIn(BadHeaders), NameOfCase());

TEST_F(RecordingSim, PauseHoldsTheGameAndViewLaysItOutForTheWindowsSize) {
    const fs::path file =
        Write(Header(std::nullopt), "view 540 960\nframes 2\nstate\npause\nstate\nframes 1\n");
    const SimRun run = Replay(file);
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("line 15: frames: the game is paused"), std::string::npos) << run.err;
    ASSERT_EQ(run.states.size(), 2u);
    EXPECT_EQ(run.states[0], run.states[1]);
    // Laid out for half the reference size, a button shows where it does in the reference view.
    const SimRun reference = Replay(Write(Header(std::nullopt), "frames 2\nstate\n"));
    ASSERT_EQ(reference.code, 0) << reference.err;
    EXPECT_EQ(run.states[0]["buttonRects"], reference.states[0]["buttonRects"]);
}

TEST(RecordingHeaderText, KeepsAnyBytesOnOneLine) {
    // Mixes line breaks, control bytes, a two-byte UTF-8 letter and a literal backslash followed
    // by x41. That last must come back as four characters, not as the letter A.
    const std::string bytes = "{\"a\":\"b\\\"c\"}\n\r\t\x01\x7f\\x41 \xc3\xa9";
    const std::string text = RecordingHeader::Escape(bytes);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(RecordingHeader::Unescape(text), bytes);
    EXPECT_EQ(RecordingHeader::Escape("{\"coins\":5}"), "{\"coins\":5}") << "a plain record reads as itself";
}

} // namespace
