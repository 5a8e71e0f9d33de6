/*
 * Small value types for positions, sizes, colours and rotations, with float helpers and a 2D
 * transform built on them. All of them are plain values and share no state. A position, an angle
 * in degrees and a scale go into Affine2D::Trs, operator* chains the resulting maps, Apply takes a
 * point through the chain and Inverse leads back. The LerpUnclamped functions extrapolate when t
 * lies outside 0 to 1, while Mathf::Lerp limits t first.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Runtime {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares the floats exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Going from x = 10 to x = 20, t = 1.5 gives 25, so a curve that runs past 1 overshoots the
    // target.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vector2 can be passed where a Vector3 is expected, with z set to 0. The way
    // back drops z and has to be asked for with XY().
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: widening like the engines we know

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 XY() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
};

// A default colour is opaque white. Channels are not limited to 0 to 1, neither on construction
// nor by LerpUnclamped.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

// An axis-aligned rectangle: x and y are its minimum corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The minimum edges are inside and the maximum edges are not, so a point on the border between
    // two adjoining rectangles belongs to one of them. With x = 0 and width = 10, 0 is inside and
    // 10 is not. A zero or negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
};

// Rotations of this 2D engine turn about the z axis only; the type keeps the name callers expect of a
// rotation value and converts from and to Euler angles (x and y are always 0).
struct Quaternion {
    // Kept as given without wrapping, so 370 and 10 compare unequal although they turn to the same
    // direction.
    float zDegrees = 0.0f;

    static constexpr Quaternion Identity() { return {}; }
    static constexpr Quaternion Euler(float /*x*/, float /*y*/, float z) { return Quaternion{z}; }
    static constexpr Quaternion Euler(Vector3 e) { return Quaternion{e.z}; }
    constexpr Vector3 EulerAngles() const { return {0.0f, 0.0f, zDegrees}; }
    constexpr bool operator==(const Quaternion&) const = default;
};

namespace Mathf {
inline constexpr float kPi = 3.14159265358979323846f;
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
// Normalises an angle in degrees into [0, 360).
inline float Repeat360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its first argument: -90 stays -90 and needs a full turn added to
    // become 270, while 450 gives 90 directly.
    return r < 0.0f ? r + 360.0f : r;
}
}  // namespace Mathf

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty), with a z offset carried along.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;

    // Scales first, then rotates, then moves. (a, b) and (c, d) are where the x and y axes end up:
    // 90 degrees with scale (2, 3) gives about (0, 2) and (-3, 0), so the point (1, 0) lands at
    // pos + (0, 2). scale.z has no effect.
    static Affine2D Trs(Vector3 pos, float rotZDegrees, Vector3 scale) {
        const float rad = rotZDegrees * Mathf::kPi / 180.0f;
        const float cs = std::cos(rad);
        const float sn = std::sin(rad);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y, pos.z};
    }
    // The result applies m first and this map second, so a parent's map goes on the left of its
    // child's. Swapping the sides changes x and y; the z offsets just add up.
    Affine2D operator*(const Affine2D& m) const {
        return {a * m.a + c * m.b,        b * m.a + d * m.b,        a * m.c + c * m.d, b * m.c + d * m.d,
                a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty, tz + m.tz};
    }
    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Affine2D Inverse() const {
        const float det = a * d - b * c;
        // A zero scale on either axis flattens the plane and cannot be undone, so only the move is
        // reversed here instead of dividing by zero.
        if (det == 0.0f) {
            return {1, 0, 0, 1, -tx, -ty, -tz};
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The new offset is the old one taken through the inverted 2x2 part and negated. With a =
        // d = 2, b = c = 0 and tx = 6, ia is 0.5 and the new tx is -3: x = 1 maps to 8, and 8 maps
        // back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -tz};
    }
};

}  // namespace Runtime
