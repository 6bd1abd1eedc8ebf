#pragma once
// Sounds requested during a frame, waiting for the front end to play them. The game side pushes,
// the front end drains once per frame. When nobody drains (a headless run), the queue stops at
// kCapacity and drops further sounds, counting them, instead of growing without bound.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Tune.h"
#include "engine/render/AudioEvent.h"

namespace engine {

class AudioQueue {
public:
    static constexpr std::size_t kCapacity = 256;

    static void Push(const AudioEvent& event);
    // Moves every pending sound into `out` (which is emptied first), oldest first. Swaps buffers,
    // so a steady game loop allocates nothing here.
    static void Drain(std::vector<AudioEvent>& out);
    static std::size_t PendingCount();
    // Sounds dropped because the queue was full, since the last Clear.
    static std::size_t DroppedCount();
    static void Clear();

    // The music to change to (null: silence); only the latest request of a frame counts.
    static void RequestMusic(std::shared_ptr<const Tune> tune);
    // The request made since the last call, if any.
    static std::optional<std::shared_ptr<const Tune>> TakeMusic();

    // The mixer's settings as the content gives them (the front end keeps its own mute).
    static void RequestMixer(const MixerSettings& settings);
    static std::optional<MixerSettings> TakeMixer();
};

} // namespace engine
