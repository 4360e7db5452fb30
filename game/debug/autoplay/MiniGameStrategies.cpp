// The autoplay player's way with each mini-game type. Every strategy reads the
// field as a player sees it (where the objects and the tool are) and answers
// with finger gestures; none of them calls into the game.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UICamera.h"
#include "game/debug/autoplay/MiniGameStrategy.h"
#include "game/minigame/MiniGameScene.h"
#include "game/minigame/kit/CoveragePatch.h"
#include "game/minigame/kit/FieldLayout.h"
#include "game/minigame/types/ExcavatorGame.h"
#include "game/minigame/types/FallenLeavesGame.h"
#include "game/minigame/types/FlySwatterGame.h"
#include "game/minigame/types/LaundryGame.h"
#include "game/minigame/types/LawnMowingGame.h"
#include "game/minigame/types/LintRollerGame.h"
#include "game/minigame/types/PickUpTrashGame.h"
#include "game/minigame/types/PoolCleaningGame.h"
#include "game/minigame/types/PutThingsAwayGame.h"
#include "game/minigame/types/SnowBlowerGame.h"
#include "game/minigame/types/VacuumCleanerGame.h"
#include "game/minigame/types/WipeGlassesGame.h"
#include "game/minigame/types/WindowCleaningGame.h"

namespace game {

using eng::Vector2;

// A field point's y is its z on the ground plane, so it is lifted to (x, 0, z) before projecting.
// Without an interface camera the screen position is returned unconverted.
eng::Vector2 MiniGameStrategy::ToInterface(const MiniGameBase& game, Vector2 field) {
    const eng::Vector3 s = game.FieldToScreen({field.x, 0, field.y});
    eng::UICamera* ui = eng::UICamera::Find();
    if (!ui) return {s.x, s.y};
    const eng::Vector3 p = ui->ScreenToInterface({s.x, s.y});
    return {p.x, p.y};
}

// Cuts each leg into equal pieces no longer than `step`: a leg of 1.0 at step 0.22 gives
// ceil(4.55) = 5 pieces of 0.2. A waypoint given twice still adds one point, which callers use to
// rest the finger for a frame at the start or end of a drag.
std::vector<Vector2> MiniGameStrategy::Path(const MiniGameBase& game, const std::vector<Vector2>& waypoints, float step) {
    std::vector<Vector2> out;
    if (waypoints.empty()) return out;
    out.push_back(ToInterface(game, waypoints[0]));
    for (size_t i = 1; i < waypoints.size(); ++i) {
        const Vector2 a = waypoints[i - 1], b = waypoints[i];
        const int n = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / step)));
        for (int k = 1; k <= n; ++k) out.push_back(ToInterface(game, a + (b - a) * (static_cast<float>(k) / n)));
    }
    return out;
}

// At one point a frame, 60 frames hold the finger for about a second. An empty path has no end to
// repeat and stays empty.
void MiniGameStrategy::Hold(std::vector<Vector2>& path, int frames) {
    if (!path.empty()) path.insert(path.end(), frames, path.back());
}

namespace {

// The cast picks the kind of object wanted; empty entries, other kinds and finished objects are
// passed over. Null means nothing of the kind is left to do, which the strategies answer with a
// short wait.
template <class T>
T* Nearest(MiniGameBase& game, Vector2 from) {
    T* best = nullptr;
    float bestD = 1e9f;
    for (auto& o : game.objectList) {
        T* t = dynamic_cast<T*>(o.Get());
        if (!t || t->IsDone()) continue;
        const float d = glm::length(Flat(t->transform()->LocalPosition()) - from);
        if (d < bestD) {
            bestD = d;
            best = t;
        }
    }
    return best;
}

// Back and forth over a patch, row by row, a little closer than the tool is wide.
std::vector<Vector2> ZigZag(Vector2 centre, Vector2 size, float radius) {
    // The row ends are pulled in by 0.4 of the radius, as the tool reaches past its middle. On a
    // patch narrower than that the max folds both ends onto the centre line instead of letting
    // them cross.
    const float x0 = centre.x - std::max(size.x * 0.5f - radius * 0.4f, 0.0f);
    const float x1 = centre.x + std::max(size.x * 0.5f - radius * 0.4f, 0.0f);
    const float z0 = centre.y - size.y * 0.5f + radius * 0.5f, z1 = centre.y + size.y * 0.5f - radius * 0.5f;
    // For a height of 1 and a radius of 0.4 the rows span 0.6, so ceil(0.6 / 0.44) + 1 = 3 rows
    // lie 0.3 apart. At least two rows keep the division by rows - 1 below valid.
    const int rows = std::max(2, static_cast<int>(std::ceil((z1 - z0) / (radius * 1.1f))) + 1);
    std::vector<Vector2> way;
    for (int i = 0; i < rows; ++i) {
        const float z = z0 + (z1 - z0) * i / (rows - 1);
        // Odd rows run backwards, so each row starts on the side where the last one ended.
        way.push_back({i % 2 ? x1 : x0, z});
        way.push_back({i % 2 ? x0 : x1, z});
    }
    return way;
}

class WindowStrategy : public MiniGameStrategy {
public:
    void Plan(MiniGameBase& game, Gestures& out) override {
        // The cast is unchecked, here and in the other strategies: it holds because the strategy
        // is made for the selected type, whose game is the one passed in.
        auto& w = static_cast<WindowCleaningGame&>(game);
        CoveragePatch* patch = Nearest<CoveragePatch>(game, last_);
        if (!patch) return out.Wait(5);
        // The next search starts from this centre. A patch that one pass did not finish is then at
        // distance zero and is gone over again before its neighbours.
        last_ = patch->Centre();
        out.Drag(Path(game, ZigZag(patch->Centre(), patch->Size(), w.toolRadius), 0.22f));
    }

private:
    Vector2 last_{0, 0};
};

class TrashStrategy : public MiniGameStrategy {
public:
    void Plan(MiniGameBase& game, Gestures& out) override {
        auto& t = static_cast<PickUpTrashGame&>(game);
        MiniGameObjectBase* piece = Nearest<MiniGameObjectBase>(game, t.binCentre);
        if (!piece) return out.Wait(5);
        const Vector2 from = Flat(piece->transform()->LocalPosition());
        // Both ends are doubled: the finger rests a frame on the piece before it moves, and a
        // frame over the bin before it lifts.
        out.Drag(Path(game, {from, from, t.binCentre, t.binCentre}, 0.22f));
        out.Wait(2);
    }
};

class FlyStrategy : public MiniGameStrategy {
public:
    void Plan(MiniGameBase& game, Gestures& out) override {
        auto& s = static_cast<FlySwatterGame&>(game);
        // The next fly is chosen only after the swatter is done, so the aim uses fresh positions.
        if (s.Slamming()) return out.Wait(2);
        Fly* fly = Nearest<Fly>(game, last_);
        if (!fly) return out.Wait(5);
        // Where it will be when the swatter lands: the tap reaches the game a
        // frame later, then the swatter takes its time to come down.
        const float ahead = s.slamTime + 1.5f / 60.0f;
        // The fly is taken to keep its course. With a slam of 0.2 s, ahead is 0.225 s, so a fly at
        // x = 1 moving at 2 a second is struck at 1.45. The spot is kept as the start of the next
        // search.
        last_ = fly->At() + fly->Velocity() * ahead;
        out.Tap(ToInterface(game, last_));
        // Seconds become frames at 60 a second, with 8 to spare: a slam of 0.2 s waits 12 + 8 = 20
        // frames.
        out.Wait(static_cast<int>(std::ceil(s.slamTime * 60)) + 8);
    }

private:
    Vector2 last_{0, 0};
};

class LintStrategy : public MiniGameStrategy {
public:
    void Plan(MiniGameBase& game, Gestures& out) override {
        auto& l = static_cast<LintRollerGame&>(game);
        // Row by row from the bottom: the lowest bit left sets the row.
        MiniGameObjectBase* lowest = nullptr;
        for (auto& o : game.objectList) {
            MiniGameObjectBase* bit = o.Get();
            if (!bit || bit->IsDone()) continue;
            if (!lowest || bit->transform()->LocalPosition().z < lowest->transform()->LocalPosition().z) lowest = bit;
        }
        if (!lowest) return out.Wait(5);
        // The roller's middle runs a little above the lowest bit, so the bit lies in the lower
        // half of its strip and more of the strip covers what is still above. A bit that was
        // missed stays the lowest and sets the next row again.
        const float z = lowest->transform()->LocalPosition().z + l.halfDepth * 0.5f;
        const float x0 = l.sweater.min.x - 0.2f, x1 = l.sweater.max.x + 0.2f;
        // The direction flips with each planned row, so the finger starts near where the last row
        // ended.
        const bool leftward = (rows_++ % 2) != 0;
        out.Drag(Path(game, {{leftward ? x1 : x0, z}, {leftward ? x0 : x1, z}}, 0.2f));
    }

private:
    int rows_ = 0;
};


class VacuumStrategy : public MiniGameStrategy {
public:
    void Plan(MiniGameBase& game, Gestures& out) override {
        auto& v = static_cast<VacuumCleanerGame&>(game);
        // Measured from the head's present place, so the cleaner works outward from where it
        // stands.
        DustBit* bit = Nearest<DustBit>(game, v.HeadAt());
        if (!bit) return out.Wait(5);
        // Glide over to it and hold the head there while it comes in.
        const Vector2 at = Flat(bit->transform()->LocalPosition());
        std::vector<Vector2> path = Path(game, {v.HeadAt(), at}, 0.25f);
        // Forty frames are about two thirds of a second at 60 frames a second.
        Hold(path, 40);
        out.Drag(path);
    }
};

class PoolStrategy : public MiniGameStrategy {
public:
    void Plan(MiniGameBase& game, Gestures& out) override {
        auto& p = static_cast<PoolCleaningGame&>(game);
        FloatingLeaf* leaf = Nearest<FloatingLeaf>(game, last_);
        if (!leaf) return out.Wait(5);
        // A quick sweep through where the leaf will be, from below it up.
        const Vector2 at = Flat(leaf->transform()->LocalPosition()) + leaf->velocity * 0.25f;
        last_ = at;
        const Vector2 dir{0, 1};
        // One point a frame makes the finger travel at 2.5 times skimSpeed. For a skimSpeed of 3
        // the step is 0.125, and the 2.4 long stroke takes 20 steps, a third of a second.
        out.Drag(Path(game, {at - dir * 1.2f, at + dir * 1.2f}, p.skimSpeed * 2.5f / 60.0f));
        out.Wait(2);
    }

private:
    // The first search starts at the low end of the field, before any leaf has been swept.
    Vector2 last_{0, -4};
};

class MowerStrategy : public MiniGameStrategy {
public:
    void Plan(MiniGameBase& game, Gestures& out) override {
        auto& m = static_cast<LawnMowingGame&>(game);
        CoveragePatch* patch = Nearest<CoveragePatch>(game, m.MowerAt());
        if (!patch) return out.Wait(5);
        // Lead the mower to the tallest grass left and a little past it, at
        // its own pace.
        const Vector2 from = m.MowerAt(), to = patch->DirtiestPoint();
        const Vector2 d = to - from;
        const float len = glm::length(d);
        // With the mower already on the spot there is no direction to go on in, and dividing by
        // the length would spoil the point, so the target itself is used.
        const Vector2 past = len > 1e-3f ? to + d / len * (m.bladeRadius * 0.8f) : to;
        // The finger moves at nine tenths of the mower's speed, so that the mower can keep up with
        // it. The hold after it gives another 12 frames to close what gap remains.
        std::vector<Vector2> path = Path(game, {from, past}, m.speed * 0.9f / 60.0f);
        Hold(path, 12);
        out.Drag(path);
    }
};

class LeavesStrategy : public MiniGameStrategy {
public:
    void Plan(MiniGameBase& game, Gestures& out) override {
        auto& l = static_cast<FallenLeavesGame&>(game);
        // Let the last gust settle before the next.
        for (auto& o : game.objectList)
            if (auto* leaf = dynamic_cast<BlownLeaf*>(o.Get()); leaf && !leaf->IsDone() && glm::length(leaf->velocity) > 0.3f)
                return out.Wait(4);
        BlownLeaf* leaf = Nearest<BlownLeaf>(game, l.pileCentre);
        if (!leaf) return out.Wait(5);
        // Walk in behind the leaf, on the side away from the pile, and herd it
        // in at a walk: it glides ahead of the gust. Stop well short, so it
        // coasts to rest inside.
        const Vector2 at = Flat(leaf->transform()->LocalPosition());
        const Vector2 to = l.pileCentre - at;
        const float d = glm::length(to);
        // A leaf exactly on the pile's centre has no side away from it, so a fixed direction
        // stands in and avoids dividing by zero.
        const Vector2 dir = d > 1e-3f ? to / d : Vector2{0, 1};
        const Vector2 from = at - dir * (l.blowRadius * 0.55f);
        const Vector2 stop = l.pileCentre - dir * (l.blowRadius * 1.1f);
        // With the pile at 0, a leaf at x = 3 and a blowRadius of 1, the walk goes from 3.55 to
        // 1.1, a travel of 2.45. For a leaf at 0.5 the stop lies behind the start and the product
        // is -0.05, so the floor of 0.3 still gives a short push.
        const float travel = std::max(0.3f, glm::dot(stop - from, dir));
        // At 60 points a second the finger walks 2.2 field units a second.
        out.Drag(Path(game, {from, from + dir * travel}, 2.2f / 60.0f));
        out.Wait(10);
    }
};

class TidyStrategy : public MiniGameStrategy {
public:
    void Plan(MiniGameBase& game, Gestures& out) override {
        auto& t = static_cast<PutThingsAwayGame&>(game);
        // The toy nearest the shelf first, onto the nearest free spot of its shape.
        MiniGameObjectBase* toy = Nearest<MiniGameObjectBase>(game, {0, 3});
        if (!toy) return out.Wait(5);
        const Vector2 from = Flat(toy->transform()->LocalPosition());
        // The spot is looked up by the toy's kind and measured from the toy, and null means there
        // is no free one to carry it to now.
        const PutThingsAwayGame::Spot* spot = t.FreeSpotFor(toy->kind, from);
        if (!spot) return out.Wait(5);
        // A toy that did not come along was under a control of the interface
        // (the continue button lies over the front of the floor): take it by
        // its side instead, still within reach, where no other toy is nearer.
        tries_ = (toy == lastToy_ && glm::length(from - lastFrom_) < 1e-3f) ? tries_ + 1 : 0;
        // Toy and place are remembered so that the next plan can tell a failed grab, with the same
        // toy still lying there, from a toy that moved.
        lastToy_ = toy;
        lastFrom_ = from;
        static const Vector2 kSides[] = {{0, 0}, {0, 0.45f}, {0.45f, 0}, {-0.45f, 0}, {0.4f, 0.3f}, {-0.4f, 0.3f}};
        Vector2 side{0, 0};
        for (int k = 0; k < 6; ++k) {
            // Each failed try starts one entry further on: after one failure the test begins at
            // {0, 0.45} and comes to the middle last. A side counts only if a touch there would
            // pick this very toy, and if none does the middle is used.
            const Vector2 s = kSides[(tries_ + k) % 6];
            if (game.NearestObject(from + s, t.pickRadius) == toy) {
                side = s;
                break;
            }
        }
        // The same offset is added at the spot, so the finger makes exactly the move from the
        // toy's middle to the spot's.
        out.Drag(Path(game, {from + side, from + side, spot->at + side, spot->at + side}, 0.22f));
        out.Wait(2);
    }

private:
    const MiniGameObjectBase* lastToy_ = nullptr;
    Vector2 lastFrom_{0, 0};
    int tries_ = 0;
};

class LaundryStrategy : public MiniGameStrategy {
public:
    void Plan(MiniGameBase& game, Gestures& out) override {
        auto& l = static_cast<LaundryGame&>(game);
        // One garment in the air at a time.
        for (auto& o : game.objectList)
            if (auto* g = dynamic_cast<Garment*>(o.Get()); g && !g->IsDone() && (g->flying || eng::Tween::IsTweening(g)))
                return out.Wait(4);
        Garment* g = Nearest<Garment>(game, l.doorCentre);
        if (!g) return out.Wait(5);
        const Vector2 from = Flat(g->transform()->LocalPosition());
        // A short swing straight at the door, let go at the speed that slides
        // it to the machine with a little to spare.
        const Vector2 aim{l.doorCentre.x, l.frontLine + 0.3f};
        const Vector2 to = aim - from;
        const float d = glm::length(to);
        const Vector2 dir = to / std::max(d, 1e-3f);
        const int frames = 6;
        // Friction stops a slide of speed v after v * v / (2 * friction), so the root is the speed
        // that just covers d, and a tenth is added. With a friction of 4 and d = 2 that is 4 * 1.1
        // = 4.4. The cap keeps the throw under maxThrow.
        const float speed = std::min(l.maxThrow * 0.95f, std::sqrt(2.0f * l.friction * d) * 1.1f);
        const float step = speed / 60.0f;
        // Start the swing low enough that it stays over the basket.
        const float room = l.basket.max.y - from.y - 0.05f;
        // The swing backs up by what it would overshoot the room: six frames at 4.4 a second cover
        // 0.44, so with a room of 0.3 it starts 0.14 behind the garment.
        const Vector2 start = from - dir * std::max(0.0f, step * frames - room);
        std::vector<Vector2> way = {from, start};
        std::vector<Vector2> path = Path(game, way, 0.2f);
        // The swing's points are laid by hand, one a frame and evenly spaced, because their
        // spacing is the speed at release. The lead-in from the garment back to the start may go
        // at any pace.
        for (int k = 1; k <= frames; ++k) path.push_back(ToInterface(game, start + dir * (step * k)));
        out.Drag(path);
        out.Wait(3);
    }
};

class ExcavatorStrategy : public MiniGameStrategy {
public:
    void Plan(MiniGameBase& game, Gestures& out) override {
        auto& e = static_cast<ExcavatorGame&>(game);
        // A bucketful: the rock nearest the truck, then its nearest
        // neighbours while they fit; then over to the truck and let go.
        std::vector<Rock*> load;
        int room = e.capacity;
        Vector2 from = e.truckBed.Centre();
        // Each round adds the nearest rock that still fits and goes on searching from it. With a
        // capacity of 3, a first rock of load 2 leaves only rocks of load 1 or less to choose
        // from.
        for (;;) {
            Rock* best = nullptr;
            float bestD = 1e9f;
            for (auto& o : game.objectList) {
                auto* r = dynamic_cast<Rock*>(o.Get());
                // Rocks already in the bucket or still being moved by a tween are no targets, and
                // one heavier than the room left is skipped while lighter ones may still be taken.
                if (!r || r->IsDone() || r->inBucket || r->load > room || eng::Tween::IsTweening(r)) continue;
                // A planned rock is not marked in the game yet, so the list itself keeps it from
                // being chosen twice.
                if (std::find(load.begin(), load.end(), r) != load.end()) continue;
                const float d = glm::length(Flat(r->transform()->LocalPosition()) - from);
                if (d < bestD) {
                    bestD = d;
                    best = r;
                }
            }
            if (!best) break;
            load.push_back(best);
            room -= best->load;
            from = Flat(best->transform()->LocalPosition());
            if (room <= 0) break;
        }
        if (load.empty()) return out.Wait(5);
        // The arm lags the finger: the finger waits at each stop for it.
        std::vector<Vector2> path;
        Vector2 at = e.BucketAt();
        // Appends one leg from the last stop and a pause at its end, then moves the stop on. The
        // first leg starts at the bucket, so the finger goes down where the bucket is.
        auto go = [&](Vector2 to, int hold) {
            std::vector<Vector2> leg = Path(game, {at, to}, 2.5f / 60.0f);
            path.insert(path.end(), leg.begin(), leg.end());
            Hold(path, hold);
            at = to;
        };
        // All stops belong to one unbroken drag, since lifting the finger lets go of the load.
        // Each rock gets 45 frames, the truck 70.
        for (Rock* r : load) go(Flat(r->transform()->LocalPosition()), 45);
        go(e.truckBed.Centre(), 70);
        out.Drag(path);
        out.Wait(20);
    }
};

class GlassesStrategy : public MiniGameStrategy {
public:
    void Plan(MiniGameBase& game, Gestures& out) override {
        auto& g = static_cast<WipeGlassesGame&>(game);
        CoveragePatch* smudge = Nearest<CoveragePatch>(game, g.ClothAt());
        if (!smudge) return out.Wait(5);
        // Little circles, their middle wandering row by row over the smudge.
        const Vector2 c = smudge->Centre(), half = smudge->Size() * 0.5f;
        // At 14 degrees a frame a full circle takes about 26 frames.
        const float loop = g.clothRadius * 0.6f, turn = 14.0f * eng::Mathf::Deg2Rad;
        std::vector<Vector2> middles;
        const int rows = std::max(2, static_cast<int>(std::ceil(half.y * 2 / g.clothRadius)));
        for (int i = 0; i < rows; ++i) {
            // With a half height of 0.5 and a clothRadius of 0.4 there are 3 rows, at -0.3, 0 and
            // 0.3 from the centre. The two-row minimum keeps the divisor above zero.
            const float z = c.y - half.y + g.clothRadius * 0.5f + (half.y * 2 - g.clothRadius) * i / (rows - 1);
            // The middles stop at 0.6 of the half width, and the circles around them reach further
            // out.
            middles.push_back({i % 2 ? c.x + half.x * 0.6f : c.x - half.x * 0.6f, z});
            middles.push_back({i % 2 ? c.x - half.x * 0.6f : c.x + half.x * 0.6f, z});
        }
        std::vector<Vector2> way;
        float a = 0;
        for (size_t i = 1; i < middles.size(); ++i) {
            const Vector2 m0 = middles[i - 1], m1 = middles[i];
            // The middle drifts about 0.02 units a frame, slow enough for the circles to overlap.
            const int n = std::max(1, static_cast<int>(glm::length(m1 - m0) / 0.02f));
            // The angle carries over from leg to leg, so the finger does not jump where the middle
            // turns.
            for (int k = 0; k < n; ++k, a += turn) {
                const Vector2 m = m0 + (m1 - m0) * (static_cast<float>(k) / n);
                way.push_back(ToInterface(game, m + Vector2(std::cos(a), std::sin(a)) * loop));
            }
        }
        out.Drag(way);
    }
};

class SnowStrategy : public MiniGameStrategy {
public:
    void Plan(MiniGameBase& game, Gestures& out) override {
        auto& s = static_cast<SnowBlowerGame&>(game);
        // The search starts from the blower's cell, so it waits until the blower has come to rest.
        if (s.Moving()) return out.Wait(3);
        // Looking a few swipes ahead: the first swipe of the series that
        // clears the most snow soonest.
        using Cell = SnowBlowerGame::Cell;
        static const int dirs[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        float bestScore = -1;
        int bestDir = 0;
        // Returns the best worth of up to `depth` further swipes from `at`. Later snow counts for
        // 0.9 per swipe: 3 cells and then 2 give 4.8, but 2 and then 3 only 4.7. It is a
        // std::function because it calls itself.
        const std::function<float(Cell, std::vector<bool>, int)> score = [&](Cell at, std::vector<bool> snowy, int depth) {
            if (depth == 0) return 0.0f;
            float best = 0;
            for (const auto& d : dirs) {
                // Each direction works on its own copy of the snow, so one branch does not clear
                // cells for the next.
                std::vector<bool> left = snowy;
                const auto route = s.Route(at, d[0], d[1], left);
                if (route.empty()) continue;
                int cleared = 0;
                for (const Cell& c : route)
                    if (c.row >= 0 && left[c.row * s.cols + c.col]) {
                        // Clearing the flag counts a cell once, even if a route or a later swipe
                        // crosses it again. The row test before it keeps a negative row from
                        // indexing outside the map.
                        left[c.row * s.cols + c.col] = false;
                        cleared++;
                    }
                best = std::max(best, cleared + 0.9f * score(route.back(), left, depth - 1));
            }
            return best;
        };
        const std::vector<bool> snowy = s.SnowMap();
        for (int i = 0; i < 4; ++i) {
            std::vector<bool> left = snowy;
            const auto route = s.Route(s.BlowerCell(), dirs[i][0], dirs[i][1], left);
            if (route.empty()) continue;
            int cleared = 0;
            for (const Cell& c : route)
                if (c.row >= 0 && left[c.row * s.cols + c.col]) {
                    left[c.row * s.cols + c.col] = false;
                    cleared++;
                }
            // Three more swipes after this one make four in all, at most 4 * 4 * 4 * 4 = 256
            // series.
            const float total = cleared + 0.9f * score(route.back(), left, 3);
            // On a tie the earlier direction in dirs stays.
            if (total > bestScore) {
                bestScore = total;
                bestDir = i;
            }
        }
        // Zero means no snow within four swipes, and -1 that no direction gave a route.
        if (bestScore <= 0) return out.Wait(5);
        const Vector2 from = s.CellCentre(s.BlowerCell());
        const Vector2 dir{static_cast<float>(dirs[bestDir][0]), static_cast<float>(dirs[bestDir][1])};
        // The drag is twice swipeLength, so it is well over that length when the finger lifts.
        out.Drag(Path(game, {from, from + dir * (s.swipeLength * 2)}, 0.12f));
        out.Wait(4);
    }
};

}  // namespace

// Each call makes a new strategy with empty memory, owned by the caller. Null makes PlayRun report
// a failure.
std::unique_ptr<MiniGameStrategy> MakeMiniGameStrategy(int type) {
    switch (type) {
        case MiniGameScene::LINT_ROLLER: return std::make_unique<LintStrategy>();
        case MiniGameScene::WINDOW_CLEANING: return std::make_unique<WindowStrategy>();
        case MiniGameScene::POOL_CLEANING: return std::make_unique<PoolStrategy>();
        case MiniGameScene::LAWN_MOWING: return std::make_unique<MowerStrategy>();
        case MiniGameScene::CLEAN_UP_FALLEN_LEAVES: return std::make_unique<LeavesStrategy>();
        case MiniGameScene::LAUNDRY: return std::make_unique<LaundryStrategy>();
        case MiniGameScene::VACUUM_CLEANER: return std::make_unique<VacuumStrategy>();
        case MiniGameScene::PICK_UP_TRASH: return std::make_unique<TrashStrategy>();
        case MiniGameScene::EXCAVATOR: return std::make_unique<ExcavatorStrategy>();
        case MiniGameScene::WIPE_GLASSES: return std::make_unique<GlassesStrategy>();
        case MiniGameScene::SNOW_BLOWER: return std::make_unique<SnowStrategy>();
        case MiniGameScene::PUT_THINGS_AWAY: return std::make_unique<TidyStrategy>();
        case MiniGameScene::FLY_SWATTER: return std::make_unique<FlyStrategy>();
        default: return nullptr;
    }
}

}  // namespace game
