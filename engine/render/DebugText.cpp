/*
 * Holds one process-wide list of texts that is rebuilt on each pass: the old entries go, then the
 * event's handlers append new ones through Draw. The list and the event are function-local
 * statics, built on first use.
 */
#include "engine/render/DebugText.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::vector<DebugTextEntry>& EntryList() {
    static std::vector<DebugTextEntry> entries;
    return entries;
}
} // namespace

Event<>& DebugText::OnPass() {
    static Event<> event;
    return event;
}

void DebugText::RunPass() {
    Clear();
    // Entries drawn before a handler throws stay in the list.
    try {
        OnPass().Raise();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a debug text pass: ") + e.what());
    } catch (...) {
        Log::Error("Exception in a debug text pass: unknown exception");
    }
}

void DebugText::Draw(std::string_view text, GuiRect rect, TextAlign anchor, int fontSize, Rgba color) {
    std::vector<DebugTextEntry>& entries = EntryList();
    // A full list ignores further text until it is cleared.
    if (entries.size() >= kMaxEntries)
        return;
    entries.push_back(DebugTextEntry{std::string(text), rect, anchor, fontSize, color});
}

const std::vector<DebugTextEntry>& DebugText::Entries() {
    return EntryList();
}

void DebugText::Clear() {
    EntryList().clear();
}

} // namespace engine
