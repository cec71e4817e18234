// The list of marks in the side menu: every highlighted or annotated verse in book order, each
// with its reference, first words and note's first line on its highlight colour, counted; a tap
// opens the verse at the top of the reading column.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "AppSession.hpp"
#include "app/marks/MarkList.hpp"
#include "app/reader/destaque.hpp"
#include "app/reader/pagina2.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Image.hpp"
#include "player/widgets/Text.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using marks::MarkList;

TEST(MarkLines, ShortenTheVerseToItsFirstWordsAndTheNoteToItsFirstLine) {
  struct Case {
    const char* name;
    std::string text;
    std::string words;  // the first three
    std::string line;   // the first line, at most ten characters
  };
  const std::vector<Case> cases{
      {"short", "E viu", "E viu", "E viu"},
      {"longer", "Porém a serpente era astuta", "Porém a serpente…", "Porém a se…"},
      {"blanks", "  um   dois\ttrês  ", "um dois três", "um   dois…"},
      {"lines", "\n primeira\nsegunda linha", "primeira segunda linha", "primeira…"},
      {"accents at the cut", "ação coração", "ação coração", "ação coraç…"},
      {"a pause at the cut", "sete, e sete; e", "sete, e sete…", "sete, e se…"},
      {"empty", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MarkList::first_words(c.text, 3), c.words);
    EXPECT_EQ(MarkList::first_line(c.text, 10), c.line);
  }
}

// The file is written before the start, out of book order, with one verse the book lacks.
TEST(MarkListPanel, ShowsEveryMarkInBookOrderCountedAndATapOpensTheVerseAtTheTop) {
  support::ScratchDirectory data;
  std::ofstream(data.path() / "marcas.json") << R"({"format": "genesis-marks", "version": 1, "marks": [
      {"chapter": 24, "verse": 14, "colour": null, "note": "A moça do cântaro\nsegunda linha", "time": 3},
      {"chapter": 3, "verse": 15, "colour": 1, "note": "", "time": 1},
      {"chapter": 50, "verse": 199, "colour": 0, "note": "", "time": 1},
      {"chapter": 3, "verse": 8, "colour": 3, "note": "Nota", "time": 2}]})";
  AppSession app(data.path());
  app.play("wait 8.5\ntap ButtonMenu\nwait 0.5\ntap ButtonMarcas\nframes 2");

  EXPECT_EQ(app.get("ContagemMarcas").get<player::Text>().text(), "3 versículos");
  EXPECT_FALSE(app.get("VazioMarcas").get<player::Text>().enabled());
  const std::vector<std::string> references{"Gn 3:8  ", "Gn 3:15  ", "Gn 24:14  "};
  const std::vector<std::string> notes{"\u270E Nota", "", "\u270E A moça do cântaro…"};
  const std::vector<player::Color> plates{reader::destaque::highlight_color(3), reader::destaque::highlight_color(1),
                                          player::Color{1.0F, 1.0F, 1.0F, 1.0F}};
  float above = 1e9F;
  for (std::size_t i = 0; i < references.size(); ++i) {
    SCOPED_TRACE(i);
    const player::Object& line = app.get("Marca" + std::to_string(i));
    const std::string& words = line.get_in_subtree<player::Text>().text();
    EXPECT_TRUE(words.starts_with(references[i])) << words;
    EXPECT_EQ(line.children().at(1)->get<player::Text>().text(), notes[i]);
    EXPECT_EQ(line.get<player::Image>().color(), plates[i]);
    const player::Rect box = world_box(line);
    EXPECT_LT(box.y + box.height, above) << "below the line before";
    above = box.y;
  }
  EXPECT_EQ(app.player().find("Marca3"), nullptr);
  EXPECT_TRUE(app.get("Marca0").get_in_subtree<player::Text>().text().ends_with("\u2026"));

  app.play("tap Marca1");
  app.finish_build();
  app.frames(1);
  ASSERT_EQ(app.player().active_screen_name(), "pagina1");
  EXPECT_EQ(reader::pagina2::atualist->front(), "Gênesis 3\n");
  // The chapter label floats over the top of the view; the verse stands just below it.
  const player::Rect label = world_box(app.get("RotuloCapitulo"));
  const player::Rect shown = world_box(app.get("Textcomp15"));
  EXPECT_NEAR(shown.y + shown.height, label.y - 12.0F, 1.0F);
}

// With no marks the panel says how to make one; the back key puts it away and stays on the home
// screen.
TEST(MarkListPanel, WithoutMarksSaysHowToMakeOneAndTheBackKeyClosesIt) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.play("wait 8.5\ntap ButtonMenu\nwait 0.5\ntap ButtonMarcas\nframes 2");
  EXPECT_TRUE(app.get("VazioMarcas").get<player::Text>().enabled());
  EXPECT_EQ(app.get("ContagemMarcas").get<player::Text>().text(), "");
  EXPECT_EQ(app.player().find("Marca0"), nullptr);
  app.play("key back\nframes 2");
  EXPECT_EQ(app.player().active_screen_name(), "inicio");
  EXPECT_GT(world_box(app.get("PanelMarcas")).x, 799.0F) << "put away";
}

}  // namespace
