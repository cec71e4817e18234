/*
 * Checks that a faulty design is refused with a DesignError whose message tells where the fault
 * stands. Malformed files and unknown top-level keys are refused as the library takes the file in;
 * faults among a screen's objects come out when the Stage starts, even on a screen other than the
 * one started. The tests run the failing call through design_error_of and pass the message to
 * expect_contains, while stage.trace, where the Probe controllers log their steps, shows that none
 * ran before the refusal.
 */
#include <gtest/gtest.h>

#include "Stage.hpp"
#include "player/Failure.hpp"

namespace player_test {
namespace {

using player::DesignError;
using player::DesignLibrary;

// The message of the DesignError that `call` throws, or a note that it threw none.
template <class Call>
std::string design_error_of(Call call) {
  // Another exception type passes through and fails the test by itself, so a refusal of the wrong
  // kind is not mistaken for a missing one.
  try {
    call();
  } catch (const DesignError& error) {
    return error.what();
  }
  // This text contains none of the parts the tests look for, so a missing error fails in
  // expect_contains, which then prints it.
  return "no DesignError";
}

// The parts may stand in whatever order, since each is searched for from the start of the message.
// EXPECT rather than ASSERT lets one run report all that are missing.
void expect_contains(const std::string& message, const std::vector<std::string>& parts) {
  for (const std::string& part : parts) EXPECT_NE(message.find(part), std::string::npos) << part << " in: " << message;
}

TEST(DesignErrors, MalformedJsonNamesTheFileTheLineAndTheColumn) {
  struct Case {
    const char* file;
    const char* content;
    const char* place;
  };
  // Lines and columns count from 1: in the first content the stray comma is the 15th character of
  // its line, after two spaces, nine characters for the quoted key, a colon, a space and the
  // bracket.
  const Case cases[] = {
      {"pagina9.json", "{\n  \"screen\": \"pagina9\",\n  \"objects\": [,]\n}", "line 3, column 15"},
      {"assets.json", "{\"fonts\": x}", "line 1, column 11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    DesignLibrary designs;
    expect_contains(design_error_of([&] { designs.add_file(c.file, c.content); }),
                    {std::string(c.file) + ": ", c.place});
  }
}

TEST(DesignErrors, ANumberPastTheRangeOfADoubleIsADesignErrorNamingTheFile) {
  DesignLibrary designs;
  expect_contains(design_error_of([&] { designs.add_file("t.json", R"({"screen": "t", "objects": [], "x": 1e400})"); }),
                  {"t.json: "});
}

TEST(DesignErrors, NumbersThatNoFloatOrNoLimitHoldsAreRefusedWhereTheyStand) {
  struct Case {
    const char* name;
    const char* object;
    const char* place;
  };
  // 1e39 fits a double but not a float, whose largest value is about 3.4e38, and 1e303 fits a
  // double but no int. These numbers therefore parse, and are refused later, when the objects are
  // read.
  const Case cases[] = {
      {"size past a float", R"({"name": "A", "rect": {"size": [1e39, 10]}})", "\"A\".rect"},
      {"text size past a float", R"({"name": "A", "text": {"size": -1e39}})", "\"A\".text"},
      {"limit past an int", R"({"name": "A", "text_field": {"limit": 1e303}})", "\"A\".text_field.limit"},
      {"negative limit", R"({"name": "A", "text_field": {"limit": -1}})", "\"A\".text_field.limit"},
      {"fractional limit", R"({"name": "A", "text_field": {"limit": 2.5}})", "\"A\".text_field.limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    stage.add_screen("t", std::string("[") + c.object + "]");
    // Only start is wrapped: an error thrown already by add_screen would end the test as an
    // uncaught exception.
    expect_contains(design_error_of([&] { stage.start("t"); }), {"t.json", c.place});
  }
}

TEST(DesignErrors, AScreenFileWithAnUnknownTopLevelKeyIsRefused) {
  DesignLibrary designs;
  expect_contains(design_error_of([&] { designs.add_file("t.json", R"({"screen": "t", "objects": [], "extra": 1})"); }),
                  {"t.json", "top level", "\"extra\""});
}

TEST(DesignErrors, AreFoundAtStartInEveryScreenNamingTheFileAndThePlace) {
  struct Case {
    const char* name;
    const char* objects;
    std::vector<std::string> parts;
  };
  // A place is a path from the root: the list index, the quoted name, then the widget, as in
  // objects[0] "Root".children[0] "Leaf".image. Shortcut names are case-sensitive, so "right" is
  // refused although "Right" is a known one.
  const Case cases[] = {
      {"an unknown object key",
       R"([{"name": "Root", "children": [{"name": "Leaf", "imagem": {}}]}])",
       {"objects[0] \"Root\".children[0]", "unknown key \"imagem\""}},
      {"an unknown widget key",
       R"([{"name": "Root", "children": [{"name": "Leaf", "image": {"colour": "#FFFFFF"}}]}])",
       {"objects[0] \"Root\".children[0] \"Leaf\".image", "unknown key \"colour\""}},
      {"an unknown controller class",
       R"([{"name": "Root", "controllers": [{"class": "Nobody"}]}])",
       {"objects[0] \"Root\".controllers", "no controller class named \"Nobody\""}},
      {"an unknown controller field",
       R"([{"name": "Root", "controllers": [{"class": "Probe", "fields": {"speed": 3}}]}])",
       {"objects[0] \"Root\"", "Probe", "\"speed\""}},
      {"a reference to a missing object",
       R"([{"name": "View", "scroll_view": {"content": "Nowhere"}}])",
       {"objects[0] \"View\"", "no object named \"Nowhere\""}},
      {"an unknown button shortcut",
       R"([{"name": "Root", "children": [{"name": "Next", "button": {"shortcut": "right"}}]}])",
       {"objects[0] \"Root\".children[0] \"Next\".button", "unknown shortcut \"right\""}},
      {"a misspelt object that a controller requires",
       R"([{"name": "Root", "controllers": [{"class": "Probe", "fields": {"needs": "Buttonlfet"}}],
            "children": [{"name": "Buttonleft", "button": {}}]}])",
       {"objects[0] \"Root\".controllers Probe", "looks up \"Buttonlfet\"", "no object of that name"}},
      {"a value of the wrong type",
       R"([{"name": "Root", "active": "yes"}])",
       {"objects[0] \"Root\"", "expected true or false"}},
      {"a widget's value of the wrong type",
       R"([{"name": "Root", "button": {"interactable": "yes"}}])",
       {"objects[0] \"Root\".button: ", "expected true or false"}},
      {"an object without a name", R"([{"rect": {}}])", {"objects[0]", "\"name\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    // The started screen is sound and has a Probe, which would leave a line in the trace if
    // controllers ran before the broken screen was checked.
    stage.add_screen("main", R"([{"name": "Fine", "controllers": [{"class": "Probe"}]}])");
    stage.add_screen("broken", c.objects);
    std::vector<std::string> parts = c.parts;
    parts.emplace_back("broken.json: ");
    expect_contains(design_error_of([&] { stage.start("main"); }), parts);
    EXPECT_TRUE(stage.trace.empty());
  }
}

TEST(DesignErrors, ARequiredObjectIsLookedForOnTheControllersOwnScreenActiveOrNot) {
  Stage stage;
  // The Probe's `needs` field names an object it will look up. Deep sits under an inactive parent
  // and still satisfies it, though Player::find passes over inactive objects.
  stage.add_screen("main", R"([
    {"name": "Root", "controllers": [{"class": "Probe", "fields": {"needs": "Deep"}}],
     "children": [{"name": "Off", "active": false, "children": [{"name": "Deep"}]}]}])");
  stage.start("main");
  EXPECT_EQ(stage.trace, (std::vector<std::string>{"Root.load", "Root.create"}));

  // Root exists here too, but on the other screen, so Lonely's need is unmet, and starting main
  // fails although main itself is sound.
  Stage other;
  other.add_screen("main", R"([{"name": "Root"}])");
  other.add_screen("other",
                   R"([{"name": "Lonely", "controllers": [{"class": "Probe", "fields": {"needs": "Root"}}]}])");
  expect_contains(design_error_of([&] { other.start("main"); }), {"other.json: ", "Lonely", "\"Root\""});
  EXPECT_TRUE(other.trace.empty());
}

// A screen file kept for later is read and checked at start like the others; a first screen built
// ahead of the check runs none of its controllers until every screen has passed it.
TEST(DesignErrors, FilesKeptForLaterAreCheckedBeforeAnyControllerRuns) {
  const char* broken = R"([{"name": "Root", "imagem": {}}])";
  Stage started;
  started.add_screen("main", R"([{"name": "Fine", "controllers": [{"class": "Probe"}]}])");
  started.add_screen_later("broken", broken);
  expect_contains(design_error_of([&] { started.start("main"); }), {"broken.json: ", "\"imagem\""});
  EXPECT_TRUE(started.trace.empty());

  for (const bool sound : {false, true}) {
    SCOPED_TRACE(sound ? "every screen sound" : "a broken screen");
    Stage stage;
    stage.add_screen("main", R"([{"name": "Fine", "controllers": [{"class": "Probe"}]}])");
    if (!sound) stage.add_screen("broken", broken);
    player::Player& player = stage.player();
    // This call succeeds even with a broken screen registered. Objects can be looked up from here
    // on; the refusal waits for start_first_screen.
    player.build_first_screen("main");
    EXPECT_EQ(player.get("Fine").name(), "Fine");
    EXPECT_TRUE(stage.trace.empty());
    if (sound) {
      player.start_first_screen();
      EXPECT_EQ(stage.trace, (std::vector<std::string>{"Fine.load", "Fine.create"}));
    } else {
      expect_contains(design_error_of([&] { player.start_first_screen(); }), {"broken.json: "});
      EXPECT_TRUE(stage.trace.empty());
    }
  }
}

}  // namespace
}  // namespace player_test
