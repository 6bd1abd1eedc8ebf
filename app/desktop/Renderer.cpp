#include "app/desktop/Renderer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/SdlColor.h"
#include "app/desktop/TextRenderer.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Scene.h"

using engine::Quat;
using engine::Vec3;

namespace {

// The light comes from above, a little from the left, over the camera's shoulder.
const Vec3 kTowardsLight = Vec3{-0.25f, 0.5f, -1.0f}.Normalized();
const Vec3 kFacingCamera{0.0f, 0.0f, -1.0f};
constexpr float kAmbient = 0.5f;
// Chosen so that a face turned straight to the camera comes out at exactly 1.
const float kDiffuse = (1.0f - kAmbient) / Vec3::Dot(kFacingCamera, kTowardsLight);

constexpr int kDiscSize = 32;
// A letter's rim, in parts of the font size, and the directions it is laid in.
constexpr float kOutlineShare = 0.06f;
const engine::Vec2 kOutlineDirections[] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                           {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
// At variety 1: sizes from 0.6 to 1.4 times, turns up to 35 degrees either way.
constexpr float kVarietyScale = 0.8f;
constexpr float kVarietyTurnDegrees = 70.0f;
// Pixels kept between a top bar and the world text held below it.
constexpr float kClearOfBar = 8.0f;
// A button held down is drawn this much darker, so the finger sees its press took.
constexpr float kPressedShade = 0.7f;
// Frames between two sweeps of textures whose engine textures are gone.
constexpr std::size_t kTextureSweepPeriod = 300;

// A soft round spot, so particles read as specks rather than squares.
std::vector<Uint8> ParticleDiscPixels() {
    std::vector<Uint8> pixels(kDiscSize * kDiscSize * 4);
    const float radius = kDiscSize * 0.5f;
    for (int y = 0; y < kDiscSize; ++y) {
        for (int x = 0; x < kDiscSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - radius) / radius;
            const float dy = (static_cast<float>(y) + 0.5f - radius) / radius;
            const float edge = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 4.0f, 0.0f, 1.0f);
            Uint8* pixel = &pixels[static_cast<std::size_t>(y * kDiscSize + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = ColorByte(edge);
        }
    }
    return pixels;
}

SDL_Texture* MakeParticleDisc(SDL_Renderer* renderer, const std::vector<Uint8>& pixels) {
    SDL_Texture* disc =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kDiscSize, kDiscSize);
    if (!disc)
        return nullptr;
    SDL_UpdateTexture(disc, nullptr, pixels.data(), kDiscSize * 4);
    SDL_SetTextureBlendMode(disc, SDL_BLENDMODE_BLEND);
    return disc;
}

// Turns a node-local direction into a world normal under a (possibly non-uniform) scale.
Vec3 NormalToWorld(Quat rotation, Vec3 scale, Vec3 normal) {
    auto inverse = [](float s) { return std::fabs(s) > 1e-6f ? 1.0f / s : 0.0f; };
    return (rotation *
            Vec3{normal.x * inverse(scale.x), normal.y * inverse(scale.y), normal.z * inverse(scale.z)})
        .Normalized();
}

// A node's pose split into what takes its local points into camera space: view = q * (s * p) + t.
struct NodeToView {
    Quat rotation; // node rotation in world
    Quat q;        // node to camera rotation
    Vec3 s;
    Vec3 t;

    NodeToView(const engine::SceneNode& node, const CameraView& view)
        : rotation(node.Rotation()), q(view.WorldToViewRotation() * rotation), s(node.LossyScale()),
          t(view.ToView(node.Position())) {}
    Vec3 operator()(Vec3 local) const { return q * Vec3::Scale(s, local) + t; }
};

// How one copy of a sprite with variety differs from the others: a size, a turn and a mirroring
// drawn from a hash of where it stands, so it keeps them from frame to frame.
struct SpriteVariation {
    float scale = 1.0f;
    float cosA = 1.0f, sinA = 0.0f;
    float mirror = 1.0f;

    static SpriteVariation Of(const engine::SpriteDisplay& sprite) {
        SpriteVariation v;
        if (sprite.variety <= 0.0f)
            return v;
        const Vec3 at = sprite.Node().Position();
        std::uint32_t h = static_cast<std::uint32_t>(std::lround(at.x * 64.0f)) * 0x9E3779B1u ^
                          static_cast<std::uint32_t>(std::lround(at.y * 64.0f)) * 0x85EBCA77u;
        auto next = [&h] {
            h ^= h >> 15;
            h *= 0x2C1B3C6Du;
            h ^= h >> 12;
            return static_cast<float>(h & 0xFFFFu) / 65535.0f;
        };
        v.scale = 1.0f + sprite.variety * (next() - 0.5f) * kVarietyScale;
        const float radians = sprite.variety * (next() - 0.5f) * kVarietyTurnDegrees * engine::kDeg2Rad;
        v.cosA = std::cos(radians);
        v.sinA = std::sin(radians);
        v.mirror = next() < 0.5f ? -1.0f : 1.0f;
        return v;
    }
    // A corner of the sprite's rectangle (node-local) for this copy, turned about the centre
    // (where a tuft is rooted).
    Vec3 operator()(engine::Vec2 corner) const {
        const float x = corner.x * mirror * scale, y = corner.y * scale;
        return {x * cosA - y * sinA, x * sinA + y * cosA, 0};
    }
};

} // namespace

Renderer::Renderer(SDL_Renderer* target, TextRenderer* text, SDL_Surface* surface)
    : _target(target), _text(text), _textures(target),
      _discPixels(ParticleDiscPixels()), _discImage{_discPixels.data(), kDiscSize, kDiscSize, kDiscSize * 4},
      _particleDisc(MakeParticleDisc(target, _discPixels)) {
    if (kDirectRasterising && surface) {
        _software = std::make_unique<SoftwareGeometry>(target, surface);
        if (_software->Usable()) {
            _textures.KeepPixels();
            if (_text)
                _text->KeepPixels();
        } else
            _software.reset();
    }
    SDL_RendererInfo info;
    const bool software =
        target && SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    _geometry.SnapToWholePixels(software);
}

Renderer::~Renderer() {
    if (_text && _software)
        _text->DrawStraightInto(nullptr); // the surface's rasteriser goes with this renderer
    if (_particleDisc)
        SDL_DestroyTexture(_particleDisc);
}

float Renderer::Light(Vec3 worldNormal) {
    const float facing = std::max(0.0f, Vec3::Dot(worldNormal, kTowardsLight));
    return std::min(1.0f, kAmbient + kDiffuse * facing);
}

void Renderer::Draw(engine::Scene& scene) {
    Prepare(scene);
    Submit();
}

void Renderer::Prepare(engine::Scene& scene) {
    _stats = RenderStats{};
    if (_text)
        _text->EndFrame();
    SDL_GetRendererOutputSize(_target, &_width, &_height);
    const engine::Camera* camera = scene.MainCamera();
    _hasView = camera != nullptr && camera->IsActiveAndEnabled();
    _background = _hasView ? ToSdlColor(camera->background) : SDL_Color{0, 0, 0, 255};
    if (_hasView)
        _view = CameraView::Of(*camera, _width, _height);
    _geometry.Begin(_view);
    Collect(scene);
    _geometry.Sort();
    _stats.triangles = _hasView ? _geometry.TriangleCount() : 0;
}

void Renderer::Submit() {
    if (_text)
        _text->DrawStraightInto(_sdlTexts ? nullptr : Direct());
    SDL_SetRenderDrawColor(_target, _background.r, _background.g, _background.b, 255);
    SDL_RenderClear(_target);
    if (_hasView)
        _geometry.Submit(_target, Direct());
    SDL_SetRenderDrawBlendMode(_target, SDL_BLENDMODE_BLEND);
    for (engine::Component* item : _screenItems) {
        if (item->DrawnAs() == engine::RenderKind::Element)
            DrawScreenElement(static_cast<const engine::ScreenElement&>(*item));
        else
            DrawScreenLabel(static_cast<const engine::TextLabel&>(*item));
    }
    if (++_frame % kTextureSweepPeriod == 0)
        _textures.Sweep();
}

void Renderer::Collect(engine::Scene& scene) {
    _screenItems.clear();
    _labelsInView.clear();
    _placedTexts.clear();
    _topBarBottom = 0.0f;
    // Only what is enabled on an active node is on the list, in the order it entered the scene.
    for (engine::Component* component : scene.Renderables().Members()) {
        switch (component->DrawnAs()) {
        case engine::RenderKind::Mesh:
            if (_hasView)
                AddMesh(static_cast<const engine::MeshDisplay&>(*component));
            break;
        case engine::RenderKind::Sprite:
            if (_hasView)
                AddSprite(static_cast<const engine::SpriteDisplay&>(*component));
            break;
        case engine::RenderKind::Particles:
            if (_hasView)
                AddParticles(static_cast<const engine::ParticleEffect&>(*component));
            break;
        case engine::RenderKind::Label: {
            auto& label = static_cast<const engine::TextLabel&>(*component);
            if (label.GetComponentInParent<engine::ScreenElement>())
                _screenItems.push_back(component);
            else if (_hasView && label.staysInView)
                _labelsInView.push_back(&label);
            else if (_hasView)
                AddWorldLabel(label);
            break;
        }
        case engine::RenderKind::Element: {
            _screenItems.push_back(component);
            const auto& element = static_cast<const engine::ScreenElement&>(*component);
            if (element.topBar)
                _topBarBottom = std::max(_topBarBottom, static_cast<float>(_height) - element.Rect().min.y);
            break;
        }
        case engine::RenderKind::None:
        case engine::RenderKind::Camera:
            break;
        }
    }
    // Held below the top bar, so placed once the whole interface is known.
    for (const engine::TextLabel* label : _labelsInView)
        AddWorldLabel(*label);
    if (_placingTexts)
        for (const engine::Component* item : _screenItems)
            if (item->DrawnAs() == engine::RenderKind::Label)
                PlaceScreenLabel(static_cast<const engine::TextLabel&>(*item));
}

void Renderer::AddMesh(const engine::MeshDisplay& display) {
    const engine::Mesh* mesh = display.ActiveMesh();
    if (!mesh || mesh->triangles.empty())
        return;
    const std::size_t count = mesh->vertices.size();
    const bool hasNormals = mesh->normals.size() == count;
    const bool hasUv = mesh->uv.size() == count;
    // Arrays that do not fit together are a half-built mesh: skip it rather than guess.
    if ((!mesh->normals.empty() && !hasNormals) || (!mesh->uv.empty() && !hasUv) ||
        mesh->triangles.size() % 3 != 0)
        return;
    const NodeToView toView(display.Node(), _view);
    // Most of a tall level is out of the picture: a mesh whose ball lies beyond it costs one
    // point's transform instead of every vertex's.
    const MeshBall& ball = BallOf(*mesh);
    const float scale = std::max({std::abs(toView.s.x), std::abs(toView.s.y), std::abs(toView.s.z)});
    if (!_view.MaySee(toView(ball.centre), ball.radius * scale))
        return;
    ++_stats.meshes;

    const UploadedTexture texture = hasUv ? _textures.Get(display.texture) : UploadedTexture{};
    const engine::Rgba color = display.color;
    const bool blend = color.a < 1.0f || !texture.opaque;
    _meshVertices.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        ViewVertex& v = _meshVertices[i];
        v.view = toView(mesh->vertices[i]);
        v.uv = hasUv ? SDL_FPoint{mesh->uv[i].x, mesh->uv[i].y} : SDL_FPoint{0.0f, 0.0f};
        if (hasNormals)
            v.color = ToSdlColor(color, Light(NormalToWorld(toView.rotation, toView.s, mesh->normals[i])));
    }

    const Quat viewToWorld = Quat::Inverse(_view.WorldToViewRotation());
    const auto limit = static_cast<int>(count);
    const std::vector<int>& triangles = mesh->triangles;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int ia = triangles[i], ib = triangles[i + 1], ic = triangles[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= limit || ib >= limit || ic >= limit)
            continue;
        ViewVertex a = _meshVertices[static_cast<std::size_t>(ia)];
        ViewVertex b = _meshVertices[static_cast<std::size_t>(ib)];
        ViewVertex c = _meshVertices[static_cast<std::size_t>(ic)];
        // Front faces wind clockwise as seen from the camera, so this cross product points back at
        // whoever sees the face. Faces turned away are hidden behind the front of the same body;
        // leaving them out spares the rasteriser half the walls.
        const Vec3 facing = Vec3::Cross(b.view - a.view, c.view - a.view);
        if (Vec3::Dot(facing, a.view) >= 0.0f)
            continue;
        if (!hasNormals) {
            const Vec3 faceNormal = viewToWorld * facing.Normalized();
            a.color = b.color = c.color = ToSdlColor(color, Light(faceNormal));
        }
        _geometry.AddTriangle(a, b, c, texture, blend);
    }
}

const Renderer::MeshBall& Renderer::BallOf(const engine::Mesh& mesh) {
    MeshBall& ball = _meshBalls[&mesh];
    if (ball.version == mesh.Version())
        return ball;
    engine::Vec3 min, max;
    mesh.Bounds(min, max);
    ball = {mesh.Version(), (min + max) * 0.5f, (max - min).Magnitude() * 0.5f};
    return ball;
}

void Renderer::AddSprite(const engine::SpriteDisplay& sprite) {
    const NodeToView toView(sprite.Node(), _view);
    const float hx = sprite.size.x * 0.5f, hy = sprite.size.y * 0.5f;
    // The rectangle's corners, grown by the most a copy's variety can scale it.
    const float reach = std::hypot(hx, hy) * (1.0f + std::abs(sprite.variety) * kVarietyScale) *
                        std::max({std::abs(toView.s.x), std::abs(toView.s.y), std::abs(toView.s.z)});
    if (!_view.MaySee(toView.t, reach))
        return;
    ++_stats.sprites;
    const SDL_Color color = ToSdlColor(sprite.color);
    const UploadedTexture texture = _textures.Get(sprite.sprite);
    const SpriteVariation vary = SpriteVariation::Of(sprite);
    const ViewVertex a{toView(vary({-hx, -hy})), color, {0, 0}}, b{toView(vary({-hx, hy})), color, {0, 1}};
    const ViewVertex c{toView(vary({hx, hy})), color, {1, 1}}, d{toView(vary({hx, -hy})), color, {1, 0}};
    const engine::SceneNode* sortAt = sprite.sortAt.Get();
    const float centre = (a.view.z + b.view.z + c.view.z + d.view.z) * 0.25f;
    const float depth = (sortAt ? _view.ToView(sortAt->Position()).z : centre) - sprite.sortNearer;
    _geometry.AddQuadAt(depth, a, b, c, d, texture, color.a < 255 || !texture.opaque);
}

void Renderer::AddParticles(const engine::ParticleEffect& effect) {
    for (const engine::Particle& particle : effect.Particles()) {
        const float age = std::clamp(particle.NormalizedAge(), 0.0f, 1.0f);
        const float half = particle.size * 0.5f * (1.0f - age);
        if (half <= 0.0f)
            continue;
        ++_stats.particles;
        engine::Rgba tint = particle.color;
        tint.a *= 1.0f - age;
        const SDL_Color color = ToSdlColor(tint);
        // Billboards: built in camera space, so they always face the camera.
        const Vec3 c = _view.ToView(particle.position);
        _geometry.AddQuad({c + Vec3{-half, -half, 0}, color, {0, 1}},
                          {c + Vec3{-half, half, 0}, color, {0, 0}}, {c + Vec3{half, half, 0}, color, {1, 0}},
                          {c + Vec3{half, -half, 0}, color, {1, 1}},
                          UploadedTexture{_particleDisc, false, &_discImage}, true);
    }
}

void Renderer::AddWorldLabel(const engine::TextLabel& label) {
    if (!_text)
        return;
    const float scale = std::fabs(label.Node().LossyScale().y);
    const TextImage image = _text->Image(label.text, static_cast<int>(std::lround(label.fontSize)));
    if (!image.texture || scale <= 0.0f)
        return;
    ++_stats.labels;
    const float unitsPerPixel =
        engine::TextLabel::kWorldUnitsPerFontPixel * scale * label.fontSize /
        static_cast<float>(std::clamp(static_cast<int>(std::lround(label.fontSize)),
                                      TextRenderer::kMinPixelSize, TextRenderer::kMaxPixelSize));
    const float w = static_cast<float>(image.width) * unitsPerPixel;
    const float h = static_cast<float>(image.height) * unitsPerPixel;
    const float left = -static_cast<float>(engine::HorizontalSide(label.align) + 1) * 0.5f * w;
    const float bottom = -static_cast<float>(engine::VerticalSide(label.align) + 1) * 0.5f * h;
    Vec3 c = _view.ToView(label.Node().Position());
    if (label.staysInView)
        c = KeptBelowTopBar(c, bottom + h, h, label.heldDownAtMost);
    if (_placingTexts && c.z > _view.NearClip()) {
        const Vec3 low = c + Vec3{left, bottom, 0}, high = c + Vec3{left + w, bottom + h, 0};
        const float height = static_cast<float>(_height);
        _placedTexts.push_back({&label,
                                {{_view.PixelX(low), height - _view.PixelY(low)},
                                 {_view.PixelX(high), height - _view.PixelY(high)}}});
    }
    auto addQuad = [&](Vec3 at, SDL_Color color) {
        // Text pictures are stored top row first.
        _geometry.AddQuad({at + Vec3{left, bottom, 0}, color, {0, 1}},
                          {at + Vec3{left, bottom + h, 0}, color, {0, 0}},
                          {at + Vec3{left + w, bottom + h, 0}, color, {1, 0}},
                          {at + Vec3{left + w, bottom, 0}, color, {1, 1}},
                          UploadedTexture{image.texture, false, image.pixels}, true);
    };
    if (label.outline.a > 0.0f) {
        const float rim = std::max(1.0f, label.fontSize * kOutlineShare) * unitsPerPixel;
        for (const engine::Vec2 direction : kOutlineDirections)
            addQuad(c + Vec3{direction.x * rim, direction.y * rim, 0}, ToSdlColor(label.outline));
    }
    addQuad(c, ToSdlColor(label.color));
}

Vec3 Renderer::KeptBelowTopBar(Vec3 view, float top, float height, float atMost) const {
    if (view.z <= _view.NearClip())
        return view;
    const float pixelsPerUnit = _view.PixelY(view) - _view.PixelY(view + Vec3{0, 1, 0});
    if (pixelsPerUnit <= 0.0f)
        return view;
    const float textTop = _view.PixelY(view + Vec3{0, top, 0});
    const float below = _topBarBottom + kClearOfBar;
    if (textTop >= below)
        return view;
    // Only text that the bar (or the screen's top) is about to swallow is held back; text that has
    // left the screen well above goes with whatever it belongs to.
    const float reach = _topBarBottom + kClearOfBar + height * pixelsPerUnit * 2.0f;
    const float shift = std::min({below - textTop, reach, atMost * pixelsPerUnit});
    return view - Vec3{0, shift / pixelsPerUnit, 0};
}

void Renderer::DrawScreenElement(const engine::ScreenElement& element) {
    if (element.color.a <= 0.0f)
        return; // an invisible hit area
    ++_stats.screenElements;
    const engine::PixelRect rect = element.Rect();
    const engine::SceneNode& node = element.Node();
    const engine::Vec2 pivot = node.Position().XY();
    const float radians = node.Rotation().EulerAngles().z * engine::kDeg2Rad;
    const float cosA = std::cos(radians), sinA = std::sin(radians);
    const engine::Button* button = node.GetComponent<engine::Button>();
    const bool pressed = button != nullptr && button->Pressed();
    const SDL_Color color = ToSdlColor(element.color, pressed ? kPressedShade : 1.0f);
    auto corner = [&](float x, float y, float u, float v) {
        // Turned about the node's position, counter-clockwise on a y-up screen.
        const float dx = x - pivot.x, dy = y - pivot.y;
        const float rx = pivot.x + dx * cosA - dy * sinA;
        const float ry = pivot.y + dx * sinA + dy * cosA;
        return SDL_Vertex{{rx, static_cast<float>(_height) - ry}, color, {u, v}};
    };
    const UploadedTexture image = _textures.Get(element.image);
    // The world pass may have drawn this texture without blending.
    if (image.texture)
        SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    // SDL's software triangles keep a texel coordinate times twice the triangle's area in 32 bits:
    // a big textured face (a window's panel on a large phone) overflows it and loses a triangle.
    // Cut such a face into cells small enough for it; one cell otherwise.
    const int cells = image.texture ? CellsPerSide(rect.max.x - rect.min.x, rect.max.y - rect.min.y,
                                                   element.image->width, element.image->height)
                                    : 1;
    const float step = 1.0f / static_cast<float>(cells);
    SoftwareGeometry* direct = kDirectRasterising ? Direct() : nullptr;
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            const float u0 = static_cast<float>(column) * step, u1 = u0 + step;
            const float v0 = static_cast<float>(row) * step, v1 = v0 + step;
            auto at = [&](float u, float v) {
                return corner(rect.min.x + (rect.max.x - rect.min.x) * u,
                              rect.min.y + (rect.max.y - rect.min.y) * v, u, v);
            };
            const SDL_Vertex corners[4] = {at(u0, v0), at(u0, v1), at(u1, v1), at(u1, v0)};
            static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
            if (direct)
                direct->Draw(image.texture, image.image, corners, 4, kQuad, 6);
            else
                SDL_RenderGeometry(_target, image.texture, corners, 4, kQuad, 6);
        }
    }
}

int Renderer::CellsPerSide(float width, float height, int textureWidth, int textureHeight) {
    // The software renderer's measure: a cell's doubled width times its doubled height times the
    // larger texture side, kept well under 2^31.
    constexpr double kLimit = 1.0e9;
    const double product = 4.0 * static_cast<double>(std::fabs(width)) *
                           static_cast<double>(std::fabs(height)) *
                           static_cast<double>(std::max({textureWidth, textureHeight, 1}));
    int cells = 1;
    while (product / (static_cast<double>(cells) * cells) > kLimit && cells < 16)
        ++cells;
    return cells;
}

void Renderer::PlaceScreenLabel(const engine::TextLabel& label) {
    if (!_text || label.text.empty())
        return;
    // As DrawScreenLabel and the text renderer will place it.
    const Vec3 position = label.Node().Position();
    const int size = static_cast<int>(std::lround(label.fontSize * std::fabs(label.Node().LossyScale().y)));
    const TextImage image = _text->Image(label.text, size);
    if (!image.texture)
        return;
    const SDL_FRect box = TextRenderer::PlaceBox({position.x, static_cast<float>(_height) - position.y},
                                                 static_cast<float>(image.width),
                                                 static_cast<float>(image.height), label.align);
    const float height = static_cast<float>(_height);
    _placedTexts.push_back({&label, {{box.x, height - box.y - box.h}, {box.x + box.w, height - box.y}}});
}

void Renderer::DrawScreenLabel(const engine::TextLabel& label) {
    if (!_text || label.text.empty())
        return;
    ++_stats.labels;
    const engine::SceneNode& node = label.Node();
    const Vec3 position = node.Position();
    const float pixelSize = label.fontSize * std::fabs(node.LossyScale().y);
    const int size = static_cast<int>(std::lround(pixelSize));
    const SDL_FPoint at{position.x, static_cast<float>(_height) - position.y};
    if (label.outline.a > 0.0f) {
        const float rim = std::max(1.0f, pixelSize * kOutlineShare);
        for (const engine::Vec2 direction : kOutlineDirections)
            _text->Draw(label.text, size, {at.x + direction.x * rim, at.y + direction.y * rim}, label.align,
                        label.outline);
    }
    _text->Draw(label.text, size, at, label.align, label.color);
}
