// The staging of image changes: nothing reaches the image before Commit, Commit copies in order
// and flags exactly the areas whose bytes changed, and an area that would leave the image or name
// a bank that does not exist is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "model/ImageStaging.h"
#include "model/SynthMemoryImage.h"

namespace N58237 {
namespace {

using Img = SynthMemoryImage;
using Bytes = std::vector<uint8_t>;

TEST(ImageStagingTest, CommitCopiesInOrderAndFlagsWhatChanged) {
  auto image = std::make_unique<Img>();
  auto before = std::make_unique<Img>();
  std::memset(image->At(Img::kCombisOffset), 7, Img::kCombiSize);  // the first combination already holds 7s
  *before = *image;

  CImageStaging staging;
  ASSERT_TRUE(staging.Stage(Img::kProgramsOffset + 2 * Img::kProgramBankSize, Bytes(Img::kProgramSize, 1),
                            {ImageChange::kProgramBank, 2}));
  ASSERT_TRUE(staging.Stage(Img::kCombisOffset, Bytes(Img::kCombiSize, 7), {ImageChange::kCombiBank, 0}));
  ASSERT_TRUE(staging.Stage(Img::kGlobalOffset, Bytes(16, 3), {ImageChange::kGlobal}));
  ASSERT_TRUE(staging.Stage(Img::kModeOffset, Bytes{4}, {ImageChange::kOther}));
  ASSERT_TRUE(staging.Stage(Img::kSongsOffset, Bytes(8, 0), {ImageChange::kMultiBank, 0}));  // equal to the image
  EXPECT_EQ(staging.Current(*image, Img::kGlobalOffset, 4), Bytes(4, 3));
  EXPECT_EQ(staging.Current(*image, Img::kCombisOffset + 1, 2), Bytes(2, 7)) << "not staged at that offset";
  EXPECT_EQ(std::memcmp(image->Data(), before->Data(), Img::kSize), 0) << "staging alone writes nothing";

  LoadChangeFlags flags;
  staging.Commit(*image, flags);
  EXPECT_TRUE(staging.Empty());
  EXPECT_EQ(flags.programBanks, (std::vector<bool>{false, false, true, false, false, false}));
  EXPECT_EQ(flags.combiBanks, (std::vector<bool>{false, false, false, false})) << "the same bytes change nothing";
  EXPECT_FALSE(flags.multiBanks[0]);
  EXPECT_TRUE(flags.globalChanged);
  EXPECT_TRUE(flags.otherChanged);
  EXPECT_FALSE(flags.drumKitsChanged || flags.arpPatternsChanged);
  EXPECT_EQ(image->Program(2, 0)[Img::kProgramSize - 1], 1);
  EXPECT_EQ(image->Program(1, 127)[Img::kProgramSize - 1], 0);
  EXPECT_EQ(image->ModeByte(), 4);

  // The same areas again: the image holds them already, so no flag.
  staging.Stage(Img::kGlobalOffset, Bytes(16, 3), {ImageChange::kGlobal});
  LoadChangeFlags again;
  staging.Commit(*image, again);
  EXPECT_FALSE(again.AnyChanged());
}

TEST(ImageStagingTest, AreasOutsideTheImageAndUnknownBanksAreRefused) {
  struct Case {
    const char* name;
    size_t offset;
    size_t size;
    ImageChange change;
  } cases[] = {
      {"past the end", Img::kSize - 3, 4, {ImageChange::kOther}},
      {"offset beyond the image", Img::kSize + 1, 0, {ImageChange::kOther}},
      {"offset wrapping around", size_t(-2), 4, {ImageChange::kOther}},
      {"program bank 6", Img::kProgramsOffset, 4, {ImageChange::kProgramBank, 6}},
      {"combination bank -1", Img::kCombisOffset, 4, {ImageChange::kCombiBank, -1}},
      {"multi bank 1", Img::kSongsOffset, 4, {ImageChange::kMultiBank, 1}},
  };
  for (const Case& c : cases) {
    CImageStaging staging;
    EXPECT_FALSE(staging.Stage(c.offset, Bytes(c.size, 9), c.change)) << c.name;
    EXPECT_TRUE(staging.Empty()) << c.name;
  }
  CImageStaging staging;
  EXPECT_TRUE(staging.Stage(Img::kSize - 4, Bytes(4, 9), {ImageChange::kOther})) << "the last bytes";
}

}  // namespace
}  // namespace N58237
