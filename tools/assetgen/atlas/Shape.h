// Shapes as signed distance functions, in sprite pixels (x right, y down, pixel
// centres at +0.5). Negative inside, positive outside. Painting a distance field
// gives antialiased edges for free, and growing a shape by t (d - t) is how every
// thick outline, rim and rounded corner in the interface art is made.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace atlasgen {

struct V2 {
    float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) { return {a.x + b.x, a.y + b.y}; }
inline V2 operator-(V2 a, V2 b) { return {a.x - b.x, a.y - b.y}; }
inline V2 operator*(V2 a, float k) { return {a.x * k, a.y * k}; }
inline float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(V2 a) { return std::sqrt(Dot(a, a)); }
// Rotates a point about a centre; degrees, clockwise on screen (y points down).
V2 RotateAbout(V2 p, V2 centre, float degrees);

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Box Grown(float t) const { return {x0 - t, y0 - t, x1 + t, y1 + t}; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};
Box Union(const Box& a, const Box& b);
Box Intersection(const Box& a, const Box& b);

struct Shape {
    std::function<float(V2)> d;
    Box bounds;  // where d can be negative (painting looks one pixel beyond it)
};

Shape Circle(V2 c, float r);
Shape Ellipse(V2 c, float rx, float ry);
// Axis-aligned box with corner radius r.
Shape RoundRect(float x0, float y0, float x1, float y1, float r);
// A thick line with round caps (a capsule) of half-thickness r.
Shape Segment(V2 a, V2 b, float r);
// A path of thick segments with round joins.
Shape Polyline(const std::vector<V2>& pts, float r);
Shape Polygon(std::vector<V2> pts);
// Regular star; the first point faces up.
Shape Star(V2 c, float rOuter, float rInner, int points, float rotationDegrees = 0);
Shape RegularPolygon(V2 c, float r, int sides, float rotationDegrees = 0);
// Band between radii r - t/2 and r + t/2.
Shape Ring(V2 c, float r, float thickness);
// Circle sector between two angles (degrees, 0 = right, counter-clockwise as on a dial with y up).
Shape Pie(V2 c, float r, float fromDegrees, float toDegrees);

Shape Grow(Shape s, float t);  // t > 0 grows, t < 0 shrinks
Shape Unite(Shape a, Shape b);
Shape Unite(const std::vector<Shape>& parts);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
// Only the outline band of a shape, t pixels thick, inside the edge.
Shape InnerRim(Shape s, float t);
Shape Translate(Shape s, V2 by);
Shape Rotate(Shape s, V2 centre, float degrees);
// Uniform scale about a centre.
Shape Scale(Shape s, V2 centre, float k);
Shape MirrorX(Shape s, float axisX);

}  // namespace atlasgen
