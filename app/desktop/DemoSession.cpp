/*
 * Runs a small built-in scene that exercises meshes, a sprite, particles, sound, text and touch
 * without the game's own content. The constructor builds the nodes once and keeps pointers to
 * those that change. PrepareFrame then lays out the interface for the current screen, moves the
 * marker to the finger and sways the quad. The count of presses picks the pitch of the next note
 * and goes into the summary.
 */
#include "app/desktop/DemoSession.h"

#include <cmath>

#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ScreenElement.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/TextLabel.h"

using engine::Vec3;

namespace {

constexpr float kCameraDistance = 10.0f;
constexpr float kMarkerDepth = -0.5f; // just in front of the quad
// The twelfth root of two, rounded: twelve steps up double the pitch.
constexpr float kSemitone = 1.05946f;

std::shared_ptr<engine::Mesh> MakeQuad(float size) {
    auto mesh = std::make_shared<engine::Mesh>("demo quad");
    const float h = size * 0.5f;
    mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    // The normals face -z, towards the camera, which stands at z = -10.
    mesh->normals.assign(4, Vec3{0, 0, -1});
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3}; // clockwise as the camera sees them
    mesh->NotifyChanged();
    return mesh;
}

std::shared_ptr<engine::Texture> MakeChecker() {
    auto checker = std::make_shared<engine::Texture>(2, 2);
    checker->name = "demo checker";
    // Equal colours lie on the diagonals, which makes the checker pattern.
    checker->SetPixel(0, 0, DemoSession::kCheckerDark);
    checker->SetPixel(1, 1, DemoSession::kCheckerDark);
    checker->SetPixel(1, 0, DemoSession::kCheckerLight);
    checker->SetPixel(0, 1, DemoSession::kCheckerLight);
    return checker;
}

} // namespace

DemoSession::DemoSession(const SessionOptions& options) : _options(options) {
    Build();
}

// The other methods use the stored pointers without a null check, so each must be set here.
void DemoSession::Build() {
    engine::SceneNode* camera = _scene.CreateNode("Main Camera");
    camera->SetPosition({0, 0, -kCameraDistance});
    camera->AddComponent<engine::Camera>();

    _quad = _scene.CreateNode("Quad");
    _quad->SetPosition(kQuadCentre);
    auto* quad = _quad->AddComponent<engine::MeshDisplay>();
    quad->sharedMesh = MakeQuad(kQuadSize);
    quad->texture = MakeChecker();

    // Turned so that its top and side faces show, lit darker than its front.
    engine::SceneNode* block = _scene.CreateNode("Block");
    block->SetPosition({0, -3.2f, 0});
    block->SetRotation(engine::Quat::Euler(-25, 30, 0));
    block->SetLocalScale({1.5f, 1.5f, 1.5f});
    auto* blockDisplay = block->AddComponent<engine::MeshDisplay>();
    blockDisplay->sharedMesh = engine::MeshLibrary::Get("cube");
    blockDisplay->color = {0.55f, 0.36f, 0.2f, 1};

    _marker = _scene.CreateNode("Marker");
    _marker->SetPosition({0, -1.5f, kMarkerDepth});
    auto* sprite = _marker->AddComponent<engine::SpriteDisplay>();
    sprite->size = {0.6f, 0.6f};
    sprite->color = {0.2f, 0.55f, 1.0f, 1};
    _burst = _marker->AddComponent<engine::ParticleEffect>();
    _burst->burstCount = 24;
    _burst->speed = 3.0f;
    _burst->size = 0.25f;
    _burst->gravity = {0, -6, 0};
    _burst->SetStartColor({1.0f, 0.85f, 0.3f, 1});
    _voice = _marker->AddComponent<engine::AudioSource>();
    _note = engine::AudioClip::Tone("demo note", 523.25f, 0.2f);

    _panel = _scene.CreateNode("Panel");
    auto* panel = _panel->AddComponent<engine::ScreenElement>();
    panel->color = kPanelColor;
    _title = _scene.CreateNode("Title", _panel);
    auto* title = _title->AddComponent<engine::TextLabel>();
    title->text = kTitle;
    title->fontSize = 56;
    // Comes last because it needs both the panel with its ScreenElement and the title.
    LayOutInterface();
}

void DemoSession::LayOutInterface() {
    // Read anew at each call, and PrepareFrame calls this every frame, so the panel keeps to the
    // edge at y = height when the screen changes size.
    const engine::ScreenSize screen = _scene.Screen();
    const float width = static_cast<float>(screen.width), height = static_cast<float>(screen.height);
    _panel->SetPosition({width * 0.5f, height - kPanelHeight * 0.5f, 0});
    _panel->GetComponent<engine::ScreenElement>()->size = {width, kPanelHeight};
    // Set after the panel, which is the title's parent, so that moving the panel can't shift the
    // title afterwards.
    _title->SetPosition({width * 0.5f, height - kPanelHeight * 0.5f, 0});
}

void DemoSession::FollowFinger() {
    const engine::Input& input = _scene.GetInput();
    // Without a touch the marker stays where the finger left it.
    if (input.TouchCount() == 0)
        return;
    const engine::Touch touch = input.GetTouch(0);
    const engine::Camera* camera = _scene.MainCamera();
    float distance = 0.0f;
    const engine::Ray ray = camera->ScreenPointToRay(Vec3{touch.position});
    // The finger is only a ray into the scene; cutting it with a plane that faces the camera gives
    // one point to put the marker on. A ray that misses leaves the marker alone and plays nothing.
    if (!engine::Plane{{0, 0, -1}, kMarkerDepth}.Raycast(ray, distance))
        return;
    _marker->SetPosition(ray.origin + ray.direction * distance);
    // Only the start of a touch bursts and sounds; a dragged finger just moves the marker.
    if (touch.phase == engine::TouchPhase::Began) {
        _burst->Play();
        // The exponent runs from 0 to 12 and starts over: the first press plays the note at its
        // own 523.25 Hz, the thirteenth about an octave higher near 1046.5 Hz, the fourteenth at
        // 523.25 Hz again.
        _voice->pitch = std::pow(kSemitone, static_cast<float>(_presses % 13));
        _voice->PlayOneShot(_note);
        ++_presses;
    }
}

void DemoSession::PrepareFrame(std::int64_t frame) {
    // Frames are numbered from 0, so this is the count prepared so far.
    _frames = frame + 1;
    LayOutInterface();
    FollowFinger();
    // A slow sway, so a still picture and a running one can be told apart.
    _quad->SetRotation(engine::Quat::Euler(0, 25.0f * std::sin(static_cast<float>(frame) * 0.02f), 0));
}

// The scene and the frame count are kept, so a restart doesn't lengthen a headless run; the next
// press begins at the lowest note.
void DemoSession::Restart() {
    _presses = 0;
    _marker->SetPosition({0, -1.5f, kMarkerDepth});
}

bool DemoSession::Finished() const {
    // With a window the session never ends by itself.
    return _options.headless && _frames >= kHeadlessFrames;
}

std::string DemoSession::Summary() {
    return "demo scene: " + std::to_string(_frames) + " frames, " + std::to_string(_presses) + " presses";
}

std::unique_ptr<GameSession> CreateDemoSession(const SessionOptions& options) {
    return std::make_unique<DemoSession>(options);
}
