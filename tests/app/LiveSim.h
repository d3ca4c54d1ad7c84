#pragma once

// A running `fenwold sim` driven a line at a time through its standard input, as a program
// drives it interactively, and killed with SIGKILL at a chosen moment: what a power cut, an
// out-of-memory kill or a task manager leaves on disk.
//
//   LiveSim sim({FENWOLD_BINARY, "sim", "--data-dir", dir, "--script", "-"}, errFile);
//   sim.Run("frames 120");          // returns once the command has run (a `state` echo)
//   Json state = sim.State();
//   sim.Kill();                     // SIGKILL, reaped
//
// KillAfter runs a list of commands in a fresh process and kills it after the last one: the
// data folder then holds what a kill at that moment leaves, ready for a restart with the
// ordinary harness (SimTest::Sim).

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace Fenwold::Testing {

class LiveSim {
public:
    using Json = nlohmann::ordered_json;

    // Starts argv[0] with the arguments argv[1..] (no shell), standard error into `errFile`.
    LiveSim(const std::vector<std::string>& argv, const std::filesystem::path& errFile) {
        int in[2] = {-1, -1};
        int out[2] = {-1, -1};
        if (::pipe(in) != 0 || ::pipe(out) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (int fd : {in[0], in[1], out[0], out[1]}) {
            posix_spawn_file_actions_addclose(&actions, fd);
        }
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        const int spawned = ::posix_spawn(&_pid, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        _in = in[1];
        _out = out[0];
        if (spawned != 0) {
            ADD_FAILURE() << "could not start " << argv[0] << ": " << std::strerror(spawned);
            _pid = -1;
        }
    }
    LiveSim(const LiveSim&) = delete;
    LiveSim& operator=(const LiveSim&) = delete;
    ~LiveSim() {
        Kill();
        for (int fd : {_in, _out}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    bool running() const { return _pid > 0; }

    // Runs script lines that print nothing themselves and waits until they have run: they
    // are followed by `state`, whose one output line comes back only after them. The state
    // then; null once the process has ended (a script error ends it).
    Json Run(const std::string& lines) {
        if (!Send(lines + "\nstate\n")) {
            return Json();
        }
        std::optional<std::string> text = ReadLine();
        if (!text) {
            return Json();
        }
        Json parsed = Json::parse(*text, nullptr, false);
        return parsed.is_discarded() ? Json() : parsed;
    }
    Json State() { return Run("# state"); }

    // SIGKILL, then reaps the process. Nothing it did not write by then reaches the disk.
    void Kill() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            int status = 0;
            ::waitpid(_pid, &status, 0);
            _pid = -1;
        }
    }

private:
    bool Send(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(_in, text.data() + done, text.size() - done);
            if (n <= 0) {
                return false;
            }
            done += std::size_t(n);
        }
        return true;
    }
    std::optional<std::string> ReadLine() {
        for (;;) {
            const std::size_t end = _buffer.find('\n');
            if (end != std::string::npos) {
                std::string line = _buffer.substr(0, end);
                _buffer.erase(0, end + 1);
                return line;
            }
            char chunk[65536];
            const ssize_t n = ::read(_out, chunk, sizeof chunk);
            if (n <= 0) {
                return std::nullopt;
            }
            _buffer.append(chunk, std::size_t(n));
        }
    }

    pid_t _pid = -1;
    int _in = -1;
    int _out = -1;
    std::string _buffer;
};

// Runs `lines` (script lines that print nothing) in a fresh `fenwold sim` started with
// `argv`, and kills it with SIGKILL once they have run. The state at the kill; null when
// the process ended before (a script error: see `errFile`).
inline nlohmann::ordered_json KillAfter(const std::vector<std::string>& argv, const std::string& lines,
                                        const std::filesystem::path& errFile) {
    LiveSim sim(argv, errFile);
    nlohmann::ordered_json state = sim.Run(lines);
    sim.Kill();
    return state;
}

} // namespace Fenwold::Testing
