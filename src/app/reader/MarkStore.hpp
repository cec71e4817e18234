#pragma once
// The reader's marks, kept apart from the settings (which are cleared whenever the bookmark is
// saved): a highlight colour and a note per verse, each stamped with the time it last changed.
// They live in one file of their own format, {"format": "genesis-marks", "version": 1, "marks":
// [...]}, read once when the store opens and written whole on every change (a new file, renamed
// over the old one, the folder synced), so a crash during a save leaves the old marks or the new.
// A missing file is no marks. A file that cannot be used (damaged, of another version, too large)
// is set aside next to it under a name of its own with one log line, and the store starts empty;
// one that cannot even be set aside is left as it is and never saved over. A save killed midway
// leaves a temporary file beside it, which the next opening removes.
//
// Marks taken along to another device come back through merge(): a verse marked on one side only
// is added, and a verse marked on both keeps the mark with the later time stamp (the stored one
// when the two are stamped alike).

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace player {
class Log;
}

namespace reader {

class MarkStore {
 public:
  struct Mark {
    std::optional<std::int32_t> colour;  // 0 to colours - 1; none: not highlighted
    std::string note;
    std::int64_t time = 0;  // seconds since the epoch of the last change
    bool operator==(const Mark&) const = default;
  };
  // Chapter and verse, both from 1.
  using Verse = std::pair<std::int32_t, std::int32_t>;
  using Marks = std::map<Verse, Mark>;

  // What a merge did: verses newly marked, verses whose colour or note it changed, and marks it
  // found already as they were (or stored later than the ones it brought).
  struct Merged {
    std::vector<Verse> added;
    std::vector<Verse> changed;
    std::size_t kept = 0;
  };

  static constexpr std::int32_t colours = 4;
  static constexpr std::int32_t version = 1;
  static constexpr const char* file_name = "marcas.json";
  static constexpr std::size_t largest_file = 8 * 1024 * 1024;
  // Characters (code points) a note keeps.
  static constexpr std::size_t longest_note = 2000;

  // The log takes what opening the file finds; the store keeps no hold of it.
  MarkStore(std::filesystem::path file, const player::Log& log);

  // Gives the verses of one chapter the colour, or takes it away when every one of them has it
  // already; answers whether it was taken away. Throws player::Failure when the file cannot be
  // written; the marks in memory then stay as the file holds them.
  bool highlight(std::int32_t chapter, const std::vector<std::int32_t>& verses, std::int32_t colour, std::int64_t time);
  [[nodiscard]] std::optional<std::int32_t> colour(std::int32_t chapter, std::int32_t verse) const;
  // Writes the verse's note, cut to its first longest_note characters; an empty note deletes it,
  // and with it the mark when the verse has no colour either. Throws as highlight does.
  void write_note(std::int32_t chapter, std::int32_t verse, std::string note, std::int64_t time);
  // The verse's note; empty when it has none.
  [[nodiscard]] const std::string& note(std::int32_t chapter, std::int32_t verse) const;
  [[nodiscard]] const Marks& marks() const { return marks_; }
  // Counts the changes since the store opened, so that what shows the marks knows when to redo it.
  [[nodiscard]] std::uint64_t revision() const { return revision_; }
  // Every mark in book order, as {"chapter", "verse", "colour" (null when none), "note", "time"}.
  [[nodiscard]] nlohmann::json items() const;
  // The whole marks file, as the store writes it.
  [[nodiscard]] std::string document() const;

  // The marks of a marks file's content, read as strictly as the store reads its own file; throws
  // std::runtime_error saying why it is none (not JSON, another format or version, a bad value).
  static Marks parse(const std::string& content);
  // The same for a file, which may be at most largest_file bytes.
  static Marks parse_file(const std::filesystem::path& file);
  // Throws std::runtime_error naming a mark on a verse that the book does not have. The store's
  // own file may hold one (the list passes it over), but a file to import is refused for it.
  static void check_verses(const Marks& marks);

  // Takes in marks from elsewhere and saves them. Throws player::Failure, with the marks in memory
  // and on disk as they were, when the file cannot be written (or is kept off the disk).
  Merged merge(const Marks& incoming);

 private:
  void load(const player::Log& log);
  void save();
  // Saves, or puts the marks back as they were before the change when the file cannot be written.
  void save_or_restore(const std::map<Verse, Mark>& before);
  void set_aside(const std::string& why, const player::Log& log);

  std::filesystem::path file_;
  Marks marks_;
  // A file that could be neither read nor set aside is never written over.
  bool keep_off_disk_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace reader
