/*
 * Turns lines of notes into sound files. readVoice() appends the notes of one voice to a Score,
 * and every voice starts at time zero, so voices sound together. synthesise() adds up the notes
 * with addNote() and only then scales the mix to its peak. packSound() encodes effects as Ogg and
 * music, which loops, as MP3, while synthesiseTune() hands back the samples of a tune that plays
 * once.
 */
#include <numbers>
#include <random>

#include "Tools/Packer/Bytes.h"
#include "Tools/Packer/Sound/Encoders.h"
#include "Tools/Packer/Steps.h"

namespace packer {

namespace {

// The loudest sample of a finished effect at volume 1, where 1 is full scale.
constexpr double kEffectPeak = 0.3;
constexpr double kMusicPeak = 0.18;
constexpr double kSoundsLongestSeconds = 180;
/// After this many of its release times, a note is inaudible.
constexpr double kTailLength = 6;

/// A timbre. Times are in seconds; `decay` and `release` are those in which the sound falls to about a third.
struct Instrument {
    struct Partial {
        // A factor on the note's pitch. Ratios close together beat: the pad's 1 and 1.004 differ
        // by 1.76 Hz at A4.
        double ratio = 0;
        double level = 0;
    };

    std::string_view name;
    double attack = 0;
    double decay = 0;
    double release = 0;
    /// The level of noise, filtered above the note's pitch.
    double noise = 0;
    std::array<Partial, 4> partials{};
};

// Partials that are left out have level 0 and add nothing, so "air", which has none, is noise
// alone.
constexpr Instrument kInstruments[] = {
    {"wood", 0.001, 0.025, 0.02, 0.3, {{{1, 1}, {2.6, 0.35}}}},
    {"pluck", 0.003, 0.35, 0.12, 0, {{{1, 1}, {2, 0.45}, {3, 0.2}, {4, 0.08}}}},
    {"bell", 0.002, 0.4, 0.2, 0, {{{1, 1}, {2, 0.3}, {3.01, 0.15}, {4.2, 0.08}}}},
    {"metal", 0.001, 0.09, 0.09, 0.2, {{{1, 1}, {1.48, 0.7}, {2.76, 0.5}, {4.1, 0.3}}}},
    {"flute", 0.04, 3, 0.06, 0.02, {{{1, 1}, {2, 0.15}, {3, 0.05}}}},
    {"horn", 0.03, 2, 0.04, 0, {{{1, 1}, {2, 0.7}, {3, 0.45}, {4, 0.25}}}},
    {"pad", 0.4, 8, 0.35, 0, {{{1, 1}, {1.004, 0.6}, {2, 0.25}, {3, 0.06}}}},
    {"drum", 0.002, 0.08, 0.06, 1, {{{1, 1}, {1.6, 0.3}}}},
    {"air", 0.05, 0.4, 0.05, 1, {}},
};

/// One note; it glides from the first pitch to the second, in hertz.
struct Note {
    // Points into kInstruments, which lives as long as the program, so notes can be copied freely.
    const Instrument* instrument = nullptr;
    double start = 0;
    double length = 0;
    double from = 0;
    double to = 0;
    double level = 1;
};

/// The notes of a sound, and the seconds that its longest voice takes.
struct Score {
    std::vector<Note> notes;
    // Excludes the release that rings on after the last note.
    double length = 0;
};

/// Reads "A4", "F#3" or "Bb5".
double readPitch(const std::string& name, const Position& at) {
    // A letter's place is its distance from C in semitones, and dots stand for the altered notes:
    // C is 0, E 4, F 5, A 9.
    constexpr std::string_view kSemitones = "C.D.EF.G.A.B";
    const bool isAltered = name.size() == 3 && (name[1] == '#' || name[1] == 'b');
    if ((name.size() != 2 && !isAltered) || name[0] < 'A' || name[0] > 'G' || name.back() < '0' || name.back() > '8')
        fail(at, "unknown note '{}'", name);
    const int semitone = int(kSemitones.find(name[0])) + (isAltered ? (name[1] == '#' ? 1 : -1) : 0);
    // Counts from A4, semitone 9 of octave 4, at 440 Hz. "F#3" is semitone 6 one octave down, so
    // the exponent is -1 - 3/12, about 185 Hz. "Cb4" is semitone -1, which correctly falls to B3.
    return 440 * std::exp2((name.back() - '4') + (semitone - 9) / 12.0);
}

/// Reads "INSTRUMENT NOTES..." from the word at `first` on.
void readVoice(Score& score, const Arguments& arguments, size_t first, double step, double level) {
    const Position& at = arguments.at;
    const auto instrument = std::ranges::find(kInstruments, arguments.word(first, "an instrument"), &Instrument::name);
    if (instrument == std::end(kInstruments)) fail(at, "unknown instrument '{}'", arguments.plain[first]);
    arguments.word(first + 1, "a note");
    // Written as a negation so that a step that is not a number fails too. The count includes the
    // words before the notes, so it slightly overstates the length. A positive step also keeps
    // addNote() from dividing by a zero length.
    if (!(step >= 0.001 && step * arguments.plain.size() <= kSoundsLongestSeconds))
        fail(at, "a step takes a millisecond or more, and a sound up to {} s", kSoundsLongestSeconds);
    // Index of the first note that "_" prolongs. It starts at the end of the list, so a leading
    // "_" cannot lengthen an earlier voice.
    size_t sounding = score.notes.size();
    double time = 0;
    for (const std::string& word : std::span(arguments.plain).subspan(first + 1)) {
        if (word == "|") continue;
        // With a step of 0.4, "A4+C5 _ - E4" gives two notes of 0.8 s from 0, a rest, and E4 at
        // 1.2 s. "-" moves the index past all notes, so nothing grows, and "|" takes no time.
        if (word != "_") sounding = score.notes.size();
        if (word != "_" && word != "-") {
            for (const std::string& tone : split(word, '+')) {
                // "A4>E5" glides. Without '>' the first and the last part are the same, and the
                // pitch stays.
                const auto ends = split(tone, '>');
                score.notes.push_back({instrument, time, 0, readPitch(ends[0], at), readPitch(ends.back(), at), level});
            }
        }
        for (Note& note : std::span(score.notes).subspan(sounding)) note.length += step;
        time += step;
    }
    score.length = std::max(score.length, time);
}

void addNote(Samples& samples, const Note& note) {
    constexpr double kTurn = 2 * std::numbers::pi;
    const Instrument& instrument = *note.instrument;
    const size_t first = size_t(note.start * kSampleRate);
    const size_t count = size_t((note.length + instrument.release * kTailLength) * kSampleRate);
    samples.resize(std::max(samples.size(), first + count));
    // Starts from the default seed for every note, so the same text gives the same noise on each
    // run.
    std::minstd_rand chance;
    double phase = 0;
    double noise = 0;
    for (size_t index = 0; index < count; ++index) {
        const double time = double(index) / kSampleRate;
        const double turn = kTurn * std::lerp(note.from, note.to, std::min(1.0, time / note.length)) / kSampleRate;
        // The phase is summed up sample by sample, which keeps the wave unbroken while the pitch
        // glides.
        phase += turn;
        // A smoothing filter that follows the pitch: a low note moves less towards each random
        // value, which dulls its noise. The division by the root below makes up for the level this
        // costs.
        noise = std::lerp(noise, 2.0 * chance() / chance.max() - 1, std::min(turn, 1.0));
        double value = instrument.noise * noise / std::sqrt(turn);
        for (const auto& [ratio, level] : instrument.partials) value += level * std::sin(phase * ratio);
        // Decay counts from the start and release from the note's end. A bell held for 0.4 s, its
        // decay time, has fallen to exp(-1), about 0.37.
        const double fall = time / instrument.decay + std::max(0.0, time - note.length) / instrument.release;
        samples[first + index] += float(value * note.level * std::min(1.0, time / instrument.attack) * std::exp(-fall));
    }
}

Samples synthesise(const Score& score, bool loops, double peak) {
    const size_t length = size_t(score.length * kSampleRate);
    Samples samples(length);
    for (const Note& note : score.notes) addNote(samples, note);
    // The tail has to be folded in before resize() drops it. The remainder lets a tail longer than
    // the loop wrap repeatedly: with 100 samples, sample 250 lands on 50.
    if (loops) {
        // What rings on past the end is heard at the beginning.
        for (size_t index = length; index < samples.size(); ++index) samples[index % length] += samples[index];
        samples.resize(length);
    }
    // The floor keeps silence from dividing by zero.
    float loudest = 1e-6f;
    for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
    for (float& sample : samples) sample *= float(peak / loudest);
    return samples;
}

void packSound(Pack& pack, const Line& line) {
    const Arguments arguments = line.arguments();
    arguments.allow({"step", "volume"});
    const std::string& kind = arguments.word(0, "a keyword");
    if (kind != "effect" && kind != "music") fail(line.at, "unknown keyword '{}' (known: effect, music)", kind);
    const bool isMusic = kind == "music";
    const double step = arguments.number("step", isMusic ? 0.4 : 0.08);
    const double peak = std::clamp(arguments.number("volume", 1) * (isMusic ? kMusicPeak : kEffectPeak), 0.0, 1.0);

    Score score;
    std::string inputs = line.text;
    // The voice may stand on the line itself, from its third word on, or below it, or both. With
    // no indented lines it is required here.
    if (arguments.plain.size() > 2 || line.children.empty()) readVoice(score, arguments, 2, step, 1);
    for (const Line& child : line.children) {
        const Arguments voice = child.arguments();
        voice.allow({"step", "volume"});
        readVoice(score, voice, 0, voice.number("step", step), voice.number("volume", 1));
        // Every line that shapes the sound has to be in the inputs, or a change to it would leave
        // them the same.
        inputs += '\n' + child.text;
    }
    const auto produce = [=] { return (isMusic ? encodeMp3 : encodeOgg)(synthesise(score, isMusic, peak)); };
    // "hit,tap" writes the same sound under two names.
    for (const std::string& name : split(arguments.word(1, "a name"), ',')) {
        pack.make(isMusic ? "app/audio/" + name + ".mp3" : "app/audio/sound/" + name + ".ogg", inputs, produce,
                  line.at);
    }
}

}  // namespace

Samples synthesiseTune(const Line& line) {
    const Arguments arguments = line.arguments();
    arguments.allow({"step", "volume"});
    const double step = arguments.number("step", 0.4);
    Score score;
    for (const Line& child : line.children) {
        const Arguments voice = child.arguments();
        voice.allow({"step", "volume"});
        readVoice(score, voice, 0, voice.number("step", step), voice.number("volume", 1));
    }
    if (score.notes.empty()) fail(line.at, "a tune needs a voice");
    // Does not loop, so the last notes ring out past the score's length.
    return synthesise(score, false, std::clamp(arguments.number("volume", 1) * kMusicPeak, 0.0, 1.0));
}

void packSounds(Pack& pack) {
    for (const Source& source : pack.sources("Sounds", ".sounds")) {
        for (const Line& line : source.lines()) packSound(pack, line);
    }
}

}  // namespace packer
