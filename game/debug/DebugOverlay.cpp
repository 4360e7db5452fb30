/*
 * Collects frame times and log lines and draws them over the game, along with outlines of
 * colliders and rays. Install registers the service and hooks Step into the late phase; each Step
 * reads the keys, stores one sample in the ring buffers and then draws, if debug drawing is
 * enabled. Sampling goes on while the panel is hidden, so the graph already has its history when
 * it is shown. The log listener lives from constructor to destructor, and rays are logged only in
 * the mode that draws them.
 */
#include "game/debug/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/Application.h"
#include "engine/app/Timings.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/DebugDraw.h"
#include "game/debug/DebugStress.h"

namespace game {

namespace {

// After the game's own late steps, before the debug drawing is built.
constexpr int kOverlayOrder = 900000;
// Newest log lines kept for the panel, which grows in height with the number held.
constexpr size_t kLogLines = 8;
// Memory is read from the system twice a second.
constexpr uint64_t kMemoryEveryFrames = 30;

const eng::Color kPanel{0.02f, 0.03f, 0.06f, 0.85f};
const eng::Color kText{0.92f, 0.96f, 1.0f, 1.0f};
const eng::Color kDim{0.62f, 0.7f, 0.8f, 1.0f};
const eng::Color kWarn{1.0f, 0.82f, 0.3f, 1.0f};
const eng::Color kError{1.0f, 0.42f, 0.38f, 1.0f};
const eng::Color kBar{0.35f, 0.85f, 0.45f, 0.9f};
const eng::Color kBarSlow{1.0f, 0.55f, 0.25f, 0.95f};
const eng::Color kWorkBar{0.35f, 0.65f, 1.0f, 0.95f};
const eng::Color kSolid{0.3f, 1.0f, 0.45f, 1.0f};
const eng::Color kTrigger{1.0f, 0.85f, 0.2f, 1.0f};
const eng::Color kRayHit{1.0f, 0.3f, 0.9f, 1.0f};
const eng::Color kRayMiss{0.6f, 0.5f, 1.0f, 0.7f};

// 12345 -> "12,345"
std::string Thousands(size_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits left, this one included, are a multiple of three: in
        // "12345" that is at i = 2, where 5 - 2 = 3. The test for i > 0 keeps "123" from starting
        // with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// The camera that shows objects of this layer (the interface camera for buttons).
const eng::Camera* CameraFor(int layer) {
    // The first camera whose mask has the layer's bit wins. Without one the answer is null, and
    // DrawAids leaves the collider out.
    for (const eng::Camera* c : eng::Camera::AllCameras())
        if (c->cullingMask & (1u << static_cast<unsigned>(layer))) return c;
    return nullptr;
}

}  // namespace

DebugOverlay* DebugOverlay::Install(eng::World& world) {
    // Asking again must not add a second system, or Step would run twice a frame and toggle each
    // key back.
    if (auto* existing = world.GetService<DebugOverlay>()) return existing;
    auto* overlay = world.AddService(std::make_unique<DebugOverlay>(world));
    world.AddSystem(eng::FramePhase::Late, [overlay] { overlay->Step(); }, kOverlayOrder);
    return overlay;
}

DebugOverlay* DebugOverlay::Current() {
    eng::World* w = eng::World::Current();
    return w ? w->GetService<DebugOverlay>() : nullptr;
}

DebugOverlay::DebugOverlay(eng::World& world) : world_(world) {
    eng::Log::SetListener([this](eng::Log::Level level, std::string_view message) {
        // The text and its level go into two lists that grow and shrink together, so one index
        // names the same line in both. The ninth line pushes out the oldest.
        log_.emplace_back(message);
        logLevels_.push_back(level);
        if (log_.size() > kLogLines) {
            log_.erase(log_.begin());
            logLevels_.erase(logLevels_.begin());
        }
    });
}

DebugOverlay::~DebugOverlay() {
    // The listener captured this object, so it has to be taken off before the members go. The ray
    // log is stopped as well, since its reader is leaving.
    eng::Log::SetListener(nullptr);
    if (auto* physics = world_.GetService<eng::PhysicsWorld>()) physics->SetRayLogEnabled(false);
}

void DebugOverlay::SetDrawingAids(Aids aids) {
    aids_ = aids;
    if (auto* physics = world_.GetService<eng::PhysicsWorld>())
        physics->SetRayLogEnabled(aids == Aids::CollidersAndRays);
}

void DebugOverlay::Step() {
    using eng::Input;
    using eng::KeyCode;
    // Only the keys depend on this; the sampling and drawing below go on without them.
    if (Input::DevelopmentKeysEnabled()) {
        if (Input::GetKeyDown(KeyCode::F3)) shown_ = !shown_;
        if (Input::GetKeyDown(KeyCode::F4))
            SetDrawingAids(aids_ == Aids::Off ? Aids::Colliders
                           : aids_ == Aids::Colliders ? Aids::CollidersAndRays
                                                      : Aids::Off);
        if (Input::GetKeyDown(KeyCode::F5)) DebugStress::AddObjects(kStressObjects);
        if (Input::GetKeyDown(KeyCode::F6)) DebugStress::AddBehaviours(kStressBehaviours);
        if (Input::GetKeyDown(KeyCode::F7)) DebugStress::RemoveAll();
    }
    const eng::Application* app = eng::Application::Current();
    const eng::EngineStats stats = app ? app->Stats() : eng::EngineStats{};
    // Both arrays are written at next_, so one index gives a frame's length and its work. Unscaled
    // time keeps the graph true when game time is slowed or stopped.
    frameMs_[next_] = eng::Time::UnscaledDeltaTime() * 1000.0f;
    workMs_[next_] = static_cast<float>(stats.frameMs);
    // After slot 299 comes slot 0 again. Once the ring is full, next_ points at the oldest sample,
    // the one to be overwritten next, and count_ stays at 300.
    next_ = (next_ + 1) % kSamples;
    count_ = std::min(count_ + 1, kSamples);
    // The count starts at 0, so the first Step already reads the memory and the panel need not
    // wait for a figure.
    if (frames_++ % kMemoryEveryFrames == 0) residentMB_ = eng::Timings::ResidentMB();

    if (!eng::DebugDraw::Enabled()) return;
    if (aids_ != Aids::Off) DrawAids();
    if (shown_) Draw();
}

std::string DebugOverlay::StatsText() const {
    const eng::Application* app = eng::Application::Current();
    const eng::EngineStats s = app ? app->Stats() : eng::EngineStats{};
    float sum = 0, worst = 0, work = 0;
    // The ring fills from slot 0 and wraps only when full, so the first count_ slots are the ones
    // in use; their order does not matter for a sum.
    for (size_t i = 0; i < count_; ++i) {
        sum += frameMs_[i];
        worst = std::max(worst, frameMs_[i]);
        work += workMs_[i];
    }
    const float mean = count_ ? sum / static_cast<float>(count_) : 0;
    const float meanWork = count_ ? work / static_cast<float>(count_) : 0;
    // The newest sample sits just before next_: with next_ at 0 this gives 299. Adding kSamples
    // first keeps the unsigned subtraction from going below zero.
    const float last = count_ ? frameMs_[(next_ + kSamples - 1) % kSamples] : 0;
    char buf[640];
    // The rate comes from the mean over the samples, so a mean of 20 ms reads 50.0 fps, while the
    // frame figure is the last frame alone. Text beyond the buffer would be cut off, not written
    // past its end.
    std::snprintf(buf, sizeof buf,
                  "%.1f fps   frame %.1f ms (worst %.1f)   work %.2f ms\n"
                  "draw calls %d   triangles %s\n"
                  "objects %s   behaviours %s\n"
                  "bodies %zu   colliders %zu   contacts %zu\n"
                  "tweens %d   tasks %zu   memory %.1f MB\n"
                  "stress: +%d objects, +%d behaviours",
                  mean > 0 ? 1000.0f / mean : 0.0f, last, worst, meanWork, s.drawCalls,
                  Thousands(static_cast<size_t>(s.triangles)).c_str(), Thousands(s.objects).c_str(),
                  Thousands(s.behaviours).c_str(), s.bodies, s.colliders, s.contacts, s.tweens, s.tasks,
                  residentMB_, DebugStress::Objects(), DebugStress::Behaviours());
    return buf;
}

void DebugOverlay::Draw() {
    using eng::DebugDraw;
    const float screenW = static_cast<float>(eng::Screen::Width());
    // Sizes follow the screen height: 1600 pixels give a scale of 2, and anything below 800 stays
    // at 1.
    const float scale = std::max(1.0f, static_cast<float>(eng::Screen::Height()) / 800.0f);
    const float pad = 6.0f * scale;
    const std::string text = StatsText();
    // Letters as big as the widest line lets them be on this screen.
    const float perUnit = std::max(DebugDraw::TextWidth(text, 1.0f), 1e-3f);
    // The text's width grows in step with its size. If it is 40 wide at size 1 on a screen of 480
    // with a pad of 6, the limit is (480 - 24) / 40 = 11.4, which wins over 13.
    const float line = std::min(13.0f * scale, (screenW - 4 * pad) / perUnit);
    const float width = std::min(screenW - 2 * pad, perUnit * line + 2 * pad);
    const float graphH = 48.0f * scale;
    // Screen y grows upwards here, so the layout starts at the top and every block lowers y by its
    // own height.
    const float top = static_cast<float>(eng::Screen::Height()) - pad;
    // Room for the six lines StatsText writes; a line added there needs this number raised, or it
    // runs into the graph.
    const float textH = 6 * line;
    const float logH = static_cast<float>(log_.size()) * line * 0.9f;
    const float height = pad + textH + pad + graphH + pad + logH + pad;
    DebugDraw::Rect({pad, top - height, width, height}, kPanel);

    float y = top - pad;
    DebugDraw::Text({2 * pad, y}, text, line, kText);
    y -= textH + pad;

    // The graph: one bar per frame of the last five seconds, newest on the right;
    // the frame's work in blue over its length in green (orange past 1/30 s).
    const float gx = 2 * pad, gw = width - 2 * pad, gy = y - graphH;
    // At scale 1 the graph is 48 pixels high, so a frame of 16.7 ms gives a bar of about 16
    // pixels.
    const float msPerPixel = 50.0f / graphH;  // the graph's top is 50 ms
    const float barW = gw / static_cast<float>(kSamples);
    for (size_t i = 0; i < count_; ++i) {
        // Starts at the oldest sample held. With 10 samples and next_ at 10 it runs from slot 0;
        // with a full ring and next_ at 5 it runs from slot 5 round to slot 4.
        const size_t at = (next_ + kSamples - count_ + i) % kSamples;
        // Counted back from the right edge, so the newest bar always ends there and a ring still
        // filling leaves the left side empty.
        const float x = gx + gw - static_cast<float>(count_ - i) * barW;
        // Bars stop at the graph's top: a frame of 200 ms looks like one of 50, and only the worst
        // figure in the text tells them apart.
        const float fh = std::min(frameMs_[at] / msPerPixel, graphH);
        const float wh = std::min(workMs_[at] / msPerPixel, graphH);
        // The limit lies just above 33.3, so a steady 30 frames per second stays green. A bar is
        // at least one pixel wide even where 300 of them do not fit side by side.
        DebugDraw::Rect({x, gy, std::max(barW, 1.0f), fh}, frameMs_[at] > 33.4f ? kBarSlow : kBar);
        DebugDraw::Rect({x, gy, std::max(barW, 1.0f), wh}, kWorkBar);
    }
    for (const float ms : {16.7f, 33.3f})
        DebugDraw::Rect({gx, gy + ms / msPerPixel, gw, std::max(1.0f, scale)}, {1, 1, 1, 0.35f});
    DebugDraw::Text({gx + 2, gy + graphH}, "50 ms", line * 0.75f, kDim);
    y = gy - pad;

    for (size_t i = 0; i < log_.size(); ++i) {
        const eng::Color c = logLevels_[i] == eng::Log::Level::Error     ? kError
                             : logLevels_[i] == eng::Log::Level::Warning ? kWarn
                                                                        : kDim;
        std::string shown = log_[i];
        // A line of 91 is cut to 87 plus three dots, 90 in all; a line of exactly 90 stays whole.
        if (shown.size() > 90) {
            shown.resize(87);
            shown += "...";
        }
        DebugDraw::Text({2 * pad, y}, shown, line * 0.9f, c);
        y -= line * 0.9f;
    }
}

void DebugOverlay::DrawAids() {
    using eng::DebugDraw;
    for (eng::Collider* c : world_.FindObjectsOfType<eng::Collider>()) {
        if (!c->enabled()) continue;
        const eng::Camera* cam = CameraFor(c->gameObject()->layer());
        if (!cam) continue;
        const eng::Color color = c->isTrigger ? kTrigger : kSolid;
        const eng::Collider::ShapeDesc shape = c->Shape();
        const eng::Transform* t = c->transform();
        if (shape.type == eng::Collider::ShapeType::Box) {
            DebugDraw::WireBox(t->LocalToWorldMatrix(), c->center, shape.size, color, cam);
        } else if (shape.type == eng::Collider::ShapeType::Sphere) {
            const eng::Vector3 s = t->LossyScale();
            // The largest axis sets the size: radius 0.5 under a scale of (1, -3, 2) is drawn as
            // 1.5. The absolute values keep a mirrored object from getting a negative radius.
            const float r = shape.radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
            DebugDraw::WireSphere(eng::Vector3(t->LocalToWorldMatrix() * eng::Vector4(c->center, 1.0f)), r, color, cam);
        } else {
            // Any other shape is shown by its bounds. These are already in world space, hence the
            // identity matrix in place of the object's own.
            const eng::Bounds b = c->bounds();
            DebugDraw::WireBox(eng::Matrix4(1.0f), b.center, b.size(), color, cam);
        }
    }
    if (aids_ != Aids::CollidersAndRays) return;
    const auto* physics = world_.GetService<eng::PhysicsWorld>();
    if (!physics) return;
    const uint64_t now = world_.time().frameCount;
    const std::vector<eng::Camera*> cameras = eng::Camera::AllCameras();
    const float mark = 6.0f * std::max(1.0f, static_cast<float>(eng::Screen::Height()) / 800.0f);
    for (const eng::PhysicsWorld::LoggedRay& r : physics->RayLog()) {
        // A ray lives for one frame, too short to see, so it stays drawn until it is more than 30
        // frames old.
        if (now - r.frame > 30) continue;
        const eng::Color color = r.hit ? kRayHit : kRayMiss;
        // A ray through a screen point (a touch) starts on its camera's near plane:
        // that camera sees it end on, so it gets a cross where it ended.
        const eng::Camera* caster = nullptr;
        for (const eng::Camera* c : cameras) {
            const eng::Vector3 sp = c->WorldToScreenPoint(r.from);
            // Both must hold: the start lies at near-plane depth, within a thousandth, and inside
            // this camera's part of the screen. The first camera that fits is taken; with none,
            // the ray is drawn as a plain line in the world.
            if (std::abs(sp.z - c->nearClipPlane) < 1e-3f && c->pixelRect().Contains({sp.x, sp.y})) {
                caster = c;
                break;
            }
        }
        if (!caster) {
            DebugDraw::Line(r.from, r.to, color, 2.0f);
            continue;
        }
        const eng::Vector3 at = caster->WorldToScreenPoint(r.to);
        DebugDraw::Rect({at.x - mark, at.y - 1, 2 * mark, 2}, color);
        DebugDraw::Rect({at.x - 1, at.y - mark, 2, 2 * mark}, color);
        // A hit gets a filled square in the middle of the cross, 4.8 pixels wide when mark is 6.
        if (r.hit) DebugDraw::Rect({at.x - mark * 0.4f, at.y - mark * 0.4f, mark * 0.8f, mark * 0.8f}, color);
    }
}

}  // namespace game
