/*
 * Collects lines, texts and meshes in process-wide lists for others to read through the accessors.
 * Entries stay until Clear, so whoever draws them must clear between frames or old marks remain.
 */
#include "engine/render/DebugDraw.h"

#include <utility>

namespace engine {

namespace {
struct DrawState {
    std::vector<DebugLine> lines;
    std::vector<DebugTextMark> texts;
    std::vector<DebugMesh> meshes;
    std::size_t dropped = 0;
    Rgba color = Rgba::White();
};

DrawState& State() {
    static DrawState state;
    return state;
}

// Each list has its own limit, but all share one drop counter. A full list keeps its oldest
// entries and refuses new ones.
template <class T> void Append(std::vector<T>& list, T&& item) {
    if (list.size() >= DebugDraw::kMaxPerList) {
        ++State().dropped;
        return;
    }
    list.push_back(std::forward<T>(item));
}
} // namespace

void DebugDraw::Line(Vec3 a, Vec3 b, Rgba color) {
    Append(State().lines, DebugLine{a, b, color});
}

void DebugDraw::Text(std::string text, Vec2 pixel, Rgba color) {
    Append(State().texts, DebugTextMark{std::move(text), pixel, color});
}

void DebugDraw::MeshAt(const Mesh& mesh, Vec3 position, Quat rotation, Vec3 scale, Rgba color, bool wire) {
    // The mesh is kept by address, so it must outlive the entry, until Clear.
    Append(State().meshes, DebugMesh{&mesh, position, rotation, scale, color, wire});
}

// Only remembers the colour: Line, Text and MeshAt use the one passed to them, and Clear leaves
// this one as it is.
void DebugDraw::SetColor(Rgba color) {
    State().color = color;
}

Rgba DebugDraw::CurrentColor() {
    return State().color;
}

void DebugDraw::Clear() {
    DrawState& s = State();
    s.lines.clear();
    s.texts.clear();
    s.meshes.clear();
    s.dropped = 0;
}

const std::vector<DebugLine>& DebugDraw::Lines() {
    return State().lines;
}
const std::vector<DebugTextMark>& DebugDraw::Texts() {
    return State().texts;
}
const std::vector<DebugMesh>& DebugDraw::Meshes() {
    return State().meshes;
}
std::size_t DebugDraw::DroppedCount() {
    return State().dropped;
}

} // namespace engine
