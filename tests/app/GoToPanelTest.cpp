// The go-to-chapter panel, driven through its real field and buttons: how a typed text is read,
// an empty field, and the search button.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppSession.hpp"
#include "app/navigation/buttonscap.hpp"
#include "app/reader/pagina2.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

using navigation::buttonscap;
using reader::pagina2;

// Counted from 0, as buttonscap::capitulo is, whereas open_chapter and the field count from 1;
// hence the current + 1 in each test.
constexpr int current = 9;  // every case starts on chapter 10

long count_of(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

// The panel is shown or put away by moving it: it stands at x = 0 when shown and at x = 3000 when
// hidden, so the tests read its position to tell which.
player::Vec3 panel_place(AppSession& app) { return app.get("Panelprocurar").rect().local_position(); }
const std::string& field_text(AppSession& app) { return app.get("InputField").get<player::TextField>().text(); }

// What one typed text must lead to. The index is the chapter expected after the press, counted
// from 0, and ok tells whether the press must log "ok"; neither is read when jumps is false.
struct TypedCase {
  const char* name;
  std::string typed;
  bool jumps;  // false: the press is ignored
  int index;
  bool ok;
};

class TypedNumber : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedNumber, JumpsToTheChapterKeepsTheCurrentOneOrIgnoresThePress) {
  const TypedCase& c = GetParam();
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(current + 1);
  app.play("tap Buttonprocurar\ntap InputField\ntype " + c.typed);
  // Kept as the field holds it, to compare after an ignored press. It must not be empty, because
  // an empty field takes another path, the one the GoToEmptyField tests cover.
  const std::string shown = field_text(app);
  ASSERT_FALSE(shown.empty());
  // Taken after the chapter was opened and the panel shown, so the counts below see only what the
  // press of Buttonhino logs.
  const std::size_t mark = app.mark();
  app.play("tap Buttonhino");
  app.finish_build();
  const std::vector<std::string> lines = app.info_since(mark);
  EXPECT_TRUE(app.errors_since(mark).empty());
  // An ignored press leaves no trace: nothing logged, the panel still in view, the typed text
  // still in the field and the same chapter.
  if (!c.jumps) {
    EXPECT_EQ(lines, std::vector<std::string>{});
    EXPECT_EQ(panel_place(app), (player::Vec3{0.0F, 0.0F, 0.0F}));
    EXPECT_EQ(field_text(app), shown);
    EXPECT_EQ(buttonscap::capitulo, current);
    return;
  }
  EXPECT_EQ(buttonscap::capitulo, c.index);
  // The heading counts from 1: typing 7 gives index 6 and the heading "Gênesis 7".
  EXPECT_EQ(app.get("Textcomp0").get<player::Text>().text(), "Gênesis " + std::to_string(c.index + 1) + "\n");
  EXPECT_EQ(count_of(lines, "ok"), c.ok ? 1 : 0);
  EXPECT_EQ(count_of(lines, "enable"), 0);
  EXPECT_EQ(count_of(lines, "versi0"), 1) << "the chapter is built again from its top";
  EXPECT_EQ(panel_place(app), (player::Vec3{3000.0F, 0.0F, 0.0F}));
  EXPECT_EQ(field_text(app), "");
}

// A number outside the book is still taken: 51 and 0 both rebuild chapter 10 and close the panel,
// but only 51 logs "ok". A text that is no 32-bit decimal is ignored instead. Each case has a name
// of its own because test names cannot hold blanks or signs, as the typed texts do.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedNumber,
    ::testing::Values(TypedCase{"blanks_around", " 7 ", true, 6, true},
                      TypedCase{"tabs_around", "\t7\t", true, 6, true}, TypedCase{"plus_sign", "+7", true, 6, true},
                      TypedCase{"leading_zeros", "007", true, 6, true}, TypedCase{"first", "1", true, 0, true},
                      TypedCase{"last", "50", true, 49, true}, TypedCase{"past_the_book", "51", true, current, true},
                      TypedCase{"largest_int", "2147483647", true, current, true},
                      TypedCase{"zero", "0", true, current, false}, TypedCase{"minus_zero", "-0", true, current, false},
                      TypedCase{"negative", "-3", true, current, false},
                      TypedCase{"smallest_int", "-2147483648", true, current, false},
                      TypedCase{"trailing_letters", "7abc", false, 0, false},
                      TypedCase{"fraction", "7.0", false, 0, false}, TypedCase{"exponent", "1e1", false, 0, false},
                      TypedCase{"hexadecimal", "0x7", false, 0, false}, TypedCase{"two_signs", "+-7", false, 0, false},
                      TypedCase{"blank_after_sign", "- 7", false, 0, false}, TypedCase{"word", "sete", false, 0, false},
                      TypedCase{"past_32_bits", "2147483648", false, 0, false},
                      TypedCase{"below_32_bits", "-2147483649", false, 0, false},
                      TypedCase{"non_ascii_digit", "\xEF\xBC\x97", false, 0, false},
                      TypedCase{"non_ascii_text", "cap\xC3\xADtulo \xE4\xB8\x83", false, 0, false},
                      TypedCase{"very_long_digits", std::string(5000, '9'), false, 0, false},
                      TypedCase{"very_long_text", std::string(5000, 'x'), false, 0, false}),
    [](const auto& test) { return std::string(test.param.name); });

// With no earlier target to repeat, the empty field keeps chapter 10 but still builds it again,
// which the single "versi0" shows.
TEST(GoToEmptyField, BeforeAnyTargetWritesEnableAndRebuildsTheCurrentChapter) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(current + 1);
  const std::size_t mark = app.mark();
  app.play("tap Buttonprocurar\ntap Buttonhino");
  app.finish_build();
  const std::vector<std::string> lines = app.info_since(mark);
  EXPECT_EQ(count_of(lines, "enable"), 1);
  EXPECT_EQ(count_of(lines, "ok"), 0);
  EXPECT_EQ(count_of(lines, "versi0"), 1);
  EXPECT_EQ(buttonscap::capitulo, current);
  EXPECT_EQ(panel_place(app), (player::Vec3{3000.0F, 0.0F, 0.0F}));
}

// Typing 7 sets index 6, two presses of the right arrow move it to 8, and the empty field then
// goes back to 6, so the target is remembered apart from the current chapter. The "ok" comes from
// the typed jump, the "enable" from the empty one, and each opening of the panel logs a
// "clickpro".
TEST(GoToEmptyField, RepeatsTheLastTargetAfterTheArrowsMovedOn) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(current + 1);
  const std::size_t mark = app.mark();
  app.play("tap Buttonprocurar\ntap InputField\ntype 7\ntap Buttonhino\nframes 6\ntap Buttonright\ntap Buttonright");
  app.finish_build();
  ASSERT_EQ(buttonscap::capitulo, 8);
  app.play("tap Buttonprocurar\ntap Buttonhino");
  app.finish_build();
  EXPECT_EQ(buttonscap::capitulo, 6);
  const std::vector<std::string> lines = app.info_since(mark);
  EXPECT_EQ(count_of(lines, "enable"), 1);
  EXPECT_EQ(count_of(lines, "ok"), 1);
  EXPECT_EQ(count_of(lines, "clickpro"), 2);
}

TEST(GoToSearchButton, HidesAShownPanelWithoutAJumpAndLogsEveryPress) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(current + 1);
  const std::size_t mark = app.mark();
  app.play("tap Buttonprocurar\ntap InputField\ntype 7\ntap Buttonprocurar\nframes 6");
  // Compares the whole log, not counts: two presses of the search button and nothing else, so the
  // 7 left in the field started no jump and no build.
  EXPECT_EQ(app.info_since(mark), (std::vector<std::string>{"clickpro", "clickpro"}));
  EXPECT_EQ(panel_place(app), (player::Vec3{3000.0F, 0.0F, 0.0F}));
  EXPECT_EQ(buttonscap::capitulo, current);
  EXPECT_EQ(pagina2::fram, pagina2::idle);
  // A third press brings the panel back, and the 7 typed before it was hidden must be gone.
  app.play("tap Buttonprocurar");
  EXPECT_EQ(field_text(app), "") << "showing the panel empties the field";
}

TEST(GoToField, ShowsTheTypedTextInsideTheField) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  app.open_chapter(current + 1);
  app.play("tap Buttonprocurar\ntap InputField\ntype 7");
  const auto& field = app.get("InputField").get<player::TextField>();
  // The field refers to its text object by a handle that the player looks up, so the result is
  // checked for null before its parent is read.
  const player::Object* shown = app.player().object(field.text_object());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->parent(), &app.get("InputField"))
      << "the field's text lives under \"" << shown->parent()->name() << "\"";
  EXPECT_EQ(shown->get<player::Text>().text(), "7");
}

}  // namespace
