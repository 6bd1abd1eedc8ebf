#include "feedback/TutorialHand.h"

#include "commons/interpolation/Interpolate.h"
#include "engine/core/GameTime.h"
#include "engine/scene/SceneNode.h"

using Thornvale::Commons::Interpolation::Ease;
using Thornvale::Commons::Interpolation::Interpolate;

void TutorialHand::Close() { Node().SetActive(false); }

void TutorialHand::OnFrame() {
    engine::SceneNode* hand = _hand.Get();
    if (!hand || !_startPos || !_endPos) return;
    hand->SetPosition(Interpolate::Between(_startPos->Position(), _endPos->Position())
                          .In(_speedSeconds)
                          .WithEase(Ease::EaseOutQuad)
                          .At(Time().time, true));
}
