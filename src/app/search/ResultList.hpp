#pragma once
// The search panel's list: one object a found verse ("Resultado0", "Resultado1", ... in the order
// shown), each a button whose text is the verse's reference and its text with the query marked,
// on the verse's highlight colour when it has one, stacked from the top of the list's content
// under a heading for each kind of match that names it and says how many verses have it
// ("GrupoBusca0" whole words, "GrupoBusca1" word starts, "GrupoBusca2" inside words); and, when
// more verses hold the query than are shown, a closing line that says so ("AvisoBusca").
// Objects are kept from one query to the next and only their texts change, so typing costs no
// object churn: a result that a shorter list leaves over is made inactive (found by no name, drawn
// by no one) until a longer one takes it up again.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/search/SearchIndex.hpp"
#include "player/Math.hpp"
#include "player/scene/ObjectId.hpp"

namespace player {
class Object;
class Player;
}  // namespace player

namespace search {

class ResultList {
 public:
  static constexpr const char* result_prefix = "Resultado";
  static constexpr const char* notice_name = "AvisoBusca";
  static constexpr const char* heading_prefix = "GrupoBusca";

  struct Look {
    player::Color text;
    player::Color mark;
    player::Color mark_band;
    player::Color rule;
  };

  // `tapped` gets the index of the result that was tapped.
  using Tapped = std::function<void(std::size_t)>;

  // The taps count as steps of the owner, the search panel's controller.
  explicit ResultList(player::ControllerId owner) : owner_(owner) {}

  // Answers the content's new height.
  float show(player::Player& player, player::Object& content, const SearchIndex::Results& results,
             const Tapped& tapped);
  // Colours the list in a look, and whatever it makes from now on.
  void restyle(player::Player& player, const Look& look);

 private:
  player::Object& result_object(player::Player& player, player::Object& content, std::size_t index,
                                const Tapped& tapped);
  float place(player::Player& player, player::Object& object, float top, float min_height) const;
  float place_result(player::Player& player, player::Object& object, const SearchIndex::Verse& verse, float top);
  static float set_place(player::Object& object, float top, float height);
  void show_notice(player::Player& player, player::Object& content, const SearchIndex::Results& results, float& top);
  // The heading of a kind of match, placed at `top`; answers the top below it.
  float show_heading(player::Player& player, player::Object& content, const SearchIndex::Results& results,
                     SearchIndex::Kind kind, float top);
  void put_away_from(player::Player& player, std::size_t count) const;
  // The heading, result and notice objects on show, as the list shows them.
  [[nodiscard]] std::vector<player::Object*> reading_order(const player::Player& player,
                                                           const SearchIndex::Results& results) const;
  static void keep_in_reading_order(player::Object& content, const std::vector<player::Object*>& order);
  // Puts the verse's highlight, in the look in force, behind its result.
  static void shade(player::Object& object, const SearchIndex::Verse& verse);
  static void style_result(player::Object& object, const Look& look);

  player::ControllerId owner_;
  std::vector<player::ObjectId> results_;
  std::vector<const SearchIndex::Verse*> shown_;  // the verse of each result shown
  player::ObjectId notice_ = player::no_object;
  std::array<player::ObjectId, 3> headings_{player::no_object, player::no_object, player::no_object};
  // A verse's text, and so its height in the list, is the same under every query: each is
  // measured once, not once a letter typed.
  std::unordered_map<const SearchIndex::Verse*, float> heights_;
  std::optional<Look> look_;  // the look in force
};

}  // namespace search
