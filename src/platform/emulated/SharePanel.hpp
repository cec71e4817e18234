#pragma once
// The share sheet of a backend without a system one (the desktop, a browser without a share
// function): a panel drawn over the app when a share request starts, titled
// "Compartilhar". It shows the shared text wrapped, scrolled by the wheel or a drag, and offers
// "Copiar", which puts the text on the system clipboard, and "Fechar"; Escape or a press beside
// the panel closes it too. While it is up it takes all of the pointer, wheel and key input; the
// app goes on running its frames underneath. The text is only ever set as text.
//
// Places are canvas units, y up, as for the app's screens, so the panel scales with the window.
// The panel is as tall as its text needs, up to a height past which the text scrolls, and
// stands in the middle of the canvas.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/emulated/EmulatedAndroid.hpp"
#include "player/Input.hpp"
#include "player/Math.hpp"
#include "render/Picture.hpp"

namespace player {
class Clipboard;
}
namespace text {
class FontLibrary;
}

namespace platform {

class SharePanel {
 public:
  struct Layout {
    player::Rect card;
    player::Rect title;
    player::Rect text;
    player::Rect copy_button;
    player::Rect close_button;

    // The places for a text box of this height, kept between the least and the most.
    static Layout for_text_height(float height);
  };
  static constexpr float least_text_height = 90.0F;
  static constexpr float most_text_height = 740.0F;
  // Canvas units the text moves for one notch of the wheel.
  static constexpr float wheel_step = 90.0F;

  explicit SharePanel(player::Clipboard& clipboard);
  ~SharePanel();
  SharePanel(const SharePanel&) = delete;
  SharePanel& operator=(const SharePanel&) = delete;

  void show(const SharedText& shared);
  void close();
  // Puts the text on the clipboard; a refusal is shown on the button.
  void copy();

  [[nodiscard]] bool shown() const { return shown_; }
  // What the copy button says: "Copiar", then "Copiado" or "Não copiado".
  [[nodiscard]] const char* copy_label() const;
  [[nodiscard]] const std::string& text() const { return text_; }
  // How far the text is scrolled, from 0 (its top) to the text's height past the box.
  [[nodiscard]] float scroll() const { return scroll_; }
  // Counts every change of what the panel shows.
  [[nodiscard]] std::uint64_t revision() const { return revision_; }
  // Where things are since the last picture: the tallest panel before the text was measured.
  [[nodiscard]] const Layout& layout() const { return layout_; }

  // Takes the frame's input while the panel is up.
  void handle(const player::FrameInput& input);
  // Draws the panel over a picture of the app; the fonts must outlive the panel.
  void draw(render::Picture& picture, text::FontLibrary& fonts);

 private:
  struct Tools;
  enum class Copy { not_yet, done, refused };

  void press(player::Vec2 at);
  void move(player::Vec2 at);
  void release(player::Vec2 at);
  void scroll_by(float distance);
  void changed() { ++revision_; }

  player::Clipboard& clipboard_;
  std::unique_ptr<Tools> tools_;
  std::string text_;
  bool shown_ = false;
  float scroll_ = 0.0F;
  float scroll_limit_ = 0.0F;
  Layout layout_ = Layout::for_text_height(most_text_height);
  Copy copied_ = Copy::not_yet;
  std::optional<player::Vec2> pressed_at_;
  std::optional<player::Vec2> dragged_to_;
  std::uint64_t revision_ = 0;
};

}  // namespace platform
