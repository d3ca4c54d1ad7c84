#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Fenwold {

// The diagnostic console: lines on stderr with their level. A test that expects a
// message silences the console with a Capture and asserts on what was captured.
class Console {
public:
    enum class Level { Info, Warning, Error };

    struct Line {
        Level level = Level::Info;
        std::string text;
    };

    static void Log(std::string_view text) { Write(Level::Info, text); }
    static void Warning(std::string_view text) { Write(Level::Warning, text); }
    static void Error(std::string_view text) { Write(Level::Error, text); }
    static void Write(Level level, std::string_view text);

    // While alive, console lines are collected here instead of printed.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Line>& Lines() const { return _lines; }
        bool Contains(std::string_view fragment) const;

    private:
        friend class Console;
        Capture* _previous = nullptr;
        std::vector<Line> _lines;
    };

private:
    static inline Capture* _capture = nullptr;
};

} // namespace Fenwold
