/*
 * Writes pictures with PngWriter into a temporary folder and reads them back through libpng, then
 * makes writing fail in several ways and looks at the error and at what is left on disk. Each test
 * that needs the folder creates it, and the fixture removes it afterwards.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/PngWriter.hpp"
#include "support/FileSizeLimit.hpp"

namespace render {
namespace {

struct ReadBack {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// Uses libpng's simplified reading, whose steps must keep this order: the version is set before
// the header is read, and the format before the size is computed, because PNG_IMAGE_SIZE depends
// on it. Either step returns 0 on failure, with the reason in the message.
ReadBack read_png(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) throw std::runtime_error(image.message);
  image.format = PNG_FORMAT_RGBA;
  ReadBack back{static_cast<int>(image.width), static_cast<int>(image.height),
                std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  if (png_image_finish_read(&image, nullptr, back.rgba.data(), 0, nullptr) == 0)
    throw std::runtime_error(image.message);
  return back;
}

class PngWriterTest : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(folder); }
  // The process id keeps test processes that run at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("genesis-png-test-" + std::to_string(::getpid()));
};

TEST_F(PngWriterTest, WritesAPictureThatReadsBackThePixelForPixel) {
  std::filesystem::create_directories(folder);
  Picture picture;
  picture.resize(3, 2);
  const std::size_t probe = (1U * 3U + 2U) * 4U;  // the pixel at x 2, y 1
  // Four different values in a corner pixel, so that swapped channels or a flipped row or column
  // would show.
  for (std::size_t i = 0; i < 4; ++i) picture.rgba[probe + i] = std::array<std::uint8_t, 4>{10, 200, 30, 255}[i];

  PngWriter::write(picture, folder / "shot.png");
  const ReadBack back = read_png(folder / "shot.png");
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, picture.rgba);
}

TEST_F(PngWriterTest, NamesThePathWhenItCannotWrite) {
  Picture picture;
  picture.resize(2, 2);
  const std::filesystem::path nowhere = folder / "missing" / "shot.png";
  // Caught by hand because the message has to be looked at, not just the type.
  try {
    PngWriter::write(picture, nowhere);
    FAIL() << "wrote into a folder that does not exist";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(nowhere.string()), std::string::npos) << error.what();
  }
  EXPECT_THROW(PngWriter::write(Picture{}, folder / "empty.png"), std::runtime_error);
}

// A write that fails (here: a disk that is full past a few bytes) leaves what was there as it was
// and nothing of its own; a device is written into as it is.
TEST_F(PngWriterTest, AFailedWriteLeavesWhatWasThereAndNothingOfItsOwn) {
  std::filesystem::create_directories(folder);
  Picture picture;
  picture.resize(64, 64);
  const std::filesystem::path fresh = folder / "fresh.png";
  const std::filesystem::path old = folder / "old.png";
  const std::filesystem::path device = folder / "device";
  { std::ofstream(old) << "there before"; }
  // Making a device node needs privileges. Where that is refused, the device checks are skipped
  // and the rest still runs.
  const bool have_device = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;  // like /dev/full
  {
    // The limit holds only within this block. The old file's twelve bytes had to be written before
    // it, and the folder is examined after it.
    const support::FileSizeLimit full_disk(8);
    EXPECT_THROW(PngWriter::write(picture, fresh), std::runtime_error);
    EXPECT_THROW(PngWriter::write(picture, old), std::runtime_error);
  }
  EXPECT_FALSE(std::filesystem::exists(fresh));
  std::ifstream old_file(old);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old_file), {}), "there before");
  // Just the old file, plus the device if there is one: a temporary file left behind would raise
  // the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), have_device ? 2 : 1);
  if (have_device) {
    // No size limit is needed here, as this device refuses all data. It must still be a device
    // afterwards, not replaced by an ordinary file.
    EXPECT_THROW(PngWriter::write(picture, device), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_character_file(device));
  }
}

}  // namespace
}  // namespace render
