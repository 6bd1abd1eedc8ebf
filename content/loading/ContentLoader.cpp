/*
 * Turns the game's JSON content files into one GameData and holds the values to ranges and to each
 * other. Parse yields a tree, refusing repeated keys and deep nesting; a reader for that file
 * copies fields out, then runs checks that need several fields at once. Load goes through the
 * files in a fixed order because the soil bounds the soldiers, the sections and the level shapes.
 * LoadLevel sends a hand-made level's text down the same path against an already loaded GameData,
 * and LevelJson writes such a level back as text. A bad value is reported at the node that holds
 * it.
 */
#include "content/loading/ContentLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "army/BattleZone.h"
#include "content/SectionPlaces.h"
#include "content/loading/ContentError.h"
#include "content/loading/JsonNode.h"
#include "content/loading/MemoryContentFiles.h"
#include "content/loading/SoundsReader.h"
#include "level/Section.h"

namespace {

using Range = NumberRange;
using engine::Vec2;

// For messages only: %g keeps six significant digits, so 0.3f shows as 0.3 but a longer value is
// rounded. Values written back to a file go through Tidy instead, which loses nothing.
std::string Show(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Upper limit on the entries of "bands" in the colours file; the colours at the top level of that
// file are not counted in it.
constexpr std::size_t kMaxPaletteBands = 64;

std::string ShowPoint(Vec2 p) {
    return "(" + Show(p.x) + ", " + Show(p.y) + ")";
}

// Follows the parser through a file to refuse a key that an object holds twice (the parser would
// keep the last and drop the first without a word), with the path of the second.
class DuplicateKeyWatch {
public:
    // Keeps a pointer, not a copy, so the file name must outlive the watch. In Parse both last for
    // the whole call.
    explicit DuplicateKeyWatch(const std::string& file) : _file(&file) {}

    // Mirrors the parser's nesting in _open: a start event pushes a level, an end event pops it,
    // and the innermost open container is always at the back.
    void See(nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
            // A fresh key set for each object, so the same key may appear in sibling or nested
            // objects; only a repeat within one object counts.
            _open.push_back({true, {}, {}, 0});
            break;
        case Event::array_start:
            _open.push_back({false, {}, {}, 0});
            break;
        case Event::key:
            Key(parsed.get<std::string>());
            break;
        case Event::object_end:
        case Event::array_end:
            if (!_open.empty())
                _open.pop_back();
            // After the pop, the back is the container around the one just closed, and the closed
            // one was an element of it. In [{...}, {...}] the first closing brace moves the
            // array's index from 0 to 1, so a repeat inside the second object is reported under
            // [1].
            NextElement();
            break;
        case Event::value:
            NextElement();
            break;
        }
    }

private:
    // One container the parser is still inside. Objects use keys and key, arrays use index; the
    // other fields stay empty or 0.
    struct Open {
        bool object;
        std::set<std::string> keys;
        std::string key;
        std::size_t index;
    };

    void Key(const std::string& key) {
        if (_open.empty() || !_open.back().object)
            return;
        // insert returns false in second when the key is already in the set, so one call both
        // tests and records it.
        if (!_open.back().keys.insert(key).second) {
            std::string path;
            // Walks the containers around the innermost one, outermost first, adding a key for an
            // object and an index for an array. A second "name" in the third template gives
            // "templates", then "[2]", then ".name": templates[2].name. The dot is left out while
            // the path is empty.
            for (std::size_t i = 0; i + 1 < _open.size(); ++i)
                path += _open[i].object ? (path.empty() ? "" : ".") + _open[i].key
                                        : "[" + std::to_string(_open[i].index) + "]";
            path += (path.empty() ? "" : ".") + key;
            throw ContentError(*_file, path, "appears twice in one object (only one may be given)");
        }
        // Remembered so that a container opened as this key's value can be named in the path of a
        // repeat found further in.
        _open.back().key = key;
    }
    // Counts finished elements, which makes index the position of the element now being read.
    // Values inside an object are found by key, so nothing is counted there.
    void NextElement() {
        if (!_open.empty() && !_open.back().object)
            ++_open.back().index;
    }

    const std::string* _file;
    std::vector<Open> _open;
};

// Gives the whole tree of one file or throws ContentError with the file's name: for text that
// can't be read, for nesting beyond kMaxDepth, for a repeated key and for broken JSON. Ranges and
// key names are left to the readers.
nlohmann::json Parse(const ContentFiles& files, const std::string& name) {
    const std::optional<std::string> text = files.Read(name);
    if (!text)
        throw ContentError(name, "", files.WhyUnreadable(name));
    DuplicateKeyWatch duplicates(name);
    const auto watch = [&name, &duplicates](int depth, nlohmann::json::parse_event_t event,
                                            nlohmann::json& parsed) {
        // Tested during the parse, at the event that goes too deep, so such a file is given up at
        // once and not after its whole tree is built. The readers can then count on a bounded
        // depth.
        if (depth > ContentLoader::kMaxDepth)
            throw ContentError(name, "",
                               "nests deeper than " + std::to_string(ContentLoader::kMaxDepth) + " levels");
        duplicates.See(event, parsed);
        // Returning false would make the parser drop the value from the tree; the watch only looks
        // and throws, so it keeps everything.
        return true;
    };
    try {
        return nlohmann::json::parse(*text, watch);
    } catch (const nlohmann::json::exception& error) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
        std::string what = error.what();
        // Skips the bracket and the space after it. If the text has no such tag, the message is
        // passed on whole.
        const std::size_t tag = what.find("] ");
        throw ContentError(name, "", tag == std::string::npos ? what : what.substr(tag + 2));
    }
}

// Shared by the grass, combat spark, splat and conquest bursts, so a change to a limit here
// touches four places in three files. Here and in the other readers, the first list given to
// Object names keys read unconditionally and the second those read only after Has; without
// "gravity", BurstData's own default stands.
BurstData ReadBurst(const JsonNode& node) {
    node.Object({"burstCount", "speed", "size", "lifetime"}, {"gravity"});
    BurstData b;
    b.burstCount = node["burstCount"].Int(0, ContentLoader::kMaxBurstCount);
    b.speed = node["speed"].Float(Range::From(0, 100));
    b.size = node["size"].Float(Range::Above(0, 10));
    b.lifetime = node["lifetime"].Float(Range::Above(0, ContentLoader::kMaxBurstLifetime));
    if (node.Has("gravity"))
        b.gravity = node["gravity"].Float(Range::From(-1000, 1000));
    // Bursts fire many times a second in a melee: what one leaves alive is what costs frames.
    const float alive = static_cast<float>(b.burstCount) * b.lifetime;
    // The two ranges alone can't bound the load, since a large count and a long lifetime may each
    // be allowed. 40 particles living 0.5 seconds count as 20 particle-seconds, and so do 10
    // living 2 seconds. The fault lies in the pair, so the whole burst is named and not one field.
    if (alive > ContentLoader::kMaxBurstParticleSeconds)
        node.Fail("keeps " + Show(alive) + " particle-seconds alive (burstCount x lifetime), at most " +
                  Show(static_cast<float>(ContentLoader::kMaxBurstParticleSeconds)) + " are allowed");
    return b;
}

// --- terrain.json ---

void ReadTerrain(const JsonNode& root, TerrainData& t) {
    // Fills the soil, grass and tool data that the army, sections and levels readers later check
    // against, so it has to run before them.
    root.Object({"soil", "grass", "carvingTool"});
    const JsonNode soil = root["soil"];
    soil.Object({"blockSize", "resolutionX", "resolutionY", "bottom", "depth", "simplifyEpsilonPercent"});
    t.soil._blockSize = soil["blockSize"].Float(Range::Above(0.05, 10));
    t.soil._resolutionX = soil["resolutionX"].Int(1, 64);
    t.soil._resolutionY = soil["resolutionY"].Int(1, 2000);
    t.bottom = soil["bottom"].Float(Range::From(-1000, 0));
    t.soil._depth = soil["depth"].Float(Range::Above(0, 10));
    t.soil._simplifyEpsilonPercent = soil["simplifyEpsilonPercent"].Float(Range::From(0, 50));
    // Each resolution is within its own range by now, but the product may still be too large. At
    // most it is 64 x 2000 = 128000, so the int multiplication can't overflow.
    if (t.soil._resolutionX * t.soil._resolutionY > ContentLoader::kMaxBlocks)
        soil["resolutionY"].Fail(
            "the soil would have " + std::to_string(t.soil._resolutionX * t.soil._resolutionY) +
            " blocks, at most " + std::to_string(ContentLoader::kMaxBlocks) + " are allowed");
    // Every piece is 7 wide and keeps half a unit of soil on either side.
    const float needed = std::max(Section::Width, BattleZone::Width) + 1.0f;
    // Runs after the soil's fields are set, and takes the wider of the section and the zone, so
    // the soil still covers both if one of the two widths changes.
    if (t.Width() < needed)
        soil["resolutionX"].Fail("the soil is " + Show(t.Width()) + " wide, the sections and zones need " +
                                 Show(needed));

    const JsonNode grass = root["grass"];
    grass.Object({"size", "triggerRadius"});
    t.grassSize = grass["size"].Float(Range::Above(0, 5));
    // grassEffect is filled from two objects of the file: this radius comes from "grass", its
    // circle cast radius from "carvingTool" below.
    t.grassEffect._grassRadius = grass["triggerRadius"].Float(Range::Above(0, 5));

    const JsonNode tool = root["carvingTool"];
    tool.Object({"diameter", "segmentCount", "touchMoveDistance", "circleCastRadius", "grassBurst"});
    // Narrower than this, no tunnel the finger carves lets a soldier through.
    t.tool.diameter = tool["diameter"].Float(Range::From(ContentLoader::kMinToolDiameter, 10));
    t.tool.segmentCount = tool["segmentCount"].Int(3, 64);
    t.tool.touchMoveDistance = tool["touchMoveDistance"].Float(Range::Above(0, 10));
    t.grassEffect._circleCastRadius = tool["circleCastRadius"].Float(Range::Above(0, 10));
    t.grassBurst = ReadBurst(tool["grassBurst"]);
}

// --- army.json ---

FactionData ReadFaction(const JsonNode& node) {
    node.Object({"maxTimeInCombat"});
    // Shorter than a few frames, every contact kills at once and no zone can be won.
    return {node["maxTimeInCombat"].Float(Range::From(ContentLoader::kMinTimeInCombat, 60))};
}

// Needs the soldier's radius, mass, damping and maxSpeed already read, and the tool's diameter
// from the terrain file. The radius is doubled because the tunnel is given as a diameter: a
// soldier of radius 0.25 needs a tool at least 0.5 across.
void CheckSoldierMoves(const JsonNode& soldier, const SoldierData& d, const TerrainData& terrain) {
    // A soldier must fit the tunnel the finger carves and cross a level in a few minutes.
    if (2 * d.radius > terrain.tool.diameter)
        soldier["radius"].Fail("a soldier " + Show(2 * d.radius) +
                               " across does not fit the carving tool's tunnel (" +
                               Show(terrain.tool.diameter) + " across, terrain.json)");
    // maxSpeed is treated as a push here, not as the speed reached: the steady speed is where
    // damping cancels it. With maxSpeed 10, mass 0.5 and linearDamping 4 the soldier cruises at 10
    // / (0.5 x 4) = 5 units a second. Raising mass or damping therefore slows the army just as
    // lowering maxSpeed does.
    const float cruise = d.maxSpeed / (d.mass * d.linearDamping);
    if (cruise < ContentLoader::kMinCruisingSpeed)
        soldier["maxSpeed"].Fail("the soldier would cruise at " + Show(cruise) +
                                 " units a second (maxSpeed / (mass x linearDamping)), at least " +
                                 Show(static_cast<float>(ContentLoader::kMinCruisingSpeed)) +
                                 " keep a level playable");
}

// Expects the terrain to be read already, since the soldier is measured against the carving tool.
void ReadArmy(const JsonNode& root, ArmyData& a, const TerrainData& terrain) {
    root.Object({"soldier", "good", "bad", "splat", "recruit"});
    const JsonNode s = root["soldier"];
    s.Object({"radius", "mass", "linearDamping", "maxSpeed", "figureSize", "hopHeight",
              "maxRotDegreesPerSecond", "animationsMaxDelay", "animationsDuration", "combatSparks"});
    SoldierData& d = a.soldier;
    d.radius = s["radius"].Float(Range::From(ContentLoader::kMinSoldierRadius, 0.5));
    // A tiny mass makes the physics' inverse mass huge: bodies tunnel and the solver stalls.
    d.mass = s["mass"].Float(Range::From(ContentLoader::kMinSoldierMass, 100));
    d.linearDamping = s["linearDamping"].Float(Range::Above(0, 100));
    d.maxSpeed = s["maxSpeed"].Float(Range::Above(0, 1000));
    d.figureSize = s["figureSize"].Float(Range::Above(0, 5));
    d.figure._hopHeight = s["hopHeight"].Float(Range::From(0, 5));
    d.figure._maxRotDegreesPerSecond = s["maxRotDegreesPerSecond"].Float(Range::Above(0, 100000));
    d.animation._animationsMaxDelay = s["animationsMaxDelay"].Float(Range::From(0, 60));
    d.animation._animationsDuration = s["animationsDuration"].Float(Range::Above(0, 60));
    d.combatSparks = ReadBurst(s["combatSparks"]);
    // Placed after the soldier's own fields are in d, because the check compares them with each
    // other and with the terrain.
    CheckSoldierMoves(s, d, terrain);
    // "good" and "bad" stand beside "soldier" in the file but are stored inside SoldierData.
    d.good = ReadFaction(root["good"]);
    d.bad = ReadFaction(root["bad"]);

    const JsonNode splat = root["splat"];
    splat.Object({"size", "burst"});
    a.splat.size = splat["size"].Float(Range::Above(0, 5));
    a.splat.burst = ReadBurst(splat["burst"]);

    const JsonNode r = root["recruit"];
    r.Object({"triggerRadius", "spacing", "jumpHeight", "jumpDuration", "minDelay", "maxDelay"});
    a.recruit.triggerRadius = r["triggerRadius"].Float(Range::Above(0, 5));
    a.recruit.spacing = r["spacing"].Float(Range::Above(0, 5));
    a.recruit.jump._height = r["jumpHeight"].Float(Range::From(0, 5));
    a.recruit.jump._duration = r["jumpDuration"].Float(Range::Above(0, 60));
    a.recruit.jump._minDelay = r["minDelay"].Float(Range::From(0, 60));
    // Both delays have the same range, so their order is compared afterwards. Equal delays pass.
    a.recruit.jump._maxDelay = r["maxDelay"].Float(Range::From(0, 60));
    if (a.recruit.jump._maxDelay < a.recruit.jump._minDelay)
        r["maxDelay"].Fail("must not be below minDelay (" + Show(a.recruit.jump._minDelay) + ")");
}

// --- zone.json ---

void CheckEnemyRows(const JsonNode& zone, const ZoneData& z, float soldierRadius) {
    // A zone holds at most 100 enemies: full rows of maxGuysPerRow, one spacing apart, from one
    // spacing below the zone's centre down, and the rest in one more row.
    const int rows = (100 + z.battleZone._maxGuysPerRow - 1) / z.battleZone._maxGuysPerRow;
    // Heights here are measured from the zone's centre, downwards negative. With 9 to a row, (100
    // + 8) / 9 rounds up to 12 rows; at a spacing of 0.3 and a radius of 0.1 the lowest soldier
    // reaches -12 x 0.3 - 0.1 = -3.7. maxGuysPerRow is read as at least 1, so the division holds.
    const float lowest = -static_cast<float>(rows) * z.battleZone._distanceBetweenGuys - soldierRadius;
    // The zone's lower edge is half its height below the centre, and bottomSoil is the soil left
    // above that edge. In a zone 10 high with 1 of soil the floor is at -4, and rows reaching -3.7
    // would fit.
    const float pitBottom = -BattleZone::Height * 0.5f + z.bottomSoil;
    if (lowest < pitBottom)
        zone["maxGuysPerRow"].Fail("100 enemies stand in " + std::to_string(rows) + " rows reaching y = " +
                                   Show(lowest) + ", below the pit's floor at y = " + Show(pitBottom));
    // A row of n soldiers has n - 1 gaps, plus a radius sticking out at either end: 9 soldiers at
    // 0.3 with radius 0.1 take 8 x 0.3 + 0.2 = 2.6.
    const float rowWidth =
        static_cast<float>(z.battleZone._maxGuysPerRow - 1) * z.battleZone._distanceBetweenGuys +
        2 * soldierRadius;
    if (rowWidth > z.pitWidth)
        zone["maxGuysPerRow"].Fail("a full row is " + Show(rowWidth) + " wide, the pit only " +
                                   Show(z.pitWidth));
}

// Uses the pit's width and floor as well as the engage fields, so it can run only once all of them
// are in z.
void CheckEngageArea(const JsonNode& zone, const ZoneData& z) {
    // The zone counts and conquers only while the army is in its engage area: the area must hold
    // the pit across its width, from its floor up to the enemies' rows (the zone's centre).
    const float pitBottom = -BattleZone::Height * 0.5f + z.bottomSoil;
    // yOffset moves the middle of the area away from the zone's centre. An offset of -1 with a
    // height of 8 spans -5 to 3, which holds a pit floor at -4 and the centre at 0. Across, only
    // the size is compared.
    const float low = z.battleZone._yOffset - z.battleZone._engageZoneSize.y * 0.5f,
                high = z.battleZone._yOffset + z.battleZone._engageZoneSize.y * 0.5f;
    if (z.battleZone._engageZoneSize.x < z.pitWidth || low > pitBottom || high < 0.0f)
        zone["engageZoneSize"].Fail("the engage area reaches " + Show(z.battleZone._engageZoneSize.x) +
                                    " across and from y = " + Show(low) + " to " + Show(high) +
                                    "; it must hold the pit (" + Show(z.pitWidth) +
                                    " across) from its floor at y = " + Show(pitBottom) + " up to y = 0");
}

// Needs the army for the soldier's radius, which sets the narrowest pit and enters the size of the
// enemies' rows.
void ReadZone(const JsonNode& root, ZoneData& z, const ArmyData& army) {
    root.Object({"battleZone", "bridge", "display", "conquestBurst"});
    const JsonNode b = root["battleZone"];
    b.Object({"pitWidth", "bottomSoil", "pitOverTop", "maxGuysPerRow", "distanceBetweenGuys", "yOffset",
              "engageZoneSize", "targetUpdateFrequenceSeconds"});
    // The walls beside the pit need some thickness, and the army must fit through the pit.
    z.pitWidth = b["pitWidth"].Float(Range::Above(4 * army.soldier.radius, BattleZone::Width - 0.2));
    // At most half the zone's height, so the pit's floor never rises above the zone's centre,
    // where the enemies' rows begin.
    z.bottomSoil = b["bottomSoil"].Float(Range::From(0, BattleZone::Height * 0.5));
    z.pitOverTop = b["pitOverTop"].Float(Range::From(0, 1));
    z.battleZone._maxGuysPerRow = b["maxGuysPerRow"].Int(1, 20);
    z.battleZone._distanceBetweenGuys = b["distanceBetweenGuys"].Float(Range::Above(0, 2));
    z.battleZone._yOffset = b["yOffset"].Float(Range::From(-BattleZone::Height, BattleZone::Height));
    z.battleZone._engageZoneSize = b["engageZoneSize"].Point(Range::Above(0, 50), Range::Above(0, 50));
    z.battleZone._targetUpdateFrequenceSeconds =
        b["targetUpdateFrequenceSeconds"].Float(Range::Above(0.001, 10));
    // Both checks combine several battleZone fields and so come after the last of them. Each field
    // may be within its own range while the rows still don't fit the pit.
    CheckEnemyRows(b, z, army.soldier.radius);
    CheckEngageArea(b, z);

    const JsonNode bridge = root["bridge"];
    bridge.Object({"startingDegrees", "targetDegrees", "lowerSeconds"});
    z.bridge._startingDegrees = bridge["startingDegrees"].Float(Range::From(-360, 360));
    z.bridge._targetDegrees = bridge["targetDegrees"].Float(Range::From(-360, 360));
    z.bridge._lowerSeconds = bridge["lowerSeconds"].Float(Range::Above(0, 60));

    const JsonNode display = root["display"];
    display.Object({"height", "animationMaxScale", "animSeconds"});
    // Measured from the zone's centre, so the limits of half a height either way keep the
    // display's position within the zone.
    z.displayHeight =
        display["height"].Float(Range::From(-BattleZone::Height * 0.5, BattleZone::Height * 0.5));
    z.display._animationMaxScale = display["animationMaxScale"].Float(Range::Above(0, 10));
    z.display._animSeconds = display["animSeconds"].Float(Range::Above(0, 10));
    z.conquestBurst = ReadBurst(root["conquestBurst"]);
}

// --- sections.json ---

void CheckInsideSection(const JsonNode& node, const char* what, float left, float right, float bottom,
                        float top, const SectionData& s) {
    // Shapes are placed relative to the section's centre, so a section 7 wide spans x from -3.5 to
    // 3.5. A circle at x = 3 with radius 1 reaches 4 and is refused; one that just touches the
    // edge is accepted.
    const float halfWidth = Section::Width * 0.5f, halfHeight = s.height * 0.5f;
    if (left < -halfWidth || right > halfWidth || bottom < -halfHeight || top > halfHeight)
        node.Fail(std::string(what) + " reaches from x = " + Show(left) + " to " + Show(right) +
                  ", y = " + Show(bottom) + " to " + Show(top) + ", outside the section (" +
                  Show(Section::Width) + " x " + Show(s.height) + " round its centre)");
}

// Reads the tutorial, the advert's start, the templates and the sections of hand-made levels. The
// order inside matters: height comes first because it bounds the positions, and circles and boxes
// come before spawners because recruits are tested against them.
SectionData ReadSection(const JsonNode& node, float maxHeight, const ArmyData& army,
                        bool isTemplate = false) {
    // Weight and first level matter only when sections are chosen for a level, so they are listed
    // for templates alone. In other sections the two fields keep SectionData's defaults.
    if (isTemplate)
        node.Object({"name", "height"}, {"circles", "boxes", "spawners", "weight", "firstLevel"});
    else
        node.Object({"name", "height"}, {"circles", "boxes", "spawners"});
    SectionData s;
    if (node.Has("weight"))
        s.weight = node["weight"].Float(Range::From(0, 1000));
    // Starts at 2 because level 1 is made from the tutorial section and not from templates.
    if (node.Has("firstLevel"))
        s.firstLevel = node["firstLevel"].Int(2, ContentLoader::kMaxTableLevel);
    s.name = node["name"].Name();
    s.height = node["height"].Float(Range::Above(0, 1000));
    if (s.height > maxHeight)
        node["height"].Fail(
            "is taller than the soil allows: with a zone above it the level column holds at most " +
            Show(maxHeight));
    // A coarse limit for centres, twice the section's size in either direction. The exact test
    // needs the shape's size and is made by CheckInsideSection.
    const Range across = Range::From(-Section::Width, Section::Width);
    const Range along = Range::From(-s.height, s.height);
    if (node.Has("circles")) {
        const JsonNode circles = node["circles"];
        for (std::size_t i = 0, n = circles.Array(0, 64); i < n; ++i) {
            const JsonNode c = circles[i];
            c.Object({"centre", "radius"});
            // The circle shape keeps its radius at least 0.1.
            CircleData circle{c["centre"].Point(across, along), c["radius"].Float(Range::From(0.1, 10))};
            CheckInsideSection(c, "the circle", circle.centre.x - circle.radius,
                               circle.centre.x + circle.radius, circle.centre.y - circle.radius,
                               circle.centre.y + circle.radius, s);
            s.circles.push_back(circle);
        }
    }
    if (node.Has("boxes")) {
        const JsonNode boxes = node["boxes"];
        for (std::size_t i = 0, n = boxes.Array(0, 64); i < n; ++i) {
            const JsonNode b = boxes[i];
            b.Object({"centre", "width", "height"}, {"rotationDegrees"});
            // The box shape keeps its sides at least 0.1 long and turns within a quarter turn.
            BoxData box{b["centre"].Point(across, along), b["width"].Float(Range::From(0.1, 20)),
                        b["height"].Float(Range::From(0.1, 1000)), 0.0f};
            if (b.Has("rotationDegrees"))
                box.rotationDegrees = b["rotationDegrees"].Float(Range::From(-90, 90));
            // Taken after the rotation is set, since a turned box reaches further than its width
            // and height say. Testing the unturned sides would let corners stick out of the
            // section.
            const SectionPlaces::Extent e = SectionPlaces::BoxExtent(box);
            CheckInsideSection(b, "the box", e.left, e.right, e.bottom, e.top, s);
            s.boxes.push_back(box);
        }
    }
    if (node.Has("spawners")) {
        const JsonNode spawners = node["spawners"];
        for (std::size_t i = 0, n = spawners.Array(0, 64); i < n; ++i) {
            const JsonNode sp = spawners[i];
            sp.Object({"position", "count"});
            SpawnerData spawner{sp["position"].Point(across, along), sp["count"].Int(1, 100)};
            // A spawner stands for several recruits spread by the army's spacing, so each of their
            // places is tested and not just the spawner's position. The soldier's radius goes into
            // the test along with the point.
            const std::vector<Vec2> places = SectionPlaces::RecruitPlaces(spawner, army.recruit.spacing);
            for (std::size_t k = 0; k < places.size(); ++k)
                if (!SectionPlaces::InOpenAir(s, places[k], army.soldier.radius))
                    sp.Fail("recruit " + std::to_string(k + 1) + " stands at " + ShowPoint(places[k]) +
                            " in solid soil: no circle or box of the section holds it");
            // Kept only after the places of its recruits have passed; the total over the spawners
            // is checked once the list is complete.
            s.spawners.push_back(spawner);
        }
    }
    // One spawner may hold up to 100, and there may be 64 of them, so the limit for the section
    // has to be put on the sum.
    if (s.Recruits() > 100)
        node.Fail("holds " + std::to_string(s.Recruits()) + " recruits, at most 100 are allowed");
    return s;
}

// radius is read first because it bounds both armyRadius and y: the army's circle can't be larger
// than the cave it starts in.
void ReadStart(const JsonNode& node, StartData& start, const TerrainData& terrain) {
    node.Object({"y", "radius", "armyRadius", "army", "firstRecruitsReach"});
    start.radius = node["radius"].Float(Range::Above(0, 10));
    start.armyRadius = node["armyRadius"].Float(Range::Above(0, start.radius));
    start.army = node["army"].Int(1, 200);
    // Below the level column (which starts at y = 0) and above the soil's bottom row.
    const float lowest = terrain.bottom + terrain.BlockSize() + start.radius;
    // y is the cave's centre. With the soil's bottom at -10, blocks of 0.5 and a radius of 2 it
    // may lie from -7.5 to -2: at the low end the cave stops at -9.5, one block above the bottom,
    // and at the high end it just touches y = 0.
    start.y = node["y"].Float(Range::From(lowest, -start.radius));
    start.firstRecruitsReach = node["firstRecruitsReach"].Float(Range::Above(0, 1000));
}

// The tutorial is every level 1's first section: its first recruits must be in the start's picture.
void CheckTutorialReach(const JsonNode& tutorial, const SectionsData& s, const ArmyData& army) {
    float top = 0.0f;
    // A false result leaves no height to compare, so the tutorial passes without this test.
    if (!SectionPlaces::FirstRecruitsTop(s.tutorial, army.recruit.spacing, top))
        return;
    // top is measured from the tutorial's centre, which lies half its height above y = 0, where
    // the level column starts. With top at 1, a height of 8 and the cave's floor at -6, the
    // recruits stand 1 + 4 + 6 = 11 above the floor.
    const float above = top + s.tutorial.height * 0.5f - s.start.Floor();
    if (above > s.start.firstRecruitsReach)
        tutorial["spawners"].Fail("the first recruits stand " + Show(above) +
                                  " above the starting cave's floor, more than start.firstRecruitsReach (" +
                                  Show(s.start.firstRecruitsReach) + ")");
}

void CheckAdvertHeights(const JsonNode& templates, const SectionsData& s) {
    // The advert level lays out its sections (its start, then the templates in turn) at the
    // height of the first one.
    const int used = s.advert._battleZoneCount * s.advert._betweenSectionsCount - 1;
    // The minus one is the start section, which is no template. 2 zones with 3 sections each need
    // 6 sections, so 5 come from the templates; with 4 templates, i = 4 wraps round to the first
    // again. Templates the advert doesn't reach may have other heights.
    for (int i = 0; i < used && !s.templates.empty(); ++i) {
        const std::size_t index = static_cast<std::size_t>(i) % s.templates.size();
        // Exact comparison is enough here: both heights are read from the file in the same way, so
        // equal numbers give equal floats.
        if (s.templates[index].height != s.advertStart.height)
            templates[index]["height"].Fail(
                "the advert level lays every section out at advertStart's height (" +
                Show(s.advertStart.height) + "), this one is " + Show(s.templates[index].height));
    }
}

void CheckEveryLevelHasTemplates(const JsonNode& templates, const SectionsData& s) {
    // Level 2 is the first level made of templates; from each level on, at least one template
    // with a weight must be open to it, or the level would be built of nothing.
    int first = ContentLoader::kMaxTableLevel + 1;
    // first begins one above the highest level that firstLevel may name, so it keeps that value
    // only if no template has a weight above 0. Otherwise it ends as the earliest level open to a
    // weighted template; a template that opens at level 2 serves the later levels too.
    for (const SectionData& t : s.templates)
        if (t.weight > 0)
            first = std::min(first, t.firstLevel);
    if (first > 2)
        templates.Fail(first > ContentLoader::kMaxTableLevel
                           ? std::string("no template has a weight above 0, so no level could be built")
                           : "no template with a weight is open to level 2 (the first opens at level " +
                                 std::to_string(first) + ")");
}

void ReadSections(const JsonNode& root, SectionsData& s, const GameData& data) {
    root.Object({"start", "tutorial", "advertStart", "templates", "advert"});
    ReadStart(root["start"], s.start, data.terrain);
    // Leaves room for the soil's top row and one zone above the section. With the soil's top at
    // 100, blocks of 0.5 and zones 10 high, a section may be 89.5 tall.
    const float maxHeight = data.terrain.Top() - data.terrain.BlockSize() - BattleZone::Height;
    s.tutorial = ReadSection(root["tutorial"], maxHeight, data.army);
    CheckTutorialReach(root["tutorial"], s, data.army);
    s.advertStart = ReadSection(root["advertStart"], maxHeight, data.army);
    const JsonNode templates = root["templates"];
    for (std::size_t i = 0, n = templates.Array(1, 64); i < n; ++i) {
        SectionData section = ReadSection(templates[i], maxHeight, data.army, true);
        // Looked up before the section is added, otherwise it would find itself.
        if (s.Find(section.name))
            templates[i]["name"].Fail("\"" + section.name + "\" names an earlier template too");
        s.templates.push_back(std::move(section));
    }
    // Needs the complete list: a single template may well open late, as long as another one covers
    // level 2.
    CheckEveryLevelHasTemplates(templates, s);
    const JsonNode advert = root["advert"];
    advert.Object({"battleZoneCount", "betweenSectionsCount", "battleZoneBadGuysCount"});
    s.advert._battleZoneCount = advert["battleZoneCount"].Int(1, 10);
    s.advert._betweenSectionsCount = advert["betweenSectionsCount"].Int(1, 20);
    s.advert._battleZoneBadGuysCount = advert["battleZoneBadGuysCount"].Int(0, 100);
    // LevelData takes the sections before each zone first and the number of zones second. The
    // height assumes that every section is as tall as advertStart, which CheckAdvertHeights then
    // enforces.
    const float column = ContentLoader::ColumnHeight(
        LevelData(s.advert._betweenSectionsCount, s.advert._battleZoneCount), s.advertStart.height);
    if (column > data.terrain.Top())
        advert.Fail("the advert level is " + Show(column) + " tall, the soil reaches " +
                    Show(data.terrain.Top()) + " above its start");
    CheckAdvertHeights(templates, s);
}

// --- levels.json ---

EnemyCurve ReadEnemyCurve(const JsonNode& node) {
    node.Object({"recruitShare", "armyShare", "maxEnemies"});
    EnemyCurve curve;
    curve.recruitShare = node["recruitShare"].Float(Range::From(0, 10));
    curve.armyShare = node["armyShare"].Float(Range::From(0, 10));
    curve.maxEnemies = node["maxEnemies"].Int(0, EnemyCurve::kMaxEnemiesPerZone);
    return curve;
}

// tallest is the height assumed for every section and room the height available above the level's
// start. curve is the fallback for the enemies; a shape with its own "enemies" replaces it whole,
// not field by field.
LevelData ReadShape(const JsonNode& node, float tallest, float room, const EnemyCurve& curve) {
    node.Object({"interSectionsCount", "battleZonesCount"}, {"enemies", "zoneEnemies", "army"});
    LevelData shape(node["interSectionsCount"].Int(1, 30), node["battleZonesCount"].Int(1, 10));
    shape._enemies = node.Has("enemies") ? ReadEnemyCurve(node["enemies"]) : curve;
    if (node.Has("zoneEnemies")) {
        const JsonNode counts = node["zoneEnemies"];
        const auto zones = static_cast<std::size_t>(shape.BattleZonesCount());
        // The same number as lower and upper limit asks for exactly one count per zone, so the
        // loop below can index the array by zone.
        counts.Array(zones, zones);
        for (std::size_t i = 0; i < zones; ++i)
            shape._zoneEnemies.push_back(counts[i].Int(0, EnemyCurve::kMaxEnemiesPerZone));
    }
    if (node.Has("army"))
        shape._army = node["army"].Int(1, 200);
    // Counted with the tallest template in every place, so the shape fits whichever templates are
    // picked for it.
    const float height = ContentLoader::ColumnHeight(shape, tallest);
    if (height > room)
        node.Fail("a level of " + std::to_string(shape.BattleZonesCount()) + " zones with " +
                  std::to_string(shape.InterSectionsCount()) + " sections before each is up to " +
                  Show(height) + " tall, the soil holds " + Show(room) + " above the level's start");
    return shape;
}

// A row covers the levels after the previous row's up to its MaxLevel; with several shapes the
// levels take them in turn. The level builder's table has one shape per row, so such a row
// becomes one row per level.
void ReadLevels(const JsonNode& root, LevelsData& levels, const GameData& data) {
    // Reads the templates' heights and the tutorial from data.sections, so the sections file must
    // be loaded first. Enemy curves fall back from shape to row to the file's own "enemies", and
    // last to EnemyCurve's defaults.
    root.Object({"table", "default"}, {"enemies"});
    const EnemyCurve curve = root.Has("enemies") ? ReadEnemyCurve(root["enemies"]) : EnemyCurve{};
    float tallest = 0.0f;
    for (const SectionData& s : data.sections.templates)
        tallest = std::max(tallest, s.height);
    // The same room that bounds sections, but without a zone taken off, because ColumnHeight
    // counts the zones itself.
    const float room = data.terrain.Top() - data.terrain.BlockSize();
    const JsonNode table = root["table"];
    int previous = 1; // level 1 is the tutorial
    // The table may be empty. previous holds the last level covered so far, which keeps the rows
    // in rising order of their levels.
    for (std::size_t i = 0, n = table.Array(0, 1000); i < n; ++i) {
        const JsonNode row = table[i];
        row.Object({"maxLevel", "shapes"}, {"enemies"});
        const EnemyCurve rowCurve = row.Has("enemies") ? ReadEnemyCurve(row["enemies"]) : curve;
        const int maxLevel = row["maxLevel"].Int(2, ContentLoader::kMaxTableLevel);
        if (maxLevel <= previous)
            row["maxLevel"].Fail("is " + std::to_string(maxLevel) + ", not above " +
                                 std::to_string(previous) +
                                 (i == 0 ? " (level 1 is the tutorial)"
                                         : " (the row before): the table is searched in "
                                           "order, so this row would never be used"));
        const JsonNode shapes = row["shapes"];
        const std::size_t count = shapes.Array(1, 16);
        std::vector<LevelData> cycle;
        for (std::size_t k = 0; k < count; ++k)
            cycle.push_back(ReadShape(shapes[k], tallest, room, rowCurve));
        // A single shape needs no expanding: one row with the range's last level covers the whole
        // range.
        if (count == 1) {
            levels.table.push_back({maxLevel, cycle.front()});
        } else {
            // With the previous row ending at 4, a maxLevel of 7 and two shapes, levels 5, 6 and 7
            // take shapes 0, 1 and 0. The turn starts again at the first shape in each row of the
            // file.
            for (int level = previous + 1; level <= maxLevel; ++level)
                levels.table.push_back(
                    {level, cycle[static_cast<std::size_t>(level - previous - 1) % count]});
        }
        previous = maxLevel;
    }
    // Held to the same height limit as the table's shapes, with the file's curve as fallback since
    // it belongs to no row.
    levels.defaultData = ReadShape(root["default"], tallest, room, curve);
    // One section and one zone, measured with the tutorial's own height; tallest covers only the
    // templates.
    const float tutorial = ContentLoader::ColumnHeight(LevelData(1, 1), data.sections.tutorial.height);
    if (tutorial > room)
        root.Fail("the tutorial level is " + Show(tutorial) + " tall, the soil holds " + Show(room));
}

// --- camera.json ---

void ReadCamera(const JsonNode& root, CameraData& c) {
    // Takes no other file's data: each value is held to a fixed range and nothing is compared
    // across fields.
    root.Object({"follow", "framing", "shake"});
    const JsonNode f = root["follow"];
    f.Object({"distance", "lead", "maxSpeed", "startAboveCave", "startRecruitMargin", "startMostWidening",
              "startMostWideningWhereWidthBinds", "touchDownSmoothTime", "touchUpSmoothTime",
              "battleZoneYOffset", "finalBattleZoneYOffset"});
    c.distance = f["distance"].Float(Range::Above(1, 500));
    // Watch the names: the file's "lead" goes into follow._distance, while the file's "distance"
    // goes into c.distance above.
    c.follow._distance = f["lead"].Float(Range::From(-50, 50));
    c.follow._maxSpeed = f["maxSpeed"].Float(Range::Above(0, 1000));
    c.startAboveCave = f["startAboveCave"].Float(Range::From(-50, 50));
    c.follow._startRecruitMargin = f["startRecruitMargin"].Float(Range::From(0, 10));
    c.follow._startMostWidening = f["startMostWidening"].Float(Range::From(1, 3));
    c.follow._startMostWideningWhereWidthBinds =
        f["startMostWideningWhereWidthBinds"].Float(Range::From(1, 3));
    c.follow._touchDownSmoothTime = f["touchDownSmoothTime"].Float(Range::Above(0, 60));
    c.follow._touchUpSmoothTime = f["touchUpSmoothTime"].Float(Range::Above(0, 60));
    c.follow._battleZoneYOffset = f["battleZoneYOffset"].Float(Range::From(-50, 50));
    c.follow._finalBattleZoneYOffset = f["finalBattleZoneYOffset"].Float(Range::From(-50, 50));
    const JsonNode framing = root["framing"];
    framing.Object({"width", "minHeight"});
    c.frameWidth = framing["width"].Float(Range::From(1, 200));
    c.frameMinHeight = framing["minHeight"].Float(Range::From(1, 200));
    const JsonNode s = root["shake"];
    s.Object({"inducedStress", "maximumTranslationShake", "maximumAngularShake"});
    c.shaker._inducedStress = s["inducedStress"].Float(Range::From(0, 1));
    c.maximumTranslationShake = s["maximumTranslationShake"].Vector3(Range::From(0, 10));
    c.maximumAngularShake = s["maximumAngularShake"].Vector3(Range::From(0, 90));
}

// --- colours.json ---

// Tunnels show the sky through the soil; a sky this close to the soil would hide them.
constexpr float kMinSoilSkyDifference = 0.2f;

std::string ShowColour(engine::Rgba c) {
    return "[" + Show(c.r) + ", " + Show(c.g) + ", " + Show(c.b) + "]";
}

// Works on the top level of the colours file and on a band alike, since both nodes have a "sky"
// key for the message to point at.
void CheckTunnelsShow(const JsonNode& node, const PaletteBand& band) {
    // The largest difference in one channel decides, not the sum or the average. Soil (0.5, 0.3,
    // 0.2) and sky (0.6, 0.45, 0.5) differ by 0.1, 0.15 and 0.3, so 0.3 is compared with the limit
    // of 0.2 and passes.
    const float difference =
        std::max({std::fabs(band.soil.r - band.sky.r), std::fabs(band.soil.g - band.sky.g),
                  std::fabs(band.soil.b - band.sky.b)});
    if (difference < kMinSoilSkyDifference)
        node["sky"].Fail("is " + ShowColour(band.sky) + ", too close to the soil's " + ShowColour(band.soil) +
                         ": a tunnel would not show (some channel must differ by " +
                         Show(kMinSoilSkyDifference) + " or more)");
}

// previous is the first level of the band before, or 1 for the first band, so the bands come out
// in strictly rising order. A band gives its four colours in full; none is inherited from the band
// before.
PaletteBand ReadBand(const JsonNode& node, int previous) {
    node.Object({"firstLevel", "soil", "sky", "zoneWall", "grass"});
    PaletteBand band;
    band.firstLevel = node["firstLevel"].Int(2, ContentLoader::kMaxTableLevel);
    if (band.firstLevel <= previous)
        node["firstLevel"].Fail("is " + std::to_string(band.firstLevel) + ", not above " +
                                std::to_string(previous) +
                                " (the band before): the bands are searched in order, "
                                "so this band would never be used");
    band.soil = node["soil"].Colour();
    band.sky = node["sky"].Colour();
    band.wall = node["zoneWall"].Colour();
    band.grass = node["grass"].Colour();
    CheckTunnelsShow(node, band);
    return band;
}

void ReadColours(const JsonNode& root, ColoursData& c) {
    root.Object({"soil", "sky", "grass", "goodGuy", "badGuy", "recruit", "goodGuyBlood", "badGuyBlood",
                 "zoneWall", "bridge", "cleared", "flag"},
                {"bands"});
    c.soil = root["soil"].Colour();
    c.sky = root["sky"].Colour();
    c.grass = root["grass"].Colour();
    c.goodGuy = root["goodGuy"].Colour();
    c.badGuy = root["badGuy"].Colour();
    c.recruit = root["recruit"].Colour();
    c.goodGuyBlood = root["goodGuyBlood"].Colour();
    c.badGuyBlood = root["badGuyBlood"].Colour();
    c.zoneWall = root["zoneWall"].Colour();
    c.bridge = root["bridge"].Colour();
    c.cleared = root["cleared"].Colour();
    c.flag = root["flag"].Colour();
    // The top-level colours act as the first band, so they must pass the same test as the bands
    // from the list.
    CheckTunnelsShow(root, c.AllBands().front());
    // Starts from an empty list, so a file without "bands" leaves none behind, whatever
    // ColoursData held before.
    c.bands.clear();
    if (!root.Has("bands"))
        return;
    const JsonNode bands = root["bands"];
    int previous = 1; // the colours above hold from level 1
    // If "bands" is given it must hold at least one band; a palette without further bands leaves
    // the key out.
    for (std::size_t i = 0, n = bands.Array(1, kMaxPaletteBands); i < n; ++i) {
        c.bands.push_back(ReadBand(bands[i], previous));
        previous = c.bands.back().firstLevel;
    }
}

// The file name and the parsed tree live only as long as this call, so a reader has to copy out
// what it needs and must not keep the node.
template <class Reader> void ReadFile(const ContentFiles& files, const char* name, Reader&& read) {
    const std::string file = name;
    const nlohmann::json json = Parse(files, file);
    read(JsonNode(file, json));
}

// --- a hand-made level ---

// A float as the shortest decimal that reads back as it (0.3, not 0.30000001192092896).
double Tidy(float v) {
    char text[32];
    // Tries one digit more each time until the text reads back as the same float. For 7.25, one
    // and two digits read back as other values and "7.25" ends the loop. Nine digits are enough
    // for any finite float, so the loop needs no further fallback.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(text, nullptr) == v)
            break;
    }
    // Read as a double on purpose: the JSON writer prints the shortest text for a double, so the
    // double nearest to 0.3 comes out as 0.3. Returning the float widened would bring the long
    // tail of digits back.
    return std::strtod(text, nullptr);
}

nlohmann::json PointJson(Vec2 p) {
    return nlohmann::json::array({Tidy(p.x), Tidy(p.y)});
}

// Writes what ReadSection accepts for a section that is no template. Weight and firstLevel are
// therefore left out, and empty lists are skipped because their keys are optional.
nlohmann::json SectionJson(const SectionData& s) {
    nlohmann::json section = {{"name", s.name}, {"height", Tidy(s.height)}};
    if (!s.circles.empty()) {
        nlohmann::json& circles = section["circles"] = nlohmann::json::array();
        // The JSON library takes a braced list of pairs that each begin with a string as an
        // object, so this adds one object per circle. The boxes and spawners are built the same
        // way.
        for (const CircleData& c : s.circles)
            circles.push_back({{"centre", PointJson(c.centre)}, {"radius", Tidy(c.radius)}});
    }
    if (!s.boxes.empty()) {
        nlohmann::json& boxes = section["boxes"] = nlohmann::json::array();
        for (const BoxData& b : s.boxes) {
            nlohmann::json box = {
                {"centre", PointJson(b.centre)}, {"width", Tidy(b.width)}, {"height", Tidy(b.height)}};
            // ReadSection starts a box at 0 degrees, so leaving out a zero reads back the same.
            if (b.rotationDegrees != 0)
                box["rotationDegrees"] = Tidy(b.rotationDegrees);
            boxes.push_back(box);
        }
    }
    if (!s.spawners.empty()) {
        nlohmann::json& spawners = section["spawners"] = nlohmann::json::array();
        for (const SpawnerData& sp : s.spawners)
            spawners.push_back({{"position", PointJson(sp.position)}, {"count", sp.count}});
    }
    return section;
}

// data must be fully loaded: the soil gives the room, the army the recruits' spacing and radius,
// and the palette the number of bands. Pieces are appended, so level should come in empty.
void ReadLevel(const JsonNode& root, HandMadeLevel& level, const GameData& data) {
    root.Object({"army", "pieces"}, {"band"});
    level.army = root["army"].Int(1, 200);
    // An index into the bands counted from 0, so the last one allowed is the size minus one.
    // Without the key, the band HandMadeLevel starts with stays.
    if (root.Has("band"))
        level.band = root["band"].Int(0, static_cast<int>(data.colours.AllBands().size()) - 1);
    const float room = data.terrain.Top() - data.terrain.BlockSize();
    // The limit for a single section, with one zone above it; the level as a whole is measured
    // against room below.
    const float maxHeight = room - BattleZone::Height;
    const JsonNode pieces = root["pieces"];
    const std::size_t count = pieces.Array(2, static_cast<std::size_t>(ContentLoader::kMaxLevelPieces));
    float column = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const JsonNode piece = pieces[i];
        HandMadePiece made;
        // The key decides the kind of piece. Each branch then lists its own key alone, so a piece
        // with both "zone" and "section" goes into the zone branch, where "section" is not a
        // listed key.
        if (piece.Has("zone")) {
            piece.Object({"zone"});
            const JsonNode zone = piece["zone"];
            zone.Object({"enemies"});
            made.zone = true;
            made.enemies = zone["enemies"].Int(0, EnemyCurve::kMaxEnemiesPerZone);
            column += BattleZone::Height;
        } else {
            piece.Object({"section"});
            made.section = ReadSection(piece["section"], maxHeight, data.army);
            column += made.section.height;
        }
        // Added up piece by piece, so the message points at the first piece that goes over the top
        // and not at the level as a whole.
        if (column > room)
            piece.Fail("the level reaches " + Show(column) + " up here, the soil holds " + Show(room) +
                       " above the level's start");
        level.pieces.push_back(std::move(made));
    }
    // The array holds at least 2 pieces, so there is a last one, and pieces[count - 1] is the node
    // it was read from.
    if (!level.pieces.back().zone)
        pieces[count - 1].Fail("the last piece must be a zone: the level ends with its flag");
}

} // namespace

// Puts the text into an in-memory set of files under kLevelFile, so it gets the same parsing,
// duplicate key and depth checks as the shipped content, and errors name that file. data comes
// from an earlier Load and is not changed.
HandMadeLevel ContentLoader::LoadLevel(const std::string& text, const GameData& data) {
    MemoryContentFiles files;
    files.Set(kLevelFile, text);
    HandMadeLevel level;
    ReadFile(files, kLevelFile, [&](const JsonNode& root) { ReadLevel(root, level, data); });
    return level;
}

// The counterpart of LoadLevel. The outer object is put together by hand to control the line
// breaks, while each piece goes through the JSON library, which takes care of escaping names.
std::string ContentLoader::LevelJson(const HandMadeLevel& level) {
    nlohmann::json pieces = nlohmann::json::array();
    for (const HandMadePiece& piece : level.pieces)
        pieces.push_back(piece.zone ? nlohmann::json{{"zone", {{"enemies", piece.enemies}}}}
                                    : nlohmann::json{{"section", SectionJson(piece.section)}});
    // One line a piece: short enough to read, and a diff shows which piece changed.
    std::string text = "{\n  \"army\": " + std::to_string(level.army) + ",\n";
    // Only a band other than the first is written, so a level that never chose one reads as before.
    if (level.band != 0)
        text += "  \"band\": " + std::to_string(level.band) + ",\n";
    text += "  \"pieces\": [";
    // The comma goes before every piece but the first, so none is left after the last, which JSON
    // would not allow. dump without an indent keeps a piece on a single line.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        text += (i ? ",\n    " : "\n    ") + pieces[i].dump();
    return text + "\n  ]\n}";
}

// Each zone comes with its own run of sections below it. 2 zones with 3 sections of height 8 and
// zones 10 high give 2 x (3 x 8 + 10) = 68. The starting cave is not included, as it lies below y
// = 0.
float ContentLoader::ColumnHeight(const LevelData& shape, float sectionHeight) {
    return static_cast<float>(shape.BattleZonesCount()) *
           (static_cast<float>(shape.InterSectionsCount()) * sectionHeight + BattleZone::Height);
}

GameData ContentLoader::Load(const ContentFiles& files) {
    // Filled step by step and returned only after the last file has passed, so a caller never
    // receives a partly read GameData when an error is thrown.
    GameData data;
    // In this order: later files are checked against what the earlier ones say.
    ReadFile(files, kTerrainFile, [&](const JsonNode& root) { ReadTerrain(root, data.terrain); });
    ReadFile(files, kArmyFile, [&](const JsonNode& root) { ReadArmy(root, data.army, data.terrain); });
    ReadFile(files, kZoneFile, [&](const JsonNode& root) { ReadZone(root, data.zone, data.army); });
    // Sections and levels receive the whole of data beside the part they fill, and so may use only
    // what the lines above have read already.
    ReadFile(files, kSectionsFile, [&](const JsonNode& root) { ReadSections(root, data.sections, data); });
    ReadFile(files, kLevelsFile, [&](const JsonNode& root) { ReadLevels(root, data.levels, data); });
    // The camera, colours and sounds readers are handed nothing but their own part of data, so
    // their place in the order is free.
    ReadFile(files, kCameraFile, [&](const JsonNode& root) { ReadCamera(root, data.camera); });
    ReadFile(files, kColoursFile, [&](const JsonNode& root) { ReadColours(root, data.colours); });
    ReadFile(files, kSoundsFile, [&](const JsonNode& root) { SoundsReader::Read(root, data.sounds); });
    return data;
}
