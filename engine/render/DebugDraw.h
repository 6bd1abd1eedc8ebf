#pragma once
// Immediate-mode debug drawing in the scene: lines, texts at screen pixels and meshes (filled or
// as wire frames). Code adds shapes during a frame; the front end draws them over the scene and
// then calls Clear(). Every list stops at kMaxPerList entries until the next Clear, so a run
// that never clears (a headless one) does not grow without bound.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class Mesh;

struct DebugLine {
    Vec3 a, b; // world
    Rgba color;
};

struct DebugTextMark {
    std::string text;
    Vec2 pixel; // from the bottom-left of the screen
    Rgba color;
};

struct DebugMesh {
    const Mesh* mesh; // must live until the frame is drawn (library meshes always do)
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    Rgba color;
    bool wire;
};

class DebugDraw {
public:
    static constexpr std::size_t kMaxPerList = 65536;

    static void Line(Vec3 a, Vec3 b, Rgba color);
    static void Text(std::string text, Vec2 pixel, Rgba color);
    static void MeshAt(const Mesh& mesh, Vec3 position, Quat rotation, Vec3 scale, Rgba color, bool wire);
    // The colour that drawing code without a colour of its own uses (white until set).
    static void SetColor(Rgba color);
    static Rgba CurrentColor();
    // Empties the lists (keeping their memory) and the dropped count.
    static void Clear();

    static const std::vector<DebugLine>& Lines();
    static const std::vector<DebugTextMark>& Texts();
    static const std::vector<DebugMesh>& Meshes();
    // Shapes refused since the last Clear because a list was full.
    static std::size_t DroppedCount();
};

} // namespace engine
