/*
 * Keeps the marks in a map ordered by chapter and verse, filled from the file by the constructor.
 * Each change takes the same path: copy the map, alter it, then call save_or_restore(), which
 * writes the whole document and either counts a new revision or puts the copy back. Reading is all
 * or nothing: parse() builds a separate map and throws at the first bad value, so no half-read
 * file reaches marks_. Marks from elsewhere use the same parser and enter through merge().
 */
#include "app/reader/MarkStore.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "book/BookText.hpp"
#include "player/Failure.hpp"
#include "player/Log.hpp"
#include "player/WholeFile.hpp"

namespace reader {
namespace {

constexpr const char* format_name = "genesis-marks";

// A bare name such as "marcas.json" has an empty parent path, which cannot be opened as a folder;
// "." stands for it.
std::filesystem::path folder_of(const std::filesystem::path& file) {
  return file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
}

// The rename that made the new file is only kept once the folder's entry is on the disk too.
void sync_folder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place by now, so a folder that cannot be opened does not make the
  // save fail.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string read_whole(const std::filesystem::path& file, std::size_t most) {
  std::error_code failed;
  const std::filesystem::file_status status = std::filesystem::status(file, failed);
  if (!std::filesystem::exists(status)) throw std::runtime_error("there is no such file");
  // Checked before opening, since opening a pipe, for one, could wait without end.
  if (!std::filesystem::is_regular_file(status)) throw std::runtime_error("it is not a regular file");
  // The size is checked before any content is read into memory.
  if (std::filesystem::file_size(file) > most) {
    throw std::runtime_error("it is larger than " + std::to_string(most) + " bytes");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("it cannot be opened: ") + std::strerror(errno));
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::int32_t whole_number(const nlohmann::json& mark, const char* key, std::int32_t least, std::int32_t most) {
  const nlohmann::json& value = mark.at(key);
  // The range is tested in 64 bits before narrowing, so 4294967297 is refused and does not turn
  // into 1. A number written as 3.0 is a float in JSON and is refused too.
  if (!value.is_number_integer() || value.get<std::int64_t>() < least || value.get<std::int64_t>() > most) {
    throw std::runtime_error(std::string("a mark's \"") + key + "\" is not a whole number from " +
                             std::to_string(least) + " to " + std::to_string(most));
  }
  return value.get<std::int32_t>();
}

// The bytes of the first `count` characters: a character starts at every byte that does not
// continue a UTF-8 sequence, so a cut never falls inside one.
std::size_t bytes_of_characters(const std::string& text, std::size_t count) {
  // With "é!" and a count of 1, byte 0 starts the first character, byte 1 continues it and byte 2
  // starts the second, so the answer is 2. A text with no more than `count` characters gives its
  // full size.
  std::size_t seen = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0U) == 0x80U) continue;
    if (seen == count) return at;
    ++seen;
  }
  return text.size();
}

// A chapter of the book, and a verse number no chapter goes past.
MarkStore::Verse verse_of(const nlohmann::json& mark) {
  return {whole_number(mark, "chapter", 1, book::chapter_count), whole_number(mark, "verse", 1, 200)};
}

MarkStore::Mark mark_of(const nlohmann::json& entry) {
  if (!entry.is_object()) throw std::runtime_error("a mark is not an object");
  MarkStore::Mark mark;
  // Null is the only way to say "no colour"; a missing key makes at() throw.
  if (!entry.at("colour").is_null()) mark.colour = whole_number(entry, "colour", 0, MarkStore::colours - 1);
  const nlohmann::json& note = entry.at("note");
  if (!note.is_string()) throw std::runtime_error("a mark's \"note\" is not a text");
  mark.note = note.get<std::string>();
  // The cut falls short of the end only when there is a character past the limit, so a note of
  // exactly 2000 characters passes.
  if (bytes_of_characters(mark.note, MarkStore::longest_note) < mark.note.size()) {
    throw std::runtime_error("a mark's \"note\" is longer than " + std::to_string(MarkStore::longest_note) +
                             " characters");
  }
  const nlohmann::json& time = entry.at("time");
  if (!time.is_number_integer() || time.get<std::int64_t>() < 0) {
    throw std::runtime_error("a mark's \"time\" is not a whole number of seconds from 0");
  }
  mark.time = time.get<std::int64_t>();
  // Keeps the rule that the changing methods also keep by erasing: no mark without both colour and
  // note.
  if (!mark.colour && mark.note.empty()) throw std::runtime_error("a mark has neither a colour nor a note");
  return mark;
}

}  // namespace

MarkStore::MarkStore(std::filesystem::path file, const player::Log& log) : file_(std::move(file)) { load(log); }

bool MarkStore::highlight(std::int32_t chapter, const std::vector<std::int32_t>& verses, std::int32_t colour,
                          std::int64_t time) {
  // Decided before anything changes, as the loop below alters what colour() answers. If verse 3
  // has colour 2 and verse 5 has none, choosing 2 gives it to both; choosing 2 again takes it from
  // both. An empty list counts as not having it.
  const bool all_have_it = !verses.empty() && std::all_of(verses.begin(), verses.end(), [&](std::int32_t verse) {
    return this->colour(chapter, verse) == colour;
  });
  const std::map<Verse, Mark> before = marks_;
  for (const std::int32_t verse : verses) {
    Mark& mark = marks_[{chapter, verse}];
    mark.colour = all_have_it ? std::nullopt : std::optional(colour);
    mark.time = time;
    // A note keeps the mark alive without its colour. The reference `mark` is dead after the
    // erase.
    if (!mark.colour && mark.note.empty()) marks_.erase({chapter, verse});
  }
  save_or_restore(before);
  return all_have_it;
}

void MarkStore::write_note(std::int32_t chapter, std::int32_t verse, std::string note, std::int64_t time) {
  note.resize(bytes_of_characters(note, longest_note));
  const auto found = marks_.find({chapter, verse});
  // Compared after the cut, so text that differs only past the limit is no change. An unchanged
  // note keeps its old time stamp and causes no save.
  if (found == marks_.end() ? note.empty() : found->second.note == note) return;
  // Copied before the [] below, which inserts an empty mark for a verse that has none.
  const std::map<Verse, Mark> before = marks_;
  Mark& mark = marks_[{chapter, verse}];
  mark.note = std::move(note);
  mark.time = time;
  if (!mark.colour && mark.note.empty()) marks_.erase({chapter, verse});
  save_or_restore(before);
}

const std::string& MarkStore::note(std::int32_t chapter, std::int32_t verse) const {
  // Gives unmarked verses something lasting to refer to. For a marked verse the reference holds
  // only while its mark stays in the map.
  static const std::string none;
  const auto found = marks_.find({chapter, verse});
  return found == marks_.end() ? none : found->second.note;
}

std::optional<std::int32_t> MarkStore::colour(std::int32_t chapter, std::int32_t verse) const {
  const auto found = marks_.find({chapter, verse});
  return found == marks_.end() ? std::nullopt : found->second.colour;
}

nlohmann::json MarkStore::items() const {
  nlohmann::json items = nlohmann::json::array();
  for (const auto& [verse, mark] : marks_) {
    // The keys must match those that verse_of() and mark_of() read, or the store would refuse its
    // own file.
    items.push_back({{"chapter", verse.first},
                     {"verse", verse.second},
                     {"colour", mark.colour ? nlohmann::json(*mark.colour) : nlohmann::json(nullptr)},
                     {"note", mark.note},
                     {"time", mark.time}});
  }
  return items;
}

void MarkStore::load(const player::Log& log) {
  // Runs before the check for the file, so leftovers go even when no marks file exists.
  player::WholeFile::remove_leftovers(file_);
  std::error_code failed;
  // Looks at the link itself, so a link to nothing counts as a file: reading it fails and it is
  // set aside.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file_, failed))) return;
  try {
    marks_ = parse_file(file_);
  } catch (const std::exception& damage) {
    marks_.clear();
    set_aside(damage.what(), log);
  }
}

MarkStore::Marks MarkStore::parse(const std::string& content) {
  const nlohmann::json document = nlohmann::json::parse(content);
  // The object test must come first, as value() throws on any other kind of JSON.
  if (!document.is_object() || document.value("format", "") != format_name) {
    throw std::runtime_error("it is not a marks file");
  }
  const nlohmann::json& found = document.at("version");
  if (!found.is_number_integer() || found.get<std::int64_t>() != version) {
    throw std::runtime_error("its version " + found.dump() + " is not " + std::to_string(version));
  }
  const nlohmann::json& entries = document.at("marks");
  if (!entries.is_array()) throw std::runtime_error("its \"marks\" is not a list");
  Marks marks;
  for (const nlohmann::json& entry : entries) {
    Mark mark = mark_of(entry);
    if (!marks.emplace(verse_of(entry), std::move(mark)).second) throw std::runtime_error("a verse is marked twice");
  }
  return marks;
}

void MarkStore::check_verses(const Marks& marks) {
  for (const auto& [verse, mark] : marks) {
    // Entry 0 of a chapter is its heading, so 26 entries mean 25 verses.
    const auto verses = static_cast<std::int32_t>(book::chapter_text(verse.first).size()) - 1;
    if (verse.second > verses) {
      throw std::runtime_error("it marks verse " + std::to_string(verse.second) + " of chapter " +
                               std::to_string(verse.first) + ", which has " + std::to_string(verses) + " verses");
    }
  }
}

MarkStore::Marks MarkStore::parse_file(const std::filesystem::path& file) {
  return parse(read_whole(file, largest_file));
}

MarkStore::Merged MarkStore::merge(const Marks& incoming) {
  // The other changes carry on in memory when the disk is off limits, but a merge refuses before
  // touching any mark.
  if (keep_off_disk_) {
    throw player::Failure("cannot save the marks to " + file_.string() +
                          ": the file there could not be read or set aside");
  }
  Merged merged;
  const Marks before = marks_;
  for (const auto& [verse, mark] : incoming) {
    const auto [stored, added] = marks_.emplace(verse, mark);
    if (added) {
      // With a stored time of 100, an incoming mark of 100 is passed over, while one of 101 with
      // another note replaces it.
      merged.added.push_back(verse);
    } else if (mark.time <= stored->second.time) {
      ++merged.kept;
    } else if (mark.colour == stored->second.colour && mark.note == stored->second.note) {
      // Same content with a later time: only the stamp moves on, which still counts as kept but is
      // saved.
      stored->second.time = mark.time;
      ++merged.kept;
    } else {
      stored->second = mark;
      merged.changed.push_back(verse);
    }
  }
  // Merging marks that bring nothing new writes no file and leaves the revision alone.
  if (marks_ != before) save_or_restore(before);
  return merged;
}

std::string MarkStore::document() const {
  const nlohmann::json document{{"format", format_name}, {"version", version}, {"marks", items()}};
  return document.dump(1) + "\n";
}

void MarkStore::save() {
  // Counts as a success for the caller, so changes stay in memory and the revision still rises.
  if (keep_off_disk_) return;
  try {
    player::WholeFile::write(file_, document());
  } catch (const std::system_error& failed) {
    throw player::Failure("cannot save the marks to " + file_.string() + ": " + failed.code().message());
  }
  sync_folder(folder_of(file_));
}

void MarkStore::save_or_restore(const std::map<Verse, Mark>& before) {
  try {
    save();
  } catch (...) {
    marks_ = before;
    throw;
  }
  ++revision_;
}

void MarkStore::set_aside(const std::string& why, const player::Log& log) {
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Names run ".damaged-<seconds>", then the same with "-2", "-3" and so on. A taken name is
  // skipped because a rename would replace the file there.
  for (int copy = 1; copy <= 1000; ++copy) {
    // Appended piece by piece: GCC's -O3 misreads `"-" + std::to_string(copy)` as an overlapping copy.
    std::string name = file_.string();
    name.append(".damaged-").append(std::to_string(stamp));
    if (copy > 1) name.append("-").append(std::to_string(copy));
    const std::filesystem::path aside = name;
    std::error_code failed;
    if (std::filesystem::exists(std::filesystem::symlink_status(aside, failed))) continue;
    std::filesystem::rename(file_, aside, failed);
    if (failed) break;
    log.error("marks file " + file_.string() + " cannot be used (" + why + "); set aside as " + aside.string() +
              ", and the app starts with no marks");
    return;
  }
  // Reached when a rename fails or all 1000 names are taken; from here on save() writes nothing.
  keep_off_disk_ = true;
  log.error("marks file " + file_.string() + " cannot be used (" + why +
            ") and could not be set aside; the app starts with no marks and keeps them in memory only");
}

}  // namespace reader
