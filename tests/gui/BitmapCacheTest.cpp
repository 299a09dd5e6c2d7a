// CBitmapCache: lookups by exact name, missing names, removal, and the caches the editor contexts
// share; and the generated skins against the manifest and the names the code asks for.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "gui/framework/BitmapCache.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/FontCache.h"
#include "gui/framework/PvlBmp.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/platform/ThreadCheckCapture.h"

namespace {

struct ManifestRow {
  const char* name;
  int width, height, frames;
};
const ManifestRow kManifest[] = {
#include "AssetManifest.inc"
};

const ManifestRow* FindInManifest(const std::string& name) {
  for (const ManifestRow& row : kManifest)
    if (name == row.name) return &row;
  return nullptr;
}

bool SamePixels(CPvlBmp& a, CPvlBmp& b) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x)
      if (guitest::GetPixel(a, x, y) != guitest::GetPixel(b, x, y)) return false;
  return true;
}

// The editor contexts share one pair of caches: the first makes them (the bitmap cache with its
// GDI+ session), the last lets them go, and a context made afterwards starts afresh.
TEST(BitmapCacheTest, ContextsShareTheCachesUntilTheLastGoes) {
  ASSERT_EQ(CEditorContext::CacheHolderCount(), 0);
  auto first = std::make_unique<CEditorContext>();
  ASSERT_TRUE(first->HasCaches());
  CBitmapCache* cache = first->Bitmaps();
  EXPECT_NE(cache->GetGdiplusToken(), 0u);
  CPvlBmp* knob = first->Bitmap("Knob_Meter");
  ASSERT_NE(knob, nullptr);
  {
    CEditorContext second;
    EXPECT_EQ(CEditorContext::CacheHolderCount(), 2);
    EXPECT_EQ(second.Bitmaps(), cache);
    EXPECT_EQ(second.Fonts(), first->Fonts());
    first.reset();
    EXPECT_EQ(CEditorContext::CacheHolderCount(), 1);
    EXPECT_EQ(second.Bitmap("Knob_Meter"), knob);  // still the one decoded for the first
    EXPECT_EQ(second.Font("TextW4H9")->strip, second.Bitmap("TextW4H9"));
  }
  EXPECT_EQ(CEditorContext::CacheHolderCount(), 0);
  CEditorContext again;
  EXPECT_EQ(CEditorContext::CacheHolderCount(), 1);
  ASSERT_TRUE(again.HasCaches());
  EXPECT_EQ(again.Font("TextW4H9")->strip, again.Bitmap("TextW4H9"));  // the fonts took the new strips
}

class BitmapCacheLookupTest : public guitest::GdiplusTest {
 protected:
  CBitmapCache& cache() { return m_cache; }

 private:
  CBitmapCache m_cache;
};

TEST_F(BitmapCacheLookupTest, SameNameSameBitmapAndMissingNamesAreRetried) {
  CPvlBmp* knob = cache().GetBitmap("Knob_Meter");
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(cache().GetBitmap("Knob_Meter"), knob);
  EXPECT_EQ(cache().GetCount(), 1u);

  // Another letter case is another entry, decoded from the same resource.
  CPvlBmp* upper = cache().GetBitmap("KNOB_METER");
  ASSERT_NE(upper, nullptr);
  EXPECT_NE(upper, knob);
  EXPECT_TRUE(SamePixels(*knob, *upper));
  EXPECT_EQ(cache().GetCount(), 2u);

  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_EQ(cache().GetBitmap("No_Such_Skin"), nullptr);
    EXPECT_EQ(cache().GetBitmap(""), nullptr);
    EXPECT_EQ(cache().GetBitmap(nullptr), nullptr);
    EXPECT_EQ(cache().GetCount(), 2u);
  }

  cache().RemoveBitmap("No_Such_Skin");
  EXPECT_EQ(cache().GetCount(), 2u);
  cache().RemoveBitmap("KNOB_METER");
  EXPECT_EQ(cache().GetCount(), 1u);
  EXPECT_EQ(cache().GetBitmap("Knob_Meter"), knob);
  cache().Clear();
  EXPECT_EQ(cache().GetCount(), 0u);
}

TEST_F(BitmapCacheLookupTest, LookUpsFromAnotherThreadAreReportedByTheThreadChecker) {
  CFontCache fonts(&cache());
  ThreadCheckCapture reports;
  ASSERT_NE(cache().GetBitmap("Knob_Meter"), nullptr);
  ASSERT_NE(fonts.FindFont("FontArialB12"), nullptr);
  EXPECT_TRUE(reports.Names().empty());
  std::thread([&] {
    cache().GetBitmap("Knob_Meter");
    fonts.FindFont("FontArialB12");
  }).join();
  EXPECT_EQ(reports.Names(), (std::vector<std::string>{"GetBitmap", "FindFont"}));
}

// Every picture the code asks for exists with the manifest's size, and every manifest row is a
// loadable resource of exactly that size.
TEST_F(BitmapCacheLookupTest, GeneratedSkinsMatchTheManifestAndTheCode) {
  struct Wanted {
    std::string name;
    int width, height;
  };
  std::vector<Wanted> wanted = {
      {"Knob_Meter", 36, 36},  // the knob's lit ring, centre (18, 18) radius 18
      {"Knob_MeterBack", 36, 36},
      {"Image_About", 500, 375},
  };
  for (int i = 0; i < PvlBitmapFontCount(); ++i) {
    const BitmapFont* font = PvlBitmapFontRecord(i);
    const char* name = PvlBitmapFontName(i);
    const ManifestRow* row = FindInManifest(name);
    ASSERT_NE(row, nullptr) << name;
    wanted.push_back({name, row->width, 128 * font->cellHeight});
  }
  for (const Wanted& w : wanted) {
    const ManifestRow* row = FindInManifest(w.name);
    ASSERT_NE(row, nullptr) << w.name;
    EXPECT_EQ(row->width, w.width) << w.name;
    EXPECT_EQ(row->height, w.height * row->frames) << w.name;
  }
  for (const ManifestRow& row : kManifest) {
    CPvlBmp* bmp = cache().GetBitmap(row.name);
    ASSERT_NE(bmp, nullptr) << row.name;
    EXPECT_EQ(bmp->GetWidth(), row.width) << row.name;
    EXPECT_EQ(bmp->GetHeight(), row.height) << row.name;
  }
}

}  // namespace
