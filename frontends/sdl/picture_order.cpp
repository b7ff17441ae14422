// The pictures' order: one distance per sprite, its nearest node's.
#include "sdl/picture_order.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/widgets.h"

namespace sortie {

std::vector<std::string> sprites_nearest_first(const World& world, Vec2 from) {
    std::map<std::string, double> nearest;
    auto note = [&](const std::string& sprite, double distance) {
        if (sprite.empty()) return;
        auto [it, added] = nearest.emplace(sprite, distance);
        if (!added) it->second = std::min(it->second, distance);
    };
    world.visit([&](const Node& n) {
        const Vec2 d = n.global_position() - from;
        const double distance = std::hypot(d.x, d.y);
        if (n.kind() == NodeKind::Sprite) note(static_cast<const Sprite&>(n).sprite, distance);
        if (n.kind() == NodeKind::Button || n.kind() == NodeKind::Switch) {
            const auto& b = static_cast<const Button&>(n);
            for (const std::string* sprite : {&b.sprite, &b.icon, &b.badge}) note(*sprite, distance);
        }
    });
    std::vector<std::pair<double, std::string>> order;
    for (const auto& [sprite, distance] : nearest) order.emplace_back(distance, sprite);
    std::sort(order.begin(), order.end());
    std::vector<std::string> sprites;
    for (auto& [distance, sprite] : order) sprites.push_back(std::move(sprite));
    return sprites;
}

}  // namespace sortie
