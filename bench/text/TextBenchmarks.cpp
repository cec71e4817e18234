/*
 * Times the stages that Portuguese prose passes through on its way to the screen: measuring
 * heights, making layouts and rasterising glyphs. The verses are cut from one sample text; a
 * FontLibrary serves a Typesetter, whose layouts give a GlyphCache the face, glyph indices and
 * size to draw. Three benchmarks run warm, after an untimed pass; two run cold, one with only the
 * glyph cache emptied and one with everything made anew.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "text/FontLibrary.hpp"
#include "text/GlyphCache.hpp"
#include "text/TextStyle.hpp"
#include "text/Typesetter.hpp"

namespace {

// The closing blank matters: it keeps words apart where two copies are joined, and the search for
// a verse's end relies on it.
constexpr std::string_view sample =
    "Naquele tempo, quando a terra ainda não tinha nome, o vento soprava sobre as águas e a luz "
    "nascia devagar por trás das montanhas. Os pastores levantavam-se cedo, contavam os rebanhos e "
    "partiam em direção aos vales, onde a relva crescia verde e macia. À tarde, as mulheres traziam "
    "água do poço e falavam das colheitas, das chuvas e das promessas feitas aos seus pais. Então o "
    "mais velho da família reuniu todos os filhos à sombra do carvalho e disse-lhes: «Não temais a "
    "viagem, porque a terra que vos foi prometida é larga e fértil; ali habitareis com os vossos "
    "filhos e com os filhos dos vossos filhos.» E eles responderam com uma só voz: «Faremos "
    "conforme disseste.» Na manhã seguinte, carregaram os jumentos com pão, azeite e tecidos de lã, "
    "despediram-se dos vizinhos e seguiram pelo caminho do deserto. Durante quarenta dias "
    "caminharam sob o sol, e à noite acendiam fogueiras e contavam histórias dos antepassados: da "
    "construção da torre, da grande inundação, da aliança selada com um arco no céu. Quando "
    "finalmente avistaram o rio, choraram de alegria, ergueram um altar de pedras e deram àquele "
    "lugar um nome que significa «aqui começou a nossa geração». ";

constexpr std::size_t verses_in_a_chapter = 68;
constexpr float verse_size = 40.0F;
constexpr float verse_width = 676.0F;
constexpr float output_scale = 2.0F;

// Verse-like texts of 100 to 400 bytes, cut from the sample at blanks, one after another.
std::vector<std::string> chapter_verses() {
  // Least lengths in bytes: each verse runs on to the next blank, so none is cut inside a word or
  // a UTF-8 letter.
  constexpr std::array lengths{118U, 243U, 176U, 392U, 135U, 301U, 214U, 157U, 268U, 340U, 104U, 229U};
  // Two copies, because a verse that starts near the end of the sample runs past it. Starts stay
  // in the first copy and 392 is far less than the sample's length, so find never answers npos.
  const std::string running = std::string(sample) + std::string(sample);
  std::vector<std::string> verses;
  std::size_t start = 0;
  for (std::size_t index = 0; index < verses_in_a_chapter; ++index) {
    // In UTF-8 the first search starts at byte 118, the d of "das", and meets the blank at 121:
    // the verse has 121 bytes and the next starts at 122.
    const std::size_t end = running.find(' ', start + lengths[index % lengths.size()]);
    verses.push_back(running.substr(start, end - start));
    // Steps over the blank; past the first copy it wraps to the same place in it, so the text
    // reads on unbroken.
    start = (end + 1) % sample.size();
  }
  return verses;
}

text::TextStyle verse_style() {
  text::TextStyle style;
  style.size = verse_size;
  return style;
}

void measure_chapter(text::Typesetter& typesetter, const std::vector<std::string>& verses,
                     const text::TextStyle& style) {
  for (const std::string& verse : verses) {
    benchmark::DoNotOptimize(typesetter.preferred_height(verse, style, verse_width));
  }
}

void preferred_heights_of_a_chapter(benchmark::State& state) {
  text::FontLibrary fonts;
  text::Typesetter typesetter(fonts);
  const std::vector<std::string> verses = chapter_verses();
  const text::TextStyle style = verse_style();
  // Untimed, so that work done only on first use stays out of the figures.
  measure_chapter(typesetter, verses, style);
  for (auto _ : state) measure_chapter(typesetter, verses, style);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(verses.size()));
}
BENCHMARK(preferred_heights_of_a_chapter)->Unit(benchmark::kMicrosecond);

void layouts_of_a_chapter(benchmark::State& state) {
  text::FontLibrary fonts;
  text::Typesetter typesetter(fonts);
  const std::vector<std::string> verses = chapter_verses();
  const text::TextStyle style = verse_style();
  measure_chapter(typesetter, verses, style);
  for (auto _ : state) {
    for (const std::string& verse : verses)
      benchmark::DoNotOptimize(typesetter.layout(verse, style, verse_width, 1e6F));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(verses.size()));
}
BENCHMARK(layouts_of_a_chapter)->Unit(benchmark::kMicrosecond);

void rasterise(text::GlyphCache& cache, const text::TextLayout& layout) {
  for (const text::TextLayout::Glyph& glyph : layout.glyphs()) {
    // Asked for at the output's scale: a layout of size 40 needs glyphs at 80. A recurring letter
    // is asked for each time.
    benchmark::DoNotOptimize(cache.glyph(layout.face(), glyph.index, layout.size() * output_scale));
  }
}

void rasterise_a_paragraph_warm(benchmark::State& state) {
  text::FontLibrary fonts;
  text::Typesetter typesetter(fonts);
  text::GlyphCache cache;
  const text::TextLayout layout = typesetter.layout(sample, verse_style(), verse_width, 1e6F);
  rasterise(cache, layout);
  for (auto _ : state) rasterise(cache, layout);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(layout.glyphs().size()));
}
BENCHMARK(rasterise_a_paragraph_warm)->Unit(benchmark::kMicrosecond);

void rasterise_a_paragraph_cold(benchmark::State& state) {
  text::FontLibrary fonts;
  text::Typesetter typesetter(fonts);
  text::GlyphCache cache;
  const text::TextLayout layout = typesetter.layout(sample, verse_style(), verse_width, 1e6F);
  for (auto _ : state) {
    // Inside the timed loop, so the clearing counts too. Fonts and layout are kept.
    cache.clear();
    rasterise(cache, layout);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(layout.glyphs().size()));
}
BENCHMARK(rasterise_a_paragraph_cold)->Unit(benchmark::kMicrosecond);

// What start-up pays before the first verse can be drawn: FreeType, the face, the layout and
// every glyph of the verse rasterised.
void first_verse_from_nothing(benchmark::State& state) {
  const std::string verse = chapter_verses().front();
  for (auto _ : state) {
    // Made inside the loop, so their destruction is timed as well; the typesetter goes before the
    // library it was given.
    text::FontLibrary fonts;
    text::Typesetter typesetter(fonts);
    text::GlyphCache cache;
    rasterise(cache, typesetter.layout(verse, verse_style(), verse_width, 1e6F));
  }
}
BENCHMARK(first_verse_from_nothing)->Unit(benchmark::kMicrosecond);

}  // namespace
