/*
 * Checks how a FontLibrary turns a family name and a weight into a Face: letter case does not
 * matter, liberation-sans and arial share one Face, and an unknown name gets the arial face of the
 * same weight.
 */
#include <gtest/gtest.h>

#include "text/FontLibrary.hpp"

namespace text {
namespace {

TEST(FontLibrary, KnowsItsFamiliesWhateverTheirCase) {
  const FontLibrary fonts;
  for (const char* family : {"arial", "Arial", "liberation-sans", "dejavu-sans", "DejaVu-Serif"}) {
    EXPECT_TRUE(fonts.knows(family)) << family;
  }
  EXPECT_FALSE(fonts.knows("comic-sans"));
  EXPECT_FALSE(fonts.knows(""));
}

TEST(FontLibrary, SetsAnUnknownFamilyInTheFallback) {
  FontLibrary fonts;
  // Compares addresses, so the fallback has to be the very same Face object and not a second one
  // with equal contents.
  EXPECT_EQ(&fonts.face("comic-sans", Weight::regular), &fonts.face("arial", Weight::regular));
  EXPECT_EQ(&fonts.face("comic-sans", Weight::bold), &fonts.face("arial", Weight::bold));
}

TEST(FontLibrary, GivesEachFamilyAndWeightItsOwnFace) {
  FontLibrary fonts;
  EXPECT_EQ(fonts.face("arial", Weight::regular).name(), "LiberationSans-Regular.ttf");
  EXPECT_EQ(fonts.face("arial", Weight::bold).name(), "LiberationSans-Bold.ttf");
  EXPECT_EQ(fonts.face("dejavu-sans", Weight::bold).name(), "DejaVuSans-Bold.ttf");
  EXPECT_EQ(fonts.face("dejavu-serif", Weight::regular).name(), "DejaVuSerif.ttf");
  EXPECT_EQ(&fonts.face("arial", Weight::regular), &fonts.face("liberation-sans", Weight::regular));
}

}  // namespace
}  // namespace text
