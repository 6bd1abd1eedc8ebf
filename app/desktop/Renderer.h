#pragma once
// Draws a scene into any SDL renderer: a window's, or a software renderer on a surface (no display
// needed, which is how screenshots and the headless runner render).
//
// One frame: the target is cleared with the main camera's background; every active mesh display,
// sprite, particle and world-space label is seen through the main camera in perspective, depth
// sorted far to near, meshes lit by one fixed directional light and their faces turned away from
// the camera left out (sprites, particles and labels show both sides); then the screen-space
// interface (screen elements and the labels under them) in the order the components entered the
// scene, later ones on top. Without a main camera only the interface is drawn, on black. World
// labels that stay in view are held below the interface's top bar; labels with an outline get a
// rim of that colour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "app/desktop/CameraView.h"
#include "app/desktop/DepthSortedGeometry.h"
#include "app/desktop/SoftwareGeometry.h"
#include "app/desktop/TextureCache.h"
#include "engine/math/Vec3.h"
#include "engine/render/ScreenElement.h"

namespace engine {
class Component;
class Mesh;
class MeshDisplay;
class ParticleEffect;
class Scene;
class ScreenElement;
class SpriteDisplay;
class TextLabel;
} // namespace engine

class TextRenderer;

struct RenderStats {
    std::size_t triangles = 0; // world triangles drawn (after clipping and culling)
    std::size_t meshes = 0;
    std::size_t sprites = 0;
    std::size_t particles = 0;
    std::size_t labels = 0;
    std::size_t screenElements = 0;
};

// A text as a frame places it: its box in pixels from the target's bottom-left (the way the
// interface's rectangles are measured), the whole line's height, outline left out.
struct PlacedText {
    const engine::TextLabel* label = nullptr;
    engine::PixelRect box;
};

class Renderer {
public:
    // `text` may be null: labels are then not drawn. `surface`, when given, is the surface that
    // `target` (a software renderer) draws into: triangles are then rasterised straight into it,
    // with the same picture as SDL's rasteriser makes and at a fraction of its cost.
    Renderer(SDL_Renderer* target, TextRenderer* text, SDL_Surface* surface = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Prepare, then Submit.
    void Draw(engine::Scene& scene);
    // Walks the scene and sorts what the camera sees (the work on the processor's side).
    void Prepare(engine::Scene& scene);
    // Clears the target and draws what Prepare found (the rasterising, on the graphics card when
    // the target is a window's accelerated renderer).
    void Submit();

    const RenderStats& Stats() const { return _stats; }
    // Leaves all rasterising to SDL even with a surface given (to compare the two).
    void RasteriseWithSdl(bool on) { _sdlOnly = on; }
    // Leaves only the interface's texts to SDL's blit (to compare the two).
    void CopyTextsWithSdl(bool on) { _sdlTexts = on; }
    // The direct rasteriser, or null when there is none.
    const SoftwareGeometry* Software() const { return _software.get(); }
    // The camera view of the last frame drawn, or null when it had no main camera.
    const CameraView* LastView() const { return _hasView ? &_view : nullptr; }
    // From now on each Prepare notes where every text goes, world and screen alike, for a check of
    // what covers what; off by default, as measuring the screen's texts costs a lookup each.
    void PlaceTextsInView(bool on) { _placingTexts = on; }
    const std::vector<PlacedText>& PlacedTexts() const { return _placedTexts; }
    SDL_Renderer* Target() const { return _target; }
    TextRenderer* Text() const { return _text; }

    // How bright a surface with this world normal is, 0..1: a face turned straight to the camera
    // keeps its own colour, walls turned aside get darker, so carved tunnels show their depth.
    static float Light(engine::Vec3 worldNormal);

    // Cells per side a textured screen face of `width` x `height` pixels is drawn in, so that no
    // triangle is too big for the software renderer's integer texture arithmetic.
    static int CellsPerSide(float width, float height, int textureWidth, int textureHeight);

private:
    // The ball around a mesh's vertices (node-local), kept while the mesh keeps its version.
    struct MeshBall {
        std::uint64_t version = 0;
        engine::Vec3 centre;
        float radius = 0.0f;
    };
    const MeshBall& BallOf(const engine::Mesh& mesh);

    void Collect(engine::Scene& scene);
    void AddMesh(const engine::MeshDisplay& display);
    void AddSprite(const engine::SpriteDisplay& sprite);
    void AddParticles(const engine::ParticleEffect& effect);
    void AddWorldLabel(const engine::TextLabel& label);
    // `view` moved down (in camera space) so text reaching `top` above it clears the top bar.
    // By `atMost` world units at most.
    engine::Vec3 KeptBelowTopBar(engine::Vec3 view, float top, float height, float atMost) const;
    void DrawScreenElement(const engine::ScreenElement& element);
    void DrawScreenLabel(const engine::TextLabel& label);
    void PlaceScreenLabel(const engine::TextLabel& label);
    // The direct rasteriser when this frame uses it.
    SoftwareGeometry* Direct() const { return _sdlOnly ? nullptr : _software.get(); }

    SDL_Renderer* _target;
    TextRenderer* _text;
    TextureCache _textures;
    std::vector<Uint8> _discPixels;
    TriangleRasterizer::Image _discImage;
    SDL_Texture* _particleDisc = nullptr;
    std::unique_ptr<SoftwareGeometry> _software;
    bool _sdlOnly = false;
    bool _sdlTexts = false;
    CameraView _view;
    bool _hasView = false;
    SDL_Color _background{0, 0, 0, 255};
    int _width = 0, _height = 0;
    DepthSortedGeometry _geometry;
    RenderStats _stats;

    std::vector<engine::Component*> _screenItems;
    std::vector<const engine::TextLabel*> _labelsInView;
    float _topBarBottom = 0.0f; // pixels from the target's top edge
    bool _placingTexts = false;
    std::vector<PlacedText> _placedTexts;
    std::vector<ViewVertex> _meshVertices;
    std::unordered_map<const engine::Mesh*, MeshBall> _meshBalls;
    std::size_t _frame = 0;
};
