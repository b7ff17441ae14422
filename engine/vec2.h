// Vec2: a position or velocity in world pixels (y grows downward).
#pragma once

#include <cmath>

namespace sortie {

struct Vec2 {
    double x = 0;  // pixels, or pixels per second
    double y = 0;  // pixels, or pixels per second; positive is downward

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    Vec2& operator+=(Vec2 b) { x += b.x; y += b.y; return *this; }
};

inline double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace sortie
