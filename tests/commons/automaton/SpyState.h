#pragma once
// A state that records its hooks ("P.entry", "P.exit", "P.tick") into a log shared by the test,
// so tests can compare the exact order of hooks and events.
#include <string>
#include <vector>

#include "commons/automaton/IState.h"

class SpyState : public Thornvale::Commons::PushdownAutomaton::IState {
public:
    SpyState(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}

    void OnEntry() override { _log.push_back(_name + ".entry"); }
    void OnExit() override { _log.push_back(_name + ".exit"); }
    void OnTick() override { _log.push_back(_name + ".tick"); }

private:
    std::string _name;
    std::vector<std::string>& _log;
};
