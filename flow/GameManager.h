#pragma once
// The game flow: a state machine over the three states on the same node. It starts in the play
// state, so the application goes straight into the player's level; a finished level leads to the
// won or the lost state, and only Play() (a control of the windows) leads back into play.
//
//   PlayState --GameWon--> WinState      PlayState --GameLost--> LooseState
//   any state --Play--> PlayState (from PlayState itself: a restart of the level)
#include "flow/AEnumContext.h"
#include "flow/GameManagerEvents.h"

class GameManager : public AEnumContext<GameManagerEvents> {
    ENGINE_COMPONENT(GameManager)
public:
    using Events = GameManagerEvents;

    // Starts the next level after a win, the same level after a loss, restarts during play. Before
    // the machine has started (a scene built but not yet ticked) there is nothing to restart: its
    // start enters the play state and builds the level afresh, which is what was asked.
    void Play() {
        if (_started)
            SetTrigger(Events::Play);
    }

protected:
    State* InitialState() override;
    // Declares the edges and enters the play state, before the first frame.
    void OnStart() override;

private:
    bool _started = false;
};
