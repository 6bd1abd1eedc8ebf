#pragma once
// What the player switched on or off: sound effects, music and vibration. One set for the
// process; the game keeps it in its progress file between runs and changes it from its pause
// window. Whatever plays a sound or music or makes the device vibrate reads it at that moment.
namespace engine {

struct PlayerSettings {
    bool sound = true;
    bool music = true;
    bool vibration = true;

    bool operator==(const PlayerSettings&) const = default;

    static PlayerSettings& Current();
};

} // namespace engine
