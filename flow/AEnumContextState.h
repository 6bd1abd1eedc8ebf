#pragma once
// Base of every state of an enum-triggered state machine (AEnumContext). States are components
// on the machine's own scene node; the machine calls their three hooks.
#include "engine/core/Ref.h"
#include "engine/scene/SceneNode.h"

template <class Triggers> class AEnumContext;

template <class Triggers> class AEnumContextState : public engine::Component {
public:
    virtual void OnEntry() {}
    virtual void OnExit() {}
    virtual void OnTick() {}

protected:
    // Forwards the trigger to the machine on this node, found on first use (and again if the one
    // found before has been destroyed).
    void SetTrigger(Triggers trigger) {
        if (!_context)
            _context = Node().template GetComponent<AEnumContext<Triggers>>();
        if (_context)
            _context->SetTrigger(trigger);
    }

private:
    engine::Ref<AEnumContext<Triggers>> _context;
};
