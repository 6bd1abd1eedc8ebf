#include "terrain/ClippableTerrain.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"
#include "terrain/BlockPool.h"
#include "terrain/DestructibleBlock.h"
#include "terrain/IChainNeighbours.h"
#include "terrain/VectorExtensions.h"

using engine::Vec2;

// What block (x, y) asks of the blocks around it: the soil of the block across one of its sides,
// and, for a chain that ends on a shared side, the neighbour's chain that continues it. A point on
// a side is looked up in the block across that side; a point on a corner also in the diagonal
// block.
class ClippableTerrain::Neighbours final : public IChainNeighbours {
public:
    Neighbours(const ClippableTerrain& terrain, int x, int y) : _terrain(terrain), _x(x), _y(y) {}

    std::span<const SideSoil::Span> SoilAcross(int side) const override {
        const int dx = side == 1 ? -1 : side == 2 ? 1 : 0;
        const int dy = side == 4 ? -1 : side == 8 ? 1 : 0;
        const DestructibleBlock* block = _terrain.BlockAt(_x + dx, _y + dy);
        return block ? block->SoilAlongSide(SideSoil::Opposite(side)) : SideSoil::Everywhere();
    }

    std::optional<Vec2> PointBefore(Vec2 seamPoint, int seamMask) const override {
        return Search(seamMask, [&](const DestructibleBlock& b) { return b.PointBeforeChainEnd(seamPoint); });
    }
    std::optional<Vec2> PointAfter(Vec2 seamPoint, int seamMask) const override {
        return Search(seamMask,
                      [&](const DestructibleBlock& b) { return b.PointAfterChainStart(seamPoint); });
    }

private:
    template <class F> std::optional<Vec2> Search(int mask, F&& find) const {
        const int dx = (mask & 1) ? -1 : (mask & 2) ? 1 : 0;
        const int dy = (mask & 4) ? -1 : (mask & 8) ? 1 : 0;
        const int candidates[3][2] = {{dx, 0}, {0, dy}, {dx, dy}};
        for (const auto& c : candidates) {
            if (c[0] == 0 && c[1] == 0)
                continue;
            const DestructibleBlock* block = _terrain.BlockAt(_x + c[0], _y + c[1]);
            if (block == nullptr)
                continue;
            if (std::optional<Vec2> p = find(*block))
                return p;
        }
        return std::nullopt;
    }

    const ClippableTerrain& _terrain;
    int _x, _y;
};

ClippableTerrain::ClippableTerrain() : _clipper(std::make_unique<ClipperLib::Clipper>(0)) {}

ClippableTerrain::ClippableTerrain(const ClippableTerrain& other)
    : engine::Component(other), ClippableTerrainSettings(other),
      _clipper(std::make_unique<ClipperLib::Clipper>(0)) {}

ClippableTerrain::~ClippableTerrain() = default;

void ClippableTerrain::OnCreate() {
    SimplificationUtility::Epsilon = VectorExtensions::TruncateToInt64(
        ((_simplifyEpsilonPercent / 100.0f) * _blockSize) * VectorExtensions::float2int64);
    _width = _blockSize * static_cast<float>(_resolutionX);
    _height = _blockSize * static_cast<float>(_resolutionY);
    _blockSizeScaled = VectorExtensions::TruncateToInt64(_blockSize * VectorExtensions::float2int64);
    _blocks.assign(static_cast<std::size_t>(std::max(0, _resolutionX * _resolutionY)), nullptr);
    _changed.assign(_blocks.size(), 0);
    _rebuilt.assign(_blocks.size(), 0);
    _cut.assign(_blocks.size(), 0);
    _restoreSlot.assign(_blocks.size(), -1);
    CreateChainsNode();
    ResetBlocks();
    // The pool made the soil's colliders and grass outside the chains' body and they were moved
    // under it; they join it now, while the scene is built, rather than on the first frame's step.
    if (engine::Scene* scene = GetScene())
        scene->Physics().Flush();
}

void ClippableTerrain::CreateChainsNode() {
    _chains = Node().FindChild(kChainsNodeName);
    if (_chains == nullptr) {
        _chains = Node().CreateChild(kChainsNodeName);
        // Configured while inactive: a body reads its settings when it enters the simulation.
        _chains->SetActive(false);
        _chains->AddComponent<engine::Body2D>()->type = engine::BodyType::Static;
        _chains->SetActive(true);
    }
}

Vec2 ClippableTerrain::GetPosition() const {
    return Node().Position().XY();
}

DestructibleBlock* ClippableTerrain::BlockAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _resolutionX || y >= _resolutionY || _blocks.empty())
        return nullptr;
    return _blocks[static_cast<std::size_t>(x + y * _resolutionX)];
}

SimplificationUtility::Bounds ClippableTerrain::GetBlockBounds(int x, int y) const {
    // On the grid's outer border the box reaches a block beyond the cell, so the border is a real
    // edge (walls, colliders, grass) and not a seam.
    const std::int64_t S = _blockSizeScaled;
    const std::int64_t lowerX = x == 0 ? -1 : x;
    const std::int64_t lowerY = y == 0 ? -1 : y;
    const std::int64_t upperX = x + 1 == _resolutionX ? _resolutionX + 1 : x + 1;
    const std::int64_t upperY = y + 1 == _resolutionY ? _resolutionY + 1 : y + 1;
    return {{lowerX * S, lowerY * S}, {upperX * S, upperY * S}};
}

DestructibleBlock* ClippableTerrain::GetBlock() {
    DestructibleBlock* block = _pool->Get();
    block->Node().SetParent(&Node());
    block->Node().SetLocalPosition({0, 0, 0});
    block->Init(_width, _height, _depth);
    block->SetChainsNode(_chains);
    return block;
}

void ClippableTerrain::ResetBlocks() {
    if (_pool == nullptr || _blocks.empty())
        return;
    if (GridIsHandedOut()) {
        RestoreCutBlocks();
    } else {
        FillGrid();
    }
}

void ClippableTerrain::KeepAsRestorePoint() {
    for (std::size_t i = 0; i < _blocks.size(); ++i) {
        if (!_cut[i] && _restoreSlot[i] < 0)
            continue;
        if (_restoreSlot[i] < 0) {
            _restoreSlot[i] = static_cast<int>(_restoreOutlines.size());
            _restoreOutlines.push_back(_blocks[i]->Outlines());
        } else {
            _restoreOutlines[static_cast<std::size_t>(_restoreSlot[i])] = _blocks[i]->Outlines();
        }
        _cut[i] = 0;
    }
    _cutRange = {};
    ++_restorePointId;
}

void ClippableTerrain::ForgetRestorePoint() {
    // The blocks the restore point held differ from whole soil: the next reset restores them too.
    for (std::size_t i = 0; i < _blocks.size(); ++i) {
        if (_restoreSlot[i] < 0)
            continue;
        _cut[i] = 1;
        _cutRange.Add(static_cast<int>(i) % _resolutionX, static_cast<int>(i) / _resolutionX);
        _restoreSlot[i] = -1;
    }
    _restoreOutlines.clear();
    ++_restorePointId;
}

bool ClippableTerrain::GridIsHandedOut() const {
    for (const DestructibleBlock* block : _blocks)
        if (block == nullptr || !_pool->Pooled().Contains(block))
            return false;
    return true;
}

void ClippableTerrain::WholeOutlines(int x, int y, DestructibleBlock& block) {
    const std::int64_t S = _blockSizeScaled;
    _pathBuffer.clear();
    // Top-left, bottom-left, bottom-right, top-right: counter-clockwise with +y up.
    _pathBuffer.push_back(
        {{x * S, (y + 1) * S}, {x * S, y * S}, {(x + 1) * S, y * S}, {(x + 1) * S, (y + 1) * S}});
    const std::size_t i = static_cast<std::size_t>(x + y * _resolutionX);
    _changed[i] = block.RebuildOutlines(_pathBuffer, GetBlockBounds(x, y)) ? 1 : 0;
}

void ClippableTerrain::FillGrid() {
    _pool->ReturnAllPooled();
    for (int x = 0; x < _resolutionX; ++x) {
        for (int y = 0; y < _resolutionY; ++y) {
            DestructibleBlock* block = GetBlock();
            _blocks[static_cast<std::size_t>(x + y * _resolutionX)] = block;
            WholeOutlines(x, y, *block);
        }
    }
    std::fill(_cut.begin(), _cut.end(), 0);
    _cutRange = {};
    std::fill(_restoreSlot.begin(), _restoreSlot.end(), -1);
    _restoreOutlines.clear();
    ++_restorePointId;
    RebuildAround({0, 0, _resolutionX - 1, _resolutionY - 1});
    // Colliders once every block has its chains, so that each chain finds its neighbours'.
    for (int x = 0; x < _resolutionX; ++x)
        for (int y = 0; y < _resolutionY; ++y)
            BlockAt(x, y)->UpdateColliders(Neighbours(*this, x, y));
}

void ClippableTerrain::RestoreCutBlocks() {
    const Range range = _cutRange;
    _cutRange = {};
    RestoreRange(range);
}

void ClippableTerrain::RestoreCutRows(int y0, int y1) {
    if (_pool == nullptr || _blocks.empty() || _cutRange.Empty() || !GridIsHandedOut())
        return;
    Range range = _cutRange;
    range.y0 = std::max(range.y0, y0);
    range.y1 = std::min(range.y1, y1);
    if (range.Empty())
        return;
    const Range before = _cutRange;
    RestoreRange(range);
    // What is left cut lies in the old box, less the rows restored.
    _cutRange = {};
    for (int x = before.x0; x <= before.x1; ++x)
        for (int y = before.y0; y <= before.y1; ++y)
            if (_cut[static_cast<std::size_t>(x + y * _resolutionX)])
                _cutRange.Add(x, y);
}

void ClippableTerrain::RestoreRange(const Range& range) {
    if (range.Empty())
        return;
    // Every flag in the box is written, as a clip writes its own box.
    for (int x = range.x0; x <= range.x1; ++x) {
        for (int y = range.y0; y <= range.y1; ++y) {
            const std::size_t i = static_cast<std::size_t>(x + y * _resolutionX);
            if (_cut[i] && _restoreSlot[i] >= 0) {
                _changed[i] =
                    _blocks[i]->RestoreOutlines(_restoreOutlines[static_cast<std::size_t>(_restoreSlot[i])])
                        ? 1
                        : 0;
            } else if (_cut[i]) {
                WholeOutlines(x, y, *_blocks[i]);
            } else {
                _changed[i] = 0;
            }
            _cut[i] = 0;
        }
    }
    const Range rebuilt = RebuildAround(range);
    if (!rebuilt.Empty())
        StitchSeams(rebuilt);
}

bool ClippableTerrain::IsUsable(IClip& clip) const {
    const ClipBounds bounds = clip.GetBounds();
    if (!VectorExtensions::IsInRange(bounds.LowerPoint) || !VectorExtensions::IsInRange(bounds.UpperPoint))
        return false;
    for (const ClipperLib::IntPoint& p : clip.GetVertices())
        if (!VectorExtensions::IsInRange(p))
            return false;
    return true;
}

int ClippableTerrain::CellOf(float coordinate) const {
    // Truncation toward zero, kept inside int so that no quotient is an undefined conversion.
    const float q = coordinate / _blockSize;
    if (!(q > static_cast<float>(INT_MIN) && q < static_cast<float>(INT_MAX)))
        return q > 0 ? INT_MAX : INT_MIN;
    return static_cast<int>(q);
}

void ClippableTerrain::ExecuteClip(IClip& clip) {
    if (_blocks.empty() || _pool == nullptr)
        return;
    if (!IsUsable(clip)) {
        engine::Log::Warning(kRefusedClipWarning, this);
        return;
    }
    const ClipBounds bounds = clip.GetBounds();
    const int x0 = std::max(0, CellOf(bounds.LowerPoint.x));
    if (x0 > _resolutionX - 1)
        return;
    const int y0 = std::max(0, CellOf(bounds.LowerPoint.y));
    if (y0 > _resolutionY - 1)
        return;
    const int x1 = std::min(_resolutionX - 1, CellOf(bounds.UpperPoint.x));
    if (x1 < 0)
        return;
    const int y1 = std::min(_resolutionY - 1, CellOf(bounds.UpperPoint.y));
    if (y1 < 0)
        return;
    if (x0 > x1)
        return;

    const bool convex = _convexCut.Set(clip.GetVertices());
    bool anyChanged = false;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            DestructibleBlock* block = BlockAt(x, y);
            const std::size_t i = static_cast<std::size_t>(x + y * _resolutionX);
            if (convex && _convexCut.RemovesNoSoil(block->Polygons())) {
                _changed[i] = 0;
                continue;
            }
            _pathBuffer.clear();
            _clipper->Clear();
            _clipper->AddPaths(block->Polygons(), ClipperLib::ptSubject, true);
            _clipper->AddPath(clip.GetVertices(), ClipperLib::ptClip, true);
            _clipper->Execute(ClipperLib::ctDifference, _pathBuffer, ClipperLib::pftNonZero,
                              ClipperLib::pftNonZero);
            KeepInsideCell(x, y, _pathBuffer);
            const bool changed = block->RebuildOutlines(_pathBuffer, GetBlockBounds(x, y));
            _changed[i] = changed ? 1 : 0;
            if (changed) {
                _cut[i] = 1;
                _cutRange.Add(x, y);
            }
            anyChanged = anyChanged || changed;
        }
    }
    if (anyChanged) {
        ++_carvingClips;
        const Range rebuilt = RebuildAround({x0, y0, x1, y1});
        if (!rebuilt.Empty())
            StitchSeams(rebuilt);
    }
}

// Clipper's rounding of the crossing of two nearly parallel edges can put a corner of the result
// outside the block it came from (seen only with self-crossing polygons that no tool makes). Soil
// only ever leaves a block, so such a result is cut back to the block's cell.
void ClippableTerrain::KeepInsideCell(int x, int y, ClipperLib::Paths& paths) {
    const ClipperLib::cInt left = x * _blockSizeScaled, right = left + _blockSizeScaled;
    const ClipperLib::cInt bottom = y * _blockSizeScaled, top = bottom + _blockSizeScaled;
    const auto outside = [&](const ClipperLib::IntPoint& p) {
        return p.X < left || p.X > right || p.Y < bottom || p.Y > top;
    };
    const bool anyOutside = std::any_of(paths.begin(), paths.end(), [&](const ClipperLib::Path& path) {
        return std::any_of(path.begin(), path.end(), outside);
    });
    if (!anyOutside)
        return;
    const ClipperLib::Path cell{{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    _clipper->Clear();
    _clipper->AddPaths(paths, ClipperLib::ptSubject, true);
    _clipper->AddPath(cell, ClipperLib::ptClip, true);
    _clipper->Execute(ClipperLib::ctIntersection, paths, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
}

ClippableTerrain::Range ClippableTerrain::Range::Grown(int by) const {
    return {x0 - by, y0 - by, x1 + by, y1 + by};
}

bool ClippableTerrain::Range::Contains(int x, int y) const {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

void ClippableTerrain::Range::Add(int x, int y) {
    if (Empty()) {
        *this = {x, y, x, y};
        return;
    }
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
}

ClippableTerrain::Range ClippableTerrain::RebuildAround(const Range& range) {
    // Blocks whose outlines changed (their flags in `range`) get a new mesh and chain list, once
    // all their neighbours have their new outlines. A block beside one of them is rebuilt too when
    // the neighbour's new soil lays bare (or covers) an edge of it on their shared side.
    auto changedAt = [&](int x, int y) {
        return range.Contains(x, y) && _changed[static_cast<std::size_t>(x + y * _resolutionX)];
    };
    Range rebuiltBox{};
    const Range around = range.Grown(1);
    for (int x = std::max(0, around.x0); x <= std::min(_resolutionX - 1, around.x1); ++x) {
        for (int y = std::max(0, around.y0); y <= std::min(_resolutionY - 1, around.y1); ++y) {
            const bool changed = changedAt(x, y);
            const int newSoilSides = (changedAt(x - 1, y) ? 1 : 0) | (changedAt(x + 1, y) ? 2 : 0) |
                                     (changedAt(x, y - 1) ? 4 : 0) | (changedAt(x, y + 1) ? 8 : 0);
            const bool rebuilt =
                (changed || newSoilSides != 0) &&
                BlockAt(x, y)->RebuildGeometry(Neighbours(*this, x, y), changed, newSoilSides);
            if (rebuilt)
                rebuiltBox.Add(x, y);
            _rebuilt[static_cast<std::size_t>(x + y * _resolutionX)] = rebuilt ? 1 : 0;
        }
    }
    return rebuiltBox;
}

void ClippableTerrain::StitchSeams(const Range& rebuiltRange) {
    // Rebuilt blocks (their flags in `rebuiltRange`, which holds them all) get colliders for their
    // new chains; every block next to a rebuilt one may see its ghost vertices change. A block whose
    // neighbours all stayed is left alone.
    auto rebuiltAt = [&](int x, int y) {
        return rebuiltRange.Contains(x, y) && _rebuilt[static_cast<std::size_t>(x + y * _resolutionX)];
    };
    const Range around = rebuiltRange.Grown(1);
    for (int x = std::max(0, around.x0); x <= std::min(_resolutionX - 1, around.x1); ++x) {
        for (int y = std::max(0, around.y0); y <= std::min(_resolutionY - 1, around.y1); ++y) {
            bool touched = false;
            for (int dx = -1; dx <= 1 && !touched; ++dx)
                for (int dy = -1; dy <= 1 && !touched; ++dy)
                    touched = rebuiltAt(x + dx, y + dy);
            if (touched)
                BlockAt(x, y)->UpdateColliders(Neighbours(*this, x, y));
        }
    }
}
