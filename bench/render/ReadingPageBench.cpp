// The reading page as the renderer sees it: a background, a toolbar of icons and a clipping
// scroll view over a chapter of 68 verses, 40 units tall and 676 wide, drawn at the canvas's own
// size. A scrolled frame moves what the viewport shows and paints the strip that came into view;
// an unchanged frame draws nothing.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "host/Host.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "render/Picture.hpp"
#include "render/Renderer.hpp"
#include "support/ScratchDirectory.hpp"
#include "support/TestHost.hpp"
#include "text/FontLibrary.hpp"
#include "text/Typesetter.hpp"

namespace {

using nlohmann::json;

// The blank at the end is needed: chapter() lays two copies end to end, and without it "Egito."
// and "Depois" would run together as one word. The text must also stay longer than the longest
// cut, 141 bytes, or a search begun near its end could find no blank.
constexpr std::string_view sample =
    "Depois destas coisas, levantou-se o homem de madrugada, tomou pão e um odre de água e deu-os "
    "à mulher, pondo-os sobre o seu ombro; e ela partiu e andou errante pelo deserto. E a água do "
    "odre acabou-se, e ela deitou o menino debaixo de um dos arbustos. Então foi e assentou-se "
    "defronte, afastada à distância de um tiro de arco, porque dizia: Que eu não veja morrer o "
    "menino. E ouviu a voz do menino, e o anjo chamou desde os céus e disse-lhe: Que tens? Não "
    "temas, porque foi ouvida a voz do rapaz desde o lugar onde está. Ergue-te, levanta o moço e "
    "pega-lhe pela mão, porque dele farei uma grande nação. E abriu-lhe os olhos, e ela viu um "
    "poço de água; e foi encher o odre e deu de beber ao rapaz. E foi com o rapaz, que cresceu, "
    "habitou no deserto e foi flecheiro; e habitou no deserto de Parã, e sua mãe tomou-lhe mulher "
    "da terra do Egito. ";

constexpr std::size_t verse_count = 68;
// Both the width the heights are measured at and the width of the verse objects. If the two
// differed, lines could wrap otherwise than measured and the stacking would no longer fit the
// text.
constexpr float verse_width = 676.0F;
constexpr float verse_size = 40.0F;
// Sets only the gap between verses, half of it, 23 units; the heights themselves come from the
// typesetter.
constexpr float line_height = 46.0F;
// Each name is the sprite an icon asks for in toolbar() and, in assets(), both that sprite's key
// and its shape.
constexpr std::array toolbar_icons{"arrow_left", "arrow_right", "bookmark", "magnifier",
                                   "share",      "text_size",   "menu",     "book"};

// Verses of two to four lines, cut from the sample at blanks.
std::vector<std::string> chapter() {
  // Least lengths in bytes, not letters: "ã" counts as two in UTF-8. Since a cut falls only on a
  // blank, no letter is split.
  constexpr std::array lengths{72U, 141U, 96U, 118U, 83U, 132U, 104U, 77U};
  // The second copy lets a verse that starts near the sample's end run on into its beginning.
  const std::string running = std::string(sample) + std::string(sample);
  std::vector<std::string> verses;
  std::size_t start = 0;
  for (std::size_t index = 0; index < verse_count; ++index) {
    // The search starts the wanted length ahead and goes on to the next blank, so a verse ends
    // with a whole word. For the first verse it starts at byte 72, the "o" of "odre", and stops at
    // the blank at 76; the second verse then starts at 77.
    const std::size_t end = running.find(' ', start + lengths[index % lengths.size()]);
    verses.push_back(std::to_string(index + 1) + " " + running.substr(start, end - start));
    // Skips the blank and brings the start back into the first copy, which leaves a whole copy
    // ahead for the next search.
    start = (end + 1) % sample.size();
  }
  return verses;
}

json full_rect() { return {{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"size", {0, 0}}}; }

json toolbar() {
  json icons = json::array();
  for (std::size_t i = 0; i < toolbar_icons.size(); ++i) {
    icons.push_back({{"name", std::string("Icon") + toolbar_icons[i]},
                     {"rect",
                      {{"anchor_min", {0, 0.5}},
                       {"anchor_max", {0, 0.5}},
                       {"pos", {60 + 97 * static_cast<int>(i), 0}},
                       {"size", {72, 72}}}},
                     {"image", {{"color", "#FFFFFF"}, {"sprite", toolbar_icons[i]}}}});
  }
  return {{"name", "Toolbar"},
          {"rect", {{"anchor_min", {0, 1}}, {"anchor_max", {1, 1}}, {"pivot", {0.5, 1}}, {"size", {0, 120}}}},
          {"image", {{"color", "#5B3A1E"}}},
          {"children", icons}};
}

// The verses stacked from the content's top, each as tall as its lines.
json chapter_view(text::Typesetter& typesetter) {
  // This style has to say the same as the "text" entry written for each verse below: size,
  // alignment, by_geometry, and overflow for "truncate" false. Otherwise the measured height would
  // belong to a different layout.
  text::TextStyle style;
  style.size = verse_size;
  style.alignment = text::Alignment::middle_left;
  style.align_by_geometry = true;
  style.vertical = text::VerticalOverflow::overflow;
  json verses = json::array();
  float top = 0.0F;
  const std::vector<std::string> texts = chapter();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const float height = typesetter.preferred_height(texts[i], style, verse_width);
    verses.push_back({{"name", "Textcomp" + std::to_string(i)},
                      {"rect",
                       {{"anchor_min", {0.5, 1}},
                        {"anchor_max", {0.5, 1}},
                        {"pivot", {0.5, 1}},
                        {"pos", {0, -top}},
                        {"size", {verse_width, height}}}},
                      {"text",
                       {{"text", texts[i]},
                        {"size", verse_size},
                        {"align", "middle_left"},
                        {"by_geometry", true},
                        {"truncate", false},
                        {"color", "#000000"}}}});
    // A verse 92 units tall at 0 puts the next at 115, written as -115 because positions grow
    // upwards from the content's top edge. The last gap stays in the sum, so the content ends 23
    // units below its last verse.
    top += height + line_height / 2.0F;
  }
  const json content = {
      {"name", "Content"},
      {"rect", {{"anchor_min", {0, 1}}, {"anchor_max", {1, 1}}, {"pivot", {0.5, 1}}, {"size", {0, top}}}},
      {"image", {{"color", "#FFFDF6"}}},
      {"children", verses}};
  // The scroll view finds its content by name, and scroll() looks up the same "Content"; rename
  // all of them together.
  return {{"name", "Viewport"},
          {"clips", true},
          {"scroll_view", {{"content", "Content"}, {"movement", "unrestricted"}}},
          {"rect", {{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"pos", {0, -80}}, {"size", {-40, -280}}}},
          {"children", json::array({content})}};
}

json footer() {
  // "Title" and "Gold" are the keys that assets() defines under fonts and materials.
  const json title = {{"name", "Chapter"},
                      {"rect", full_rect()},
                      {"label", {{"text", "Gênesis 21"}, {"font_asset", "Title"}, {"material", "Gold"}, {"size", 48}}}};
  return {{"name", "Footer"},
          {"rect", {{"anchor_min", {0, 0}}, {"anchor_max", {1, 0}}, {"pivot", {0.5, 0}}, {"size", {0, 100}}}},
          {"image", {{"color", "#5B3A1E"}}},
          {"children", json::array({title})}};
}

json page(text::Typesetter& typesetter) {
  json objects = json::array();
  objects.push_back({{"name", "Background"}, {"rect", full_rect()}, {"image", {{"color", "#EFE6D2"}}}});
  objects.push_back(toolbar());
  objects.push_back(chapter_view(typesetter));
  objects.push_back(footer());
  return {{"screen", "pagina1"}, {"objects", objects}};
}

json assets() {
  json sprites = json::object();
  for (const char* icon : toolbar_icons) sprites[icon] = {{"shape", icon}, {"accent", "#C9A227"}};
  return {{"sprites", sprites},
          {"fonts", {{"Title", {{"family", "dejavu-serif"}, {"bold", true}}}}},
          {"materials", {{"Gold", {{"face", "#F2D27A"}, {"outline_width", 2}, {"outline", "#2A1A0A"}}}}}};
}

// A host without the reader app, showing only the designs built here. The scratch folder is
// declared before the host because the host is set up from it, and so it also outlives the host.
class ReadingPage {
 public:
  ReadingPage() : host_(support::setup({}, data_)) {
    // Measures with the host's own font library, the one the benchmarks hand to their renderers,
    // so heights and drawn text rest on the same fonts.
    text::Typesetter typesetter(host_.fonts());
    host_.designs().add_file("assets.json", assets().dump());
    host_.designs().add_file("pagina1.json", page(typesetter).dump());
    // Comes after both files are added, since it opens the screen by the name given to the second.
    host_.start("pagina1");
    picture_.resize(800, 1440);
  }

  [[nodiscard]] player::Player& player() { return host_.player(); }
  [[nodiscard]] text::FontLibrary& fonts() { return host_.fonts(); }
  [[nodiscard]] render::Picture& picture() { return picture_; }

 private:
  support::ScratchDirectory data_;
  host::Host host_;
  render::Picture picture_;
};

// Half a chapter down, where verses fill the viewport from edge to edge.
void scroll(player::Player& player, float offset) {
  // The content hangs from its top edge, so a positive y pushes it up and brings later verses into
  // view.
  player.get("Content").rect().set_anchored_position(player::Vec2{0.0F, 2400.0F + offset});
}

void BM_ScrolledReadingPage(benchmark::State& state) {
  // Declared before the renderer, which uses the page's fonts and must be gone before they are.
  ReadingPage page;
  render::Renderer renderer(page.fonts());
  scroll(page.player(), 0.0F);
  // Draws the whole page before timing starts, so that the loop measures scrolled frames and not a
  // first picture.
  renderer.draw(page.player(), page.picture());
  float offset = 0.0F;
  for (auto _ : state) {
    // The first timed frame goes to 3, the next back to 0, and so on: each differs from the one
    // before, and the page never drifts away from the middle of the chapter.
    offset = offset == 0.0F ? 3.0F : 0.0F;
    scroll(page.player(), offset);
    benchmark::DoNotOptimize(renderer.draw(page.player(), page.picture()));
  }
}
BENCHMARK(BM_ScrolledReadingPage)->Unit(benchmark::kMillisecond);

// A renderer's first picture: every text laid out and every glyph rasterised.
void BM_FirstPictureOfReadingPage(benchmark::State& state) {
  ReadingPage page;
  scroll(page.player(), 0.0F);
  for (auto _ : state) {
    // Made anew each round so that nothing a renderer keeps carries over; its construction and
    // destruction are timed as well. The page, its font library and the picture are shared by all
    // rounds.
    render::Renderer renderer(page.fonts());
    benchmark::DoNotOptimize(renderer.draw(page.player(), page.picture()));
  }
}
BENCHMARK(BM_FirstPictureOfReadingPage)->Unit(benchmark::kMillisecond);

void BM_UnchangedReadingPage(benchmark::State& state) {
  ReadingPage page;
  render::Renderer renderer(page.fonts());
  // This first draw takes the full cost, outside the timing. The loop then neither ticks the
  // player nor moves the content, so it times only the renderer's finding that nothing changed.
  renderer.draw(page.player(), page.picture());
  for (auto _ : state) benchmark::DoNotOptimize(renderer.draw(page.player(), page.picture()));
}
// Keeps the library's default unit, nanoseconds, where the two benchmarks above report
// milliseconds.
BENCHMARK(BM_UnchangedReadingPage);

}  // namespace
