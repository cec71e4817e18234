/*
 * Carries calls between the player and the browser page, mostly through the page's GenesisPage
 * object. The EM_JS bodies are JavaScript that reads its arguments from WebAssembly memory; the
 * functions after them wrap these in C++ types. Text goes out as a pointer and a byte length,
 * since a string_view need not end in a NUL, and comes back as a block that the script allocates
 * and the C++ side frees. store_replacements has a lasting effect: it wraps the file system's
 * rename.
 */
#include "platform/web/Page.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>

namespace web::page {
namespace {

// NOLINTBEGIN: the bodies below are JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, js_show_picture, (const std::uint8_t* rgba, int width, int height, int x, int y, int w, int h,
                              int content_x, int content_y, int window_width), {
  GenesisPage.blit(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, x, y, w, h,
                   content_x, content_y, window_width);
});

// Null when the page has no text for the key, which keeps an empty stored text distinct from none.
// The block is sized in UTF-8 bytes, not characters: "ação" has 4 characters but takes 6 bytes and
// a terminator, 7 in all.
EM_JS(char*, js_storage_read, (const char* key, int key_length), {
  const text = GenesisPage.storageRead(UTF8ToString(key, key_length));
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

EM_JS(int, js_storage_write, (const char* key, int key_length, const char* text, int text_length), {
  return GenesisPage.storageWrite(UTF8ToString(key, key_length), UTF8ToString(text, text_length)) ? 1 : 0;
});

// A save renames its temporary file over the file: the file system's rename is where to look.
EM_JS(void, js_store_replacements, (const char* file, int file_length, const char* key, int key_length), {
  const path = UTF8ToString(file, file_length);
  const storageKey = UTF8ToString(key, key_length);
  const rename = FS.rename;
  FS.rename = (from, to) => {
    rename(from, to);
    if (to === path) {
      // Comes after the real rename, so one that throws leaves storage untouched; by now the file
      // can be read only under its new name.
      GenesisPage.storageWrite(storageKey, FS.readFile(to, { encoding: "utf8" }));
    } else if (from === path && to.startsWith(path + ".")) {
      // The file was moved aside, and its key gets the same ending: with file "/save" and key "s",
      // a move to "/save.bad" passes "s.bad".
      GenesisPage.storageSetAside(storageKey, storageKey + to.slice(path.length), FS.readFile(to, { encoding: "utf8" }));
    }
  };
});

EM_JS(void, js_focus_typing, (float x, float y, float width, float height, const char* label, int length), {
  GenesisPage.focusTyping(x, y, width, height, UTF8ToString(label, length));
});

EM_JS(void, js_blur_typing, (), { GenesisPage.blurTyping(); });

EM_JS(void, js_update_mirror, (const char* report, int length), {
  GenesisPage.updateMirror(UTF8ToString(report, length));
});

// The shift turns a byte address into an index of 32-bit numbers: address 4096 is index 1024.
// subarray is a view of the heap, not a copy, so it is good only while the caller's numbers stay
// in place.
EM_JS(void, js_move_mirror, (const std::int32_t* places, int count), {
  GenesisPage.moveMirror(HEAP32.subarray(places >> 2, (places >> 2) + count));
});

EM_JS(void, js_close, (), { GenesisPage.close(); });

EM_JS(void, js_stop, (const char* reason, int length), { GenesisPage.stop(UTF8ToString(reason, length)); });

EM_JS(int, js_copy_has_focus, (), { return GenesisPage.copyHasFocus() ? 1 : 0; });

EM_JS(void, js_open_tab, (const char* url, int length), { GenesisPage.openTab(UTF8ToString(url, length)); });

EM_JS(int, js_share, (const char* subject, int subject_length, const char* text, int text_length), {
  return GenesisPage.share(UTF8ToString(subject, subject_length), UTF8ToString(text, text_length)) ? 1 : 0;
});

EM_JS(int, js_copy_text, (const char* text, int length), {
  return GenesisPage.copyText(UTF8ToString(text, length)) ? 1 : 0;
});

EM_JS(void, js_console_line, (int error, const char* line, int length), {
  const text = UTF8ToString(line, length);
  if (error) {
    console.error(text);
  } else {
    console.info(text);
  }
});

// slice copies the bytes out of the heap, so the page can still use them once the caller's buffer
// is gone.
EM_JS(int, js_offer_file, (const char* name, int name_length, const char* type, int type_length,
                          const std::uint8_t* bytes, int length), {
  return GenesisPage.offerFile(UTF8ToString(name, name_length), UTF8ToString(type, type_length),
                               HEAPU8.slice(bytes, bytes + length)) ? 1 : 0;
});

EM_JS(void, js_pick_file, (const char* kinds, int kinds_length, double most, int asked), {
  GenesisPage.pickFile(UTF8ToString(kinds, kinds_length), most, asked);
});

EM_JS(int, js_picked_length, (), { return GenesisPage.picked().bytes.length; });

EM_JS(void, js_picked_bytes, (std::uint8_t* into), { HEAPU8.set(GenesisPage.picked().bytes, into); });

EM_JS(char*, js_picked_text, (int error), {
  const picked = GenesisPage.picked();
  const text = error ? picked.error : picked.name;
  const size = lengthBytesUTF8(text) + 1;
  const copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

EM_JS(double, js_pixel_ratio, (), { return window.devicePixelRatio || 1; });
// clang-format on
// NOLINTEND

int length_of(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

Viewport viewport() {
  Viewport result;
  emscripten_get_element_css_size("#screen", &result.css_width, &result.css_height);
  result.pixel_ratio = js_pixel_ratio();
  return result;
}

void show_picture(const std::uint8_t* rgba, int width, const render::PixelRect& changed,
                  const render::PixelRect& content, int window_width) {
  // changed is measured from the content's own corner, so it is clipped to a box that starts at 0,
  // 0: in a content 400 wide, a change from x 390 to 420 is cut to 10 columns. The content's own
  // position is passed separately.
  const render::PixelRect cut = changed.intersect({0, 0, content.width(), content.height()});
  if (!cut.empty()) {
    js_show_picture(rgba, width, content.height(), cut.x0, cut.y0, cut.width(), cut.height(), content.x0, content.y0,
                    window_width);
  }
}

std::optional<std::string> storage_read(std::string_view key) {
  // Allocated by the script with malloc, so it must be released with free, not delete.
  const std::unique_ptr<char, decltype(&std::free)> text(js_storage_read(key.data(), length_of(key)), &std::free);
  if (!text) return std::nullopt;
  return std::string(text.get());
}

bool storage_write(std::string_view key, std::string_view text) {
  return js_storage_write(key.data(), length_of(key), text.data(), length_of(text)) != 0;
}

bool offer_file(std::string_view name, std::string_view media_type, std::string_view bytes) {
  return js_offer_file(name.data(), length_of(name), media_type.data(), length_of(media_type),
                       reinterpret_cast<const std::uint8_t*>(bytes.data()), length_of(bytes)) != 0;
}

// most crosses as a double because a limit of 2 GiB or more would not fit in an int.
void pick_file(std::string_view kinds, std::size_t most, int asked) {
  js_pick_file(kinds.data(), length_of(kinds), static_cast<double>(most), asked);
}

player::FileExchange::Picked take_picked() {
  const auto text = [](int error) {
    const std::unique_ptr<char, decltype(&std::free)> copy(js_picked_text(error), &std::free);
    return std::string(copy.get());
  };
  // The string gets its full length here because the script writes straight into its memory.
  // Length and bytes come from separate calls, so the page must answer with the same file
  // throughout.
  player::FileExchange::Picked picked{text(0), std::string(static_cast<std::size_t>(js_picked_length()), '\0'),
                                      text(1)};
  if (!picked.bytes.empty()) js_picked_bytes(reinterpret_cast<std::uint8_t*>(picked.bytes.data()));
  return picked;
}

void store_replacements(std::string_view file, std::string_view key) {
  js_store_replacements(file.data(), length_of(file), key.data(), length_of(key));
}

void focus_typing(const CssRect& where, std::string_view label) {
  js_focus_typing(where.x, where.y, where.width, where.height, label.data(), length_of(label));
}

void blur_typing() { js_blur_typing(); }

void update_mirror(std::string_view report) { js_update_mirror(report.data(), length_of(report)); }

// Four numbers an element, in the order of the last report given to update_mirror: 2 elements make
// 8 numbers. It carries no ids, so a changed set of elements needs a new report instead.
void move_mirror(std::span<const std::int32_t> places) {
  js_move_mirror(places.data(), static_cast<int>(places.size()));
}

bool copy_has_focus() { return js_copy_has_focus() != 0; }

void close() { js_close(); }

void stop(std::string_view reason) { js_stop(reason.data(), length_of(reason)); }

void open_tab(std::string_view url) { js_open_tab(url.data(), length_of(url)); }

bool share(std::string_view subject, std::string_view text) {
  return js_share(subject.data(), length_of(subject), text.data(), length_of(text)) != 0;
}

bool copy_text(std::string_view text) { return js_copy_text(text.data(), length_of(text)) != 0; }

void console_line(player::LogLevel level, std::string_view line) {
  js_console_line(level == player::LogLevel::error ? 1 : 0, line.data(), length_of(line));
}

}  // namespace web::page
