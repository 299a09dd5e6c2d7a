// The command dialogs' labels read at 1:1 on the dialog's face. Each dialog is drawn as the frame
// shows it, and every label in "FontGeneva10" is looked at where it was drawn: its letters' holes
// (the bowl of an "e", "a", "o" or "g", the gaps of an "m", "n" or "N") still show the face, and
// its colour stands out from the face under it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gui/browsers/dialogs/CopyFromDialogs.h"
#include "gui/browsers/dialogs/CopySourceDialogs.h"
#include "gui/browsers/dialogs/SoundDialogs.h"
#include "gui/controls/Selectors.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/EditorContext.h"
#include "gui/framework/PvlBmp.h"
#include "tests/gui/FrameFakes.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/WindowTestSupport.h"

namespace N58237 {
namespace {

// The relative luminance of a colour and the contrast of two colours (1 to 21), as the web's
// accessibility guidelines define them; 3 is the least at which a text is told from its ground.
double LabelLuminance(uint32_t argb) {
  auto channel = [](uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(argb >> 16 & 0xFF) + 0.7152 * channel(argb >> 8 & 0xFF) + 0.0722 * channel(argb & 0xFF);
}
double LabelContrast(uint32_t a, uint32_t b) {
  const double la = LabelLuminance(a), lb = LabelLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
constexpr double kLeastContrast = 3.0;

int LabelChannelDistance(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
  return most;
}

std::string Hex(uint32_t argb) {
  std::ostringstream out;
  out << "0x" << std::hex << std::uppercase << argb;
  return out.str();
}

// Letters whose picture has a hole or a gap under a stroke.
constexpr const char* kHoledLetters = "ABDNOPQRabdeghmnopq";

class LabelsSynth : public CFakeFrameSynth {
 public:
  CFakeFrameSoundSection sound;
  SoundDesignation* GetCurrentSound(SoundDesignation* out, int) override {
    *out = SoundDesignation{0, 0};
    return out;
  }
  ISoundSection* GetSoundSection(int) override { return &sound; }
};

class DialogLabelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.SetEditorContext(&context);
    ASSERT_TRUE(window.Create("labels", 0, 0, 400, 520, CPvlWindow::kCaption, nullptr, nullptr));
    bytes.assign(size_t(17) * 128 * 16, 0);
    banks = std::make_unique<CBankListImpl>();
    banks->AddBanks(17, 128, "A\0B\0C\0D\0E\0F\0G\0g(1)\0g(2)\0g(3)\0g(4)\0g(5)\0g(6)\0g(7)\0g(8)\0g(9)\0g(d)\0",
                    bytes.data(), bytes.size());
    synth.bankLists[2] = banks.get();
    synth.bankLists[0] = banks.get();
  }
  void TearDown() override {
    Close();
    window.Destroy();
  }

  // The dialog as the frame shows it: a tab page on the dialogs' background, painted whole.
  void Show(CommandDialog* made) {
    Close();
    dialog.reset(made);
    ASSERT_TRUE(made->CreateAsTabPage(TabPageDescription{0, 0, Face()}, &window));
    made->OpenModal();
    made->Show(true);
    made->Paint();
    for (int i = 0; i < made->GetControlCount(); ++i) made->GetControl(i)->Update(true, false);
  }
  void Close() {
    if (!dialog) return;
    window.RemoveLayer(dialog.get(), false);
    dialog->Destroy();
    dialog.reset();
  }
  CPvlBmp* Face() { return context.Bitmap(CommandDialog::kBackground); }

  // Checks every label in "FontGeneva10" of the dialog shown; answers the label texts it saw.
  std::vector<std::string> CheckLabels(const char* dialogName) {
    std::vector<std::string> seen;
    CPvlBmp* shown = dialog->GetBuffer()->GetBuffer();
    CPvlBmp* face = Face();
    const BitmapFont* geneva10 = context.Font("FontGeneva10");
    if (shown == nullptr || face == nullptr || geneva10 == nullptr) {
      ADD_FAILURE() << dialogName << ": no picture, face or font";
      return seen;
    }
    for (int i = 0; i < dialog->GetControlCount(); ++i) {
      auto* label = dynamic_cast<ZuStaticText*>(dialog->GetControl(i));
      if (label == nullptr || label->GetFont() != geneva10 || label->GetText()[0] == '\0') continue;
      seen.push_back(label->GetText());
      CheckLabel(dialogName, *label, *shown, *face);
    }
    return seen;
  }

  void CheckLabel(const char* dialogName, ZuStaticText& label, CPvlBmp& shown, CPvlBmp& face) {
    const std::string text = label.GetText();
    const std::string named = std::string(dialogName) + " \"" + text + "\"";
    const BitmapFont& font = *label.GetFont();
    const PvlTextPlace place = label.GetTextPlace();
    // The colour of a glyph's solid pixels: white tinted by the label's colour.
    const uint32_t colour = label.GetTextColor();
    uint32_t ink = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) ink |= ((colour >> shift & 0xFF) * 255 >> 8) << shift;

    // The face under the line of text, averaged.
    uint64_t sum[3] = {0, 0, 0};
    int count = 0;
    for (int y = place.y; y < place.y + font.cellHeight; ++y) {
      for (int x = place.x; x < place.x + place.needed; ++x) {
        const uint32_t p = guitest::GetPixel(face, x, y);
        for (int c = 0; c < 3; ++c) sum[c] += p >> (8 * c) & 0xFF;
        ++count;
      }
    }
    ASSERT_GT(count, 0) << named;
    const uint32_t under =
        0xFF000000 | uint32_t(sum[2] / count) << 16 | uint32_t(sum[1] / count) << 8 | uint32_t(sum[0] / count);
    const double contrast = LabelContrast(ink, under);
    EXPECT_GE(contrast, kLeastContrast) << named << " in " << Hex(colour) << " on a face of " << Hex(under)
                                        << ": contrast " << contrast << " to 1";

    // Each holed letter in its cell: a pixel that shows the face, with the letter's ink on its left
    // and on its right in its row and above it in its column.
    auto isInk = [&](int x, int y) {
      const uint32_t p = guitest::GetPixel(shown, x, y);
      return LabelChannelDistance(p, ink) < LabelChannelDistance(p, guitest::GetPixel(face, x, y));
    };
    auto showsFace = [&](int x, int y) {
      return LabelChannelDistance(guitest::GetPixel(shown, x, y), guitest::GetPixel(face, x, y)) <= 12;
    };
    int pen = place.x;
    for (char ch : text) {
      const int advance = font.advance[static_cast<unsigned char>(ch) & 0x7F];
      if (std::strchr(kHoledLetters, ch) != nullptr) {
        bool open = false;
        for (int y = place.y + 1; y < place.y + font.cellHeight && !open; ++y) {
          for (int x = pen + 1; x < pen + advance - 1 && !open; ++x) {
            if (!showsFace(x, y)) continue;
            bool left = false, right = false, above = false;
            for (int i = pen; i < x; ++i) left = left || isInk(i, y);
            for (int i = x + 1; i < pen + advance; ++i) right = right || isInk(i, y);
            for (int j = place.y; j < y; ++j) above = above || isInk(x, j);
            open = left && right && above;
          }
        }
        EXPECT_TRUE(open) << named << ": the hole of its '" << ch << "' at x " << pen << " is filled";
      }
      pen += advance;
    }
  }

  LabelsSynth synth;
  std::vector<uint8_t> bytes;
  std::unique_ptr<CBankListImpl> banks;
  CEditorContext context;
  guitest::RecordingWindow window;
  std::unique_ptr<CommandDialog> dialog;
};

TEST_F(DialogLabelsTest, LabelsKeepTheirHolesAndStandOutFromTheFace) {
  struct Case {
    const char* name;
    int modeGroup;
    std::function<CommandDialog*(IRemoteSynth*)> make;
    std::vector<std::string> labels;  // the labels in "FontGeneva10", in the order the dialog makes them
  };
  const Case cases[] = {
      {"Write Program",
       2,
       [](IRemoteSynth* s) { return new WriteBrowser(s, 0, "Write Program"); },
       {"1. Category", "2. Sub Category", "3. New Name", "4. Choose Destination"}},
      {"Copy Oscillator", 2, [](IRemoteSynth* s) { return new CopyOSCBrowser(s, "Copy Oscillator"); }, {"From", "To"}},
      {"Copy Drum Track",
       2,
       [](IRemoteSynth* s) { return new CopyDrumTrkBrowserLayer(s, 1, "Copy Drum Track"); },
       {"From", "Program Setting too"}},
      {"Copy From Program",
       0,
       [](IRemoteSynth* s) { return new CopyFromProgramBrowser(s, "Copy From Program"); },
       {"Program", "Effects", "ARP", "Drum Track", "To", "ARP", "Drum Track"}},
  };
  for (const Case& c : cases) {
    synth.modeGroup = c.modeGroup;
    Show(c.make(&synth));
    ASSERT_NE(dialog->GetBuffer(), nullptr) << c.name;
    EXPECT_EQ(CheckLabels(c.name), c.labels) << c.name;
  }
}

// Store Preset names the bank in black: whatever it is drawn on must let it read, as the labels do.
TEST_F(DialogLabelsTest, StorePresetsBankNameStandsOutFromWhatItIsDrawnOn) {
  Show(new StoreHiLevelParamBrowser(&synth, 0, "Store Preset"));
  CPvlBmp* shown = dialog->GetBuffer() != nullptr ? dialog->GetBuffer()->GetBuffer() : nullptr;
  ASSERT_NE(shown, nullptr);
  ZuStaticText* bank = nullptr;
  for (int i = 0; i < dialog->GetControlCount() && bank == nullptr; ++i) {
    auto* label = dynamic_cast<ZuStaticText*>(dialog->GetControl(i));
    if (label != nullptr && std::strstr(label->GetText(), "OSC Bank") != nullptr) bank = label;
  }
  ASSERT_NE(bank, nullptr) << "no bank name";
  // What the name is drawn on: the top and bottom rows of its box, where no letter inks, averaged.
  const uint32_t ink = bank->GetTextColor() | 0xFF000000;
  const PvlRect& box = bank->GetBounds();
  uint64_t sum[3] = {0, 0, 0};
  int count = 0;
  for (int y : {box.top, box.bottom - 1}) {
    for (int x = box.left; x < box.right; ++x) {
      const uint32_t p = guitest::GetPixel(*shown, x, y);
      for (int c = 0; c < 3; ++c) sum[c] += p >> (8 * c) & 0xFF;
      ++count;
    }
  }
  ASSERT_GT(count, 0);
  const uint32_t under =
      0xFF000000 | uint32_t(sum[2] / count) << 16 | uint32_t(sum[1] / count) << 8 | uint32_t(sum[0] / count);
  const double contrast = LabelContrast(ink, under);
  EXPECT_GE(contrast, kLeastContrast) << "\"" << bank->GetText() << "\" in " << Hex(ink) << " on " << Hex(under)
                                      << ": contrast " << contrast << " to 1";
}

}  // namespace
}  // namespace N58237
