/*
 * Keeps one program-wide table of layer names and, for each layer, a 16-bit row of the layers it
 * collides with. Names are turned into indices by a linear search, and SetCollides edits two rows
 * at once to keep the matrix symmetric. Each edit or reset raises a version number, which the
 * physics world compares with the one it last applied.
 */
#include "engine/physics/Layers.h"

#include <array>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct LayerTable {
    std::array<std::string, Layers::kMaxLayers> names;
    std::array<std::uint16_t, Layers::kMaxLayers> collides;
    std::uint64_t version = 0;

    LayerTable() { Reset(); }
    // The version goes on counting through a reset instead of starting over, so a world that
    // remembers an older number notices the change.
    void Reset() {
        names.fill(std::string());
        names[0] = "Default";
        collides.fill(0xFFFFu);
        ++version;
    }
};

// Built on first use, so the table is ready whatever order static objects are created in.
LayerTable& Table() {
    static LayerTable table;
    return table;
}

bool InRange(int layer) {
    return layer >= 0 && layer < Layers::kMaxLayers;
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    // Undefined layers have empty names, so an empty search would otherwise match the first free
    // slot.
    if (name.empty())
        return -1;
    const LayerTable& t = Table();
    for (int i = 0; i < kMaxLayers; ++i)
        if (t.names[i] == name)
            return i;
    return -1;
}

int Layers::Define(std::string name) {
    if (name.empty()) {
        Log::Error("Layers.Define: a layer needs a name");
        return -1;
    }
    if (int existing = NameToLayer(name); existing >= 0)
        return existing;
    LayerTable& t = Table();
    // Slot 0 is left out because it always holds "Default". The version stays as it is, since a
    // new name changes no collision row.
    for (int i = 1; i < kMaxLayers; ++i) {
        if (t.names[i].empty()) {
            t.names[i] = std::move(name);
            return i;
        }
    }
    Log::Error("Layers.Define: all 16 layers are taken, \"" + name + "\" was not defined");
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return InRange(layer) ? Table().names[layer] : std::string();
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0)
            mask |= 1u << layer;
    return mask;
}

void Layers::SetCollides(int a, int b, bool collides) {
    if (!InRange(a) || !InRange(b))
        throw std::out_of_range("Layers.SetCollides: layers are 0..15");
    LayerTable& t = Table();
    const auto bitA = static_cast<std::uint16_t>(1u << a);
    const auto bitB = static_cast<std::uint16_t>(1u << b);
    if (collides) {
        // Both rows change together: for layers 2 and 5, row 2 gets or loses 0x20 and row 5 gets
        // or loses 0x04. With a equal to b both lines touch the same bit.
        t.collides[a] |= bitB;
        t.collides[b] |= bitA;
    } else {
        t.collides[a] &= static_cast<std::uint16_t>(~bitB);
        t.collides[b] &= static_cast<std::uint16_t>(~bitA);
    }
    ++t.version;
}

bool Layers::Collides(int a, int b) {
    if (!InRange(a) || !InRange(b))
        return false;
    // One row is enough, because SetCollides keeps both in agreement.
    return (Table().collides[a] >> b) & 1u;
}

void Layers::Reset() {
    Table().Reset();
}

std::uint16_t Layers::CollisionMask(int layer) {
    return InRange(layer) ? Table().collides[layer] : 0;
}

std::uint64_t Layers::Version() {
    return Table().version;
}

} // namespace engine
