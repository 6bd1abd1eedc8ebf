/*
 * Draws debugging aids over a finished frame through an SDL renderer. World shapes are taken to
 * camera space by the CameraView, cut or dropped at its near plane and then projected to pixels,
 * while texts are placed directly in pixels. Nothing is tested for depth, so what is drawn later
 * covers what came before: colliders, meshes, lines, texts and at last the statistics. The helpers
 * share the renderer's draw colour, which each must set before it draws lines or boxes.
 */
#include "app/desktop/DebugOverlay.h"

#include <cmath>
#include <vector>

#include "app/desktop/CameraView.h"
#include "app/desktop/SdlColor.h"
#include "app/desktop/TextRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DebugText.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Scene.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Each segment spans 15 degrees of the circle.
constexpr int kCircleSegments = 24;
constexpr engine::Rgba kSolidOutline{0.2f, 1.0f, 0.3f, 1.0f};
constexpr engine::Rgba kTriggerOutline{1.0f, 0.9f, 0.2f, 1.0f};

// Cuts the segment at the near plane; false when it lies wholly behind it.
bool ClipSegment(const CameraView& view, Vec3& a, Vec3& b) {
    const float nearZ = view.NearClip();
    // Once this is passed, at most one end is behind the plane, so the divisors below are above
    // zero.
    if (a.z < nearZ && b.z < nearZ)
        return false;
    // Moves the end to where the segment meets the plane. With the plane at 0.3, a.z = 0.1 and b.z
    // = 0.5 the fraction is 0.2 / 0.4 = 0.5, so a moves halfway to b.
    if (a.z < nearZ)
        a = Vec3::Lerp(a, b, (nearZ - a.z) / (b.z - a.z));
    if (b.z < nearZ)
        b = Vec3::Lerp(b, a, (nearZ - b.z) / (a.z - b.z));
    return true;
}

// Takes camera-space points. The cut must come before the projection, because PixelX and PixelY
// divide by z and a point behind the eye would land mirrored. The copies a and b are changed, not
// the caller's points.
void DrawViewSegment(SDL_Renderer* target, const CameraView& view, Vec3 a, Vec3 b) {
    if (!ClipSegment(view, a, b))
        return;
    SDL_RenderDrawLineF(target, view.PixelX(a), view.PixelY(a), view.PixelX(b), view.PixelY(b));
}

void SetDrawColor(SDL_Renderer* target, engine::Rgba color) {
    const SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawColor(target, c.r, c.g, c.b, c.a);
}

} // namespace

void DebugOverlay::Draw(engine::Scene& scene, const CameraView* view, const std::string& statistics) {
    // Runs ahead of the drawing, so that whatever the pass adds is there when the lists are read
    // below.
    engine::DebugText::RunPass();
    // Makes the alpha of the colours count, as for the half-dark backdrop of the statistics.
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
    if (view) {
        DrawColliders(scene, *view);
        DrawMeshes(*view);
        DrawLines(*view);
    }
    // The height is needed even without a view, since the texts are placed from the bottom edge.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_target, &width, &height);
    DrawTexts(height);
    DrawStatistics(statistics, height);
}

void DebugOverlay::DrawColliders(engine::Scene& scene, const CameraView& view) {
    std::vector<engine::Collider2D*> colliders;
    scene.FindComponents(colliders);
    std::vector<Vec2> outline;
    for (const engine::Collider2D* collider : colliders) {
        if (!collider->InSimulation())
            continue;
        // The buffer is shared by all colliders to spare allocations. A collider of a kind not
        // handled below leaves it empty, and then nothing is drawn.
        outline.clear();
        bool closed = true;
        if (auto* circle = dynamic_cast<const engine::CircleCollider2D*>(collider)) {
            for (int i = 0; i < kCircleSegments; ++i) {
                const float a = 6.2831853f * static_cast<float>(i) / kCircleSegments;
                // Points are gathered in the node's own space, offset included; TransformPoint
                // takes them to the world further down, so the outline follows the node.
                outline.push_back(collider->offset + Vec2{std::cos(a), std::sin(a)} * circle->radius);
            }
        } else if (auto* box = dynamic_cast<const engine::BoxCollider2D*>(collider)) {
            const Vec2 h = box->size * 0.5f;
            // The corners go round the box, since neighbours in the list are joined; another order
            // would draw diagonals.
            for (const Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{-h.x, h.y}, Vec2{h.x, h.y}, Vec2{h.x, -h.y}})
                outline.push_back(collider->offset + corner);
        } else if (auto* edge = dynamic_cast<const engine::EdgeCollider2D*>(collider)) {
            for (const Vec2 p : edge->Points())
                outline.push_back(collider->offset + p);
            // An edge is an open chain, so its last point isn't joined to its first.
            closed = false;
        }
        SetDrawColor(_target, collider->isTrigger ? kTriggerOutline : kSolidOutline);
        const engine::SceneNode& node = collider->Node();
        // Four points give four segments when closed, the last from point 3 back to point 0, and
        // three when open. With no points the condition fails at once, so the modulo by zero is
        // never reached.
        for (std::size_t i = 0; i + 1 < outline.size() + (closed ? 1 : 0); ++i) {
            const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
            DrawViewSegment(_target, view, view.ToView(node.TransformPoint(Vec3{a})),
                            view.ToView(node.TransformPoint(Vec3{b})));
        }
    }
}

void DebugOverlay::DrawLines(const CameraView& view) {
    for (const engine::DebugLine& line : engine::DebugDraw::Lines()) {
        SetDrawColor(_target, line.color);
        DrawViewSegment(_target, view, view.ToView(line.a), view.ToView(line.b));
    }
}

void DebugOverlay::DrawMeshes(const CameraView& view) {
    std::vector<Vec3> corners;
    std::vector<SDL_Vertex> filled;
    for (const engine::DebugMesh& shape : engine::DebugDraw::Meshes()) {
        if (!shape.mesh || !shape.mesh->IsWellFormed())
            continue;
        const engine::Mesh& mesh = *shape.mesh;
        corners.clear();
        // Each vertex is transformed once, as triangles may share it: scaled, rotated, moved, then
        // taken to camera space.
        for (const Vec3& v : mesh.vertices)
            corners.push_back(view.ToView(shape.position + shape.rotation * Vec3::Scale(shape.scale, v)));
        // Serves the wire lines; filled triangles carry their colour in the vertices.
        SetDrawColor(_target, shape.color);
        const SDL_Color color = ToSdlColor(shape.color);
        filled.clear();
        // Stops before an incomplete last triple: seven indices would give two triangles.
        for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
            const Vec3 a = corners[static_cast<std::size_t>(mesh.triangles[i])];
            const Vec3 b = corners[static_cast<std::size_t>(mesh.triangles[i + 1])];
            const Vec3 c = corners[static_cast<std::size_t>(mesh.triangles[i + 2])];
            if (shape.wire) {
                DrawViewSegment(_target, view, a, b);
                DrawViewSegment(_target, view, b, c);
                DrawViewSegment(_target, view, c, a);
            } else if (a.z >= view.NearClip() && b.z >= view.NearClip() && c.z >= view.NearClip()) {
                // Debug shapes are drawn over the scene as they are; one crossing the near plane
                // is left out rather than cut.
                for (const Vec3& p : {a, b, c})
                    filled.push_back({{view.PixelX(p), view.PixelY(p)}, color, {0, 0}});
            }
        }
        if (!filled.empty())
            SDL_RenderGeometry(_target, nullptr, filled.data(), static_cast<int>(filled.size()), nullptr, 0);
    }
}

void DebugOverlay::DrawTexts(int height) {
    if (!_text)
        return;
    // Marks measure y up from the bottom, SDL down from the top: y = 10 on a target 600 high
    // becomes 590.
    for (const engine::DebugTextMark& mark : engine::DebugDraw::Texts())
        _text->Draw(mark.text, kDefaultFontSize, {mark.pixel.x, static_cast<float>(height) - mark.pixel.y},
                    engine::TextAlign::LowerLeft, mark.color);
    for (const engine::DebugTextEntry& entry : engine::DebugText::Entries()) {
        // The anchor is the point of the rectangle named by the alignment (rectangles run from
        // the top-left, y down, like text lines).
        const engine::GuiRect& r = entry.rect;
        // A horizontal side of -1, 0 or 1 picks the left edge, middle or right edge: x = 100 and
        // width 200 give 100, 200 or 300. The vertical side is subtracted from 1 because y runs
        // down, so 1 picks the top.
        const SDL_FPoint anchor{
            r.x + static_cast<float>(engine::HorizontalSide(entry.anchor) + 1) * 0.5f * r.width,
            r.y + static_cast<float>(1 - engine::VerticalSide(entry.anchor)) * 0.5f * r.height};
        _text->Draw(entry.text, entry.fontSize > 0 ? entry.fontSize : kDefaultFontSize, anchor, entry.anchor,
                    entry.color);
    }
}

void DebugOverlay::DrawStatistics(const std::string& statistics, int height) {
    if (!_text || statistics.empty())
        return;
    // Along the bottom, out of the way of the game's own debug texts at the top.
    const TextImage image = _text->Image(statistics, kDefaultFontSize);
    const float boxHeight = static_cast<float>(image.height) + 8.0f;
    // Leaves 6 pixels at the sides and 4 above and below. An image of 300 by 20 on a height of 600
    // gets a box of 312 by 28 from y = 572, with the text's bottom at 596.
    const SDL_FRect backdrop{0.0f, static_cast<float>(height) - boxHeight,
                             static_cast<float>(image.width) + 12.0f, boxHeight};
    SDL_SetRenderDrawColor(_target, 0, 0, 0, 160);
    SDL_RenderFillRectF(_target, &backdrop);
    _text->Draw(statistics, kDefaultFontSize, {6.0f, static_cast<float>(height) - 4.0f},
                engine::TextAlign::LowerLeft, {1.0f, 0.95f, 0.4f, 1.0f});
}
