#pragma once
// The screen a launch opens on: the map of the latest levels reached, each with the best stars it
// earned, and "继续" to go on with the level reached (built behind it already). A tap on an earlier
// level plays it again (PlayerDataManager::Replay); the save keeps the level reached. While it is
// open it is the scene's modal window and the game is held, as under the pause window.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class ScreenElement;
class SceneNode;
class TextLabel;
} // namespace engine
class GameManager;
class PlayerDataManager;
class ProgressManager;

class StartScreen : public engine::Component {
    ENGINE_COMPONENT(StartScreen)
public:
    struct LevelButton {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::TextLabel> number;
        std::vector<engine::Ref<engine::ScreenElement>> stars;
    };

    // --- designer values ---
    engine::Ref<engine::SceneNode> _window;
    std::vector<LevelButton> _levels;
    engine::Ref<PlayerDataManager> _dataManager;
    engine::Ref<ProgressManager> _progress;
    engine::Ref<GameManager> _gameManager;
    // Shown over the level behind the map (the first hint's hand and caption): put away while the
    // map is open, and back as they were when it closes.
    engine::Ref<engine::SceneNode> _hiddenWhileOpen;
    engine::Rgba _earned{1, 0.8f, 0.2f, 1};
    engine::Rgba _missing{0.3f, 0.3f, 0.4f, 1};

    bool IsOpen() const;
    void Open();
    void Close();
    // Plays `level`: the level reached goes on as built, an earlier one is played again.
    void Choose(int level);
    // The level the map's `index`th button stands for (0: none).
    int LevelAt(std::size_t index) const;

protected:
    void OnCreate() override;

private:
    void Fill();
    bool _hidWhileOpen = false;
};
