#pragma once
// The carvable soil: a grid of square blocks (column x, row y; block (x, y) at index
// x + y * resolutionX, row 0 lowest) in the terrain frame, whose origin is the terrain node's world
// position (the node carries no rotation and unit scale). Outlines are kept in fixed point,
// VectorExtensions::float2int64 units to the world unit.
//
// ExecuteClip subtracts a clip polygon from every block its bounding box reaches and rebuilds
// them. A block that a convex clip provably takes no soil from is left as it is, without the
// clipper: the clipper would hand its outlines back only renumbered, and simplifying those anew
// would let a cut wear down soil it never reached. ResetBlocks fills the grid with untouched soil
// again. A clip whose box or polygon is not finite or lies beyond the fixed-point range is refused
// with a warning and changes nothing.
//
// A reset after the first restores only the blocks some clip changed since the last reset, as a
// clip that gives soil back: they get whole outlines and are rebuilt with the blocks beside them,
// and the seams around them are stitched. Untouched soil keeps its blocks, chains and colliders,
// so a level's start pays for what the last level carved, not for the whole grid.
//
// KeepAsRestorePoint makes the soil as it is now what later resets restore, instead of untouched
// soil: a level's start then puts back the starting cave with the rest rather than restoring whole
// soil and carving the cave again, which cost as much as the restore itself. Filling the grid
// anew or ForgetRestorePoint makes whole soil the restore point again.
//
// A clip runs in three passes: every block under it gets its new outlines; then blocks whose
// outlines changed build their mesh and chains, and so do the blocks beside them whose edges on
// the shared side the new soil lays bare (an edge on a shared side is a face only where the
// neighbour has no soil against it); then the new chains get colliders, and the chains that meet
// at the seams of the rebuilt blocks (and of the blocks around them) are given ghost vertices
// taken from the neighbour's chain, so that bodies slide across seams as across one continuous
// edge. All edge colliders hang under one child node, "Chains", with a single static body: the
// physics walks its body list every step, and one body per chain made that walk cost more than
// the rest of the step on a carved level.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "terrain/BlockOutlines.h"
#include "terrain/ConvexCut.h"
#include "terrain/IClip.h"
#include "terrain/SimplificationUtility.h"

class BlockPool;
class DestructibleBlock;

// The designer values of ClippableTerrain, one value: the component derives from it, so a template
// copy takes them whole and a value added here cannot be left behind. First the numbers, as the
// content files give them (terrain.json: 1.5, 1, 6 x 150); the loader's ranges follow...
struct ClippableTerrainTuning {
    float _blockSize = 1.0f;              // side of a block, world units; above 0.05, up to 10
    float _simplifyEpsilonPercent = 1.0f; // simplification tolerance, % of the block side; 0 to 50
    int _resolutionX = 10;                // columns; 1 to 64
    int _resolutionY = 10;                // rows; 1 to 2000
    float _depth = 1.0f;                  // soil thickness along +z (side walls)

    bool operator==(const ClippableTerrainTuning&) const = default;
};

// ... and with them the pool of blocks.
struct ClippableTerrainSettings : ClippableTerrainTuning {
    BlockPool* _pool = nullptr; // hands out the blocks

    bool operator==(const ClippableTerrainSettings&) const = default;
};

class ClippableTerrain : public engine::Component, public ClippableTerrainSettings {
    ENGINE_COMPONENT(ClippableTerrain)
public:
    // --- designer values (ClippableTerrainSettings) ---
    using Settings = ClippableTerrainSettings;
    using Tuning = ClippableTerrainTuning; // what the content files give it, copied whole
    Settings& GetSettings() { return *this; }
    const Settings& GetSettings() const { return *this; }

    ClippableTerrain();
    // A copy has the designer values and a clipper of its own; its grid is built at creation.
    ClippableTerrain(const ClippableTerrain& other);
    ~ClippableTerrain() override;

    void ExecuteClip(IClip& clip);
    // How many clips have removed soil so far: a carving sound listens for it to change.
    std::uint64_t CarvingClips() const { return _carvingClips; }
    void ResetBlocks();
    // Restores, as ResetBlocks would, the blocks cut since the last reset in rows y0 to y1 only
    // (clamped to the grid); the rest stay as they are for a later call or reset. A level's start
    // can so be done ahead, a few rows a frame, where nobody looks.
    void RestoreCutRows(int y0, int y1);
    // The lowest and highest rows holding a block cut since the last reset (y0 > y1: none).
    std::pair<int, int> CutRows() const { return {_cutRange.y0, _cutRange.y1}; }
    void KeepAsRestorePoint();
    void ForgetRestorePoint();
    // Changes whenever the restore point does: who took one can tell that it still holds.
    std::uint64_t RestorePointId() const { return _restorePointId; }
    // The x and y of the terrain node's world position.
    engine::Vec2 GetPosition() const;

    int ResolutionX() const { return _resolutionX; }
    int ResolutionY() const { return _resolutionY; }
    // Block (x, y); null before creation.
    DestructibleBlock* BlockAt(int x, int y) const;
    SimplificationUtility::Bounds GetBlockBounds(int x, int y) const;
    std::int64_t BlockSizeScaled() const { return _blockSizeScaled; }
    // The child node whose one static body carries every edge collider of the terrain.
    engine::SceneNode* ChainsNode() const { return _chains; }

    static constexpr const char* kChainsNodeName = "Chains";
    static constexpr const char* kRefusedClipWarning =
        "Clip refused: its bounds or polygon are not finite or lie beyond the fixed-point range.";

protected:
    void OnCreate() override;

private:
    class Neighbours;
    // Blocks x0..x1 by y0..y1 (inclusive; may reach beyond the grid); empty by default.
    struct Range {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool Empty() const { return x0 > x1 || y0 > y1; }
        Range Grown(int by) const;
        bool Contains(int x, int y) const;
        void Add(int x, int y); // grows to hold block (x, y)
    };

    DestructibleBlock* GetBlock();
    void KeepInsideCell(int x, int y, ClipperLib::Paths& paths);
    // Fills every cell with a new block of whole soil (the first reset, or after the pool was
    // emptied behind the terrain's back).
    void FillGrid();
    bool GridIsHandedOut() const;
    void WholeOutlines(int x, int y, DestructibleBlock& block);
    void RestoreCutBlocks();
    void RestoreRange(const Range& range);
    bool IsUsable(IClip& clip) const;
    int CellOf(float coordinate) const;
    // Returns the box around the blocks it rebuilt.
    Range RebuildAround(const Range& range);
    void StitchSeams(const Range& rebuiltRange);
    void CreateChainsNode();

    std::int64_t _blockSizeScaled = 0;
    float _width = 0.0f;
    float _height = 0.0f;
    std::vector<DestructibleBlock*> _blocks;
    engine::SceneNode* _chains = nullptr;
    std::unique_ptr<ClipperLib::Clipper> _clipper;
    ConvexCut _convexCut; // the clip being executed, when it is strictly convex
    ClipperLib::Paths _pathBuffer;
    std::vector<char> _changed; // per block: outlines changed by the clip being executed
    std::vector<char> _rebuilt; // per block: mesh and chains rebuilt by it
    std::vector<char> _cut;     // per block: outlines changed by a clip since the last reset
    // Per block: its index in _restoreOutlines, or -1 where the restore point is untouched soil.
    std::vector<int> _restoreSlot;
    std::vector<BlockOutlines> _restoreOutlines;
    std::uint64_t _restorePointId = 0;
    Range _cutRange{}; // holds every block flagged in _cut
    std::uint64_t _carvingClips = 0;
};
