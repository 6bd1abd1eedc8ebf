#pragma once
// Named physics layers and the matrix of which layers collide. A collider's layer is its node's
// layer. Layer 0 is "Default"; at most 16 layers exist, because the physics filters carry one bit
// per layer in 16 bits. By default every layer collides with every layer.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kMaxLayers = 16;

    // The index of a defined layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Defines a layer (or finds it when it exists) and returns its index; -1 with an error line
    // when the name is empty or all 16 layers are taken.
    static int Define(std::string name);
    // The name of a layer, or "" for an index that is out of range or not defined.
    static std::string LayerToName(int layer);
    // The bits (1 << index) of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);

    // Symmetric. Throws std::out_of_range for an index outside 0..15.
    static void SetCollides(int a, int b, bool collides);
    // False for indices outside 0..15.
    static bool Collides(int a, int b);
    // Forgets every defined layer but "Default" and lets every layer collide again: the table a
    // program starts with. The table is one for the whole program, so a program that sets up one
    // world after another with layers of its own (a test run, a tool) starts each from here.
    static void Reset();

    // For the physics world: the layers that `layer` collides with, one bit per layer.
    static std::uint16_t CollisionMask(int layer);
    // Changes whenever the collision matrix changes, so the world knows to re-filter.
    static std::uint64_t Version();
};

} // namespace engine
