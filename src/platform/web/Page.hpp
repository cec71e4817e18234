#pragma once
// The page around the program (page/genesis-page.js), as the browser backend calls it: the canvas,
// the persistent storage, the hidden text field, the accessible copy of the screen, tabs, the
// clipboard and the console. Every call runs on the main thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "player/Log.hpp"
#include "player/services/FileExchange.hpp"
#include "render/PixelRect.hpp"

namespace web::page {

struct CssRect {
  float x = 0.0F;
  float y = 0.0F;
  float width = 0.0F;
  float height = 0.0F;
};

// The canvas's size in CSS pixels and the device's pixels per CSS pixel.
struct Viewport {
  double css_width = 0.0;
  double css_height = 0.0;
  double pixel_ratio = 1.0;
};
[[nodiscard]] Viewport viewport();

// Shows a rect of an RGBA picture of the content alone (rows from the top, `width` pixels each)
// at the canvas's own pixel size; the rest of the canvas keeps what it showed. The canvas is
// placed where the content lies in the page's whole width of `window_width` device pixels; the
// page shows the letterbox around it in its own colour, which is the renderer's.
void show_picture(const std::uint8_t* rgba, int width, const render::PixelRect& changed,
                  const render::PixelRect& content, int window_width);

// The value kept under the key, or none when there is none or the storage is not available.
[[nodiscard]] std::optional<std::string> storage_read(std::string_view key);
// False when the browser refused it; the value under the key is then the old one, whole.
bool storage_write(std::string_view key, std::string_view text);

// From now on, each time the file is renamed over or renamed away, its content is stored under
// the key; a file renamed away to FILE.SUFFIX (set aside as damaged) moves to KEY.SUFFIX and
// leaves KEY, or is dropped with a line when it does not fit.
void store_replacements(std::string_view file, std::string_view key);

// Brings the hidden text field over a part of the screen and gives it the keyboard.
void focus_typing(const CssRect& where, std::string_view label);
void blur_typing();

// The accessible copy of the screen, as a JSON report (see AccessibleMirror).
void update_mirror(std::string_view report);
// Moves the copy's elements, which are those of the last report: x, y, width and height of each in
// turn, in tenths of CSS pixels.
void move_mirror(std::span<const std::int32_t> places);

// Whether the keyboard is on an element of the accessible copy, whose own keys press it.
[[nodiscard]] bool copy_has_focus();

// The program has ended: the page says so.
void close();
// The program could not start: the page says why.
void stop(std::string_view reason);

void open_tab(std::string_view url);
// Hands a text to the browser's share function; false where there is none. A share the browser
// turns down later (other than by the user) comes back as genesis_web_share_refused.
bool share(std::string_view subject, std::string_view text);
// False when the browser has no clipboard for scripts.
bool copy_text(std::string_view text);

// Downloads the bytes as a file of that name and media type; false where the browser refused.
bool offer_file(std::string_view name, std::string_view media_type, std::string_view bytes);
// Opens the browser's file chooser for one file of those kinds. Once the person has picked one,
// the page reads it (one of more than `most` bytes is not read: its error says so) and calls
// genesis_web_file_picked(asked); nothing comes when they give up.
void pick_file(std::string_view kinds, std::size_t most, int asked);
// The file that the page last read, taken from it.
[[nodiscard]] player::FileExchange::Picked take_picked();

// One line on the browser's console.
void console_line(player::LogLevel level, std::string_view line);

}  // namespace web::page
