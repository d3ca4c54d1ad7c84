#pragma once

// Runs the real `fenwold` executable the way a user or CI does: in a fresh temporary
// folder of its own, with a data folder, the local clock pinned, a script on standard
// input or in a file, and standard output and error caught.

#include "game/support/PatchedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Fenwold::Testing {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// What one run of the executable left.
struct SimRun {
    // The exit code; -1 when the program did not exit by itself.
    int code = -1;
    std::string out;
    std::string err;
    // Standard output a line at a time, and each line read as JSON (null for a line that
    // is not JSON), so `state` and `save` lines can be looked into.
    std::vector<std::string> lines;
    std::vector<Json> states;
};

class SimTest : public ::testing::Test {
protected:
    static constexpr const char* Clock = "2026-12-01T10:00";

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fenwold-sim-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        dataDir = root / "data";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // `fenwold ARGS` with `input` on standard input.
    SimRun Fenwold(const std::string& args, const std::string& input = "") const {
        WriteAll(root / "input.txt", input);
        const std::string command = std::string(FENWOLD_BINARY) + " " + args + " < " +
                                    (root / "input.txt").string() + " > " + (root / "out.txt").string() +
                                    " 2> " + (root / "err.txt").string();
        const int status = std::system(command.c_str());
        SimRun run;
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadAll(root / "out.txt");
        run.err = ReadAll(root / "err.txt");
        std::istringstream in(run.out);
        for (std::string line; std::getline(in, line);) {
            run.lines.push_back(line);
            Json parsed = Json::parse(line, nullptr, false);
            run.states.push_back(parsed.is_discarded() ? Json() : std::move(parsed));
        }
        return run;
    }
    // `fenwold sim` on the data folder at the local clock `clock`, the script read from
    // standard input (`--script -`); `extra` options follow.
    SimRun Sim(const std::string& script, const std::string& extra = "",
               const std::string& clock = Clock) const {
        return Fenwold(SimArgs(clock, extra) + " --script - " + extra, script);
    }
    // The same with the script in a file (`--script FILE`).
    SimRun SimScriptFile(const std::string& script, const std::string& extra = "") const {
        const fs::path file = root / "script.sim";
        WriteAll(file, script);
        return SimScriptAt(file, extra);
    }
    // A script file that is already there, such as a shipped one.
    SimRun SimScriptAt(const fs::path& file, const std::string& extra = "") const {
        return Fenwold(SimArgs(Clock, extra) + " --script " + file.string() + " " + extra);
    }

    // A copy of the tests' content, as "<root>/content".
    fs::path CopyOfContent() const { return Testing::PatchedContent(root).dir(); }
    // Puts a save file in the data folder, as an earlier session would have left it.
    void WriteSave(const std::string& json) const {
        fs::create_directories(dataDir);
        WriteAll(dataDir / "save.json", json);
    }

    static std::string ReadAll(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }
    static void WriteAll(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    fs::path root;
    fs::path dataDir;

private:
    // The tests' content (the small starter set) unless the test names its own.
    std::string SimArgs(const std::string& clock, const std::string& extra) const {
        const std::string content = extra.find("--content") == std::string::npos
                                        ? std::string(" --content ") + FENWOLD_CONTENT_DIR
                                        : "";
        return "sim --data-dir " + dataDir.string() + " --clock " + clock + content;
    }
};

} // namespace Fenwold::Testing
