/*
 * Runs the autoplay simulation as one child process per style and seed, several at a time, and
 * gathers what they print. RunAll lists the runs, prepares a folder for each, then alternates
 * between starting children up to the job limit and waiting for one to end. Children report
 * through files: Start sends their output to the run's folder, and ReadBack parses it once the
 * process is gone. The results keep the order of the list, whatever order the children finish in.
 */
#include "app/SeedRuns.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

// POSIX has programs declare this themselves; Start hands it to each child as its environment.
extern char** environ;

namespace Fenwold {

namespace fs = std::filesystem;

namespace {

// Values above 4294967295 and negative numbers give nothing, as from_chars reports them as errors
// for this type.
std::optional<std::uint32_t> Seed(std::string_view text) {
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// A file that cannot be opened reads as an empty string, so a run without output simply has no
// levels.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Start, ReadBack and RunAll all get the path here and so agree on it. Style "good" with seed 3
// plays in "good-seed-3", apart from the runs beside it.
fs::path FolderOf(const SeedRuns::Plan& plan, const std::string& style, std::uint32_t seed) {
    return plan.dataRoot / (style + "-seed-" + std::to_string(seed));
}

// Starts one run with its output and errors into files of its folder; its process id, or -1.
pid_t Start(const SeedRuns::Plan& plan, const std::string& style, std::uint32_t seed) {
    const fs::path folder = FolderOf(plan, style, seed);
    std::vector<std::string> args = {plan.program.string(), "sim"};
    args.insert(args.end(), plan.options.begin(), plan.options.end());
    for (const std::string& arg : {std::string("--data-dir"), folder.string(), std::string("--seed"),
                                   std::to_string(seed), std::string("--autoplay"), std::string("--levels"),
                                   std::to_string(plan.levels), std::string("--autoplay-style"), style}) {
        args.push_back(arg);
    }
    // argv borrows the characters of `args`, so `args` must be complete by now and stay untouched
    // until the spawn returns.
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const std::string out = (folder / "autoplay.jsonl").string();
    const std::string err = (folder / "autoplay.err").string();
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, with 0 for success, and takes argv[0] as a path
    // without searching PATH.
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return failed == 0 ? pid : -1;
}

void ReadBack(const SeedRuns::Plan& plan, SeedRuns::Run& run) {
    const fs::path folder = FolderOf(plan, run.style, run.seed);
    std::istringstream lines(ReadAll(folder / "autoplay.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        // With exceptions turned off, a line that is not JSON, such as one cut short when a run
        // was killed, gives a discarded value instead of ending the whole batch.
        const nlohmann::ordered_json j = nlohmann::ordered_json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("summary")) {
            run.summary = j;
        } else if (auto level = AutoPlayer::LevelResult::FromJson(j)) {
            run.levels.push_back(*level);
        }
    }
    run.errors = ReadAll(folder / "autoplay.err");
}

} // namespace

std::optional<std::pair<std::uint32_t, std::uint32_t>> SeedRuns::ParseSeeds(std::string_view text) {
    const std::size_t dash = text.find('-');
    // "3-7" gives 3 and 7, and "5" gives 5 twice. "-5" fails on its empty first part, "1-2-3" on
    // the "2-3" after the first dash, and "7-3" on the order test.
    const auto first = Seed(text.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : Seed(text.substr(dash + 1));
    if (!first || !last || *last < *first) {
        return std::nullopt;
    }
    return std::make_pair(*first, *last);
}

std::vector<SeedRuns::Run> SeedRuns::RunAll(const Plan& plan, std::ostream& err, std::ostream* progress) {
    std::vector<Run> runs;
    for (const std::string& style : plan.styles) {
        // The loop ends on equality after adding the seed, because `seed <= lastSeed` would always
        // hold when lastSeed is 4294967295. It needs firstSeed to be no greater than lastSeed, as
        // ParseSeeds ensures.
        for (std::uint32_t seed = plan.firstSeed;; ++seed) {
            Run run;
            run.style = style;
            run.seed = seed;
            runs.push_back(run);
            if (seed == plan.lastSeed) {
                break;
            }
        }
    }
    for (const Run& run : runs) {
        const fs::path folder = FolderOf(plan, run.style, run.seed);
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder)) {
            err << folder.string() << ": cannot make this folder\n";
            return {};
        }
        // A run starts from a new player: a save left from another run would carry on from it.
        if (fs::exists(folder / "save.json") || fs::exists(folder / "save.json.bak")) {
            err << folder.string() << ": holds a save already; give --data-dir an empty folder\n";
            return {};
        }
    }
    // Maps each live process to its index in `runs`, which no longer grows, so a result lands in
    // its own entry.
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    std::size_t done = 0;
    while (done < runs.size()) {
        // A job count of zero or less is treated as one; otherwise nothing would start and the
        // outer loop would never end.
        while (next < runs.size() && int(running.size()) < std::max(1, plan.jobs)) {
            const pid_t pid = Start(plan, runs[next].style, runs[next].seed);
            // A run that cannot start keeps its code of -1 and counts as done, or the outer loop
            // would wait for it forever.
            if (pid < 0) {
                runs[next].errors = "could not start " + plan.program.string();
                ++done;
            } else {
                running[pid] = next;
            }
            ++next;
        }
        // The loop above stops with nothing running only when no runs are left to start, so `done`
        // is complete and the outer loop ends. Waiting here would find no child.
        if (running.empty()) {
            continue;
        }
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            break;
        }
        auto it = running.find(pid);
        // waitpid(-1) reports any child of this process, including one that was not started here.
        if (it == running.end()) {
            continue;
        }
        Run& run = runs[it->second];
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ReadBack(plan, run);
        running.erase(it);
        ++done;
        // The carriage return and the erase sequence make each count overwrite the one before it
        // on a terminal.
        if (progress) {
            *progress << "\r\033[K" << done << "/" << runs.size() << " runs done (" << run.style << " seed "
                      << run.seed << ": " << run.levels.size() << " levels)" << std::flush;
        }
    }
    if (progress) {
        *progress << "\r\033[K" << std::flush;
    }
    return runs;
}

} // namespace Fenwold
