#pragma once
// A small finite state machine whose states are components on one scene node and whose
// transitions are fired by the values of an enumeration. Edges are declared in code by the
// concrete machine: from one state, or from any state. The trigger enumeration must offer
// `const char* EnumName(Triggers)` (found by argument-dependent lookup) for the log lines.
//
// Order of use: the creation hook makes InitialState current without entering it; the concrete
// machine then declares its edges (in its start hook) and enters the initial state
// (EnterInitialState).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "flow/AEnumContextState.h"

template <class Triggers> class AEnumContext : public engine::Component {
public:
    using State = AEnumContextState<Triggers>;

    enum class TickMode : std::int32_t { Frame = 0, PhysicsStep = 1, LateFrame = 2 };

    // Fires a trigger: the current state's own edge wins over an any-state edge; a trigger with
    // neither is logged and ignored. A trigger set while a transition runs (from a state's OnExit
    // or OnEntry) waits until that transition is complete and is then resolved against the state
    // just entered, so every transition exits the current state once and ends with its target
    // current. Waiting triggers run in the order they were set.
    void SetTrigger(Triggers trigger) {
        if (_transiting) {
            _pending.push_back(trigger);
            return;
        }
        Fire(trigger);
        FirePending();
    }

    State* CurrentState() const { return _currentState; }
    TickMode GetTickMode() const { return _tickMode; }
    void SetTickMode(TickMode mode) { _tickMode = mode; }

protected:
    virtual State* InitialState() = 0;

    void OnCreate() override { _currentState = InitialState(); }
    void OnFrame() override { TickIf(TickMode::Frame); }
    void OnPhysicsStep() override { TickIf(TickMode::PhysicsStep); }
    void OnLateFrame() override { TickIf(TickMode::LateFrame); }

    void AddEdge(State* from, State* to, Triggers trigger) {
        auto& inner = _statesTransitions[from];
        if (inner.contains(trigger))
            ThrowException(trigger);
        inner[trigger] = to;
    }
    void AddEdge(State* to, Triggers trigger) {
        if (_anyTransitions.contains(trigger))
            ThrowException(trigger);
        _anyTransitions[trigger] = to;
    }
    template <class From, class To> void AddEdge(Triggers trigger) {
        State* from = Node().template GetComponent<From>();
        State* to = Node().template GetComponent<To>();
        AddEdge(from, to, trigger);
    }
    template <class To> void AddEdge(Triggers trigger) {
        AddEdge(static_cast<State*>(Node().template GetComponent<To>()), trigger);
    }
    // Calls OnEntry of the current (initial) state, as the concrete machine's start-up does once
    // its edges are declared. Triggers set from that OnEntry wait for it to return, as they do
    // during a transition.
    void EnterInitialState() {
        if (!_currentState)
            return;
        {
            Transiting transiting(_transiting);
            _currentState->OnEntry();
        }
        FirePending();
    }

private:
    // Marks a transition (or the initial entry) as running, also when a hook throws.
    class Transiting {
    public:
        explicit Transiting(bool& flag) : _flag(flag) { _flag = true; }
        ~Transiting() { _flag = false; }
        Transiting(const Transiting&) = delete;
        Transiting& operator=(const Transiting&) = delete;

    private:
        bool& _flag;
    };

    void FirePending() {
        while (!_pending.empty()) {
            const Triggers next = _pending.front();
            _pending.erase(_pending.begin());
            Fire(next);
        }
    }
    void Fire(Triggers trigger) {
        State* target = nullptr;
        if (auto from = _statesTransitions.find(_currentState); from != _statesTransitions.end()) {
            if (auto edge = from->second.find(trigger); edge != from->second.end())
                target = edge->second;
        }
        if (!target) {
            if (auto edge = _anyTransitions.find(trigger); edge != _anyTransitions.end())
                target = edge->second;
        }
        if (target) {
            TransitTo(target);
            return;
        }
        engine::Log::Error(std::string("There's no event ") + EnumName(trigger) + " for " +
                               (_currentState ? _currentState->TypeName() : "null"),
                           this);
    }
    void TickIf(TickMode mode) {
        if (_tickMode == mode && _currentState)
            _currentState->OnTick();
    }
    // The state is replaced only after its successor's OnEntry returns; triggers set meanwhile
    // wait in _pending (see SetTrigger). Should a hook throw, the transition still counts as over,
    // so later triggers are not held back for good.
    void TransitTo(State* nextState) {
        Transiting transiting(_transiting);
        if (_currentState)
            _currentState->OnExit();
        nextState->OnEntry();
        _currentState = nextState;
    }
    [[noreturn]] static void ThrowException(Triggers trigger) {
        throw std::runtime_error(std::string("Event ") + EnumName(trigger) + " already assigned.");
    }

    TickMode _tickMode = TickMode::LateFrame;
    std::unordered_map<State*, std::unordered_map<Triggers, State*>> _statesTransitions;
    std::unordered_map<Triggers, State*> _anyTransitions;
    State* _currentState = nullptr;
    bool _transiting = false;
    std::vector<Triggers> _pending; // set during a transition, in order
};
