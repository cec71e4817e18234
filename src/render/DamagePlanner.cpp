#include "render/DamagePlanner.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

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
    moves.push_back({area, by, {}});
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
  // What the moves wrote over the pixels of an item that stays where it was: inside their areas,
  // where its pixels were and where they were taken, but what they kept.
  void add_moved_over(const PixelRect& extent) {
    for (const Move& move : moves_) {
      const PixelRect under = extent.intersect(move.area);
      if (under.empty()) continue;
      add_outside(under, move.kept);
      add_outside(under.moved(move.by).intersect(move.area), move.kept);
    }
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
          if (both.area() <= rects_[i].area() + rects_[j].area() + slack && !reaches_into_kept(both, i, j)) {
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

  // Whether the union of two rects takes in more of a kept part than the two do: it would paint
  // what the moves left as it was.
  [[nodiscard]] bool reaches_into_kept(const PixelRect& both, std::size_t i, std::size_t j) const {
    return std::any_of(moves_.begin(), moves_.end(), [&](const Move& move) {
      return std::any_of(move.kept.begin(), move.kept.end(), [&](const PixelRect& kept) {
        return both.intersect(kept).area() > rects_[i].intersect(kept).area() + rects_[j].intersect(kept).area();
      });
    });
  }

  // The rect less the kept ones, as up to four rects for each.
  void add_outside(const PixelRect& rect, const std::vector<PixelRect>& kept) {
    std::vector<PixelRect> left{rect};
    for (const PixelRect& hole : kept) {
      std::vector<PixelRect> cut;
      for (const PixelRect& piece : left) {
        const PixelRect in = piece.intersect(hole);
        if (in.empty()) {
          cut.push_back(piece);
          continue;
        }
        cut.push_back({piece.x0, piece.y0, piece.x1, in.y0});
        cut.push_back({piece.x0, in.y1, piece.x1, piece.y1});
        cut.push_back({piece.x0, in.y0, in.x0, in.y1});
        cut.push_back({in.x1, in.y0, piece.x1, in.y1});
      }
      std::erase_if(cut, [](const PixelRect& piece) { return piece.empty(); });
      left = std::move(cut);
    }
    for (const PixelRect& piece : left) add(piece);
  }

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

// Whether the item paints what it painted, in the same place.
bool stays(const DisplayItem& old, const DisplayItem& item) {
  return old.look == item.look && old.origin == item.origin && old.reach == item.reach && old.clip == item.clip;
}

bool unchanged(const DisplayItem& old, const DisplayItem& item, const std::vector<Move>& moves) {
  if (old.look != item.look) return false;
  if (old.origin == item.origin)
    return old.reach == item.reach && old.clip == item.clip && indifferent_to_moves(item, moves);
  return moved_along(old, item, moves);
}

// Each item of the next picture with its old self, where it had one.
struct Matches {
  std::vector<const DisplayItem*> old;  // by the next picture's items; null for a new one
  std::vector<bool> in_order;           // by the next picture's items: not painted before one it followed
  std::vector<bool> matched;            // by the last picture's items
};

// Most pictures hold the items of the last in the same places: those are matched as they come,
// and the rest looked up by key.
Matches match(const SceneRecord& before, const SceneRecord& now) {
  Matches matches{std::vector<const DisplayItem*>(now.items.size(), nullptr),
                  std::vector<bool>(now.items.size(), false), std::vector<bool>(before.items.size(), false)};
  std::unordered_map<std::uint64_t, std::size_t> old_index;
  const auto old_place = [&](std::size_t i) -> std::optional<std::size_t> {
    if (i < before.items.size() && before.items[i].key == now.items[i].key) return i;
    if (old_index.empty()) {
      old_index.reserve(before.items.size());
      for (std::size_t j = 0; j < before.items.size(); ++j) old_index.emplace(before.items[j].key, j);
    }
    const auto found = old_index.find(now.items[i].key);
    if (found == old_index.end()) return std::nullopt;
    return found->second;
  };
  std::size_t latest = 0;  // the furthest old place met so far: one behind it has changed its order
  for (std::size_t i = 0; i < now.items.size(); ++i) {
    const std::optional<std::size_t> place = old_place(i);
    if (!place) continue;
    matches.old[i] = &before.items[*place];
    matches.matched[*place] = true;
    matches.in_order[i] = *place >= latest;
    latest = std::max(latest, *place);
  }
  return matches;
}

// Kept parts smaller than this cost more to keep track of than to paint.
constexpr long long least_kept = 16LL * 16LL;
constexpr std::size_t most_kept = 4;

// Whether no item over the part, where it is or where it was, moved: one that moved along with a
// layer is not painted again, so it would leave its old pixels there. Items that came, went or
// changed are painted again where they were and are.
bool nothing_moves_over(const SceneRecord& now, const Matches& matches, std::size_t item, const PixelRect& part) {
  for (std::size_t j = item + 1; j < now.items.size(); ++j) {
    const DisplayItem* old = matches.old[j];
    if (old == nullptr || old->origin == now.items[j].origin) continue;
    if (!now.items[j].extent().intersect(part).empty() || !old->extent().intersect(part).empty()) return false;
  }
  return true;
}

// The parts of the moved areas that an item staying over them covers in one opaque colour.
void keep_covered_parts(std::vector<Move>& moves, const SceneRecord& now, const Matches& matches) {
  for (Move& move : moves) {
    for (std::size_t i = 0; i < now.items.size() && move.kept.size() < most_kept; ++i) {
      const DisplayItem* old = matches.old[i];
      if (old == nullptr || !matches.in_order[i] || !stays(*old, now.items[i])) continue;
      const PixelRect part = now.items[i].cover.intersect(move.area);
      if (part.area() < least_kept || !nothing_moves_over(now, matches, i, part)) continue;
      move.kept.push_back(part);
    }
  }
}

}  // namespace

DamagePlanner::Plan DamagePlanner::plan(const SceneRecord& before, const SceneRecord& now, const PixelRect& picture) {
  Plan plan{moves_of(before, now), {}};
  const Matches matches = match(before, now);
  keep_covered_parts(plan.moves, now, matches);
  Damage damage(plan.moves, picture);
  for (const Move& move : plan.moves) damage.add_exposed(move);

  for (std::size_t i = 0; i < now.items.size(); ++i) {
    const DisplayItem& item = now.items[i];
    const DisplayItem* old = matches.old[i];
    if (old == nullptr) {
      damage.add(item.extent());
      continue;
    }
    const bool in_order = matches.in_order[i];
    if (in_order && unchanged(*old, item, plan.moves)) continue;
    if (in_order && stays(*old, item)) {
      damage.add_moved_over(item.extent());
      continue;
    }
    damage.add_stale(old->extent());
    damage.add(item.extent());
  }
  for (std::size_t i = 0; i < before.items.size(); ++i) {
    if (!matches.matched[i]) damage.add_stale(before.items[i].extent());
  }
  plan.repaint = damage.merged();
  return plan;
}

namespace {

// The parts of row band [y0, y1) of `target` that no kept rect crosses, from the left.
std::vector<PixelRect> stretches_outside(const PixelRect& target, int y0, int y1, const std::vector<PixelRect>& kept) {
  std::vector<std::pair<int, int>> holes;
  for (const PixelRect& hole : kept) {
    if (hole.y0 <= y0 && hole.y1 >= y1) holes.emplace_back(hole.x0, hole.x1);
  }
  std::sort(holes.begin(), holes.end());
  std::vector<PixelRect> stretches;
  int x = target.x0;
  for (const auto& [x0, x1] : holes) {
    if (x0 > x) stretches.push_back({x, y0, x0, y1});
    x = std::max(x, x1);
  }
  if (x < target.x1) stretches.push_back({x, y0, target.x1, y1});
  return stretches;
}

bool same_columns(const std::vector<PixelRect>& a, const std::vector<PixelRect>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PixelRect& one, const PixelRect& other) {
    return one.x0 == other.x0 && one.x1 == other.x1;
  });
}

}  // namespace

// The target cut into bands of rows at the kept rects' edges, each band into the stretches beside
// them. Bands go in the order that reads each one's source before a later band writes over it
// (from the side the pixels move towards), and so do the stretches of a band.
std::vector<DamagePlanner::Shift> DamagePlanner::shifts(const Move& move, const PixelRect& picture) {
  const PixelRect target = move.area.intersect(picture).intersect(move.area.moved(move.by));
  if (target.empty() || move.by == PixelOffset{}) return {};
  std::vector<PixelRect> kept;
  std::vector<int> edges{target.y0, target.y1};
  for (const PixelRect& hole : move.kept) {
    const PixelRect cut = hole.intersect(target);
    if (cut.empty()) continue;
    kept.push_back(cut);
    edges.push_back(cut.y0);
    edges.push_back(cut.y1);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  std::vector<std::vector<PixelRect>> bands;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    std::vector<PixelRect> band = stretches_outside(target, edges[i], edges[i + 1], kept);
    if (!bands.empty() && same_columns(bands.back(), band)) {
      for (std::size_t j = 0; j < band.size(); ++j) bands.back()[j].y1 = band[j].y1;
      continue;
    }
    bands.push_back(std::move(band));
  }
  if (move.by.y > 0) std::reverse(bands.begin(), bands.end());
  std::vector<Shift> shifts;
  for (std::vector<PixelRect>& band : bands) {
    if (move.by.x > 0) std::reverse(band.begin(), band.end());
    for (const PixelRect& to : band) {
      if (!to.empty()) shifts.push_back({to, move.by});
    }
  }
  return shifts;
}

}  // namespace render
