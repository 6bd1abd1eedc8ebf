// The front end plays the real game: what CreateGameSession returns in the window and headless.
#include "app/desktop/GameHost.h"
#include "app/headless/EditorSession.h"
#include "app/headless/GameSceneSession.h"

std::unique_ptr<GameSession> CreateGameSession(const SessionOptions& options) {
    if (options.editor)
        return std::make_unique<EditorSession>(options);
    return std::make_unique<GameSceneSession>(options);
}
