/*
 * Maps the latest levels onto a fixed row of buttons and starts the one tapped. LevelAt works out
 * a button's level from the level reached, both when Fill draws the map and when a tap arrives, so
 * no list of levels has to be kept in step. Open fills the map before showing it and making it
 * modal; Close takes both back, and Choose closes the map before it starts another level.
 */
#include "flow/StartScreen.h"

#include <algorithm>
#include <string>

#include "engine/render/Button.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "flow/GameManager.h"
#include "flow/PlayerDataManager.h"
#include "flow/ProgressManager.h"

void StartScreen::OnCreate() {
    for (std::size_t i = 0; i < _levels.size(); ++i) {
        engine::Button* button = _levels[i].button.Get();
        if (!button)
            continue;
        button->OnClick.Remove(this);
        // Captures the index, not the level: the level behind a button changes as the player gets
        // further.
        button->OnClick.Add(this, [this, i] { Choose(LevelAt(i)); });
    }
}

bool StartScreen::IsOpen() const {
    const engine::SceneNode* window = _window.Get();
    return window != nullptr && window->ActiveSelf();
}

int StartScreen::LevelAt(std::size_t index) const {
    const PlayerDataManager* data = _dataManager.Get();
    if (!data)
        return 0;
    const int reached = data->ReachedLevel();
    // With 6 buttons and level 10 reached, `first` is 5 and the buttons stand for 5 to 10. With
    // level 3 reached it is held at 1, and the buttons from the fourth on give 0.
    const int first = std::max(1, reached - static_cast<int>(_levels.size()) + 1);
    const int level = first + static_cast<int>(index);
    return level <= reached ? level : 0;
}

void StartScreen::Fill() {
    const ProgressManager* progress = _progress.Get();
    for (std::size_t i = 0; i < _levels.size(); ++i) {
        const int level = LevelAt(i);
        // Set both ways, since a button hidden earlier gets a level once the player has reached
        // more.
        if (engine::Button* button = _levels[i].button.Get())
            button->Node().SetActive(level > 0);
        if (level == 0)
            continue;
        if (engine::TextLabel* number = _levels[i].number.Get())
            number->text = std::to_string(level);
        const int stars = progress ? progress->StarsOf(level) : 0;
        // Star s counts from 0: with 2 stars earned, 0 and 1 take _earned and 2 takes _missing.
        for (std::size_t s = 0; s < _levels[i].stars.size(); ++s)
            if (engine::ScreenElement* star = _levels[i].stars[s].Get())
                star->color = static_cast<int>(s) < stars ? _earned : _missing;
    }
}

void StartScreen::Open() {
    engine::SceneNode* window = _window.Get();
    if (!window)
        return;
    Fill();
    // Recorded only while the window is still closed. A second Open would find the node already
    // put away, store false, and Close would then leave it hidden.
    if (engine::SceneNode* hidden = _hiddenWhileOpen.Get(); hidden && !IsOpen()) {
        _hidWhileOpen = hidden->ActiveSelf();
        hidden->SetActive(false);
    }
    window->SetActive(true);
    if (engine::Scene* scene = GetScene())
        scene->SetModal(window);
}

void StartScreen::Close() {
    engine::SceneNode* window = _window.Get();
    // Closing a closed map ends here, so it does not clear a modal window set by something else.
    if (!window || !IsOpen())
        return;
    window->SetActive(false);
    if (engine::SceneNode* hidden = _hiddenWhileOpen.Get(); hidden && _hidWhileOpen)
        hidden->SetActive(true);
    _hidWhileOpen = false;
    if (engine::Scene* scene = GetScene())
        scene->SetModal(nullptr);
}

void StartScreen::Choose(int level) {
    PlayerDataManager* data = _dataManager.Get();
    if (level < 1 || !data)
        return;
    Close();
    if (level == data->CurrentLevel())
        return; // built behind the map already
    // Set before Play, because PlayState reads CurrentLevel() as it is entered.
    data->Replay(level);
    if (GameManager* manager = _gameManager.Get())
        manager->Play();
}
