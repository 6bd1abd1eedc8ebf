/*
 * Turns the parsed JSON of the sound settings into the structs the game plays from, checking
 * ranges as it copies. Read walks the four sections in turn; the sound bank and a tune's
 * instruments both go through ReadPatch, so one set of patch rules covers effects and music. A
 * tune is built in steps: its instruments are numbered first, then each track looks up its number
 * by name and appends notes to one shared list, which is sorted by beat at the end. Bad input goes
 * to the node's Fail, and the code after such a call relies on it not returning.
 */
#include "content/loading/SoundsReader.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

using Range = NumberRange;

// The lookup result is used right after the Fail branch, so a name outside the table must never
// get past it. A new waveform needs an entry in the table and a word in the message.
engine::Waveform ReadWave(const JsonNode& node) {
    const std::string name = node.Name();
    static const std::map<std::string, engine::Waveform> waves = {{"sine", engine::Waveform::Sine},
                                                                  {"square", engine::Waveform::Square},
                                                                  {"triangle", engine::Waveform::Triangle},
                                                                  {"saw", engine::Waveform::Saw},
                                                                  {"noise", engine::Waveform::Noise}};
    const auto found = waves.find(name);
    if (found == waves.end())
        node.Fail("is \"" + name + "\", not one of sine, square, triangle, saw, noise");
    return found->second;
}

void ReadMixer(const JsonNode& node, engine::MixerSettings& m) {
    node.Object({"effectsVolume", "musicVolume", "ceiling", "duckThreshold", "duckDepth", "echoSeconds",
                 "echoFeedback"});
    m.effectsVolume = node["effectsVolume"].Float(Range::From(0, 1));
    m.musicVolume = node["musicVolume"].Float(Range::From(0, 1));
    m.ceiling = node["ceiling"].Float(Range::Above(0.1, 1));
    m.duckThreshold = node["duckThreshold"].Float(Range::Above(0, 1));
    m.duckDepth = node["duckDepth"].Float(Range::From(0, 1));
    // The mixer allocates its echo line once, for kMaxEchoSeconds, so a longer echo could not be
    // stored.
    m.echoSeconds = node["echoSeconds"].Float(Range::From(0, engine::Mixer::kMaxEchoSeconds));
    // Each pass round the echo line is multiplied by this, so it has to stay below 1 for the echo
    // to die away: at 0.9, ten passes leave about 35 percent.
    m.echoFeedback = node["echoFeedback"].Float(Range::From(0, 0.9));
}

// One JSON section fills two structs: the two recruit fields go to the recruit notes' own tuning,
// the rest to the general sound timing.
void ReadTiming(const JsonNode& node, GameSoundsTuning& t, AudioManagerTuning& recruitNotes) {
    node.Object({"digFullSpeed", "digSilenceSeconds", "clashGapSeconds", "clashPitchSemitones",
                 "deathPitchSemitones", "bridgeDelaySeconds", "recruitScaleDecaySeconds",
                 "recruitMinGapSeconds", "vibrateZoneMs", "vibrateWinMs", "vibrateLossMs"});
    t._digFullSpeed = node["digFullSpeed"].Float(Range::Above(0, 100));
    t._digSilenceSeconds = node["digSilenceSeconds"].Float(Range::Above(0, 5));
    t._clashGapSeconds = node["clashGapSeconds"].Float(Range::From(0, 5));
    t._clashPitchSemitones = node["clashPitchSemitones"].Float(Range::From(0, 24));
    t._deathPitchSemitones = node["deathPitchSemitones"].Float(Range::From(0, 24));
    t._bridgeDelaySeconds = node["bridgeDelaySeconds"].Float(Range::From(0, 5));
    recruitNotes._chromaticScaleDecayTime = node["recruitScaleDecaySeconds"].Float(Range::Above(0, 60));
    recruitNotes._minTimeBetweenSounds = node["recruitMinGapSeconds"].Float(Range::From(0, 5));
    t._vibrateZoneMs = node["vibrateZoneMs"].Int(0, 2000);
    t._vibrateWinMs = node["vibrateWinMs"].Int(0, 2000);
    t._vibrateLossMs = node["vibrateLossMs"].Int(0, 2000);
}

void ReadBank(const JsonNode& node, SoundBankData& b) {
    node.Object({"dig", "recruit", "clash", "death", "enemyDeath", "zoneTaken", "bridge", "rumble", "win",
                 "loss", "press", "release", "countdown", "levelStart"});
    b.dig = SoundsReader::ReadPatch(node["dig"]);
    b.recruit = SoundsReader::ReadPatch(node["recruit"]);
    b.clash = SoundsReader::ReadPatch(node["clash"]);
    b.death = SoundsReader::ReadPatch(node["death"]);
    b.enemyDeath = SoundsReader::ReadPatch(node["enemyDeath"]);
    b.zoneTaken = SoundsReader::ReadPatch(node["zoneTaken"]);
    b.bridge = SoundsReader::ReadPatch(node["bridge"]);
    b.rumble = SoundsReader::ReadPatch(node["rumble"]);
    b.win = SoundsReader::ReadPatch(node["win"]);
    b.loss = SoundsReader::ReadPatch(node["loss"]);
    b.press = SoundsReader::ReadPatch(node["press"]);
    b.release = SoundsReader::ReadPatch(node["release"]);
    b.countdown = SoundsReader::ReadPatch(node["countdown"]);
    b.levelStart = SoundsReader::ReadPatch(node["levelStart"]);
}

// One track: notes one after another from beat 0.
void ReadTrack(const JsonNode& node, const std::map<std::string, int>& instruments, engine::Tune& tune) {
    node.Object({"instrument", "notes"}, {"volume"});
    // The node is kept so that a failure is reported against the instrument field and not the
    // whole track.
    const JsonNode instrumentNode = node["instrument"];
    const std::string name = instrumentNode.Name();
    const auto instrument = instruments.find(name);
    if (instrument == instruments.end())
        instrumentNode.Fail("names no instrument of the tune: \"" + name + "\"");
    const float volume = node.Has("volume") ? node["volume"].Float(Range::From(0, 1)) : 1.0f;
    const JsonNode notesNode = node["notes"];
    std::istringstream words(notesNode.Text(20000));
    std::string word;
    // The running position in beats. "E5:0.5 G5 . C6:2" puts E5 at 0, G5 at 0.5, a rest at 1.5 and
    // C6 at 2.5, and ends at 4.5.
    float beat = 0.0f;
    int index = 0;
    while (words >> word) {
        ++index;
        const std::size_t colon = word.find(':');
        // Without a colon, find gives npos and substr takes the whole word, so the length stays at
        // one beat.
        const std::string pitch = word.substr(0, colon);
        float beats = 1.0f;
        if (colon != std::string::npos) {
            const std::string length = word.substr(colon + 1);
            char* end = nullptr;
            beats = std::strtof(length.c_str(), &end);
            // The empty test is needed for "C4:", where strtof reads nothing yet stops at the
            // terminator as a good number would. The negated comparison also refuses NaN, which a
            // plain "beats <= 0" would let through.
            if (length.empty() || *end != '\0' || !(beats > 0.0f) || beats > 64.0f)
                notesNode.Fail("note " + std::to_string(index) + " \"" + word +
                               "\": the length after ':' must be a number of beats above 0 and at most 64");
        }
        float semitone = 0.0f;
        if (pitch != "." && !SoundsReader::ParsePitch(pitch, semitone))
            notesNode.Fail("note " + std::to_string(index) + " \"" + word +
                           "\" is not a pitch such as C4, F#3 or Bb2, or '.' for a rest");
        if (pitch != ".") {
            // The list is shared by the tune's tracks, so the limit counts their notes together;
            // rests are not counted.
            if (static_cast<int>(tune.notes.size()) >= SoundsReader::kMaxNotes)
                notesNode.Fail("the tune has more than " + std::to_string(SoundsReader::kMaxNotes) +
                               " notes");
            tune.notes.push_back({beat, beats, semitone, instrument->second, volume});
        }
        // A rest moves the position on as a note does, it just adds nothing to the list.
        beat += beats;
        if (beat > SoundsReader::kMaxBeats)
            notesNode.Fail("runs past " + std::to_string(static_cast<int>(SoundsReader::kMaxBeats)) +
                           " beats");
    }
    // The tune lasts as long as its longest track. Rests at the end of a track count too, which is
    // how a loop gets silence before it starts again.
    tune.lengthBeats = std::max(tune.lengthBeats, beat);
}

engine::Tune ReadTune(const JsonNode& node, const std::string& name) {
    node.Object({"beatsPerMinute", "loop", "instruments", "tracks"});
    engine::Tune tune;
    tune.name = name;
    tune.beatsPerMinute = node["beatsPerMinute"].Float(Range::From(20, 400));
    tune.loop = node["loop"].Bool();
    // ReadTrack only ever raises the length, so it has to start from zero.
    tune.lengthBeats = 0.0f;
    const JsonNode instrumentsNode = node["instruments"];
    std::map<std::string, int> instruments;
    const std::size_t instrumentCount = instrumentsNode.Array(1, 8);
    for (std::size_t i = 0; i < instrumentCount; ++i) {
        const JsonNode instrument = instrumentsNode[i];
        instrument.Object({"name", "patch"});
        const std::string name = instrument["name"].Name();
        if (instruments.count(name))
            instrument["name"].Fail("names a second instrument \"" + name + "\"");
        // The number is taken before the patch is appended, so it is the index the patch is about
        // to get. Notes store this index, and the order of instruments must not change afterwards.
        instruments[name] = static_cast<int>(tune.instruments.size());
        tune.instruments.push_back(SoundsReader::ReadPatch(instrument["patch"]));
    }
    const JsonNode tracks = node["tracks"];
    const std::size_t count = tracks.Array(1, 16);
    for (std::size_t i = 0; i < count; ++i)
        ReadTrack(tracks[i], instruments, tune);
    // Tracks made only of rests pass ReadTrack, so this is checked once they have been merged.
    if (tune.notes.empty())
        tracks.Fail("hold no note");
    // Notes arrive track after track, but the mixer walks the list once and stops at the first
    // note not yet due, so they must be in beat order. The stable sort keeps notes of the same
    // beat in track order.
    std::stable_sort(tune.notes.begin(), tune.notes.end(),
                     [](const engine::TuneNote& a, const engine::TuneNote& b) { return a.beat < b.beat; });
    return tune;
}

} // namespace

// Accepts a capital letter A to G, one optional '#' or 'b', then an octave from 0 to 9.
// `semitones` is written only on success.
bool SoundsReader::ParsePitch(const std::string& text, float& semitones) {
    if (text.size() < 2 || text.size() > 4)
        return false;
    static constexpr int kFromC[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const char letter = text[0];
    if (letter < 'A' || letter > 'G')
        return false;
    int semitone = kFromC[letter - 'A'];
    std::size_t at = 1;
    if (text[at] == '#')
        ++semitone, ++at;
    else if (text[at] == 'b')
        --semitone, ++at;
    // An accidental may have used up the text: "C#" has no octave and is refused.
    if (at >= text.size())
        return false;
    // The length check above leaves at most three digits here, so the number cannot overflow.
    int octave = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return false;
        octave = octave * 10 + (text[at] - '0');
    }
    if (octave > 9)
        return false;
    // A is 9 semitones above C, so A4 comes out as 0. C4 gives 0 + 0 - 9 = -9, F#3 gives -12 + 6 -
    // 9 = -15 and Bb2 gives -24 + 10 - 9 = -23.
    semitones = static_cast<float>((octave - 4) * 12 + semitone - 9);
    return true;
}

// Only the wave and the volume are required. A field left out keeps the default of SoundPatch, so
// changing a default there changes the sounds that rely on it.
engine::SoundPatch SoundsReader::ReadPatch(const JsonNode& node) {
    node.Object({"wave", "volume"},
                {"frequency", "duty", "attack", "decay", "sustain", "hold", "release", "pitchDrop",
                 "pitchDropSeconds", "slide", "vibratoHz", "vibratoSemitones", "lowpassHz", "highpassHz",
                 "crushBits", "crushHz", "echo", "maxInstances"});
    engine::SoundPatch p;
    p.wave = ReadWave(node["wave"]);
    p.volume = node["volume"].Float(Range::From(0, 1));
    const auto optional = [&node](const char* field, float& value, Range range) {
        if (node.Has(field))
            value = node[field].Float(range);
    };
    optional("frequency", p.frequency, Range::Above(0, 20000));
    optional("duty", p.duty, Range::Above(0, 1));
    optional("attack", p.attack, Range::From(0, 10));
    optional("decay", p.decay, Range::From(0, 10));
    optional("sustain", p.sustain, Range::From(0, 1));
    optional("hold", p.hold, Range::From(0, 60));
    optional("release", p.release, Range::From(0, 10));
    optional("pitchDrop", p.pitchDrop, Range::From(-48, 48));
    optional("pitchDropSeconds", p.pitchDropSeconds, Range::From(0, 10));
    optional("slide", p.slide, Range::From(-200, 200));
    optional("vibratoHz", p.vibratoHz, Range::From(0, 50));
    optional("vibratoSemitones", p.vibratoSemitones, Range::From(0, 12));
    optional("lowpassHz", p.lowpassHz, Range::From(0, 20000));
    optional("highpassHz", p.highpassHz, Range::From(0, 20000));
    optional("crushHz", p.crushHz, Range::From(0, 48000));
    optional("echo", p.echo, Range::From(0, 1));
    if (node.Has("crushBits"))
        p.crushBits = node["crushBits"].Int(0, 16);
    // The mixer takes 0 as no limit on how many of this sound play at once; more than the number
    // of effect voices could never be reached.
    if (node.Has("maxInstances"))
        p.maxInstances = node["maxInstances"].Int(0, engine::Mixer::kEffectVoices);
    return p;
}

// Values are written straight into `sounds` as they are read, so a failure part way leaves it
// partly filled.
void SoundsReader::Read(const JsonNode& root, SoundsData& sounds) {
    root.Object({"mixer", "timing", "sounds", "music"});
    ReadMixer(root["mixer"], sounds.play._mixer);
    ReadTiming(root["timing"], sounds.play, sounds.recruitNotes);
    ReadBank(root["sounds"], sounds.sounds);
    const JsonNode music = root["music"];
    music.Object({"play", "won"});
    sounds.playMusic = ReadTune(music["play"], "play");
    sounds.wonMusic = ReadTune(music["won"], "won");
}
