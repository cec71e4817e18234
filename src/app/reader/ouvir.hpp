#pragma once
// Reading aloud from the selection bar: "ButtonOuvir" reads the selected verses in selection
// order with the platform's voice, marks the verse being read in a colour of the look in force
// and scrolls it into view; a second press stops. The reading also stops when the bar closes
// and when the page goes. Speaking runs away from the main thread; its progress comes back
// through the player's hand-over. When there is no voice, or the reading cannot start (no
// sound device), the button reads "Sem som" for two seconds and the reason goes to the log.

#include <cstdint>
#include <string>
#include <vector>

#include "book/Book.hpp"
#include "player/Controller.hpp"
#include "player/LookStamp.hpp"
#include "player/Math.hpp"

namespace player {
class Speech;
}

namespace reader {

class ouvir final : public player::Controller {
 public:
  static constexpr std::string_view listen_button = "ButtonOuvir";
  [[nodiscard]] std::vector<std::string_view> required_objects() const override {
    return {listen_button, "PanelScroolView", "Panel2"};
  }

  ouvir() = default;
  ~ouvir() override;
  ouvir(const ouvir&) = delete;
  ouvir& operator=(const ouvir&) = delete;

  void preset(std::string_view field, const player::FieldValue& value) override;
  void on_create() override;
  void on_frame() override;
  void Clickouvir();

  std::int32_t velocidade = 160;     // words a minute (design data)
  bool lendo = false;                // a reading is under way
  std::vector<std::int32_t> versos;  // the verses read, in order; 0 for one of another chapter
  std::int32_t marcado = 0;          // the verse marked as being read; 0: none
  bool semsom = false;               // the button says that reading aloud cannot be done

 private:
  void start_reading();
  void stop_reading();
  void mark(std::uint64_t reading, std::size_t line);
  void end(std::uint64_t reading);
  void unmark();
  void say_no_sound();
  void restyle();
  [[nodiscard]] bool same_chapter() const;

  player::Speech* voice_ = nullptr;
  std::uint64_t reading_ = 0;   // numbers the readings, so that news of an old one is let go
  std::uint64_t no_sound_ = 0;  // numbers the times "Sem som" was shown; only the last one ends it
  book::ChapterRef chapter_;    // the chapter shown when the reading started
  player::LookStamp styled_;
};

}  // namespace reader
