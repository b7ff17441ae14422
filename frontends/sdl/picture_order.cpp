// The pictures' order: one distance per sprite, its nearest node's; the shown screen's biggest first.
#include "sdl/picture_order.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "engine/widgets.h"

namespace sortie {
namespace {

// Calls `use` with each sprite a node shows and the node, for every node, hidden ones too.
template <typename Use>
void visit_sprites(const World& world, Use use) {
    world.visit([&](const Node& n) {
        if (n.kind() == NodeKind::Sprite) use(static_cast<const Sprite&>(n).sprite, n);
        if (n.kind() == NodeKind::Button || n.kind() == NodeKind::Switch) {
            // The cast serves both kinds, so a Switch node has to be a Button underneath.
            const auto& b = static_cast<const Button&>(n);
            // Names go out even when empty, so each caller has to skip the empty ones itself.
            for (const std::string* sprite : {&b.sprite, &b.icon, &b.badge}) use(*sprite, n);
        }
    });
}

// A sprite the library doesn't know has area 0, which still gives it a place in the order.
double picture_area(const SpriteLibrary& sprites, const std::string& name) {
    const SpriteDef* def = sprites.find(name);
    return def ? def->size.x * def->size.y : 0;
}

}  // namespace

std::vector<std::string> sprites_nearest_first(const World& world, Vec2 from) {
    std::map<std::string, double> nearest;
    visit_sprites(world, [&](const std::string& sprite, const Node& n) {
        if (sprite.empty()) return;
        const Vec2 d = n.global_position() - from;
        const double distance = std::hypot(d.x, d.y);
        auto [it, added] = nearest.emplace(sprite, distance);
        // emplace leaves an existing entry alone, so a sprite on nodes 500 and then 300 away ends
        // at 300.
        if (!added) it->second = std::min(it->second, distance);
    });
    std::vector<std::pair<double, std::string>> order;
    // Distance goes first in the pair because the sort compares it first; equal distances fall
    // back to the name, which keeps the order repeatable.
    for (const auto& [sprite, distance] : nearest) order.emplace_back(distance, sprite);
    std::sort(order.begin(), order.end());
    std::vector<std::string> sprites;
    for (auto& [distance, sprite] : order) sprites.push_back(std::move(sprite));
    return sprites;
}

std::vector<std::string> sprites_for_start(const World& world, Area shown, const SpriteLibrary& sprites) {
    std::vector<std::string> nearest = sprites_nearest_first(world, (shown.min + shown.max) * 0.5);
    std::set<std::string> on_screen;
    visit_sprites(world, [&](const std::string& sprite, const Node& n) {
        // One node inside is enough, and only its position counts: a picture that merely overlaps
        // the edge from outside is not included.
        if (!sprite.empty() && shown.contains(n.global_position())) on_screen.insert(sprite);
    });
    // The shown screen's by their pictures' areas, less than nought, then the others in their order.
    std::vector<std::pair<double, std::string>> order;
    for (std::string& sprite : nearest) {
        // A 200 by 100 picture on screen gets -20001, a 50 by 50 one -2501 and an unknown one -1,
        // all ahead of the rest. Those get the count so far, 0 or more and growing with each
        // entry, so they stay nearest first.
        const double place = on_screen.count(sprite) ? -1 - picture_area(sprites, sprite) : static_cast<double>(order.size());
        order.emplace_back(place, std::move(sprite));
    }
    std::sort(order.begin(), order.end());
    std::vector<std::string> result;
    for (auto& [place, sprite] : order) result.push_back(std::move(sprite));
    return result;
}

std::vector<Handle> labels_within(const World& world, Area shown) {
    std::vector<Handle> labels;
    world.visit([&](const Node& n) {
        if (n.kind() != NodeKind::Label || !shown.contains(n.global_position())) return;
        const auto& label = static_cast<const Label&>(n);
        // Handles, not pointers, are kept: PicturesAhead looks each label up again later, when it
        // may be gone.
        if (label.fit_width == 0 && label.text != " ") labels.push_back(n.handle);
    });
    return labels;
}

}  // namespace sortie
