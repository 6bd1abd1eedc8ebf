#pragma once
// The world's triangles of one frame, drawn far to near. SDL's geometry call has no depth buffer,
// so hidden surfaces are handled the painter's way: every triangle is sorted by the depth of its
// centre, and equal depths keep the order they were added in (later on top). Triangles that cross
// the camera's near plane are cut there; those wholly off the target are dropped.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "app/desktop/CameraView.h"
#include "app/desktop/TextureCache.h"
#include "engine/math/Vec3.h"

// A corner in camera space with its colour and texture coordinate.
struct ViewVertex {
    engine::Vec3 view;
    SDL_Color color{255, 255, 255, 255};
    SDL_FPoint uv{0.0f, 0.0f};
};

class SoftwareGeometry;

class DepthSortedGeometry {
public:
    // SDL's software rasteriser keeps half a pixel of a corner's position but sizes a triangle's
    // box by truncation, so a triangle whose corner lies on an odd half pixel loses its last row
    // or column: a one-pixel crack between neighbours (block seams in the soil). On whole pixels
    // its box is exact and shared edges leave no gap. Hardware renderers need nothing of this.
    void SnapToWholePixels(bool on) { _wholePixels = on; }
    // Forgets the last frame's triangles (keeping the memory) and takes the frame's camera.
    void Begin(const CameraView& view);
    // `blend`: the triangle lets what is behind show through (translucent colour or texture).
    // Opaque ones are drawn without blending, which SDL's software rasteriser does twice as fast.
    void AddTriangle(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                     const UploadedTexture& texture, bool blend);
    // A flat quad (corners in order around it) whose two halves sort as one, so nothing slips
    // between them.
    void AddQuad(const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, const ViewVertex& d,
                 const UploadedTexture& texture, bool blend);
    // The same, sorted at `depth` (camera-space z) instead of at its centre.
    void AddQuadAt(float depth, const ViewVertex& a, const ViewVertex& b, const ViewVertex& c,
                   const ViewVertex& d, const UploadedTexture& texture, bool blend);
    // Puts the triangles in drawing order, far to near, grouped into runs sharing a texture.
    void Sort();
    // Draws what Sort ordered, one geometry call per run; through `software` when given (a software
    // renderer's surface drawn into directly).
    void Submit(SDL_Renderer* renderer, SoftwareGeometry* software) const;
    std::size_t TriangleCount() const { return _items.size(); }

private:
    struct Item {
        float depth;
        std::uint32_t order;
        std::uint32_t firstVertex;
        UploadedTexture texture;
        bool blend;
    };

    void AddPolygon(const ViewVertex* corners, int count, float depth, const UploadedTexture& texture,
                    bool blend);
    // Cuts the polygon at the near plane; returns the number of corners left (at most count + 1).
    int ClipToNearPlane(const ViewVertex* in, int count, ViewVertex* out) const;
    SDL_Vertex Project(const ViewVertex& v) const;
    bool OffTarget(const SDL_Vertex* corners, int count) const;

    CameraView _view;
    bool _wholePixels = false;
    std::vector<SDL_Vertex> _vertices; // three per triangle, in the order added
    std::vector<Item> _items;
    std::vector<std::uint64_t> _order; // sort keys: depth, then the item's index
    struct Run {
        std::size_t first; // vertex index in _sorted
        int count;
        UploadedTexture texture;
        bool blend;
    };

    std::vector<SDL_Vertex> _sorted;
    std::vector<Run> _runs;
};
