// genesis_launch FILE.svg: the first screen as the program's first frame shows it, as an SVG
// picture of the whole canvas (800 × 1440 units, scaled into the page as the program scales its
// content). The browser build's page holds it inline and shows it from its first paint, while the
// program loads; the program's first picture then takes its place. Being drawn by the browser
// from outlines, it holds no pixels of its own once it is gone.
//
// It is drawn from the same scene the renderer draws: plain boxes, strokes along a circle (the
// spinner), and texts, each glyph from its outline in the face the program sets it in. A first
// screen that shows anything else stops the tool with the reason, so that the picture never
// differs from the program's without a word. Nothing of the app runs: the first frame shows the
// screen as its design data builds it. The settings go to a folder of the run's own, removed
// again; nothing is saved into it.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ReaderApp.hpp"
#include "host/Host.hpp"
#include "player/Canvas.hpp"
#include "player/Player.hpp"
#include "player/design/Assets.hpp"
#include "player/widgets/Image.hpp"
#include "player/widgets/Label.hpp"
#include "player/widgets/Text.hpp"
#include "render/CanvasMapping.hpp"
#include "render/DisplayItem.hpp"
#include "render/Ink.hpp"
#include "render/LayoutCache.hpp"
#include "render/SceneRecorder.hpp"
#include "render/SpriteShape.hpp"
#include "text/Face.hpp"
#include "text/TextLayout.hpp"
#include "text/Typesetter.hpp"

namespace {

const int canvas_width = static_cast<int>(player::canvas_size.x);
const int canvas_height = static_cast<int>(player::canvas_size.y);

// A folder that is this run's alone, removed when the run ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "genesis-launch-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ScratchFolder(ScratchFolder&&) = delete;
  ScratchFolder& operator=(ScratchFolder&&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Six figures: a glyph's scale from font units is a small number, and a pen's place a large one.
std::string number(float value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.6g", static_cast<double>(value));
  const std::string result(text.data());
  return result == "-0" ? "0" : result;
}

// An id of the picture's own: a letter for the kind, then a count.
std::string id_of(char kind, std::size_t count) {
  std::ostringstream id;
  id << kind << count;
  return id.str();
}

// The ink as a fill or a stroke: `attribute` is "fill" or "stroke".
std::string paint(render::Ink ink, std::string_view attribute = "fill") {
  std::array<char, 8> hex{};
  std::snprintf(hex.data(), hex.size(), "#%02x%02x%02x", ink.r, ink.g, ink.b);
  std::ostringstream out;
  out << attribute << "=\"" << hex.data() << "\"";
  if (ink.a != 255) out << " " << attribute << "-opacity=\"" << number(static_cast<float>(ink.a) / 255.0F) << "\"";
  return out.str();
}

// The object's space into the picture's: the painter's pixels moved by the painter's origin.
std::string matrix(const render::DisplayItem& item) {
  const player::Affine& m = item.to_pixels;
  return "matrix(" + number(m.a) + " " + number(m.b) + " " + number(m.c) + " " + number(m.d) + " " +
         number(m.tx + static_cast<float>(item.origin.x)) + " " + number(m.ty + static_cast<float>(item.origin.y)) +
         ")";
}

// A glyph's outline in font units, y up, as path data.
class OutlinePath {
 public:
  static std::string of(FT_Outline& outline) {
    OutlinePath path;
    FT_Outline_Funcs calls{};
    calls.move_to = [](const FT_Vector* to, void* self) { return at(self).add("M", {to}); };
    calls.line_to = [](const FT_Vector* to, void* self) { return at(self).add("L", {to}); };
    calls.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* self) {
      return at(self).add("Q", {control, to});
    };
    calls.cubic_to = [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* self) {
      return at(self).add("C", {first, second, to});
    };
    if (FT_Outline_Decompose(&outline, &calls, &path) != 0) throw std::runtime_error("a glyph's outline is unreadable");
    return path.data_.str() + (path.data_.tellp() > 0 ? "Z" : "");
  }

 private:
  static OutlinePath& at(void* self) { return *static_cast<OutlinePath*>(self); }
  int add(const char* command, std::initializer_list<const FT_Vector*> points) {
    if (*command == 'M' && data_.tellp() > 0) data_ << "Z";
    data_ << command;
    const char* between = "";
    for (const FT_Vector* point : points) {
      data_ << between << point->x << " " << point->y;
      between = " ";
    }
    return 0;
  }
  std::ostringstream data_;
};

class LaunchPicture {
 public:
  explicit LaunchPicture(const player::Player& player) : player_(player) {}

  void add(const render::DisplayItem& item) {
    const std::string clip = clip_of(item);
    switch (item.kind) {
      case render::DisplayItem::Kind::image:
        add_image(item, clip);
        break;
      case render::DisplayItem::Kind::text: {
        const auto& text = static_cast<const player::Text&>(*item.widget);
        if (!text.marks().empty()) refuse("a text with marked words");
        add_text(item, render::Ink::from(text.color()), clip);
        break;
      }
      case render::DisplayItem::Kind::label: {
        const auto& label = static_cast<const player::Label&>(*item.widget);
        const player::Material* found = player_.assets().material(label.material());
        const player::Material material = found != nullptr ? *found : player::Material{};
        if (material.outline_width > 0.0F) refuse("a label with an outline");
        add_text(item, render::Ink::from(material.face, label.color()), clip);
        break;
      }
    }
    if (item.caret) refuse("a caret");
  }

  [[nodiscard]] std::string svg() const {
    std::ostringstream out;
    out << "<svg id=\"launch\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << canvas_width << " "
        << canvas_height << "\" preserveAspectRatio=\"xMidYMid meet\" aria-hidden=\"true\" focusable=\"false\">";
    if (!glyphs_.empty() || !clips_.empty()) {
      out << "<defs>";
      for (const auto& [id, data] : glyphs_) out << "<path id=\"" << id << "\" d=\"" << data << "\"/>";
      for (const auto& [id, rect] : clips_) out << "<clipPath id=\"" << id << "\">" << rect << "</clipPath>";
      out << "</defs>";
    }
    out << body_.str() << "</svg>\n";
    return out.str();
  }

 private:
  [[noreturn]] static void refuse(const std::string& what) {
    throw std::runtime_error("the first screen shows " + what + ", which the launch picture does not draw");
  }

  // Items cut to less than the whole picture draw through a clip path of that rect.
  std::string clip_of(const render::DisplayItem& item) {
    const render::PixelRect whole{0, 0, canvas_width, canvas_height};
    if (item.reach.intersect(whole) == item.reach.intersect(item.clip)) return "";
    const render::PixelRect& c = item.clip;
    const std::string rect = "<rect x=\"" + std::to_string(c.x0) + "\" y=\"" + std::to_string(c.y0) + "\" width=\"" +
                             std::to_string(c.width()) + "\" height=\"" + std::to_string(c.height()) + "\"/>";
    const std::string id = id_of('c', clips_.size());
    clips_.emplace_back(id, rect);
    return " clip-path=\"url(#" + id + ")\"";
  }

  void add_image(const render::DisplayItem& item, const std::string& clip) {
    const auto& image = static_cast<const player::Image&>(*item.widget);
    const render::Ink body = render::Ink::from(image.color());
    if (body.a == 0) return;
    const player::Sprite* sprite = image.sprite().empty() ? nullptr : player_.assets().sprite(image.sprite());
    const render::SpriteShape shape = render::SpriteShape::of(sprite, {item.local.width, item.local.height});
    const player::Rect& r = item.local;
    body_ << "<g transform=\"" << matrix(item) << "\"" << clip << ">";
    if (shape.plain_rectangle()) {
      body_ << "<rect x=\"" << number(r.x) << "\" y=\"" << number(r.y) << "\" width=\"" << number(r.width)
            << "\" height=\"" << number(r.height) << "\" " << paint(body) << "/>";
    } else if (const std::optional<render::SpriteShape::CircularStroke> stroke = shape.circular_stroke()) {
      add_stroke(*stroke, {r.x + r.width / 2.0F, r.y + r.height / 2.0F}, body);
    } else {
      refuse("the sprite shape \"" + sprite->shape + "\"");
    }
    body_ << "</g>";
  }

  // In the object's space, y up: from the left end over the top to the right one.
  void add_stroke(const render::SpriteShape::CircularStroke& stroke, player::Vec2 centre, render::Ink ink) {
    const std::string colour = paint(ink, "stroke");
    const std::string width = number(2.0F * stroke.half_width);
    if (stroke.reach >= std::numbers::pi_v<float>) {
      body_ << "<circle cx=\"" << number(centre.x) << "\" cy=\"" << number(centre.y) << "\" r=\""
            << number(stroke.radius) << "\" fill=\"none\" " << colour << " stroke-width=\"" << width << "\"/>";
      return;
    }
    const float side = std::sin(stroke.reach) * stroke.radius;
    const float height = std::cos(stroke.reach) * stroke.radius;
    const bool large = stroke.reach > std::numbers::pi_v<float> / 2.0F;
    body_ << "<path d=\"M" << number(centre.x - side) << " " << number(centre.y + height) << "A"
          << number(stroke.radius) << " " << number(stroke.radius) << " 0 " << (large ? 1 : 0) << " 0 "
          << number(centre.x + side) << " " << number(centre.y + height) << "\" fill=\"none\" " << colour
          << " stroke-width=\"" << width << "\" stroke-linecap=\"round\"/>";
  }

  void add_text(const render::DisplayItem& item, render::Ink ink, const std::string& clip) {
    if (!item.shows_text || item.layout == nullptr || ink.a == 0) return;
    const text::TextLayout& layout = *item.layout;
    const render::TextPainter::Placement& at = item.placement;
    const float per_unit =
        layout.size() * at.scale / static_cast<float>(std::max(layout.face().metrics().units_per_em, 1));
    body_ << "<g " << paint(ink) << clip << ">";
    for (const text::TextLayout::Line& line : layout.lines()) {
      const float baseline = static_cast<float>(item.origin.y) + at.origin.y + line.baseline * at.scale;
      for (const text::TextLayout::Glyph& glyph : layout.glyphs_of(line)) {
        const float pen = static_cast<float>(item.origin.x) + at.origin.x + glyph.x * at.scale;
        body_ << "<use href=\"#" << glyph_id(layout.face(), glyph.index) << "\" transform=\"matrix(" << number(per_unit)
              << " 0 0 " << number(-per_unit) << " " << number(pen) << " " << number(baseline) << ")\"/>";
      }
    }
    body_ << "</g>";
  }

  std::string glyph_id(text::Face& face, std::uint32_t index) {
    const auto key = std::make_pair(face.name(), index);
    const auto known = glyph_ids_.find(key);
    if (known != glyph_ids_.end()) return known->second;
    const std::string id = id_of('g', glyph_ids_.size());
    glyph_ids_.emplace(key, id);
    FT_FaceRec_& ft = face.sized_to(64 * 64);
    if (FT_Load_Glyph(&ft, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        ft.glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
      throw std::runtime_error("glyph " + std::to_string(index) + " of " + face.name() + " has no outline");
    }
    glyphs_.emplace_back(id, OutlinePath::of(ft.glyph->outline));
    return id;
  }

  const player::Player& player_;
  std::ostringstream body_;
  std::map<std::pair<std::string, std::uint32_t>, std::string> glyph_ids_;
  std::vector<std::pair<std::string, std::string>> glyphs_;
  std::vector<std::pair<std::string, std::string>> clips_;
};

std::string first_frame_as_svg() {
  const ScratchFolder scratch;
  host::Host::Setup setup;
  setup.app = genesis::reader_app();
  setup.data_directory = scratch.path() / setup.app.data_folder;
  setup.log = [](player::LogLevel level, std::string_view line) {
    if (level != player::LogLevel::info) std::cerr << "genesis_launch: " << line << "\n";
  };
  host::Host host(std::move(setup));
  host.build_first_screen();
  const player::Player& player = host.player();
  text::Typesetter typesetter(host.fonts());
  render::LayoutCache layouts(typesetter);
  const render::CanvasMapping mapping(canvas_width, canvas_height);
  render::SceneRecorder recorder(player, mapping, layouts, {0, 0, canvas_width, canvas_height});
  recorder.record(player.active_screen());
  recorder.record(player.survivors());
  recorder.record(player.scene().overlay());
  const render::SceneRecord scene = recorder.take();
  if (scene.items.empty() || !scene.items.front().cover.contains(mapping.content())) {
    throw std::runtime_error("the first screen's first item does not cover the whole canvas in one colour");
  }
  LaunchPicture picture(player);
  for (const render::DisplayItem& item : scene.items) picture.add(item);
  return picture.svg();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: genesis_launch FILE.svg\n";
    return 2;
  }
  try {
    const std::string svg = first_frame_as_svg();
    std::ofstream out(argv[1], std::ios::binary);
    out << svg;
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[1]);
  } catch (const std::exception& failure) {
    std::cerr << "genesis_launch: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
