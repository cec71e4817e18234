/*
 * Builds the book and checks that its chapter lists are views of the embedded text, reachable by
 * chapter number from 1 or by index from 0. Further tests build it a second time while holding the
 * first lists, and ask for positions outside the book. The fixture builds the book before each
 * test; the last test leaves it unbuilt to see what it answers then.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>

#include "book/Book.hpp"

namespace {

class BuiltBook : public ::testing::Test {
 protected:
  void SetUp() override { book.build(); }

  book::Book book;
};

TEST_F(BuiltBook, EveryChapterListViewsTheEmbeddedTextInOrder) {
  for (int number = 1; number <= book::chapter_count; ++number) {
    const auto& list = book.comp(number);
    const auto text = book::chapter_text(number);
    ASSERT_EQ(list.size(), text.size()) << "chapter " << number;
    for (std::size_t i = 0; i < list.size(); ++i) {
      // Equal addresses, not just equal text, show that nothing was copied.
      EXPECT_EQ(list[i].data(), text[i].data()) << number << ":" << i << " is not a view";
      EXPECT_EQ(list[i].size(), text[i].size()) << number << ":" << i;
    }
  }
  // The heading counts as a line: 67 verses make 68 entries, 16 make 17.
  EXPECT_EQ(book.comp(24).size(), 68U);
  EXPECT_EQ(book.comp(16).size(), 17U);
}

TEST_F(BuiltBook, QuantlistHoldsTheChapterFieldsInOrder) {
  const auto& chapters = book.quantlist();
  ASSERT_EQ(chapters.size(), static_cast<std::size_t>(book::chapter_count));
  for (int index = 0; index < book::chapter_count; ++index) {
    const auto& ref = chapters[static_cast<std::size_t>(index)];
    EXPECT_EQ(ref.get(), &book.comp(index + 1)) << "index " << index;
    EXPECT_EQ(book.chapter(index), ref) << "index " << index;
  }
}

TEST_F(BuiltBook, RebuildingMakesFreshListsAndLeavesHeldOnesIntact) {
  // This copies the pointers, so the first build's lists can be compared after the rebuild; the
  // next line copies the lines of chapter 1 as a reference of its own.
  const auto first_build = book.quantlist();
  const book::ChapterList chapter_one = *first_build.front();
  book.build();
  ASSERT_EQ(book.quantlist().size(), first_build.size());
  for (std::size_t i = 0; i < first_build.size(); ++i) {
    EXPECT_NE(book.quantlist()[i], first_build[i]) << "index " << i << " was reused";
    EXPECT_EQ(*book.quantlist()[i], *first_build[i]) << "index " << i;
  }
  EXPECT_EQ(*first_build.front(), chapter_one);
}

template <typename Exception, typename Call>
void expect_error_naming(const Call& call, int value) {
  try {
    call();
    ADD_FAILURE() << value << " was accepted";
  } catch (const Exception& error) {
    // The message must contain the rejected number. An exception of another type is not caught
    // here and fails the test.
    EXPECT_NE(std::string(error.what()).find(std::to_string(value)), std::string::npos) << error.what();
  }
}

TEST_F(BuiltBook, RejectsPositionsOutsideTheBook) {
  for (const int index : {-1, book::chapter_count, 1'000'000}) {
    expect_error_naming<std::out_of_range>([&] { return book.chapter(index); }, index);
  }
  for (const int number : {0, book::chapter_count + 1}) {
    expect_error_naming<std::out_of_range>([&] { return book.comp(number).size(); }, number);
  }
}

TEST(UnbuiltBook, HasNoChaptersToHandOut) {
  const book::Book book;
  EXPECT_TRUE(book.quantlist().empty());
  expect_error_naming<std::out_of_range>([&] { return book.chapter(0); }, 0);
  expect_error_naming<std::logic_error>([&] { return book.comp(1).size(); }, 1);
}

}  // namespace
