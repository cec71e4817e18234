#include "render/DamagePlanner.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <unordered_map>

namespace render {
namespace {

using Move = DamagePlanner::Move;

// Layers seen through the same clip in both pictures, moved by less than what their items cover of
// it, and whose moved areas touch no other moving layer's: their pixels can be moved as they are.
// Only the part of the clip where the layer's items are, in either picture, is moved: what lies
// beside them there (a scroll bar along the column) stays where it is.
std::vector<Move> moves_of(const SceneRecord& before, const SceneRecord& now) {
  std::vector<Move> moves;
  for (const ScrollLayer& layer : now.layers) {
    const auto old = std::find_if(before.layers.begin(), before.layers.end(),
                                  [&](const ScrollLayer& seen) { return seen.content == layer.content; });
    if (old == before.layers.end() || old->clip != layer.clip) continue;
    const PixelRect area = layer.clip.intersect(old->ink.unite(layer.ink));
    const PixelOffset by = layer.origin - old->origin;
    if (area.empty() || by == PixelOffset{} || std::abs(by.x) >= area.width() || std::abs(by.y) >= area.height())
      continue;
    moves.push_back({area, by});
  }
  std::vector<Move> kept;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    bool alone = true;
    for (std::size_t j = 0; j < moves.size(); ++j) {
      if (i != j && !moves[i].area.intersect(moves[j].area).empty()) alone = false;
    }
    if (alone) kept.push_back(moves[i]);
  }
  return kept;
}

class Damage {
 public:
  Damage(const std::vector<Move>& moves, const PixelRect& picture) : moves_(moves), picture_(picture) {}

  void add(const PixelRect& rect) {
    const PixelRect cut = rect.intersect(picture_);
    if (!cut.empty()) rects_.push_back(cut);
  }
  // Where the old pixels of an item are once the moves are done.
  void add_stale(const PixelRect& extent) {
    add(extent);
    for (const Move& move : moves_) add(extent.intersect(move.area).moved(move.by).intersect(move.area));
  }
  void add_exposed(const Move& move) {
    const PixelRect& area = move.area;
    if (move.by.y > 0) add({area.x0, area.y0, area.x1, area.y0 + move.by.y});
    if (move.by.y < 0) add({area.x0, area.y1 + move.by.y, area.x1, area.y1});
    if (move.by.x > 0) add({area.x0, area.y0, area.x0 + move.by.x, area.y1});
    if (move.by.x < 0) add({area.x1 + move.by.x, area.y0, area.x1, area.y1});
  }
  // Rects whose union costs little more than both become one, until none do. Rects that overlap
  // may stay apart (a column's exposed strip and the scroll bar across it): painting the overlap
  // twice gives the same pixels.
  std::vector<PixelRect> merged() {
    if (rects_.size() > many) {
      PixelRect all;
      for (const PixelRect& rect : rects_) all = all.unite(rect);
      return {all};
    }
    bool joined = true;
    while (joined) {
      joined = false;
      for (std::size_t i = 0; i < rects_.size() && !joined; ++i) {
        for (std::size_t j = i + 1; j < rects_.size() && !joined; ++j) {
          const PixelRect both = rects_[i].unite(rects_[j]);
          if (both.area() <= rects_[i].area() + rects_[j].area() + slack) {
            rects_[i] = both;
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
            joined = true;
          }
        }
      }
    }
    return std::move(rects_);
  }

 private:
  // Pixels worth painting twice over to save a walk of the items.
  static constexpr long long slack = 64LL * 64LL;
  // Past this many, merging costs more than it saves and they become their bounding box.
  static constexpr std::size_t many = 48;

  const std::vector<Move>& moves_;
  PixelRect picture_;
  std::vector<PixelRect> rects_;
};

// Whether the item's pixels inside every moved area are one colour over all of it, or it has none
// there, so that moving them changes nothing.
bool indifferent_to_moves(const DisplayItem& item, const std::vector<Move>& moves) {
  return std::all_of(moves.begin(), moves.end(), [&](const Move& move) {
    return item.extent().intersect(move.area).empty() || item.solid.contains(move.area);
  });
}

// Whether the item moved with one of the moves, inside its area, and nothing else about it changed.
bool moved_along(const DisplayItem& old, const DisplayItem& item, const std::vector<Move>& moves) {
  const PixelOffset by = item.origin - old.origin;
  return std::any_of(moves.begin(), moves.end(), [&](const Move& move) {
    if (move.by != by || !move.area.contains(old.extent()) || !move.area.contains(item.extent())) return false;
    if (item.reach != old.reach.moved(by)) return false;
    // Where the moved pixels land, the item must be clipped as it was, moved.
    const PixelRect landed = move.area.intersect(move.area.moved(by));
    return item.clip.intersect(landed) == old.clip.moved(by).intersect(landed);
  });
}

bool unchanged(const DisplayItem& old, const DisplayItem& item, const std::vector<Move>& moves) {
  if (old.look != item.look) return false;
  if (old.origin == item.origin)
    return old.reach == item.reach && old.clip == item.clip && indifferent_to_moves(item, moves);
  return moved_along(old, item, moves);
}

}  // namespace

DamagePlanner::Plan DamagePlanner::plan(const SceneRecord& before, const SceneRecord& now, const PixelRect& picture) {
  Plan plan{moves_of(before, now), {}};
  Damage damage(plan.moves, picture);
  for (const Move& move : plan.moves) damage.add_exposed(move);

  std::unordered_map<std::uint64_t, std::size_t> old_index;
  old_index.reserve(before.items.size());
  for (std::size_t i = 0; i < before.items.size(); ++i) old_index.emplace(before.items[i].key, i);
  std::vector<bool> matched(before.items.size(), false);
  std::size_t latest = 0;  // the furthest old place met so far: one behind it has changed its order
  for (const DisplayItem& item : now.items) {
    const auto found = old_index.find(item.key);
    if (found == old_index.end()) {
      damage.add(item.extent());
      continue;
    }
    const DisplayItem& old = before.items[found->second];
    matched[found->second] = true;
    const bool in_order = found->second >= latest;
    latest = std::max(latest, found->second);
    if (in_order && unchanged(old, item, plan.moves)) continue;
    damage.add_stale(old.extent());
    damage.add(item.extent());
  }
  for (std::size_t i = 0; i < before.items.size(); ++i) {
    if (!matched[i]) damage.add_stale(before.items[i].extent());
  }
  plan.repaint = damage.merged();
  return plan;
}

}  // namespace render
