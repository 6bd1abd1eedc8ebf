/*
 * Mixes effects and music into one mono stream. Start and StartNote claim voices from a fixed pool
 * whose first kMusicVoices belong to the tune and the rest to effects; Mix starts the notes due in
 * its block, then for each sample sums the voices by group, adds the echo, ducks the music under
 * the effects, and applies volumes, limiter and mute. Calls from outside change voices and
 * settings that Mix reads, and nothing here locks, so they must not overlap with it. An effect is
 * addressed by its id, which stops matching once its voice ends or is taken over.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/AudioClip.h"

namespace engine {

namespace {
// How fast the effects' loudness is followed for the ducking, and how fast the music goes down
// and comes back: quick enough to clear room for a blow, slow enough not to pump.
constexpr float kLevelSeconds = 0.03f;
constexpr float kDuckDownSeconds = 0.05f;
constexpr float kDuckUpSeconds = 0.5f;
// A switched group volume or mute glides over about this long: switched in one sample, the
// sound would stop (or start) with a click.
constexpr float kVolumeGlideSeconds = 0.01f;

// The share of the remaining distance to cover per sample so that about 63 percent is covered
// after `seconds`. For 0.01 s at 48000 Hz that is 1 - exp(-1/480), about 0.0021. `seconds` must be
// above zero.
float PerSample(float seconds, int rate) {
    return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(rate)));
}

bool PositiveFinite(float value) {
    return std::isfinite(value) && value > 0.0f;
}
} // namespace

Mixer::Mixer(int outputRate, MixerSettings settings)
    : _outputRate(std::max(outputRate, 1)), _settings(settings),
      _limiter(settings.ceiling, settings.limiterRelease, _outputRate),
      _echo(static_cast<std::size_t>(kMaxEchoSeconds * static_cast<float>(_outputRate)) + 1, 0.0f) {
    // The oscillators' tables are built here, on the game's thread, never in the first Mix.
    BandLimitedTables::Get();
    SetSettings(settings);
    // The gains start at their targets; otherwise the first sounds would fade in through the
    // glide.
    _effectsGain = settings.effectsVolume;
    _musicGain = settings.musicVolume;
    _muteGain = settings.muted ? 0.0f : 1.0f;
}

// Volumes and mute are only stored here; Mix glides towards them.
void Mixer::SetSettings(const MixerSettings& settings) {
    // Compared before the settings are overwritten. A new limiter starts with an empty delay and
    // full gain, which would be heard in running sound, so it is replaced only when its own values
    // change.
    const bool limiterChanged =
        settings.ceiling != _settings.ceiling || settings.limiterRelease != _settings.limiterRelease;
    _settings = settings;
    if (limiterChanged)
        _limiter = Limiter(settings.ceiling, settings.limiterRelease, _outputRate);
    const float echoSeconds =
        std::clamp(std::isfinite(settings.echoSeconds) ? settings.echoSeconds : 0.0f, 0.0f, kMaxEchoSeconds);
    // At least one sample, since the length is used as a divisor. The buffer keeps its full size
    // and only the part in use changes, so nothing is allocated.
    _echoLength = std::clamp<std::size_t>(
        static_cast<std::size_t>(echoSeconds * static_cast<float>(_outputRate)), 1, _echo.size());
    // A shorter echo may leave the index beyond the new end.
    _echoIndex %= _echoLength;
}

// Mix only marks a recorded voice as finished and leaves its clip in place. The reference is
// dropped here, from Start and PlayMusic, so freeing a clip's memory does not fall inside Mix.
void Mixer::LetGoOfFinished() {
    for (Voice& voice : _voices)
        if (!voice.active && voice.clip)
            voice.clip.reset();
}

// Picks in this order: the oldest voice of the same sound when its limit is reached, even if
// others are free; a free voice; a fading voice; the oldest one. With a limit of 2 and two copies
// playing, a third replaces the older copy. Fading copies count towards the limit.
Mixer::Voice& Mixer::FreeEffectVoice(const void* sound, int maxInstances) {
    Voice* oldest = nullptr;
    Voice* oldestSame = nullptr;
    Voice* free = nullptr;
    int same = 0;
    for (std::size_t i = kMusicVoices; i < kVoices; ++i) {
        Voice& voice = _voices[i];
        if (!voice.active) {
            if (!free)
                free = &voice;
            continue;
        }
        if (voice.sound == sound) {
            ++same;
            if (!oldestSame || voice.startedAt < oldestSame->startedAt)
                oldestSame = &voice;
        }
        // A fading voice gives way before a sounding one.
        const auto fading = [](const Voice& v) { return !v.sampled && v.synth.Releasing(); };
        const bool older = !oldest || (fading(voice) && !fading(*oldest)) ||
                           (fading(voice) == fading(*oldest) && voice.startedAt < oldest->startedAt);
        if (older)
            oldest = &voice;
    }
    if (maxInstances > 0 && same >= maxInstances && oldestSame)
        return *oldestSame;
    return free ? *free : *oldest;
}

// Returns 0 when nothing can be played, which includes a volume of zero. A clip with a patch is
// synthesized even if it also has samples, and `held` and `seed` matter only then.
Mixer::VoiceId Mixer::Start(const std::shared_ptr<const AudioClip>& clip, float pitch, float volume,
                            bool held, std::uint32_t seed) {
    LetGoOfFinished();
    if (!clip || !PositiveFinite(pitch) || !PositiveFinite(volume))
        return 0;
    const bool sampled = !clip->patch && !clip->samples.empty() && clip->channels > 0 && clip->sampleRate > 0;
    if (!clip->patch && !sampled)
        return 0;
    const int maxInstances = clip->patch ? clip->patch->maxInstances : 0;
    Voice& voice = FreeEffectVoice(clip.get(), maxInstances);
    voice.clip = sampled ? clip : nullptr;
    voice.sampled = sampled;
    voice.active = true;
    voice.group = SoundGroup::Effects;
    // Only an address to compare, for counting copies of a sound. A synthesized voice keeps no
    // reference to the clip, so it must not be followed.
    voice.sound = clip.get();
    voice.volume = std::min(volume, 1.0f);
    voice.startedAt = ++_started;
    voice.id = ++_lastId;
    if (voice.id == 0)
        voice.id = ++_lastId; // the count wrapped: 0 means no voice
    if (sampled) {
        voice.position = 0.0;
        // Clip frames per output sample: a 22050 Hz clip at pitch 1 on a 44100 Hz output advances
        // by 0.5.
        voice.step = static_cast<double>(pitch) * clip->sampleRate / _outputRate;
    } else {
        voice.synth.Start(*clip->patch, pitch, voice.volume, seed, _outputRate, held);
    }
    return voice.id;
}

Mixer::Voice* Mixer::Find(VoiceId id) {
    if (id == 0)
        return nullptr;
    for (Voice& voice : _voices)
        if (voice.active && voice.id == id)
            return &voice;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    return const_cast<Mixer*>(this)->Find(id);
}

void Mixer::Set(VoiceId id, float pitch, float volume) {
    Voice* voice = Find(id);
    if (!voice || voice->sampled)
        return;
    voice->synth.Set(pitch, volume);
}

// A recorded sound stops at once, while a synthesized one enters its release and still counts as
// sounding until that has run out.
void Mixer::Release(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice)
        return;
    if (voice->sampled)
        voice->active = false;
    else
        voice->synth.Release();
}

bool Mixer::Sounding(VoiceId id) const {
    return Find(id) != nullptr;
}

// The old tune's notes fade out while the new one starts. A null tune stops the music, as no
// further notes come due.
void Mixer::PlayMusic(std::shared_ptr<const Tune> tune) {
    LetGoOfFinished();
    for (std::size_t i = 0; i < kMusicVoices; ++i)
        _voices[i].synth.Release();
    _tune = std::move(tune);
    _musicSample = 0.0;
    _nextNote = 0;
    _musicEnded = false;
}

// Uses a free music voice, or else takes over the one started longest ago. `delay` is the number
// of samples into the current block at which the note begins.
void Mixer::StartNote(const TuneNote& note, std::uint32_t delay) {
    if (note.instrument < 0 || static_cast<std::size_t>(note.instrument) >= _tune->instruments.size())
        return;
    Voice* slot = &_voices[0];
    for (std::size_t i = 0; i < kMusicVoices; ++i) {
        Voice& voice = _voices[i];
        if (!voice.active || !voice.synth.Active()) {
            slot = &voice;
            break;
        }
        if (voice.startedAt < slot->startedAt)
            slot = &voice;
    }
    // A copy, because the hold depends on the note. With a beat of 0.5 s, a note of 2 beats, an
    // attack of 0.1 s and a decay of 0.2 s, the hold is 0.7 s.
    SoundPatch patch = _tune->instruments[static_cast<std::size_t>(note.instrument)];
    // The note is held for its length; the release rings on after it.
    patch.hold = std::max(note.beats * _tune->BeatSeconds() - patch.attack - patch.decay, 0.0f);
    slot->active = true;
    slot->sampled = false;
    slot->group = SoundGroup::Music;
    slot->sound = nullptr;
    slot->startedAt = ++_started;
    slot->id = 0; // music voices are not reachable from outside
    slot->volume = 1.0f;
    // The pitch is a ratio to the patch's own frequency: 12 semitones above A4 is 880 Hz, so a
    // patch at 440 Hz gets 2. The floor of 1 keeps a zero frequency from dividing.
    const float pitch = std::exp2(note.semitone / 12.0f) * 440.0f / std::max(patch.frequency, 1.0f);
    slot->synth.Start(patch, pitch, std::clamp(note.volume, 0.0f, 1.0f), static_cast<std::uint32_t>(_started),
                      _outputRate, false, delay);
}

// Moves the tune's clock on by one block. Say a loop is 96000 samples long, the clock is at 95800
// and the block has 512: the first pass starts what is left of the tune, the second places beat 0
// at 96000, a delay of 200, and the clock ends at 96312 - 96000 = 312.
void Mixer::StartDueNotes(std::size_t count) {
    if (!_tune || _musicEnded)
        return;
    const double beatSamples = static_cast<double>(_tune->BeatSeconds()) * _outputRate;
    const double length = std::max(static_cast<double>(_tune->lengthBeats), 0.25) * beatSamples;
    const double end = _musicSample + static_cast<double>(count);
    // Notes that start inside this block, each delayed to its own sample; a looping tune may
    // wrap inside the block (at most once, as a tune lasts far longer than a block).
    double offset = 0.0;
    for (int pass = 0; pass < 2; ++pass) {
        while (_nextNote < _tune->notes.size()) {
            const TuneNote& note = _tune->notes[_nextNote];
            const double at = static_cast<double>(note.beat) * beatSamples + offset;
            // The notes are sorted by beat, so the first one not due ends the search.
            if (at >= end || note.beat >= _tune->lengthBeats)
                break;
            const double delay = std::max(at - _musicSample, 0.0);
            StartNote(note, static_cast<std::uint32_t>(delay));
            ++_nextNote;
        }
        const bool passesEnd = end >= length + offset;
        if (!passesEnd)
            break;
        if (!_tune->loop) {
            _musicEnded = true;
            break;
        }
        _nextNote = 0;
        offset = length;
    }
    _musicSample = end - offset;
}

float Mixer::NextSampled(Voice& voice) {
    const AudioClip& clip = *voice.clip;
    const auto channels = static_cast<std::size_t>(clip.channels);
    const std::size_t frames = clip.samples.size() / channels;
    if (voice.position >= static_cast<double>(frames)) {
        voice.active = false;
        return 0.0f;
    }
    const auto index = static_cast<std::size_t>(voice.position);
    const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
    // Several channels are folded to mono; between two frames the sample is interpolated.
    auto frameValue = [&](std::size_t frame) {
        if (frame >= frames)
            return 0.0f;
        float sum = 0.0f;
        for (std::size_t c = 0; c < channels; ++c)
            sum += clip.samples[frame * channels + c];
        return sum / static_cast<float>(channels);
    };
    const float a = frameValue(index);
    voice.position += voice.step;
    return (a + (frameValue(index + 1) - a) * fraction) * voice.volume;
}

void Mixer::Mix(float* out, std::size_t count) {
    // Must come before the loop, so that notes starting within this block already have their
    // voices.
    StartDueNotes(count);
    const float levelRate = PerSample(kLevelSeconds, _outputRate);
    const float duckDown = PerSample(kDuckDownSeconds, _outputRate);
    const float duckUp = PerSample(kDuckUpSeconds, _outputRate);
    const float glide = PerSample(kVolumeGlideSeconds, _outputRate);
    const float muteTarget = _settings.muted ? 0.0f : 1.0f;
    for (std::size_t i = 0; i < count; ++i) {
        float effects = 0.0f;
        float music = 0.0f;
        float echoIn = 0.0f;
        for (Voice& voice : _voices) {
            if (!voice.active)
                continue;
            float x = 0.0f;
            if (voice.sampled) {
                x = NextSampled(voice);
            } else {
                x = voice.synth.Next();
                if (!voice.synth.Active())
                    voice.active = false;
            }
            if (voice.group == SoundGroup::Music) {
                music += x;
            } else {
                effects += x;
                if (!voice.sampled)
                    echoIn += x * voice.synth.Echo();
            }
        }
        float& echoed = _echo[_echoIndex];
        // The old value is read before it is overwritten, so what is stored now is heard
        // _echoLength samples later. Feedback is capped below 1 here too, since settings need not
        // come from the content file.
        const float wet = echoed;
        echoed = echoIn + wet * std::clamp(_settings.echoFeedback, 0.0f, 0.95f);
        _echoIndex = (_echoIndex + 1) % _echoLength;
        effects += wet;

        // Measured before the effects volume is applied, so that setting does not alter how
        // strongly the music ducks. The echo counts as an effect.
        _effectsLevel += (std::fabs(effects) - _effectsLevel) * levelRate;
        const float duckTarget = _effectsLevel > _settings.duckThreshold ? 1.0f - _settings.duckDepth : 1.0f;
        // Moving down uses the quick rate and coming back the slow one. A depth of 0.6 aims for
        // 0.4 of the music's level.
        _duck += (duckTarget - _duck) * (duckTarget < _duck ? duckDown : duckUp);

        _effectsGain += (_settings.effectsVolume - _effectsGain) * glide;
        _musicGain += (_settings.musicVolume - _musicGain) * glide;
        _muteGain += (muteTarget - _muteGain) * glide;
        const float mixed = effects * _effectsGain + music * _musicGain * _duck;
        _peakBeforeLimiter = std::max(_peakBeforeLimiter, std::fabs(mixed));
        const float limited = _limiter.Process(mixed);
        // Mute comes after the limiter, so voices, echo and limiter run on unheard and sound
        // resumes where it would have been.
        out[i] = limited * _muteGain;
    }
}

std::size_t Mixer::ActiveVoices() const {
    return static_cast<std::size_t>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.active; }));
}

// Reading clears the value, so each call reports the loudest sample since the one before, and a
// second reader would miss peaks.
float Mixer::TakePeakBeforeLimiter() {
    const float peak = _peakBeforeLimiter;
    _peakBeforeLimiter = 0.0f;
    return peak;
}

} // namespace engine
