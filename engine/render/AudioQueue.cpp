/*
 * Keeps pending sounds and the latest music and mixer requests in one process-wide state. Sounds
 * pile up in order until drained, while a new music or mixer request replaces the one before it.
 * Taking a request also removes it.
 */
#include "engine/render/AudioQueue.h"

#include <utility>

namespace engine {

namespace {
struct QueueState {
    std::vector<AudioEvent> pending;
    std::size_t dropped = 0;
    // The outer optional tells "nothing asked" from "silence asked", which is a set optional
    // holding null.
    std::optional<std::shared_ptr<const Tune>> music;
    std::optional<MixerSettings> mixer;
};

QueueState& State() {
    static QueueState state;
    return state;
}
} // namespace

void AudioQueue::Push(const AudioEvent& event) {
    QueueState& s = State();
    if (s.pending.size() >= kCapacity) {
        ++s.dropped;
        return;
    }
    s.pending.push_back(event);
}

void AudioQueue::Drain(std::vector<AudioEvent>& out) {
    out.clear();
    // `out` was just emptied, so the swap leaves the queue empty and hands it the caller's old
    // buffer to refill.
    std::swap(out, State().pending);
}

std::size_t AudioQueue::PendingCount() {
    return State().pending.size();
}

std::size_t AudioQueue::DroppedCount() {
    return State().dropped;
}

void AudioQueue::Clear() {
    State().pending.clear();
    State().dropped = 0;
    State().music.reset();
    State().mixer.reset();
}

void AudioQueue::RequestMusic(std::shared_ptr<const Tune> tune) {
    State().music = std::move(tune);
}

std::optional<std::shared_ptr<const Tune>> AudioQueue::TakeMusic() {
    std::optional<std::shared_ptr<const Tune>> request;
    std::swap(request, State().music);
    return request;
}

} // namespace engine

namespace engine {

void AudioQueue::RequestMixer(const MixerSettings& settings) {
    State().mixer = settings;
}

std::optional<MixerSettings> AudioQueue::TakeMixer() {
    std::optional<MixerSettings> request;
    std::swap(request, State().mixer);
    return request;
}

} // namespace engine
