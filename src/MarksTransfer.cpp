#include "MarksTransfer.hpp"

#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/reader/MarkStore.hpp"
#include "player/Failure.hpp"
#include "player/Log.hpp"
#include "player/WholeFile.hpp"

namespace genesis {
namespace {

using reader::MarkStore;

// A long import names its first verses and counts the rest.
constexpr std::size_t verses_named = 12;

std::string verses_text(const std::vector<MarkStore::Verse>& verses) {
  std::string text = " (Gênesis";
  const char* separator = " ";
  for (std::size_t i = 0; i < verses.size() && i < verses_named; ++i) {
    text.append(separator).append(std::to_string(verses[i].first)).append(":").append(std::to_string(verses[i].second));
    separator = ", ";
  }
  if (verses.size() > verses_named)
    text.append(" and ").append(std::to_string(verses.size() - verses_named)).append(" more");
  return text + ")";
}

std::string summary(const std::string& file, const MarkStore::Merged& merged) {
  std::string line = "marks imported from " + file + ": " + std::to_string(merged.added.size()) + " added";
  if (!merged.added.empty()) line += verses_text(merged.added);
  line += ", " + std::to_string(merged.changed.size()) + " changed";
  if (!merged.changed.empty()) line += verses_text(merged.changed);
  return line + ", " + std::to_string(merged.kept) + " left as stored";
}

std::string standard_input() {
  std::string content;
  std::istreambuf_iterator<char> in(std::cin);
  for (const std::istreambuf_iterator<char> end; in != end; ++in) {
    content.push_back(*in);
    if (content.size() > MarkStore::largest_file) {
      throw std::runtime_error("it is larger than " + std::to_string(MarkStore::largest_file) + " bytes");
    }
  }
  return content;
}

// A file to import holds marks of verses that the book has, unlike the store's own file may.
MarkStore::Marks read_marks(const std::string& file) {
  MarkStore::Marks marks = file == "-" ? MarkStore::parse(standard_input()) : MarkStore::parse_file(file);
  MarkStore::check_verses(marks);
  return marks;
}

}  // namespace

MarksTransfer::MarksTransfer(std::filesystem::path data_directory, std::ostream& out, std::ostream& err)
    : data_directory_(std::move(data_directory)), out_(out), err_(err) {}

// A stored file that cannot be used is set aside as at any start; exporting the empty store left
// would pass for the reader's marks, so nothing is written then.
int MarksTransfer::export_to(const std::string& file) {
  bool complained = false;
  const player::Log log([this, &complained](player::LogLevel, std::string_view line) {
    complained = true;
    err_ << "genesis: " << line << "\n";
  });
  const MarkStore store(data_directory_ / MarkStore::file_name, log);
  if (complained) {
    err_ << "genesis: no marks exported\n";
    return 1;
  }
  if (file == "-") {
    out_ << store.document() << std::flush;
    return out_ ? 0 : 1;
  }
  try {
    player::WholeFile::write(file, store.document());
  } catch (const std::system_error& failed) {
    err_ << "genesis: cannot write the marks to " << file << ": " << failed.code().message() << "\n";
    return 1;
  }
  out_ << "marks exported to " << file << ": " << store.marks().size() << " marked verses\n";
  return 0;
}

int MarksTransfer::import_from(const std::string& file) {
  MarkStore::Marks incoming;
  try {
    incoming = read_marks(file);
  } catch (const std::exception& why) {
    err_ << "genesis: " << file << " is not a marks file that can be imported (" << why.what()
         << "); nothing imported\n";
    return 1;
  }
  const player::Log log([this](player::LogLevel, std::string_view line) { err_ << "genesis: " << line << "\n"; });
  std::error_code ignored;  // a folder that cannot be made fails the save, which says why
  std::filesystem::create_directories(data_directory_, ignored);
  MarkStore store(data_directory_ / MarkStore::file_name, log);
  try {
    out_ << summary(file == "-" ? "standard input" : file, store.merge(incoming)) << "\n";
  } catch (const player::Failure& failed) {
    err_ << "genesis: " << failed.what() << "; nothing imported\n";
    return 1;
  }
  return 0;
}

}  // namespace genesis
