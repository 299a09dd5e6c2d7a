// Small things a musician sees on the main window over the simulated TESKA: a check box that the
// source choice greys, an effect picker scrolled to its end by the wheel, and an effect name too
// long for its field.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/browsers/PickerPageLayer.h"
#include "gui/browsers/dialogs/CopySourceDialogs.h"
#include "gui/controls/Selectors.h"
#include "gui/controls/TabControl.h"
#include "gui/controls/TqrCtrlList.h"
#include "gui/controls/TqrCtrlScrollBar.h"
#include "gui/frame/UtilityMenuItems.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/BitmapFont.h"
#include "link/RecordOps.h"
#include "model/SynthMemoryImage.h"
#include "platform/win32/PopupMenu.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/InstrumentWindowRig.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace N58237 {
namespace picker_dialog_text {
namespace {

using Image = SynthMemoryImage;

// Records the glyphs a text is drawn with: each small bitmap drawn (a glyph cell of a font strip,
// tinted) with its place and the width it was given.
class GlyphRecorder : public CPvlDrawContext {
 public:
  struct Glyph {
    int x, w, cellWidth, cellHeight;
  };
  GlyphRecorder() : CPvlDrawContext(nullptr) {}
  void DrawBmp(int x, int, int w, int, CPvlBmp* bmp, int, int) override {
    if (bmp != nullptr && bmp->GetWidth() <= 16) glyphs.push_back(Glyph{x, w, bmp->GetWidth(), bmp->GetHeight()});
  }
  std::vector<Glyph> glyphs;
};

class PickerDialogTextWine : public MainWindowInSync {
 protected:
  ZuLayerBase* ModalPage() {
    CTabControl* tabs = layer->GetModalTabControl();
    return tabs != nullptr ? dynamic_cast<ZuLayerBase*>(tabs->GetPage(0)) : nullptr;
  }
  // The centre of a control of the modal page, in window coordinates.
  PvlPoint ModalCentre(int id) {
    ZuLayerBase* page = ModalPage();
    CPvlControl* control = page != nullptr ? page->FindControl(id, 0) : nullptr;
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control != nullptr ? Centre(control) : PvlPoint{0, 0};
  }
  // A click whose pop-up menu (a drop-down list's, the Utility menu's) is answered with `item`.
  void ClickAndChoose(PvlPoint at, unsigned item) {
    CPvlPopupMenu::SetAnswererForTest([item](const std::vector<PvlPopupMenuItem>&, int, int) { return item; });
    Click(at);
    CPvlPopupMenu::SetAnswererForTest(nullptr);
  }
  // One notch of the mouse wheel over a window point (the message carries screen coordinates).
  void Wheel(PvlPoint at, int delta) {
    POINT screen{at.x, at.y};
    ::ClientToScreen(window.GetHandle(), &screen);
    ::PostMessageA(window.GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                   MAKELPARAM(screen.x, screen.y));
    guitest::PumpMessages();
  }
};

// Program Play, "Copy Drum Track...": "Program Setting too" ticked, then "Combination" chosen as
// the source. The box greys and keeps its tick, and OK copies the combination's drum track without
// the program setting, which a combination does not have, instead of failing.
TEST_F(PickerDialogTextWine, CopyDrumTrackCountsABoxGreyedByTheSourceAsUnticked) {
  const int number = root->GetMemoryImage()->ProgramSelection()[1] & 0x7F;
  // The source combination's drum track differs from the program's, on both sides (in the stored
  // record and in the edit buffer, which stands for the record while it is the one selected).
  Image& image = *root->GetMemoryImage();
  const size_t pattern = records::kDrumTrackOffset + 1;
  const auto other = static_cast<uint8_t>(image.CurrentProgram()[pattern] ^ 1);
  for (uint8_t* combi : {image.Combi(0, number), image.CurrentCombi(), teska.Combi(0, number), teska.CurrentCombi()})
    combi[pattern] = other;

  ClickAndChoose(Centre(layer->FindControl(mainwin::kUtilityButton, 0)), UMI_COPYDRUMTRACK);
  Tick(2);
  auto* dialog = dynamic_cast<CopyDrumTrkBrowserLayer*>(ModalPage());
  ASSERT_NE(dialog, nullptr) << "no Copy Drum Track dialog";
  CPvlControl* box = dialog->FindControl(SourceBlockDialog::kWhatId, 0);
  ASSERT_NE(box, nullptr);
  Click(ModalCentre(SourceBlockDialog::kWhatId));
  ASSERT_EQ(box->GetValue(), 1) << "the click did not tick the box";
  ClickAndChoose(ModalCentre(SourceBlockDialog::kTypeId), 2);  // "Combination"
  EXPECT_FALSE(box->IsEnabled());
  EXPECT_EQ(box->GetValue(), 1) << "the greyed box keeps its tick";

  CScriptedMessageBoxes boxes(PvlMessageBoxAnswer::Ok);
  Click(ModalCentre(CommandDialog::kOkId));
  Tick(3);
  EXPECT_EQ(ModalPage(), nullptr) << "the dialog stayed";
  for (const PvlMessageBoxRequest& asked : boxes.Asked()) ADD_FAILURE() << "asked \"" << asked.text << "\"";
  EXPECT_EQ(std::memcmp(image.CurrentProgram() + records::kDrumTrackOffset,
                        image.Combi(0, number) + records::kDrumTrackOffset, 12),
            0)
      << "the combination's drum track was not copied";
  EXPECT_EQ(Settle(), "");
}

// The effect picker of IFX1 opened by a click on its type, then the wheel turned towards the user
// far past the end: the last page shows the last effect types with no empty row after them, and
// the scroll bar stands where the list does. Turned back, the list is at its top again.
TEST_F(PickerDialogTextWine, TheEffectPickerWheeledToItsEndShowsNoEmptyRow) {
  layer->GoToPage(MODE_PROGEDIT, 7, 0);  // the insert-effect page
  Tick(2);
  CPvlControl* type = Shown(ids::ProgPlay::kIfx1Type);
  ASSERT_NE(type, nullptr) << "no IFX1 type on the insert-effect page";
  Click(Centre(type));
  Tick(2);
  auto* picker = dynamic_cast<CPickerPageLayer*>(ModalPage());
  ASSERT_NE(picker, nullptr) << "no effect picker";
  CTqrCtrlList* list = picker->List();
  const int items = list->GetItemCount(), rows = picker->Rows();
  ASSERT_GT(items, rows);
  const PvlPoint over = At(list, PvlPoint{20, 40});
  for (int notch = 0; notch < items; ++notch) Wheel(over, -WHEEL_DELTA);
  Tick();
  const int top = list->GetTopRow();
  EXPECT_EQ(top + rows, items) << "the last page shows rows " << top << "-" << top + rows - 1 << " of " << items << ": "
                               << std::max(0, top + rows - items) << " empty";
  EXPECT_EQ(picker->ScrollBar()->GetValue(), top);
  for (int notch = 0; notch < items; ++notch) Wheel(over, WHEEL_DELTA);
  Tick();
  EXPECT_EQ(list->GetTopRow(), 0);
  EXPECT_EQ(picker->ScrollBar()->GetValue(), 0);
}

// SEQ, Play page: an insert effect's type whose name is longer than its field ends before the
// first letter that does not fit whole ("Stereo Parametric 4E", not "4E" and a sliver of "Q").
TEST_F(PickerDialogTextWine, AnEffectNameTooLongForItsFieldEndsBeforeALetterCutShort) {
  root->SetMode(MODE_MULTI);
  Tick(2);
  ISoundSection* multi = root->GetSoundSection(MODE_MULTI);
  ASSERT_NE(multi, nullptr);
  const struct {
    int id, type;
  } cases[] = {{ids::Multi::kIfx1Type, 7}, {ids::Multi::kIfx3Type, 193}, {ids::Multi::kMfx1Type, 124}};
  for (const auto& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    multi->SetValue(c.id, c.type);
    Tick(2);
    auto* field = dynamic_cast<ZuSoundSelector*>(Shown(c.id));
    ASSERT_NE(field, nullptr) << "the Play page shows no effect type " << c.id;
    const std::string text = field->ShownText();
    GlyphRecorder drawn;
    field->Draw(&drawn);
    ASSERT_FALSE(drawn.glyphs.empty()) << "\"" << text << "\" drew no glyph";
    // The font the glyphs came from, by the size of their cells.
    const BitmapFont* font = nullptr;
    for (const char* name : {"FontGeneva9", "FontGeneva10", "FontHelvB11", "FontArialB12", "TextW4H9"}) {
      const BitmapFont* f = context.Font(name);
      if (f != nullptr && f->strip != nullptr && f->strip->GetWidth() == drawn.glyphs[0].cellWidth &&
          f->cellHeight == drawn.glyphs[0].cellHeight)
        font = f;
    }
    ASSERT_NE(font, nullptr);
    bool whole = true;
    for (size_t i = 0; i < drawn.glyphs.size() && i < text.size(); ++i) {
      const auto code = static_cast<unsigned char>(text[i]);
      whole = whole && drawn.glyphs[i].w == font->glyphWidth[code];
      EXPECT_EQ(drawn.glyphs[i].w, font->glyphWidth[code])
          << "\"" << text << "\": '" << text[i] << "' drawn " << drawn.glyphs[i].w << " of " << font->glyphWidth[code]
          << " pixels wide";
    }
    if (whole) {
      EXPECT_LT(drawn.glyphs.size(), text.size()) << "\"" << text << "\" fits its field: nothing to cut";
    }
  }
}

}  // namespace
}  // namespace picker_dialog_text
}  // namespace N58237
