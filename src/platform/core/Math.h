/*
 * Plain value types for 2D geometry and colour, held in floats. Colour conversions meet in HSL:
 * turning a hue goes through ToHSL and back through FromHSL, which takes its pure hue from
 * FromHSV. Transforms are built by TRS, chained with the product, undone by Inverse and applied to
 * points or whole rectangles. Nothing here is shared or reports an error; degenerate input gets a
 * fixed result instead.
 */
#pragma once
#include <algorithm>
#include <cmath>

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    // h, s, v in 0..1.
    static Color FromHSV(float h, float s, float v, float a = 1);
    // h, s, l in 0..1 (hue as a fraction of the colour circle).
    static Color FromHSL(float h, float s, float l, float a = 1);
    void ToHSL(float& h, float& s, float& l) const;
    // The same colour with its hue turned by `turn` of the circle: saturation, lightness and alpha stay.
    Color TurnedHue(float turn) const;
};

inline Color Color::FromHSV(float h, float s, float v, float a) {
    // Wraps any hue into the circle, so -0.25 becomes 0.75. A tiny negative hue can round to 1; hp
    // is then 6, and the last branch gives red with x = 0.
    h = h - std::floor(h);
    float c = v * s, hp = h * 6.0f;
    // c is the strongest channel's share and x the second's, rising and falling across each pair
    // of sixths. For h = 0.25, s = v = 1: hp = 1.5, x = 0.5, so the result is (0.5, 1, 0).
    float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1) {
        r = c;
        g = x;
    } else if (hp < 2) {
        r = x;
        g = c;
    } else if (hp < 3) {
        g = c;
        b = x;
    } else if (hp < 4) {
        g = x;
        b = c;
    } else if (hp < 5) {
        r = x;
        b = c;
    } else {
        r = c;
        b = x;
    }
    float m = v - c;
    return {r + m, g + m, b + m, a};
}

inline Color Color::FromHSL(float h, float s, float l, float a) {
    h = h - std::floor(h);
    const float c = (1 - std::fabs(2 * l - 1)) * s;
    const Color pure = FromHSV(h, 1, 1);
    // Centres the spread c on the lightness. Red with s = 1, l = 0.75 has c = 0.5 and m = 0.5,
    // which gives (1, 0.5, 0.5).
    const float m = l - c / 2;
    return {m + c * pure.r, m + c * pure.g, m + c * pure.b, a};
}

inline void Color::ToHSL(float& h, float& s, float& l) const {
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const float d = mx - mn;
    l = (mx + mn) / 2;
    h = 0;
    s = 0;
    // Greys leave here with hue and saturation 0; going on would divide by d = 0.
    if (d <= 0) return;
    s = d / (1 - std::fabs(2 * l - 1));
    // With red strongest, g - b may be negative; adding 6 before the remainder keeps the hue in
    // 0..1. A quotient of -0.5 becomes 5.5 / 6, about 0.917.
    if (mx == r) h = std::fmod((g - b) / d + 6, 6.0f) / 6;
    else if (mx == g) h = ((b - r) / d + 2) / 6;
    else h = ((r - g) / d + 4) / 6;
}

inline Color Color::TurnedHue(float turn) const {
    float h = 0, s = 0, l = 0;
    ToHSL(h, s, l);
    if (s <= 0) return *this;  // greys have no hue to turn
    // The sum may pass 1, since FromHSL wraps it: 0.9 turned by 0.2 ends at 0.1.
    return FromHSL(h + turn, s, l, a);
}

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: the minimum corner
    // All four edges count as inside, so a point on the border of two touching rectangles is in
    // both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    // The overlap of two rectangles; empty (zero width or height) where they don't meet.
    constexpr Rect Intersect(const Rect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

// A 2D affine transform: [a c tx; b d ty].
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        // Scales first, then rotates, then translates. At 90 degrees with scale 1 the point (1, 0)
        // goes to (0, 1) before t is added.
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The product applies `o` first and this transform second, so a parent's matrix stands on the
    // left of its child's.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 Inverse() const {
        float det = a * d - b * c;
        // A transform that flattens an axis, such as a scale of 0, can't be undone; the identity
        // comes back and the caller gets no sign of it.
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Reads the angle of the transformed x axis, so a mirrored x scale shows up as half a turn.
    float RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
    // The axis-aligned bounds of a rectangle after this transform.
    Rect Bounds(const Rect& r) const {
        // Rotation can make any corner the outermost one, so all four are compared. A unit square
        // turned 45 degrees has bounds about 1.414 wide.
        Vec2 c[4] = {Apply({r.x, r.y}), Apply({r.x + r.w, r.y}), Apply({r.x, r.y + r.h}), Apply({r.x + r.w, r.y + r.h})};
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (auto& p : c) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Lengths of the two transformed axes, so the sign of a mirrored scale is lost.
    Vec2 Scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
};
