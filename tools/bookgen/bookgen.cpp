// bookgen <book.json> <book_text.cpp>
//
// Turns the book text (JSON) into a C++ source holding every chapter's strings in their final
// form, so the app reads no file at run time. The input is checked strictly: a book that does
// not have exactly the chapters and verses of Genesis fails the build, naming the place.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using nlohmann::json;

constexpr int chapter_total = 50;

// Chapter n is at index n - 1: chapter 1 has 31 verses, chapter 50 has 26. write_chapter sizes the
// generated arrays from these counts, and line_ending takes the last entry as the closing verse of
// the book.
constexpr std::array<int, chapter_total> verse_counts{
    31, 25, 24, 26, 32, 22, 24, 22, 29, 32, 32, 20, 18, 24, 21, 16, 27, 33, 38, 18, 34, 24, 20, 67, 34,
    35, 46, 22, 35, 43, 55, 32, 20, 31, 29, 43, 36, 30, 23, 23, 57, 38, 34, 34, 28, 34, 31, 22, 33, 26};

struct VersePlace {
  int chapter;
  int verse;
};

// The verses whose line ends in two blanks. The data's own trailing blanks mark other verses,
// so the endings are never taken from the data.
constexpr std::array<VersePlace, 5> two_blank_verses{{{1, 31}, {9, 17}, {37, 11}, {41, 40}, {41, 57}}};

constexpr std::string_view book_name = "Gênesis";
constexpr std::string_view credit = "Bíblia Livre (BLIVRE)";

std::string place_name(int chapter) { return std::string(book_name) + " " + std::to_string(chapter); }

std::string place_name(int chapter, int verse) { return place_name(chapter) + ":" + std::to_string(verse); }

// All checks on the book's content end here. The exception leaves the generator at once, and main
// prints it with the place in front of the problem.
[[noreturn]] void reject(const std::string& place, const std::string& problem) {
  throw std::runtime_error(place + ": " + problem);
}

// Returns a reference into the parsed document, so the document must outlive it. The type is
// checked first, so a list or string in the wrong place is reported as that and not as a missing
// key.
const json& member(const json& object, const char* key, const std::string& place) {
  if (!object.is_object()) {
    reject(place, "expected an object with \"" + std::string(key) + "\"");
  }
  const auto found = object.find(key);
  if (found == object.end()) {
    reject(place, "no \"" + std::string(key) + "\"");
  }
  return *found;
}

const json& array_member(const json& object, const char* key, const std::string& place) {
  const json& value = member(object, key, place);
  if (!value.is_array()) {
    reject(place, "\"" + std::string(key) + "\" is not an array");
  }
  return value;
}

// Holds the number written in the data against the position reached by counting, so a missing,
// doubled or swapped entry is reported where it occurs.
void check_number(const json& object, std::string_view what, int expected, const std::string& place) {
  const json& number = member(object, "number", place);
  if (!number.is_number_integer()) {
    reject(place, "\"number\" is not an integer");
  }
  // Compared as long long, since narrowing to int could make a wrong number match: 4294967297
  // would turn into 1 in 32 bits.
  if (number.get<long long>() != expected) {
    reject(place, std::string(what) + " numbered " + number.dump() + ", expected " + std::to_string(expected));
  }
}

// Returns a view into the caller's text, or an empty view when the text holds nothing but blanks.
std::string_view without_trailing_space(std::string_view text) {
  const auto end = text.find_last_not_of(" \t\n\r\f\v");
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

bool has_control_character(std::string_view text) {
  for (const char c : text) {
    // char may be signed, and without the cast a UTF-8 byte such as 0xC3 would be negative and
    // count as a control character.
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
      return true;
    }
  }
  return false;
}

// Trailing space goes first, so a line feed at the end is dropped while one inside the text is
// rejected. The view points into the string held by the JSON document.
std::string_view verse_text(const json& verse, const std::string& place) {
  const json& text = member(verse, "text", place);
  if (!text.is_string()) {
    reject(place, "\"text\" is not a string");
  }
  // get_ref gives access to the stored string itself; a copy would be gone at the end of this
  // statement and leave the view dangling.
  const auto stripped = without_trailing_space(text.get_ref<const std::string&>());
  if (stripped.empty()) {
    reject(place, "the text is empty");
  }
  if (has_control_character(stripped)) {
    reject(place, "the text holds a tab, line feed or other control character");
  }
  return stripped;
}

bool has_two_blanks(int chapter, int verse) {
  for (const auto& place : two_blank_verses) {
    if (place.chapter == chapter && place.verse == verse) {
      return true;
    }
  }
  return false;
}

// Chapter 50 verse 26 closes the book with a bare line feed, 1:31 gets two blanks before it, and
// an ordinary verse such as 1:1 gets one.
std::string_view line_ending(int chapter, int verse) {
  if (chapter == chapter_total && verse == verse_counts.back()) {
    return "\n";
  }
  return has_two_blanks(chapter, verse) ? "  \n" : " \n";
}

// Bytes outside printable ASCII are written as three-digit octal escapes: unlike hex escapes
// they cannot swallow a following character, and they keep the UTF-8 bytes exact whatever
// character sets the compiler assumes.
std::string cpp_literal(std::string_view bytes) {
  std::string literal = "\"";
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // A bare quote would end the literal and a bare backslash would start an escape.
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (c == '\n') {
      literal += "\\n";
    } else if (byte < 0x20 || byte >= 0x7f) {
      // Room for the backslash, three digits and the terminating null: byte 0xC3 is written as
      // \303.
      std::array<char, 5> escape{};
      std::snprintf(escape.data(), escape.size(), "\\%03o", static_cast<unsigned>(byte));
      literal += escape.data();
    } else {
      literal += c;
    }
  }
  return literal + "\"";
}

std::string chapter_array_name(int chapter) { return "chapter_" + std::to_string(chapter); }

// Writes one chapter as an array whose first string is the title, so that verse n stands at index
// n. Each verse string is its number, a blank, the stripped text and the ending chosen by
// line_ending.
void write_chapter(std::ostream& out, const json& chapter_json, int chapter) {
  const auto place = place_name(chapter);
  check_number(chapter_json, "chapter", chapter, place);
  const json& verses = array_member(chapter_json, "verses", place);
  const int expected = verse_counts[static_cast<std::size_t>(chapter - 1)];

  // One more than the verse count, for the title: chapter 1 becomes an array of 32 strings.
  out << "constexpr std::array<std::string_view, " << expected + 1 << "> " << chapter_array_name(chapter) << "{\n    "
      << cpp_literal(place_name(chapter) + "\n") << ",\n";
  int verse = 0;
  for (const json& verse_json : verses) {
    ++verse;
    const auto verse_place = place_name(chapter, verse);
    check_number(verse_json, "verse", verse, verse_place);
    const auto line = std::to_string(verse) + " " + std::string(verse_text(verse_json, verse_place)) +
                      std::string(line_ending(chapter, verse));
    out << "    " << cpp_literal(line) << ",\n";
  }
  // Too few verses would still compile, with empty views filling the end of the array, so the
  // count has to be checked here. A surplus verse that is numbered in sequence passes check_number
  // and is caught here too.
  if (verse != expected) {
    reject(place, "has " + std::to_string(verse) + " verses, expected " + std::to_string(expected));
  }
  out << "};\n\n";
}

std::string book_source(const json& book) {
  const json& chapters = array_member(book, "chapters", "the book");
  // Has to come before the loop below, because indexing a const json array does not check its
  // bounds.
  if (chapters.size() != chapter_total) {
    reject("the book",
           "has " + std::to_string(chapters.size()) + " chapters, expected " + std::to_string(chapter_total));
  }

  // The whole source is gathered in memory, so a chapter rejected halfway leaves nothing written
  // to the output.
  std::ostringstream out;
  out << "// Generated by bookgen from the book text (JSON); edits here are lost on the next "
         "build.\n\n"
         "#include \"book/BookText.hpp\"\n\n#include <array>\n#include <cstddef>\n#include "
         "<stdexcept>\n"
         "#include <string>\n\n"
         "namespace book {\n\nnamespace {\n\n";
  for (int chapter = 1; chapter <= chapter_total; ++chapter) {
    write_chapter(out, chapters[static_cast<std::size_t>(chapter - 1)], chapter);
  }
  // Chapters differ in length and so in array type; spans let one table hold them all. The
  // generated table is sized by the header's chapter_count, which must agree with chapter_total
  // here.
  out << "constexpr std::array<std::span<const std::string_view>, chapter_count> chapters{\n";
  for (int chapter = 1; chapter <= chapter_total; ++chapter) {
    out << "    " << chapter_array_name(chapter) << ",\n";
  }
  out << "};\n\n}  // namespace\n\n"
         "std::span<const std::string_view> chapter_text(int number) {\n"
         "  if (number < 1 || number > chapter_count) {\n"
         "    throw std::out_of_range(\"chapter number \" + std::to_string(number) + \" is outside "
         "1..\" +\n"
         "                            std::to_string(chapter_count));\n"
         "  }\n"
         "  return chapters[static_cast<std::size_t>(number - 1)];\n"
         "}\n\n"
         "std::string_view translation_credit() { return "
      << cpp_literal(credit)
      << "; }\n\n"
         "}  // namespace book\n";
  return out.str();
}

// Failures come out as runtime_error without the path, which main puts in front of the message.
json read_book(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot open the file");
  }
  try {
    return json::parse(in);
  } catch (const json::parse_error& error) {
    throw std::runtime_error(std::string("not well-formed JSON: ") + error.what());
  }
}

void write_source(const std::filesystem::path& path, const std::string& source) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << source;
  // Closing flushes the last buffered bytes, so a full disk may show up only now. The stream is
  // tested after it, which also covers a file that could not be opened.
  out.close();
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: bookgen <book.json> <book_text.cpp>\n";
    return EXIT_FAILURE;
  }
  const std::filesystem::path input = argv[1];
  const std::filesystem::path output = argv[2];
  try {
    // Reading and checking finish before the output is opened, so a bad book never truncates it;
    // the handler below removes it instead.
    write_source(output, book_source(read_book(input)));
  } catch (const std::exception& error) {
    std::error_code ignored;
    // Leaves no half-written or earlier source behind for the build to compile. The overload with
    // an error code does not throw when removal fails, so the real error still gets printed.
    std::filesystem::remove(output, ignored);
    std::cerr << "bookgen: " << input.string() << ": " << error.what() << "\n";
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
