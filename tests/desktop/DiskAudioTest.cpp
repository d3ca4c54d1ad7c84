// The game's sound as it leaves the real front end: SDL's disk audio driver writes the
// stream to a file, and the file is heard at the moments the game made its sounds.

#include "app/SimRunner.h"
#include "app/play/PlayGame.h"
#include "app/play/PlaySounds.h"
#include "app/play/PlaySprites.h"
#include "game/core/ManagerContainer.h"
#include "game/data/SoundNames.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPaths.h"
#include "platform/desktop/FrontEnd.h"
#include "platform/device/Sound.h"
#include "platform/loop/Time.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Fenwold {
namespace {

namespace fs = std::filesystem;
constexpr float FrameDt = 1.0f / 60.0f;
constexpr int Rate = 44100;

class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fenwold-audio-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (root / "out.raw").c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "0", 1);
        SimOptions options;
        options.dataDir = root / "data";
        options.contentDir = FENWOLD_CONTENT_DIR;
        options.clock = "2026-12-01T10:00";
        sim = std::make_unique<SimRunner>(options);
        std::ostringstream err;
        ASSERT_EQ(sim->Boot(err), 0) << err.str();
    }
    void TearDown() override {
        game.reset();
        front.reset();
        sim.reset();
        ::unsetenv("SDL_AUDIODRIVER");
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The window with the game's sounds; `music` false leaves the loops out, so the effects
    // stand against silence.
    void Open(bool soundsOn, bool music) {
        FrontEnd::Options options;
        options.settings.width = 270;
        options.settings.height = 480;
        options.settings.sounds = soundsOn;
        options.pictures = PlaySprites::Picture;
        options.sounds = [music](const std::string& name) -> std::optional<SoundRecipe> {
            std::optional<SoundRecipe> recipe = PlaySounds::Recipe(name);
            if (recipe && recipe->length > 0.0f && !music) {
                return std::nullopt;
            }
            return recipe;
        };
        options.clock = [] { return Time::unscaledTime(); };
        front = std::make_unique<FrontEnd>();
        std::string error;
        ASSERT_TRUE(front->Open(options, error)) << error;
        game = std::make_unique<PlayGame>(sim->host());
        front->ApplyViewport(game->scene(), game->interface());
        front->AttachDevices();
        ASSERT_TRUE(front->audioOpen()) << front->audioError();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(front->Frame(*game, FrameDt));
        }
    }
    void Command(const std::string& line) {
        std::ostringstream out;
        (void)sim->Command(line, out);
    }
    nlohmann::json State() {
        std::ostringstream out;
        EXPECT_FALSE(sim->Command("state", out).has_value());
        return nlohmann::json::parse(out.str());
    }
    // Closes the window (the device plays out what the game made) and reads the stream:
    // one channel, as both carry the same mix.
    std::vector<std::int16_t> Heard() {
        game.reset();
        front.reset();
        std::ifstream in(root / "out.raw", std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<std::int16_t> mono(bytes.size() / 4);
        for (std::size_t i = 0; i < mono.size(); ++i) {
            std::memcpy(&mono[i], &bytes[i * 4], sizeof(std::int16_t));
        }
        return mono;
    }
    static double Rms(const std::vector<std::int16_t>& s, double from, double to) {
        const auto a = std::size_t(std::max(0.0, from * Rate));
        const auto b = std::min(s.size(), std::size_t(std::max(0.0, to * Rate)));
        if (b <= a) {
            return 0.0;
        }
        double sum = 0.0;
        for (std::size_t i = a; i < b; ++i) {
            sum += double(s[i]) * double(s[i]);
        }
        return std::sqrt(sum / double(b - a));
    }
    static int Peak(const std::vector<std::int16_t>& s) {
        int peak = 0;
        for (std::int16_t v : s) {
            peak = std::max(peak, std::abs(int(v)));
        }
        return peak;
    }

    fs::path root;
    std::unique_ptr<SimRunner> sim;
    std::unique_ptr<FrontEnd> front;
    std::unique_ptr<PlayGame> game;
};

// Well above the limiter's rounding and a faded tail; a sound at a tenth of its loudness.
constexpr double NoiseFloor = 200.0;

TEST_F(DiskAudio, EachMomentIsHeardWithinAFewFramesOfItAndNothingClips) {
    Open(true, false);
    Frames(30);
    Command("tap ReadyToPlayScreen.tapToPlay");
    Command("until Move max 30");
    // The moments the game reached, each with the frame's start and end on the clock.
    struct Moment {
        double from = -1.0;
        double to = -1.0;
    };
    Moment coins;
    Moment towerFall;
    Moment win;
    nlohmann::json last = State();
    for (int frame = 0; frame < 60 * 90 && win.to < 0.0; ++frame) {
        // A player's taps: the towers and the squads nearest the convoy, twice a second.
        if (frame % 30 == 0) {
            for (const char* tap : {"tap tower 0", "tap tower 1", "tap squad 0", "tap squad 1"}) {
                Command(tap);
            }
        }
        const double before = Time::unscaledTime();
        Frames(1);
        const double after = Time::unscaledTime();
        const nlohmann::json now = State();
        if (coins.to < 0.0 && now["coins"].get<long long>() > last["coins"].get<long long>()) {
            coins = {before, after};
        }
        const auto fallen = [](const nlohmann::json& s) {
            int count = 0;
            for (const auto& tower : s["towers"]) {
                count += tower["fallen"].get<bool>() ? 1 : 0;
            }
            return count;
        };
        if (towerFall.to < 0.0 && fallen(now) > fallen(last)) {
            towerFall = {before, after};
        }
        if (now["state"] == "WIN" && last["state"] != "WIN") {
            win = {before, after};
        }
        last = now;
    }
    ASSERT_GT(coins.to, 0.0) << "no coins were paid";
    ASSERT_GT(towerFall.to, 0.0) << "no tower fell";
    ASSERT_GT(win.to, 0.0) << "the level was not won";
    // The game asked for each by name, once for the win.
    EXPECT_GE(Sound::Count(SoundNames::Coin), 1);
    EXPECT_GE(Sound::Count(SoundNames::TowerFall), 1);
    EXPECT_EQ(Sound::Count(SoundNames::Win), 1);
    EXPECT_EQ(Sound::Count(SoundNames::Lose), 0);
    Frames(30);
    const std::vector<std::int16_t> heard = Heard();
    ASSERT_GE(heard.size(), std::size_t(win.to * Rate));
    // The sound starts within the frame that made it and lasts a few frames.
    for (const auto& [what, moment] : {std::pair{"coins", coins}, {"tower fall", towerFall}, {"win", win}}) {
        EXPECT_GT(Rms(heard, moment.from, moment.to + 3 * FrameDt), NoiseFloor)
            << what << " at " << moment.from;
    }
    // The first half second of the lobby, before any tap, is silent without music.
    EXPECT_LT(Rms(heard, 0.0, 0.4), 1.0);
    EXPECT_LT(Peak(heard), 32767);
}

TEST_F(DiskAudio, WithTheSwitchOffNothingIsHeardNotEvenTheMusic) {
    Open(false, true);
    Frames(20);
    Command("tap ReadyToPlayScreen.tapToPlay");
    Command("until Move max 30");
    Command("tap tower 0");
    Frames(120);
    EXPECT_GT(Sound::TotalCount(), 0);
    const std::vector<std::int16_t> heard = Heard();
    ASSERT_GT(heard.size(), std::size_t(2 * Rate));
    EXPECT_EQ(Peak(heard), 0);
}

TEST_F(DiskAudio, TheLobbyPlaysItsLoopUntilTheSoundsButtonTurnsItOff) {
    Open(true, true);
    Frames(90);
    Command("tap ReadyToPlayScreen.settings");
    Frames(5);
    const double tapped = Time::unscaledTime();
    Command("tap SettingsWindow.soundsBtn");
    EXPECT_FALSE(Sound::enabled());
    Frames(60);
    EXPECT_FALSE(front->Settings().sounds);
    const std::vector<std::int16_t> heard = Heard();
    EXPECT_GT(Rms(heard, 0.3, 1.4), NoiseFloor);
    // The button's own click may ring out; after it, silence.
    EXPECT_EQ(
        Peak(std::vector<std::int16_t>(heard.begin() + std::ptrdiff_t((tapped + 0.2) * Rate), heard.end())),
        0);
    EXPECT_LT(Peak(heard), 32767);
}

} // namespace
} // namespace Fenwold
