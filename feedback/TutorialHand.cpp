/*
 * Derives the hand's place from the game clock and the two marks each time, so no progress is
 * stored between frames. A fresh touch can switch the whole hint off.
 */
#include "feedback/TutorialHand.h"

#include "commons/interpolation/Interpolate.h"
#include "engine/core/GameTime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

using Thornvale::Commons::Interpolation::Ease;
using Thornvale::Commons::Interpolation::Interpolate;

void TutorialHand::Close() {
    Node().SetActive(false);
}

bool TutorialHand::TouchBegan() const {
    const engine::Input& input = GetScene()->GetInput();
    // Only a touch that begins in this frame counts; a finger already resting on the screen does
    // not close the hint.
    for (int i = 0; i < input.TouchCount(); ++i)
        if (input.GetTouch(i).phase == engine::TouchPhase::Began)
            return true;
    return false;
}

void TutorialHand::OnEnable() {
    PlaceHand();
}

void TutorialHand::OnFrame() {
    if (_closeOnFirstTouch && TouchBegan()) {
        Close();
        return;
    }
    PlaceHand();
}

void TutorialHand::PlaceHand() {
    engine::SceneNode* hand = _hand.Get();
    if (!hand || !_startPos || !_endPos)
        return;
    // The ease starts fast and slows towards the end mark: halfway through a stroke's time the
    // hand has covered three quarters of the way.
    hand->SetPosition(Interpolate::Between(_startPos->Position(), _endPos->Position())
                          .In(_speedSeconds)
                          .WithEase(Ease::EaseOutQuad)
                          .At(Time().time, true));
}
