#pragma once
// Vibration the game asks for, waiting for the front end (a phone's browser vibrates; a desktop
// has nothing to shake). The longest request of a frame wins.
namespace engine {

class Haptics {
public:
    static void Vibrate(int milliseconds);
    // The request made since the last call, in milliseconds; 0 when there was none.
    static int TakePending();
};

} // namespace engine
