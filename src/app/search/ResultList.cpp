/*
 * Turns search results into a stacked column of scene objects and keeps those objects for the next
 * query. show walks the hits once, carrying `top` downwards: each step fills an object, places it
 * and gets back the top for the next one. Object ids are kept rather than pointers, and each use
 * looks the id up again and copes with an object that is gone. restyle may come before or after
 * show, because the look is stored and applied to whatever is made later.
 */
#include "app/search/ResultList.hpp"

#include <algorithm>

#include "app/reader/destaque.hpp"
#include "player/NumberText.hpp"
#include "player/Player.hpp"
#include "player/TextMetrics.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Button.hpp"
#include "player/widgets/Image.hpp"
#include "player/widgets/Text.hpp"

namespace search {
namespace {

// The width every text is measured at and given; if the two differed, the wrapped lines would not
// fit the measured height.
constexpr float text_width = 700.0F;
constexpr float gap = 28.0F;
constexpr float first_top = 16.0F;
// A verse of one line still answers over a thumb's height.
constexpr float result_min_height = 96.0F;
constexpr const char* separator = "  ";

text::TextStyle result_style() {
  text::TextStyle style;
  style.family = "arial";
  style.size = 32.0F;
  style.alignment = text::Alignment::middle_left;
  style.horizontal = text::HorizontalOverflow::wrap;
  style.vertical = text::VerticalOverflow::truncate;
  return style;
}

text::TextStyle notice_style() {
  text::TextStyle style = result_style();
  style.size = 28.0F;
  style.alignment = text::Alignment::upper_center;
  return style;
}

text::TextStyle heading_style() {
  text::TextStyle style = result_style();
  style.size = 28.0F;
  style.weight = text::Weight::bold;
  style.alignment = text::Alignment::upper_left;
  return style;
}

std::string verses_text(std::size_t count) {
  return player::number_text(static_cast<std::int32_t>(count)) + (count == 1 ? " versículo" : " versículos");
}

// The number is the count of all verses of that kind, which can be larger than the number listed
// under the heading.
std::string heading_text(const SearchIndex::Results& results, SearchIndex::Kind kind) {
  switch (kind) {
    case SearchIndex::Kind::whole_word:
      return "Palavra inteira: " + verses_text(results.whole_words);
    case SearchIndex::Kind::word_start:
      return "Começo de palavra: " + verses_text(results.word_starts);
    case SearchIndex::Kind::inside_word:
      break;
  }
  return "Dentro de palavra: " + verses_text(results.inside_words);
}

std::string notice_text(const SearchIndex::Results& results) {
  return "Mostrando os primeiros " + player::number_text(static_cast<std::int32_t>(results.hits.size())) + " de " +
         player::number_text(static_cast<std::int32_t>(results.total)) +
         " versículos. Escreva mais para encontrar os outros.";
}

// With anchor and pivot both at the top centre, an object's y is simply minus its distance from
// the top of the content.
void anchor_at_top(player::Object& object) {
  object.rect().set_anchors({0.5F, 1.0F}, {0.5F, 1.0F});
  object.rect().set_pivot({0.5F, 1.0F});
}

}  // namespace

float ResultList::show(player::Player& player, player::Object& content, const SearchIndex::Results& results,
                       const Tapped& tapped) {
  float top = first_top;
  // Kept for restyle, which has no results at hand. These are pointers, so the index that owns the
  // verses must outlive their use here.
  shown_.clear();
  for (const SearchIndex::Hit& hit : results.hits) shown_.push_back(hit.verse);
  std::array<bool, 3> headed{};
  for (std::size_t i = 0; i < results.hits.size(); ++i) {
    const SearchIndex::Hit& hit = results.hits[i];
    const auto kind = static_cast<std::size_t>(hit.kind);
    // A heading is made at the first hit of its kind, so the hits must come grouped by kind, as
    // SearchIndex::find delivers them.
    if (!headed.at(kind)) {
      headed.at(kind) = true;
      top = show_heading(player, content, results, hit.kind, top);
    }
    player::Object& object = result_object(player, content, i, tapped);
    auto& text = object.get<player::Text>();
    const std::string head = reference(*hit.verse) + separator;
    text.set_text(head + std::string(hit.verse->text));
    std::vector<player::Text::Mark> marks;
    marks.reserve(hit.marks.size());
    // Marks count bytes within the verse, but the text starts with the reference: "Gn 1:1" and the
    // separator take 8 bytes, so [3, 7) becomes [11, 15).
    for (const auto& [begin, end] : hit.marks) marks.push_back({head.size() + begin, head.size() + end});
    text.set_marks(std::move(marks));
    shade(object, *hit.verse);
    // The text has to be set by now, since an unknown height is measured from it.
    top = place_result(player, object, *hit.verse, top);
  }
  put_away_from(player, results.hits.size());
  for (std::size_t kind = 0; kind < headed.size(); ++kind) {
    // A kind without hits loses its heading object altogether, unlike surplus results, which are
    // only made inactive.
    if (headed.at(kind)) continue;
    if (player::Object* unused = player.object(headings_.at(kind))) player.destroy(*unused);
    headings_.at(kind) = player::no_object;
  }
  // Takes `top` by reference and moves it on only if a notice is shown, so the height answered
  // below includes it.
  show_notice(player, content, results, top);
  keep_in_reading_order(content, reading_order(player, results));
  return top;
}

// Repeats the walk of show over the ids it has just filled in, so it must run after the headings,
// results and notice are settled.
std::vector<player::Object*> ResultList::reading_order(const player::Player& player,
                                                       const SearchIndex::Results& results) const {
  std::vector<player::Object*> order;
  order.reserve(results.hits.size() + headings_.size() + 1);
  std::array<bool, 3> headed{};
  for (std::size_t i = 0; i < results.hits.size(); ++i) {
    const auto kind = static_cast<std::size_t>(results.hits[i].kind);
    if (!headed.at(kind)) {
      headed.at(kind) = true;
      order.push_back(player.object(headings_.at(kind)));
    }
    order.push_back(player.object(results_.at(i)));
  }
  order.push_back(player.object(notice_));
  // An id without an object, such as the notice's when every verse fits, gives null and is dropped
  // here.
  std::erase(order, nullptr);
  return order;
}

// The browser's accessible copy reads the list in tree order, so what the list shows stands in
// its content in the order shown; headings and results made or taken up again at other times
// are moved into place, which takes a walk of the content when nothing has to move.
void ResultList::keep_in_reading_order(player::Object& content, const std::vector<player::Object*>& order) {
  std::size_t next = 0;
  for (const auto& child : content.children()) {
    // Only the relative order matters; other children, such as inactive results, may stand in
    // between. For the order H, R0, R1, the children H, R1, R0 match H and R0 only, so `next` ends
    // at 2 and not 3.
    if (next < order.size() && child.get() == order[next]) ++next;
  }
  if (next == order.size()) return;
  // The whole order is set again, not just the strays, and only after the walk, so the children do
  // not change while they are being read.
  for (player::Object* object : order) object->set_parent(&content, false);
}

float ResultList::show_heading(player::Player& player, player::Object& content, const SearchIndex::Results& results,
                               SearchIndex::Kind kind, float top) {
  player::ObjectId& id = headings_.at(static_cast<std::size_t>(kind));
  player::Object* heading = player.object(id);
  if (heading == nullptr) {
    heading = &player.create_object(heading_prefix + player::number_text(static_cast<std::int32_t>(kind)));
    heading->set_parent(&content, false);
    anchor_at_top(*heading);
    auto& text = heading->add<player::Text>();
    text.set_style(heading_style());
    text.set_raycast_target(false);
    if (look_) text.set_color(look_->text);
    id = heading->id();
  }
  // Set on a kept heading too, because the count changes with the query; place then measures it
  // anew.
  heading->get<player::Text>().set_text(heading_text(results, kind));
  return place(player, *heading, top, 0.0F);
}

// Answers the object for position `index`, taking up a kept one if it still exists. The caller
// fills in text, marks and highlight in both cases, since a kept object still has those of an
// earlier query.
player::Object& ResultList::result_object(player::Player& player, player::Object& content, std::size_t index,
                                          const Tapped& tapped) {
  if (index < results_.size()) {
    if (player::Object* kept = player.object(results_[index])) {
      kept->set_active(true);
      return *kept;
    }
  }
  player::Object& object = player.create_object(result_prefix + player::number_text(static_cast<std::int32_t>(index)));
  object.set_parent(&content, false);
  anchor_at_top(object);
  // Drawn before the text, so behind it: the verse's highlight, as on the reading page.
  auto& shade = object.add<player::Image>();
  shade.set_raycast_target(false);
  shade.set_enabled(false);
  auto& text = object.add<player::Text>();
  text.set_style(result_style());
  auto& button = object.add<player::Button>();
  // Added only when the object is made, so a kept result goes on calling the `tapped` it was made
  // with; that callback must serve later queries as well.
  button.add_listener(owner_, [tapped, index] { tapped(index); });
  player::Object& rule = player.create_object("LinhaResultado");
  // The line has to be the first child, because style_result finds it by that position.
  rule.set_parent(&object, false);
  rule.rect().set_anchors({0.0F, 0.0F}, {1.0F, 0.0F});
  rule.rect().set_pivot({0.5F, 1.0F});
  // Centres the line in the gap below the result: its top is 13 units under the edge and it is 2
  // high, which leaves 13 of the 28 beneath it.
  rule.rect().set_anchored_position(player::Vec2{0.0F, -gap / 2.0F + 1.0F});
  rule.rect().set_size_delta({0.0F, 2.0F});
  rule.add<player::Image>().set_raycast_target(false);
  if (look_) style_result(object, *look_);
  // Also serves a slot whose object is gone: the vector keeps its size and just the id is
  // replaced.
  if (index >= results_.size()) results_.resize(index + 1, player::no_object);
  results_[index] = object.id();
  return object;
}

float ResultList::place(player::Player& player, player::Object& object, float top, float min_height) const {
  const auto& text = object.get<player::Text>();
  return set_place(object, top,
                   std::max(min_height, player.metrics().preferred_height(text.style(), text.text(), text_width)));
}

// Answers where the next object starts: a result at 16 with height 96 puts the next at 16 + 96 +
// 28 = 140.
float ResultList::set_place(player::Object& object, float top, float height) {
  object.rect().set_anchored_position(player::Vec2{0.0F, -top});
  object.rect().set_size_delta({text_width, height});
  return top + height + gap;
}

float ResultList::place_result(player::Player& player, player::Object& object, const SearchIndex::Verse& verse,
                               float top) {
  const auto known = heights_.find(&verse);
  // The height is stored with the minimum already applied, so it can be used as it is.
  if (known != heights_.end()) return set_place(object, top, known->second);
  const auto& text = object.get<player::Text>();
  const float height =
      std::max(result_min_height, player.metrics().preferred_height(text.style(), text.text(), text_width));
  heights_.emplace(&verse, height);
  return set_place(object, top, height);
}

void ResultList::show_notice(player::Player& player, player::Object& content, const SearchIndex::Results& results,
                             float& top) {
  player::Object* notice = player.object(notice_);
  // Nothing was left out, so an earlier notice goes and its id is cleared; `top` stays where it
  // was.
  if (results.total <= results.hits.size()) {
    if (notice != nullptr) player.destroy(*notice);
    notice_ = player::no_object;
    return;
  }
  if (notice == nullptr) {
    notice = &player.create_object(notice_name);
    notice->set_parent(&content, false);
    anchor_at_top(*notice);
    auto& text = notice->add<player::Text>();
    text.set_style(notice_style());
    text.set_raycast_target(false);
    if (look_) text.set_color(look_->text);
    notice_ = notice->id();
  }
  notice->get<player::Text>().set_text(notice_text(results));
  top = place(player, *notice, top, 0.0F);
}

void ResultList::put_away_from(player::Player& player, std::size_t count) const {
  for (std::size_t i = count; i < results_.size(); ++i) {
    // Results past the count keep their ids, so result_object can wake them for a longer list.
    if (player::Object* unused = player.object(results_[i])) unused->set_active(false);
  }
}

void ResultList::shade(player::Object& object, const SearchIndex::Verse& verse) {
  auto& image = object.get<player::Image>();
  const auto colour =
      reader::destaque::marcas ? reader::destaque::marcas->colour(verse.chapter, verse.verse) : std::nullopt;
  // A kept object may still show the previous verse's highlight, so a verse without a colour must
  // switch the image off.
  image.set_enabled(colour.has_value());
  if (colour) image.set_color(reader::destaque::highlight_color(*colour));
}

void ResultList::restyle(player::Player& player, const Look& look) {
  // Stored first, so that objects made after this call start out in the same look.
  look_ = look;
  for (std::size_t i = 0; i < results_.size(); ++i) {
    player::Object* object = player.object(results_[i]);
    if (object == nullptr) continue;
    // Inactive results past the end of shown_ have no verse; they get the new text colours now and
    // their highlight when show takes them up.
    if (i < shown_.size()) shade(*object, *shown_[i]);
    style_result(*object, look);
  }
  if (player::Object* notice = player.object(notice_)) notice->get<player::Text>().set_color(look.text);
  for (const player::ObjectId id : headings_) {
    if (player::Object* heading = player.object(id)) heading->get<player::Text>().set_color(look.text);
  }
}

void ResultList::style_result(player::Object& object, const Look& look) {
  auto& text = object.get<player::Text>();
  text.set_color(look.text);
  text.set_mark_colors(look.mark, look.mark_band);
  if (auto* rule = object.children().empty() ? nullptr : object.children().front()->find<player::Image>()) {
    rule->set_color(look.rule);
  }
}

}  // namespace search
