// The search panel on the home screen, driven through its real button, field and results: the
// list as typed, the cap on what is shown, the look, the back key, and a tap that opens the verse
// at the top of the reading column.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "AppSession.hpp"
#include "app/reader/destaque.hpp"
#include "app/reader/pagina2.hpp"
#include "app/search/SearchIndex.hpp"
#include "book/BookText.hpp"
#include "player/Player.hpp"
#include "player/TextMetrics.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Image.hpp"
#include "player/widgets/Text.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

void open_panel(AppSession& app) { app.play("wait 8.5\ntap ButtonMenu\nwait 0.5\ntap ButtonBuscar\nframes 1"); }

std::string text_of(AppSession& app, std::string_view name) { return app.get(name).get<player::Text>().text(); }

// The results on show: those a longer list left over stay in the tree, inactive.
std::vector<const player::Object*> shown_results(AppSession& app) {
  std::vector<const player::Object*> shown = objects_named_like(app.player(), "Resultado");
  std::erase_if(shown, [](const player::Object* result) { return !result->active(); });
  return shown;
}

TEST(SearchPanel, ListsTheVersesAsTheReaderTypesWithTheirReferenceFirst) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  open_panel(app);
  EXPECT_EQ(app.get("PanelBusca").rect().anchored_position(), (player::Vec2{0.0F, 0.0F}));
  app.play("type abra");
  const auto found = search::SearchIndex::book().find("abraao", 200);
  app.play("type ao\nframes 1");
  EXPECT_EQ(text_of(app, "ContagemBusca"), std::to_string(found.total) + " versículos");
  EXPECT_EQ(shown_results(app).size(), found.total);
  const std::string first = text_of(app, "Resultado0");
  EXPECT_EQ(first.rfind(search::reference(*found.hits.front().verse) + "  ", 0), 0U) << first;
  EXPECT_FALSE(app.get("Resultado0").get<player::Text>().marks().empty());
  app.play("key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nframes 1");
  EXPECT_EQ(text_of(app, "ContagemBusca"), "");
  EXPECT_EQ(app.player().find("Resultado0"), nullptr);
}

TEST(SearchPanel, ShowsAtMostTwoHundredVersesAndSaysSo) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  open_panel(app);
  app.play("type e\nframes 1");
  const auto found = search::SearchIndex::book().find("e", 200);
  ASSERT_GT(found.total, 200U);
  EXPECT_EQ(text_of(app, "ContagemBusca"), std::to_string(found.total) + " versículos");
  EXPECT_NE(app.player().find("Resultado199"), nullptr);
  EXPECT_EQ(app.player().find("Resultado200"), nullptr);
  EXPECT_NE(text_of(app, "AvisoBusca").find(std::to_string(found.total)), std::string::npos);
  app.play("type z\nframes 1");  // "ez": few enough to show all
  EXPECT_EQ(app.player().find("AvisoBusca"), nullptr);
}

// The browser's accessible copy reads the list in tree order: whatever the queries before, the
// headings, results and notice on show stand in the list's content in the order they are shown.
TEST(SearchPanel, TheListReadsInTheOrderItIsShownAfterItShrinksAndGrows) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  open_panel(app);
  for (const char* typing : {"type e", "type z", "key backspace", "type x", "key backspace"}) {
    app.play(std::string(typing) + "\nframes 1");
    std::vector<float> tops;
    for (const auto& child : app.get("ConteudoBusca").children()) {
      if (child->active_self()) tops.push_back(-child->rect().anchored_position().y);
    }
    ASSERT_GT(tops.size(), 3U) << typing;
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end())) << typing;
  }
}

// Heights are kept by verse from one query to the next: a verse that moves to another place in
// the list, or comes back after the query changed, stands as tall as its text.
TEST(SearchPanel, EachResultStandsAsTallAsItsTextWhateverTheQueriesBefore) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  open_panel(app);
  for (const char* typing : {"type e", "type z", "key backspace", "type sp"}) {
    app.play(std::string(typing) + "\nframes 1");
    const std::vector<const player::Object*> results = shown_results(app);
    ASSERT_FALSE(results.empty()) << typing;
    for (const player::Object* result : results) {
      const auto& text = result->get<player::Text>();
      const float measured = app.player().metrics().preferred_height(text.style(), text.text(), 700.0F);
      EXPECT_EQ(result->rect().size_delta().y, std::max(96.0F, measured)) << typing << ": " << text.text();
    }
  }
}

// Pasted or typed oddities reach the list as they are: nothing is found, nothing fails, and the
// field and the list are drawn.
TEST(SearchPanel, OddTextInTheFieldFindsNothingAndFailsNothing) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  open_panel(app);
  const std::size_t mark = app.mark();
  app.play("type \xF0\x9F\x98\x80 abra\xC3\nframes 1");
  app.get("CampoBusca").get<player::TextField>().set_text(std::string(5000, 'q') + "\xFF");
  app.frames(1);
  EXPECT_EQ(text_of(app, "ContagemBusca"), "0 versículos");
  EXPECT_EQ(app.player().find("Resultado0"), nullptr);
  app.play("shot " + (data.path() / "odd.png").string());
  EXPECT_TRUE(app.errors_since(mark).empty());
}

// The field keeps 300 characters, cut on a character's boundary: the longest verse (Gn 24:14, 272
// characters) pasted whole still finds itself, and a megabyte pasted costs no more than that.
TEST(SearchPanel, TheFieldKeepsAWholeVerseAndAtMostThreeHundredCharacters) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  open_panel(app);
  std::string longest(book::chapter_text(24)[14]);
  longest = longest.substr(longest.find(' ') + 1);
  longest.resize(longest.find_last_not_of(" \n") + 1);
  std::string megabyte = "abra";
  for (std::size_t i = 0; i < 500000; ++i) megabyte += "\xC3\xA3";  // ã
  std::string kept = "abra";
  for (int i = 0; i < 296; ++i) kept += "\xC3\xA3";
  for (const auto& [pasted, expected] : {std::pair{longest, longest}, std::pair{megabyte, kept}}) {
    app.get("CampoBusca").get<player::TextField>().set_text("");
    player::FrameInput input;
    input.typed = pasted;
    app.tick(input);
    app.frames(1);
    EXPECT_EQ(app.get("CampoBusca").get<player::TextField>().text(), expected);
  }
  app.get("CampoBusca").get<player::TextField>().set_text(longest);
  app.frames(1);
  EXPECT_NE(app.player().find("Resultado0"), nullptr) << "the longest verse pasted whole finds itself";
}

TEST(SearchPanel, FollowsTheLookInForce) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  open_panel(app);
  const player::Color light = app.get("PanelBusca").get<player::Image>().color();
  app.play("key back\ntap ButtonNoturno\nframes 1\ntap ButtonBuscar\nframes 1");
  const player::Color dark = app.get("PanelBusca").get<player::Image>().color();
  EXPECT_NE(light, dark);
  EXPECT_LT(dark.r + dark.g + dark.b, light.r + light.g + light.b);
  EXPECT_EQ(app.get("ButtonBuscar").get<player::Image>().color(), app.get("Buttonrate").get<player::Image>().color());
}

// A verse found that the reader highlighted shows its highlight behind its result, in each look.
TEST(SearchPanel, AHighlightedVerseFoundShowsItsHighlightBehindItsResult) {
  support::ScratchDirectory data;
  const auto found = search::SearchIndex::book().find("jardim", 200);
  ASSERT_GE(found.hits.size(), 3U);
  const auto mark = [&](std::size_t hit, int colour) {
    return "{\"chapter\": " + std::to_string(found.hits[hit].verse->chapter) +
           ", \"verse\": " + std::to_string(found.hits[hit].verse->verse) + ", \"colour\": " + std::to_string(colour) +
           ", \"note\": \"\", \"time\": 1}";
  };
  std::ofstream(data.path() / "marcas.json")
      << R"({"format": "genesis-marks", "version": 1, "marks": [)" + mark(0, 0) + ", " + mark(2, 3) + "]}";
  AppSession app(data.path());
  open_panel(app);
  app.play("type jardim\nframes 1");
  const auto shade = [&](int result) -> const player::Image& {
    return app.get("Resultado" + std::to_string(result)).get<player::Image>();
  };
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    EXPECT_TRUE(shade(0).enabled());
    EXPECT_EQ(shade(0).color(), reader::destaque::highlight_color(0));
    EXPECT_FALSE(shade(1).enabled());
    EXPECT_EQ(shade(2).color(), reader::destaque::highlight_color(3));
    app.play("key back\ntap ButtonNoturno\nframes 1\ntap ButtonBuscar\nframes 1");
  }
}

TEST(SearchPanel, BackClosesThePanelAndOnlyThenQuits) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  open_panel(app);
  app.play("key back\nframes 1");
  EXPECT_FALSE(app.player().quit_requested());
  EXPECT_EQ(app.get("PanelBusca").rect().anchored_position().x, 4000.0F);
  app.play("type abc");  // the keyboard left with the panel
  EXPECT_EQ(app.get("CampoBusca").get<player::TextField>().text(), "");
  app.play("key back");
  EXPECT_TRUE(app.player().quit_requested());
}

TEST(SearchPanel, ATapOnAResultOpensItsChapterWithTheVerseAtTheTopOfTheColumn) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  open_panel(app);
  app.play("type jardim\nframes 1");
  const auto found = search::SearchIndex::book().find("jardim", 200);
  // One shown without scrolling the list, far enough from both ends of its chapter for the
  // column to scroll it to the top.
  std::size_t pick = 0;
  while (pick < 6 && !(found.hits[pick].verse->verse > 3 &&
                       found.hits[pick].verse->verse + 12 <
                           static_cast<int>(book::chapter_text(found.hits[pick].verse->chapter).size()))) {
    ++pick;
  }
  ASSERT_LT(pick, 6U);
  const search::SearchIndex::Verse& verse = *found.hits[pick].verse;
  const std::size_t mark = app.mark();
  app.play("tap Resultado" + std::to_string(pick));
  app.finish_build();
  app.frames(1);
  ASSERT_EQ(app.player().active_screen_name(), "pagina1");
  EXPECT_EQ(reader::pagina2::atualist->front(), "Gênesis " + std::to_string(verse.chapter) + "\n");
  EXPECT_EQ(app.info_since(mark).back(), "versi0");
  // The chapter label floats over the top of the view; the verse stands just below it.
  const player::Rect label = world_box(app.get("RotuloCapitulo"));
  const player::Rect shown = world_box(app.get("Textcomp" + std::to_string(verse.verse)));
  EXPECT_NEAR(shown.y + shown.height, label.y - 12.0F, 1.0F);
}

// The words found stay marked in the column after the jump, on every verse that holds them and
// only there, until the reader scrolls the column or taps anywhere.
TEST(SearchPanel, TheWordsFoundStayMarkedInTheColumnUntilTheReaderScrollsOrTaps) {
  const auto marked_verses = [](AppSession& app) {
    std::vector<std::string> marked;
    for (const player::Object* verse : objects_named_like(app.player(), "Textcomp")) {
      const auto& text = verse->get<player::Text>();
      for (const player::Text::Mark& m : text.marks()) {
        EXPECT_EQ(text.text().substr(m.begin, m.end - m.begin), "Abraão") << verse->name();
      }
      if (!text.marks().empty()) marked.push_back(verse->name());
    }
    return marked;
  };
  for (const std::string ending : {"drag PanelScroolView 0 300 0.3", "tap 400 700"}) {
    SCOPED_TRACE(ending);
    support::ScratchDirectory data;
    AppSession app(data.path());
    open_panel(app);
    app.play("type abraão\nframes 1\ntap Resultado0");
    app.finish_build();
    app.frames(2);
    ASSERT_EQ(app.player().active_screen_name(), "pagina1");
    const std::vector<std::string> marked = marked_verses(app);
    const auto chapter = static_cast<std::size_t>(search::SearchIndex::book().find("abraão", 1).hits[0].verse->chapter);
    std::size_t holding = 0;
    for (const std::string_view line : book::chapter_text(static_cast<int>(chapter)).subspan(1)) {
      holding += line.find("Abraão") != std::string_view::npos ? 1U : 0U;
    }
    EXPECT_EQ(marked.size(), holding);
    app.frames(30);
    EXPECT_EQ(marked_verses(app), marked) << "the marks stay while the reader only reads";
    app.play(ending + "\nframes 2");
    EXPECT_TRUE(marked_verses(app).empty());
  }
}

}  // namespace
