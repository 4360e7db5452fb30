/*
 * Builds shapes as closures over sprite pixels, each paired with the box that painting searches.
 * Operators such as Unite or Rotate move their operands' closures into a new one, so a finished
 * shape is a nest of calls run for every point asked, and each layer adds cost. Captures are by
 * value, so a shape does not depend on the arguments it was built from. A box may be too large but
 * never too small, or parts would go unpainted. Minimum and maximum keep the sign right but not
 * always the exact distance, which matters when a combined shape is grown later.
 */
#include "tools/assetgen/atlas/Shape.h"

#include <limits>
#include <numbers>

namespace atlasgen {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
constexpr float kFar = 1e9f;
}  // namespace

// With y pointing down, 90 degrees takes (1, 0) to (0, 1), from right to below.
V2 RotateAbout(V2 p, V2 centre, float degrees) {
    const float a = degrees * kDeg, c = std::cos(a), s = std::sin(a);
    const V2 q = p - centre;
    return {centre.x + q.x * c - q.y * s, centre.y + q.x * s + q.y * c};
}

Box Union(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Boxes that do not meet give an inverted result, such as 0 to 4 with 6 to 9 giving 6 to 4, which
// Empty() reports.
Box Intersection(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Shape Circle(V2 c, float r) {
    return {[c, r](V2 p) { return Length(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape Ellipse(V2 c, float rx, float ry) {
    if (std::abs(rx - ry) < 1e-3f) return Circle(c, rx);
    // Close to the true distance near the edge, which is all antialiasing and thin outlines need.
    return {[c, rx, ry](V2 p) {
                const V2 q = p - c;
                // k0 is 1 on the edge and k1 / k0 is how fast it grows per pixel, so the result is
                // a first-order distance. With radii 10 and 5, the point 12 right of the centre
                // has k0 = 1.2 and k1 = 0.12, giving 2.
                const float k0 = std::sqrt((q.x * q.x) / (rx * rx) + (q.y * q.y) / (ry * ry));
                const float k1 = std::sqrt((q.x * q.x) / (rx * rx * rx * rx) + (q.y * q.y) / (ry * ry * ry * ry));
                // At the centre both terms are 0 and the division below would give NaN.
                if (k1 < 1e-6f) return -std::min(rx, ry);
                return k0 * (k0 - 1.0f) / k1;
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape RoundRect(float x0, float y0, float x1, float y1, float r) {
    const V2 c{(x0 + x1) / 2, (y0 + y1) / 2};
    const V2 half{(x1 - x0) / 2, (y1 - y0) / 2};
    // A radius above half the shorter side would turn the inner box inside out; a 10 by 4 box gets
    // at most 2. The corners must come in order, since a negative half size would hand clamp an
    // upper limit below its lower one.
    r = std::clamp(r, 0.0f, std::min(half.x, half.y));
    return {[c, half, r](V2 p) {
                // Measured against the box shrunk by r. Outside it the overshoots combine to a
                // round corner; inside, the nearer side decides. With half sizes 10 and 5 and r =
                // 2, the centre gives -3 - 2 = -5.
                const float qx = std::abs(p.x - c.x) - (half.x - r);
                const float qy = std::abs(p.y - c.y) - (half.y - r);
                const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {x0, y0, x1, y1}};
}

namespace {
float SegmentDistance(V2 p, V2 a, V2 b) {
    const V2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    // Position of the nearest point along the segment, held between the ends. A segment of no
    // length counts as a point, so it paints as a dot.
    const float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}
}  // namespace

Shape Segment(V2 a, V2 b, float r) {
    return {[a, b, r](V2 p) { return SegmentDistance(p, a, b) - r; },
            {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}};
}

Shape Polyline(const std::vector<V2>& pts, float r) {
    Box b{kFar, kFar, -kFar, -kFar};
    for (V2 p : pts) b = Union(b, Box{p.x - r, p.y - r, p.x + r, p.y + r});
    return {[pts, r](V2 p) {
                float d = kFar;
                // One point gives a dot and none leaves d huge, so nothing is painted. Writing i +
                // 1 avoids the wrap of size() - 1 on an empty list.
                for (size_t i = 0; i + 1 < pts.size(); ++i) d = std::min(d, SegmentDistance(p, pts[i], pts[i + 1]));
                if (pts.size() == 1) d = Length(p - pts[0]);
                return d - r;
            },
            b};
}

// Needs at least one point, because the closure reads pts[0] unchecked. Corners may run in either
// direction.
Shape Polygon(std::vector<V2> pts) {
    Box b{kFar, kFar, -kFar, -kFar};
    for (V2 p : pts) b = Union(b, Box{p.x, p.y, p.x, p.y});
    return {[pts = std::move(pts)](V2 p) {
                const size_t n = pts.size();
                // d stays squared through the loop, so a single root at the end is enough.
                float d = Dot(p - pts[0], p - pts[0]);
                float s = 1.0f;
                for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
                    const V2 e = pts[j] - pts[i], w = p - pts[i];
                    const float len2 = Dot(e, e);
                    const V2 bb = w - e * (len2 > 0 ? std::clamp(Dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
                    d = std::min(d, Dot(bb, bb));
                    // Flips the sign for each edge that a horizontal ray from p crosses. The >=
                    // and < pair counts a corner shared by two edges once. Areas covered twice by
                    // a self-crossing outline count as outside.
                    const bool c1 = p.y >= pts[i].y, c2 = p.y < pts[j].y, c3 = e.x * w.y > e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
                }
                return s * std::sqrt(d);
            },
            b};
}

Shape Star(V2 c, float rOuter, float rInner, int points, float rotationDegrees) {
    std::vector<V2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate every 180 / points degrees, clockwise from the top: five
        // points give ten corners 36 degrees apart.
        const float a = (rotationDegrees + 180.0f * i / points) * kDeg;
        const float r = (i % 2 == 0) ? rOuter : rInner;
        pts.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return Polygon(std::move(pts));
}

Shape RegularPolygon(V2 c, float r, int sides, float rotationDegrees) {
    std::vector<V2> pts;
    for (int i = 0; i < sides; ++i) {
        const float a = (rotationDegrees + 360.0f * i / sides) * kDeg;
        pts.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return Polygon(std::move(pts));
}

Shape Ring(V2 c, float r, float thickness) {
    const float h = thickness / 2;
    return {[c, r, h](V2 p) { return std::abs(Length(p - c) - r) - h; }, {c.x - r - h, c.y - r - h, c.x + r + h, c.y + r + h}};
}

Shape Pie(V2 c, float r, float fromDegrees, float toDegrees) {
    std::vector<V2> pts{c};
    // One chord per 3 degrees, at least two: 90 degrees takes 30. At a radius of 100 such a chord
    // lies only about 0.03 pixels inside the arc.
    const int steps = std::max(2, static_cast<int>(std::abs(toDegrees - fromDegrees) / 3.0f));
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDegrees + (toDegrees - fromDegrees) * i / steps) * kDeg;
        pts.push_back({c.x + r * std::cos(a), c.y - r * std::sin(a)});
    }
    return Intersect(Polygon(std::move(pts)), Circle(c, r));
}

Shape Grow(Shape s, float t) {
    // Shrinking keeps the old box, which is larger than needed but still covers the shape.
    const Box b = s.bounds.Grown(std::max(t, 0.0f));
    return {[d = std::move(s.d), t](V2 p) { return d(p) - t; }, b};
}

Shape Unite(Shape a, Shape b) {
    const Box box = Union(a.bounds, b.bounds);
    return {[da = std::move(a.d), db = std::move(b.d)](V2 p) { return std::min(da(p), db(p)); }, box};
}

Shape Unite(const std::vector<Shape>& parts) {
    if (parts.empty()) return {[](V2) { return kFar; }, {}};
    Shape out = parts.front();
    for (size_t i = 1; i < parts.size(); ++i) out = Unite(std::move(out), parts[i]);
    return out;
}

// Negating b's distance swaps its inside and outside. Cutting never adds area, so a's box still
// holds.
Shape Subtract(Shape a, Shape b) {
    const Box box = a.bounds;
    return {[da = std::move(a.d), db = std::move(b.d)](V2 p) { return std::max(da(p), -db(p)); }, box};
}

Shape Intersect(Shape a, Shape b) {
    const Box box = Intersection(a.bounds, b.bounds);
    return {[da = std::move(a.d), db = std::move(b.d)](V2 p) { return std::max(da(p), db(p)); }, box};
}

Shape InnerRim(Shape s, float t) {
    const Box box = s.bounds;
    return {[d = std::move(s.d), t](V2 p) {
                const float v = d(p);
                // Negative only between the edge and t inside it. With t = 3, v = -1 gives -1 (in
                // the band) and v = -5 gives 2 (out).
                return std::max(v, -(v + t));
            },
            box};
}

Shape Translate(Shape s, V2 by) {
    const Box b{s.bounds.x0 + by.x, s.bounds.y0 + by.y, s.bounds.x1 + by.x, s.bounds.y1 + by.y};
    return {[d = std::move(s.d), by](V2 p) { return d(p - by); }, b};
}

Shape Rotate(Shape s, V2 centre, float degrees) {
    // Any corner can become the new extreme, so all four are turned. The box round them is often
    // looser than the shape.
    Box b{kFar, kFar, -kFar, -kFar};
    for (V2 corner : {V2{s.bounds.x0, s.bounds.y0}, V2{s.bounds.x1, s.bounds.y0}, V2{s.bounds.x0, s.bounds.y1},
                      V2{s.bounds.x1, s.bounds.y1}}) {
        const V2 q = RotateAbout(corner, centre, degrees);
        b = Union(b, Box{q.x, q.y, q.x, q.y});
    }
    return {[d = std::move(s.d), centre, degrees](V2 p) { return d(RotateAbout(p, centre, -degrees)); }, b};
}

Shape Scale(Shape s, V2 centre, float k) {
    const Box b{centre.x + (s.bounds.x0 - centre.x) * k, centre.y + (s.bounds.y0 - centre.y) * k,
                centre.x + (s.bounds.x1 - centre.x) * k, centre.y + (s.bounds.y1 - centre.y) * k};
    // The point is mapped back to the unscaled shape, and the answer times k is in pixels again: a
    // circle of radius 5 at k = 2, sampled 12 from the centre, gives (6 - 5) * 2 = 2. k must be
    // positive.
    return {[d = std::move(s.d), centre, k](V2 p) { return d(centre + (p - centre) * (1.0f / k)) * k; }, b};
}

Shape MirrorX(Shape s, float axisX) {
    // Mirroring swaps the sides, so the new left edge comes from the old right one: about x = 50,
    // 10 to 30 becomes 70 to 90.
    const Box b{2 * axisX - s.bounds.x1, s.bounds.y0, 2 * axisX - s.bounds.x0, s.bounds.y1};
    return {[d = std::move(s.d), axisX](V2 p) { return d({2 * axisX - p.x, p.y}); }, b};
}

}  // namespace atlasgen
