/*
 * Builds sounds as lists of timed notes rather than loading them. Short effects are written note
 * by note with Tone, which takes pitch in semitones, and Sweep, which takes hertz; Loop expands a
 * compact Tune into the notes of a music loop. Table gathers them all by name when first asked,
 * and Recipe and Names only read from it afterwards. Times are in seconds, except inside a Tune,
 * where they are in beats.
 */
#include "app/play/PlaySounds.h"

#include "game/data/SoundNames.h"

#include <cmath>
#include <initializer_list>
#include <map>

namespace Fenwold {

namespace {

using Wave = SoundRecipe::Wave;
using Note = SoundRecipe::Note;

// Semitones from A4 (440 Hz).
float Hz(float semitones) {
    // Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz and 0 gives 440 Hz.
    return 440.0f * std::pow(2.0f, semitones / 12.0f);
}

// Pitches are semitones, and so is glideTo, where 0 means no glide; a glide that ends on A4 itself
// therefore cannot be asked for here.
Note Tone(float start, float length, float semitones, Wave wave, float volume, float decay = 0.0f,
          float glideTo = 0.0f) {
    Note note;
    note.start = start;
    note.length = length;
    note.frequency = Hz(semitones);
    note.endFrequency = glideTo != 0.0f ? Hz(glideTo) : 0.0f;
    note.wave = wave;
    note.volume = volume;
    note.decay = decay;
    return note;
}

// Like Tone, but both ends are plain hertz, which suits thuds that are not tuned to a scale.
Note Sweep(float start, float length, float from, float to, Wave wave, float volume, float decay) {
    Note note;
    note.start = start;
    note.length = length;
    note.frequency = from;
    note.endFrequency = to;
    note.wave = wave;
    note.volume = volume;
    note.decay = decay;
    return note;
}

// Sets the notes only; the recipe's length keeps its default, whereas Loop fills it in.
SoundRecipe Effect(std::initializer_list<Note> notes) {
    SoundRecipe recipe;
    recipe.notes = notes;
    return recipe;
}

// A loop of `bars` bars of four beats: the melody as (semitones, beats) steps (a step
// below −90 is a rest), a bass note per half bar, and an optional beat.
struct Tune {
    // Beats per minute; at 100 a beat lasts 0.6 s.
    float bpm = 100.0f;
    std::vector<std::pair<float, float>> melody;
    std::vector<float> bass; // one per half bar
    Wave lead = Wave::Triangle;
    float leadVolume = 0.35f;
    // Handed unchanged to each melody note, as the lead volume is.
    float leadDecay = 3.0f;
    Wave low = Wave::Sine;
    float lowVolume = 0.4f;
    float drone = -100.0f; // a held note under everything, semitones (or none)
    bool shaker = false;
    bool bells = false; // an echo of each melody note an octave up
};

// Lays out melody, bass, drone and shaker in turn. They overlap in time, since each note carries
// its own start, so the order of the list is not the order of playing.
SoundRecipe Loop(const Tune& tune) {
    SoundRecipe recipe;
    const float beat = 60.0f / tune.bpm;
    float at = 0.0f;
    for (const auto& [semitones, beats] : tune.melody) {
        // A rest adds no note but still moves the time on below, so a step of -100 for 2 beats is
        // two beats of silence in the melody.
        if (semitones > -90.0f) {
            // Sounding for 95% of its step leaves a small gap, so repeated pitches are heard as
            // separate notes.
            recipe.notes.push_back(
                Tone(at, beats * beat * 0.95f, semitones, tune.lead, tune.leadVolume, tune.leadDecay));
            if (tune.bells) {
                // The echo comes half a beat late and 12 semitones up, which is twice the
                // frequency.
                recipe.notes.push_back(
                    Tone(at + 0.5f * beat, beats * beat, semitones + 12.0f, Wave::Sine, 0.12f, 4.0f));
            }
        }
        at += beats * beat;
    }
    // The melody alone sets the loop's length; the bass neither stretches nor shortens it. Frost
    // has 32 beats at 72 a minute, about 26.7 s.
    recipe.length = at;
    // Half of a four-beat bar is two beats, the spacing of the bass entries.
    const float half = 2.0f * beat;
    for (std::size_t i = 0; i < tune.bass.size(); ++i) {
        recipe.notes.push_back(
            Tone(float(i) * half, half * 0.9f, tune.bass[i], tune.low, tune.lowVolume, 1.5f));
        // Each bass entry also gives a quieter note a fifth higher on the following beat: -24 (110
        // Hz) is answered by -17 (about 165 Hz) at 60% of the volume.
        recipe.notes.push_back(Tone(float(i) * half + beat, beat * 0.8f, tune.bass[i] + 7.0f, tune.low,
                                    0.6f * tune.lowVolume, 2.5f));
    }
    // Two notes as long as the whole loop, the second a fifth above. The default of -100 falls
    // below the limit and adds neither.
    if (tune.drone > -90.0f) {
        recipe.notes.push_back(Tone(0.0f, at, tune.drone, Wave::Saw, 0.08f));
        recipe.notes.push_back(Tone(0.0f, at, tune.drone + 7.0f, Wave::Sine, 0.1f));
    }
    if (tune.shaker) {
        // One shake every half beat. The 0.01 s margin keeps a rounding error in the summed time
        // from adding a shake at the very end, where it would fall together with the first one of
        // the next round.
        for (float t = 0.0f; t + 0.01f < at; t += 0.5f * beat) {
            Note shake = Tone(t, 0.07f, 60.0f, Wave::Noise, 0.12f, 40.0f);
            recipe.notes.push_back(shake);
        }
    }
    return recipe;
}

const std::map<std::string, SoundRecipe>& Table() {
    // Built once, on the first call, and unchanged after that, so the reference handed out stays
    // valid until the program ends.
    static const std::map<std::string, SoundRecipe> table = [] {
        std::map<std::string, SoundRecipe> t;
        // A glide from 880 Hz up to about 1319 Hz, with a shorter click two octaves above its
        // start.
        t[SoundNames::Tap] = Effect({Tone(0.0f, 0.09f, 12.0f, Wave::Sine, 0.6f, 25.0f, 19.0f),
                                     Tone(0.0f, 0.04f, 36.0f, Wave::Triangle, 0.2f, 60.0f)});
        t[SoundNames::Button] = Effect({Tone(0.0f, 0.07f, 7.0f, Wave::Square, 0.25f, 30.0f),
                                        Tone(0.0f, 0.09f, 14.0f, Wave::Sine, 0.3f, 25.0f)});
        // The second note starts as the first ends, at 0.07 s, and is doubled an octave higher (31
        // and 43).
        t[SoundNames::Coin] = Effect({Tone(0.0f, 0.07f, 26.0f, Wave::Square, 0.25f, 8.0f),
                                      Tone(0.07f, 0.3f, 31.0f, Wave::Square, 0.25f, 9.0f),
                                      Tone(0.07f, 0.3f, 43.0f, Wave::Sine, 0.15f, 12.0f)});
        // A burst of noise over a thud falling from 180 to 60 Hz.
        t[SoundNames::Hit] = Effect({Tone(0.0f, 0.12f, 27.0f, Wave::Noise, 0.5f, 28.0f),
                                     Sweep(0.0f, 0.14f, 180.0f, 60.0f, Wave::Sine, 0.6f, 18.0f)});
        // Layers starting at 0, 0.05 and 0.35 s; the longest, the noise from 0.05 s, ends at 1.25
        // s.
        t[SoundNames::TowerFall] = Effect({Tone(0.0f, 0.25f, 40.0f, Wave::Noise, 0.5f, 12.0f),
                                           Tone(0.05f, 1.2f, 0.0f, Wave::Noise, 0.6f, 3.0f),
                                           Sweep(0.0f, 1.0f, 95.0f, 35.0f, Wave::Sine, 0.7f, 3.0f),
                                           Tone(0.35f, 0.5f, 20.0f, Wave::Noise, 0.3f, 6.0f)});
        // A rising major chord, 15, 19 and 22, each note starting before the last one has ended.
        t[SoundNames::PickUp] = Effect({Tone(0.0f, 0.08f, 15.0f, Wave::Triangle, 0.45f, 10.0f),
                                        Tone(0.06f, 0.08f, 19.0f, Wave::Triangle, 0.45f, 10.0f),
                                        Tone(0.12f, 0.2f, 22.0f, Wave::Triangle, 0.45f, 8.0f)});
        // The glide climbs two octaves, from 3 to 27, and the two higher notes enter before it is
        // over.
        t[SoundNames::Merge] = Effect({Tone(0.0f, 0.35f, 3.0f, Wave::Sine, 0.5f, 4.0f, 27.0f),
                                       Tone(0.2f, 0.3f, 34.0f, Wave::Triangle, 0.25f, 10.0f),
                                       Tone(0.28f, 0.3f, 39.0f, Wave::Triangle, 0.2f, 10.0f)});
        t[SoundNames::Purchase] = Effect({Tone(0.0f, 0.06f, 60.0f, Wave::Noise, 0.35f, 40.0f),
                                          Tone(0.02f, 0.18f, 31.0f, Wave::Square, 0.22f, 10.0f),
                                          Tone(0.12f, 0.35f, 36.0f, Wave::Square, 0.22f, 7.0f)});
        // Two low falling notes: a purchase the coins cannot pay.
        t[SoundNames::Refused] = Effect({Tone(0.0f, 0.08f, -10.0f, Wave::Square, 0.22f, 12.0f),
                                         Tone(0.09f, 0.14f, -15.0f, Wave::Square, 0.22f, 10.0f)});
        // A soft rising chime: the companion's heal.
        t[SoundNames::Heal] = Effect({Tone(0.0f, 0.3f, 24.0f, Wave::Sine, 0.35f, 6.0f, 28.0f),
                                      Tone(0.08f, 0.35f, 31.0f, Wave::Sine, 0.3f, 6.0f),
                                      Tone(0.16f, 0.45f, 36.0f, Wave::Triangle, 0.2f, 5.0f)});
        // Both pitched layers rise by an octave, -24 to -12 and -5 to 7, under the same stretch of
        // noise.
        t[SoundNames::Rage] = Effect({Tone(0.0f, 0.6f, -24.0f, Wave::Saw, 0.4f, 2.5f, -12.0f),
                                      Tone(0.0f, 0.6f, 10.0f, Wave::Noise, 0.35f, 4.0f),
                                      Tone(0.1f, 0.5f, -5.0f, Wave::Square, 0.15f, 3.0f, 7.0f)});
        // Over within 25 ms, so ticks further apart than that do not overlap.
        t[SoundNames::RouletteTick] = Effect({Tone(0.0f, 0.025f, 38.0f, Wave::Square, 0.25f, 90.0f)});
        // The notes of a major chord, 3, 7 and 10, struck together.
        t[SoundNames::RouletteStop] = Effect({Tone(0.0f, 0.45f, 3.0f, Wave::Triangle, 0.3f, 4.0f),
                                              Tone(0.0f, 0.45f, 7.0f, Wave::Triangle, 0.3f, 4.0f),
                                              Tone(0.0f, 0.45f, 10.0f, Wave::Triangle, 0.3f, 4.0f)});
        // The same chord as RouletteStop, played one note at a time, then held from 0.39 s with
        // 15, the octave of 3, on top.
        t[SoundNames::Win] = Effect({Tone(0.0f, 0.13f, 3.0f, Wave::Square, 0.25f, 3.0f),
                                     Tone(0.13f, 0.13f, 7.0f, Wave::Square, 0.25f, 3.0f),
                                     Tone(0.26f, 0.13f, 10.0f, Wave::Square, 0.25f, 3.0f),
                                     Tone(0.39f, 0.7f, 15.0f, Wave::Square, 0.25f, 2.0f),
                                     Tone(0.39f, 0.7f, 10.0f, Wave::Triangle, 0.3f, 2.0f),
                                     Tone(0.39f, 0.7f, 3.0f, Wave::Triangle, 0.3f, 2.0f)});
        // Steps down a semitone every 0.3 s, with the last note held until 1.7 s.
        t[SoundNames::Lose] = Effect({Tone(0.0f, 0.3f, -2.0f, Wave::Triangle, 0.45f, 1.5f),
                                      Tone(0.3f, 0.3f, -3.0f, Wave::Triangle, 0.45f, 1.5f),
                                      Tone(0.6f, 0.3f, -4.0f, Wave::Triangle, 0.45f, 1.5f),
                                      Tone(0.9f, 0.8f, -5.0f, Wave::Triangle, 0.45f, 1.0f)});
        t[SoundNames::CortegeDestroyed] = Effect({Tone(0.0f, 1.2f, -10.0f, Wave::Noise, 0.7f, 2.5f),
                                                  Sweep(0.0f, 1.0f, 80.0f, 28.0f, Wave::Sine, 0.8f, 2.5f),
                                                  Tone(0.0f, 0.2f, 40.0f, Wave::Noise, 0.4f, 12.0f)});

        Tune lobby;
        lobby.bpm = 112.0f;
        lobby.melody = {{3, 1}, {7, 1},  {10, 1}, {7, 1},     {12, 1.5f}, {10, 0.5f}, {7, 2},
                        {5, 1}, {7, 1},  {3, 1},  {0, 1},     {3, 2},     {-100, 2},  {3, 1},
                        {7, 1}, {10, 1}, {15, 1}, {12, 1.5f}, {10, 0.5f}, {7, 2},     {5, 1},
                        {3, 1}, {0, 1},  {-2, 1}, {3, 3},     {-100, 1}};
        lobby.bass = {-21, -21, -16, -16, -19, -19, -21, -21};
        t[SoundNames::LobbyMusic] = Loop(lobby);

        Tune meadow;
        meadow.bpm = 100.0f;
        meadow.melody = {{-2, 1}, {2, 1},  {5, 1.5f}, {3, 0.5f}, {2, 1}, {0, 1}, {-2, 2},   {0, 1},
                         {2, 1},  {-2, 1}, {-5, 1},   {-2, 4},   {5, 1}, {7, 1}, {9, 1.5f}, {7, 0.5f},
                         {5, 1},  {2, 1},  {0, 2},    {-2, 1},   {0, 1}, {2, 1}, {0, 1},    {-2, 4}};
        meadow.bass = {-26, -26, -21, -21, -26, -26, -19, -26, -21, -21, -26, -26};
        meadow.lead = Wave::Triangle;
        meadow.shaker = true;
        // Arena music is keyed by the arena's name, and the lookup is exact, so a new spelling
        // needs a new key.
        t["Greenmarch"] = Loop(meadow);

        Tune dunes;
        dunes.bpm = 88.0f;
        dunes.melody = {{5, 1.5f}, {6, 0.5f}, {8, 1}, {10, 1},    {8, 1},     {6, 1}, {5, 2}, {3, 1},
                        {5, 1},    {6, 2},    {5, 4}, {12, 1.5f}, {10, 0.5f}, {8, 1}, {6, 1}, {8, 1},
                        {6, 1},    {5, 2},    {6, 1}, {3, 1},     {1, 2},     {5, 4}};
        dunes.bass = {-19, -19, -19, -18, -19, -19, -16, -19, -19, -18, -19, -19};
        dunes.lead = Wave::Saw;
        // Below the default 0.35, as a saw wave's many harmonics make it sound louder than a
        // triangle.
        dunes.leadVolume = 0.22f;
        // About 73 Hz; Loop adds its fifth at -24, which is 110 Hz.
        dunes.drone = -31.0f;
        dunes.shaker = true;
        t["Ashen Dunes"] = Loop(dunes);

        Tune frost;
        frost.bpm = 72.0f;
        frost.melody = {{12, 2}, {15, 1}, {14, 1}, {12, 2}, {7, 2},  {8, 2},  {7, 1},  {5, 1},  {3, 4},
                        {12, 2}, {15, 1}, {17, 1}, {19, 2}, {15, 2}, {14, 2}, {12, 1}, {10, 1}, {12, 4}};
        // Sixteen half bars make 32 beats, exactly the melody's length.
        frost.bass = {-24, -24, -28, -28, -24, -24, -26, -24, -24, -24, -28, -28, -26, -26, -24, -24};
        frost.lead = Wave::Sine;
        frost.leadVolume = 0.35f;
        frost.leadDecay = 1.2f;
        frost.low = Wave::Triangle;
        frost.lowVolume = 0.3f;
        frost.bells = true;
        t["Frostmere"] = Loop(frost);
        return t;
    }();
    return table;
}

} // namespace

// Hands back a copy, so a caller may change it without touching the table; an unknown name gives
// no recipe.
std::optional<SoundRecipe> PlaySounds::Recipe(const std::string& name) {
    const auto it = Table().find(name);
    if (it == Table().end()) {
        return std::nullopt;
    }
    return it->second;
}

// The names come out in sorted order, because the table is a map.
std::vector<std::string> PlaySounds::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Table()) {
        names.push_back(entry.first);
    }
    return names;
}

} // namespace Fenwold
