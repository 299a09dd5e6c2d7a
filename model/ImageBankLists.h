#pragma once
// The three bank lists through which the pages list the image's sounds: programs (banks A-F of
// the image, then the eleven GM banks), combinations (A-D) and songs ("S", records of 2,632
// bytes), 128 sounds per bank.
// Threads: Fill once on the owner's thread, before any bank is handed out; then any thread.
#include "model/Bank.h"
#include "model/GMProgramBanks.h"
#include "model/SynthMemoryImage.h"

namespace N58237 {

struct ImageBankLists {
  CBankListImpl programs;      // 17 banks: 0-5 the image's, 6-16 the GM banks (read-only)
  CBankListImpl combinations;  // 4 banks
  CBankListImpl songs;         // 1 bank

  // Appends the banks over image and gm; call once.
  void Fill(SynthMemoryImage& image, const GMProgramBanks& gm);
};

}  // namespace N58237
