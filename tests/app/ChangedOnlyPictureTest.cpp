// The app played as a reader plays it, with renderers that paint only what changed beside one that
// paints everything: what they show must be the same in every frame, at a size whose scale puts few
// edges on whole pixels.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "AppSession.hpp"
#include "host/ShareSheet.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "render/DamagePlanner.hpp"
#include "render/Picture.hpp"
#include "render/Renderer.hpp"
#include "support/ScratchDirectory.hpp"

namespace {

// What an output that keeps the picture itself shows: it makes the renderer's copies of its own
// pixels, then takes the rects the renderer painted.
class KeptScreen {
 public:
  explicit KeptScreen(int width, int height) { shown_.resize(width, height); }

  void take(const render::Renderer& renderer, const render::Picture& picture) {
    for (const render::DamagePlanner::Shift& shift : renderer.shifts())
      copy(shown_, shift.to.moved({-shift.by.x, -shift.by.y}), shown_, shift.to);
    for (const render::PixelRect& rect : renderer.painted()) copy(picture, rect, shown_, rect);
  }
  [[nodiscard]] const render::Picture& shown() const { return shown_; }

 private:
  // As the copy of a display server or a canvas: the source as it was before any of it is written.
  static void copy(const render::Picture& from, const render::PixelRect& source, render::Picture& to,
                   const render::PixelRect& target) {
    const auto row_bytes = static_cast<std::size_t>(target.width()) * 4U;
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < source.height(); ++y) {
      const std::uint8_t* start = from.pixels() + offset(from, source.x0, source.y0 + y);
      rows.insert(rows.end(), start, start + row_bytes);
    }
    for (int y = 0; y < target.height(); ++y) {
      std::memcpy(to.pixels() + offset(to, target.x0, target.y0 + y),
                  rows.data() + static_cast<std::size_t>(y) * row_bytes, row_bytes);
    }
  }
  static std::size_t offset(const render::Picture& picture, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4U;
  }

  render::Picture shown_;
};

// Three renderers draw every frame: one that paints everything, one that paints only what changed
// and moves scrolled pixels in its picture, and one that hands the moves to an output that keeps
// the picture. What the last two show must be the first's picture.
class ComparedPictures {
 public:
  ComparedPictures(AppSession& app, int width, int height)
      : app_(app),
        changed_(app.host().fonts()),
        whole_(app.host().fonts(), render::Renderer::Repaint::whole),
        handed_(app.host().fonts()),
        screen_(width, height) {
    changed_picture_.resize(width, height);
    whole_picture_.resize(width, height);
    handed_picture_.resize(width, height);
    handed_.keep_pictures_in(render::Renderer::Keeper::output);
  }

  void compare() {
    ++frame_;
    const bool drew = changed_.draw(app_.player(), changed_picture_);
    whole_.draw(app_.player(), whole_picture_);
    if (handed_.draw(app_.player(), handed_picture_)) screen_.take(handed_, handed_picture_);
    if (drew) note_work();
    check("the changed-only picture", changed_picture_, changed_mismatches_);
    check("the output that keeps the picture", screen_.shown(), handed_mismatches_);
  }

  [[nodiscard]] int partial_frames() const { return partial_frames_; }
  [[nodiscard]] int shifted_frames() const { return shifted_frames_; }

 private:
  void check(std::string_view what, const render::Picture& picture, int& mismatches) {
    if (mismatches > 0 || picture.rgba == whole_picture_.rgba) return;
    ++mismatches;
    const std::size_t at = first_difference(picture);
    const auto pixel = at / 4;
    ADD_FAILURE() << what << ", frame " << frame_ << " on " << app_.player().active_screen_name() << ": pixel ("
                  << pixel % static_cast<std::size_t>(picture.width) << ", "
                  << pixel / static_cast<std::size_t>(picture.width) << ") differs";
  }
  void note_work() {
    long long painted = 0;
    for (const render::PixelRect& rect : changed_.changed()) painted += rect.area();
    if (painted < static_cast<long long>(changed_picture_.width) * changed_picture_.height) ++partial_frames_;
    if (!handed_.shifts().empty()) ++shifted_frames_;
  }
  [[nodiscard]] std::size_t first_difference(const render::Picture& picture) const {
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) {
      if (picture.rgba[i] != whole_picture_.rgba[i]) return i;
    }
    return 0;
  }

  AppSession& app_;
  render::Renderer changed_;
  render::Renderer whole_;
  render::Renderer handed_;
  render::Picture changed_picture_;
  render::Picture whole_picture_;
  render::Picture handed_picture_;
  KeptScreen screen_;
  int frame_ = 0;
  int changed_mismatches_ = 0;
  int handed_mismatches_ = 0;
  int partial_frames_ = 0;
  int shifted_frames_ = 0;
};

// A drag of a finger from the middle of the object, up (positive) or down.
std::string drag_from(AppSession& app, std::string_view name, float up, float seconds) {
  const player::Vec2 from = app.get(name).rect().world_center();
  return "drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(from.x) + " " +
         std::to_string(from.y + up) + " " + std::to_string(seconds);
}

const player::Object* part_of(const player::Object& object, std::string_view name) {
  if (object.name() == name) return &object;
  for (const auto& child : object.children()) {
    if (const player::Object* found = part_of(*child, name)) return found;
  }
  return nullptr;
}

// The share sheet over the page with a text longer than it shows, flicked down and back up.
void share_a_long_text(AppSession& app) {
  std::string text;
  for (int verse = 1; verse <= 12; ++verse) {
    text += std::to_string(verse) + " E disse Deus: Haja luz; e houve luz. E viu Deus que a luz era boa.\n";
  }
  app.host().share_sheet().show(text);
  app.frames(2);
  const player::Object* root = app.host().share_sheet().root();
  ASSERT_NE(root, nullptr);
  const player::Object* view = part_of(*root, "Share text view");
  ASSERT_NE(view, nullptr);
  const player::Vec2 at = view->rect().world_center();
  const auto drag = [&](float up) {
    return "drag " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.x) + " " +
           std::to_string(at.y + up) + " 0.1";
  };
  app.play(drag(300.0F) + "\nwait 1.2\n" + drag(-600.0F) + "\nwait 1.2");
  app.host().share_sheet().close();
  app.frames(2);
}

void wheel(AppSession& app, std::string_view over, float notches, int times) {
  player::FrameInput input;
  input.wheel = notches;
  input.wheel_position = app.get(over).rect().world_center();
  for (int i = 0; i < times; ++i) {
    app.tick(input);
    app.tick();
  }
}

// Quick and slow drags of the column both ways, and the wheel.
void scroll_the_column(AppSession& app) {
  app.play("drag PanelScroolView 0 600 0.15\nwait 1.2\ndrag PanelScroolView 0 -500 0.1\nwait 1.2");
  app.play("drag PanelScroolView 0 260 1.5\nwait 0.3\ndrag PanelScroolView 0 -130 0.8\nwait 0.3");
  wheel(app, "PanelScroolView", -1.0F, 3);
  wheel(app, "PanelScroolView", 1.0F, 2);
}

TEST(ChangedOnlyPicture, IsTheWholePictureInEveryFrameOfAReadersSession) {
  support::ScratchDirectory data;
  AppSession app(data.path());
  ComparedPictures pictures(app, 450, 780);
  app.observe_frames([&pictures] { pictures.compare(); });

  // The splash under its app-open ad, the chapter list scrolled, the side menu and a search.
  app.play("wait 8");
  app.play(drag_from(app, "Scroll View", 500.0F, 0.15F) + "\nwait 1\n" + drag_from(app, "Scroll View", -300.0F, 1.0F));
  app.play("tap ButtonMenu\nwait 0.5\ntap ButtonBuscar\nframes 1\ntype abra\nframes 2\ntype ao\nframes 2");
  // The results flicked down the list and back to its top.
  const std::string down = drag_from(app, "Resultado2", 400.0F, 0.15F);
  const std::string up = drag_from(app, "Resultado2", -3000.0F, 0.2F);
  app.play(down + "\nwait 1.5\n" + up + "\nwait 1.5\ntap Resultado3\nwait 0.5");
  ASSERT_EQ(app.player().active_screen_name(), "pagina1");

  // Every font size, the column scrolled at each.
  for (int size = 0; size < 6; ++size) {
    scroll_the_column(app);
    app.play("tap Buttonsize\nframes 6");
  }

  // Verses picked, read aloud and shared, the share sheet; night mode from the side menu; the go-to
  // panel.
  app.play("tap Buttoncompartilhar\ntap Textcomp2\ntap Textcomp3\nframes 2\ntap ButtonOuvir\nwait 2");
  app.play("tap ButtonOuvir\nframes 2\ntap Buttoncompartilhar2\nframes 2\ntap Buttonsair\nframes 2");
  share_a_long_text(app);
  app.play("key back\nwait 1\ntap ButtonMenu\nwait 0.5\ntap ButtonNoturno\nframes 2");
  app.play("drag MenuPanel -400 0 0.2\nwait 0.5\ntap Button3\nwait 1");
  scroll_the_column(app);
  app.play("tap Buttonprocurar\ntap InputField\ntype 7\nframes 2\ntap Buttonhino\nframes 6");

  // An interstitial over the page on a late chapter change.
  app.play("wait 260\ntap Buttonright\nwait 2\nframes 6");
  scroll_the_column(app);

  EXPECT_GT(pictures.partial_frames(), 100);
  EXPECT_GT(pictures.shifted_frames(), 50);
}

}  // namespace
