/*
 * Describes the image's sound areas and the GM banks to the three bank lists, each as one
 * contiguous block with its bank count and names.
 */
#include "model/ImageBankLists.h"

namespace N58237 {

namespace {
using Img = SynthMemoryImage;
// NUL-ended names following each other, as CBankListImpl::AddBanks reads them.
constexpr char kUserProgramBanks[] = "A\0B\0C\0D\0E\0F";
// Same order as GMProgramBanks::Build lays the banks out.
constexpr char kGMProgramBanks[] = "GM\0g(1)\0g(2)\0g(3)\0g(4)\0g(5)\0g(6)\0g(7)\0g(8)\0g(9)\0g(d)";
constexpr char kCombiBanks[] = "A\0B\0C\0D";
constexpr char kSongBanks[] = "S";
}  // namespace

void ImageBankLists::Fill(SynthMemoryImage& image, const GMProgramBanks& gm) {
  programs.AddBanks(Img::kProgramBankCount, Img::kSoundsPerBank, kUserProgramBanks, image.ProgramBank(0),
                    Img::kProgramsSize);
  // Has to come second: the position in the list is the bank number, and these start at 6.
  programs.AddBanks(GMProgramBanks::kBankCount, Img::kSoundsPerBank, kGMProgramBanks, gm.Data(), GMProgramBanks::kSize);
  combinations.AddBanks(Img::kCombiBankCount, Img::kSoundsPerBank, kCombiBanks, image.CombiBank(0), Img::kCombisSize);
  songs.AddBanks(1, Img::kSoundsPerBank, kSongBanks, image.Song(0), Img::kSongsSize);
}

}  // namespace N58237
