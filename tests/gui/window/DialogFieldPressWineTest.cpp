// A command dialog's fields under a musician's hands, on the main window over the simulated TESKA:
// a click on the right half of a right-aligned field's last character puts the caret after it, so a
// digit can be added at the end; Escape (or Return) pressed while a drag inside an open field
// still holds the button ends the entry as it does after the release; and a field's text keeps
// two pixels free before it, so its first letter is never drawn on the field's rim, on the pages
// as in the dialogs, open or not.
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <string>
#include <typeinfo>
#include <vector>

#include "gui/browsers/dialogs/CommandDialog.h"
#include "gui/controls/PvlCtrlCharEditText.h"
#include "gui/controls/TabControl.h"
#include "gui/frame/UtilityMenuItems.h"
#include "gui/frame/window/MainWindowIds.h"
#include "gui/framework/BitmapFont.h"
#include "gui/framework/PvlBmp.h"
#include "gui/framework/PvlDrawContext.h"
#include "gui/pages/global/GlobalCategoryNameLayer.h"
#include "teska_tables/RowIds.h"
#include "tests/gui/WindowTestSupport.h"
#include "tests/gui/window/InstrumentWindowRig.h"

namespace N58237 {
namespace {

// The left edges of the glyphs a field draws in its font, in its layer's coordinates: a
// proportional font's glyphs are tinted into a bitmap of one cell and drawn from its corner.
class GlyphRecorder : public CPvlDrawContext {
 public:
  explicit GlyphRecorder(const BitmapFont* font) : CPvlDrawContext(nullptr), m_font(font) {}
  void DrawBmp(int x, int, int, int h, CPvlBmp* bmp, int sx, int sy) override {
    if (bmp != nullptr && m_font != nullptr && m_font->strip != nullptr && sx == 0 && sy == 0 &&
        h == m_font->cellHeight && bmp->GetWidth() == m_font->strip->GetWidth() &&
        bmp->GetHeight() == m_font->cellHeight)
      left.push_back(x);
  }
  std::vector<int> left;

 private:
  const BitmapFont* m_font;
};

class DialogFieldPressWine : public MainWindowOnFactoryMemory {
 protected:
  CPvlCtrlCharEditText* DialogField(int id) {
    CTabControl* modal = layer->GetModalTabControl();
    auto* dialog = modal != nullptr ? dynamic_cast<ZuLayerBase*>(modal->GetPage(0)) : nullptr;
    return dialog != nullptr ? dynamic_cast<CPvlCtrlCharEditText*>(dialog->FindControl(id, 0)) : nullptr;
  }
  // Opens the dialog of a Utility menu item (0: Write) in a mode; its field `id`.
  CPvlCtrlCharEditText* OpenDialogField(int mode, int menuItem, int id) {
    if (root->GetMode() != mode) root->SetMode(mode);
    dispatch.Pump();
    Tick(2);
    const bool opened = menuItem == 0 ? layer->OpenWriteDialog() : layer->OpenMenuDialog(menuItem);
    EXPECT_TRUE(opened) << "the dialog did not open";
    Tick(2);
    return DialogField(id);
  }
  void CloseDialog() {
    CTabControl* modal = layer->GetModalTabControl();
    auto* dialog = modal != nullptr ? dynamic_cast<ZuLayerBase*>(modal->GetPage(0)) : nullptr;
    if (dialog != nullptr) Click(Centre(dialog->FindControl(CommandDialog::kCancelId, 0)));
    Tick(2);
  }
  // The left edge of the first glyph the field draws; INT_MIN when it draws none.
  static int FirstGlyph(CPvlCtrlCharEditText* field) {
    GlyphRecorder recorder(field->GetEngine()->m_font);
    field->Draw(&recorder);
    return recorder.left.empty() ? INT_MIN : recorder.left.front();
  }
};

// Copy Step's fields are right-aligned. In its destination "1" typed, a click on the last pixel of
// the "1" (the one before the field's end), "3" typed: the caret went after the "1", the field
// reads "13" and shows it once Return has taken it.
TEST_F(DialogFieldPressWine, AClickOnTheRightHalfOfTheLastCharacterPutsTheCaretAfterIt) {
  CPvlCtrlCharEditText* field = OpenDialogField(MODE_GLOBAL, UMI_COPYSTEP, 2);
  ASSERT_NE(field, nullptr);
  DoubleClick(Centre(field));
  Tick(2);
  ASSERT_TRUE(field->IsEditing()) << "the double click opened no entry";
  Type("1");
  const int width = field->GetBounds().Width(), height = field->GetBounds().Height();
  Click(At(field, PvlPoint{width - 1, height / 2}));
  ASSERT_TRUE(field->IsEditing()) << "the click on the last character ended the entry";
  EXPECT_EQ(field->GetEngine()->GetCaret(), 1) << "the caret is not after the \"1\"";
  Type("3");
  EXPECT_STREQ(field->GetEngine()->GetText(), "13");
  Key(VK_RETURN);
  EXPECT_EQ(std::string(field->GetText()), "13") << "what the field shows";
  CloseDialog();
}

// A double click opens the field, "Abc" is typed, a press one pixel into the "A" drags past the
// text's end, and the key comes while the button is still down; then the release. Escape drops
// the entry (the field shows what it showed before), Return takes it (the field shows "Abc"), as
// each does without a drag; either way the entry is closed.
TEST_F(DialogFieldPressWine, EscapeOrReturnDuringADragEndsTheEntry) {
  struct Case {
    const char* name;
    int mode;
    int menuItem;
    int field;
    WPARAM key;
    bool kept;  // the typed text is what the field shows after the key
  } const cases[] = {
      {"Write Program, New Name, Escape", MODE_PROGPLAY, 0, 2, VK_ESCAPE, false},
      {"Write Program, New Name, Return", MODE_PROGPLAY, 0, 2, VK_RETURN, true},
      {"Store Current Setting to Preset, name, Escape", MODE_PROGEDIT, UMI_STOREPRESET, 0, VK_ESCAPE, false},
      {"Copy Step, first step, Escape", MODE_GLOBAL, UMI_COPYSTEP, 0, VK_ESCAPE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPvlCtrlCharEditText* field = OpenDialogField(c.mode, c.menuItem, c.field);
    ASSERT_NE(field, nullptr);
    const std::string before = field->GetText();
    const std::string typed = c.menuItem == UMI_COPYSTEP ? "12" : "Abc";
    DoubleClick(Centre(field));
    Tick(2);
    ASSERT_TRUE(field->IsEditing()) << "the double click opened no entry";
    Type(typed);
    // The press one pixel into the first character: a left-aligned text starts two pixels in, a
    // right-aligned one ends at the field's end.
    const int width = field->GetBounds().Width(), height = field->GetBounds().Height();
    int textWidth = 0;
    for (char ch : typed) textWidth += field->GetEngine()->m_font->advance[static_cast<unsigned char>(ch)];
    const bool left = field->GetEngine()->m_alignment == CPvlEditTextEngine::kAlignLeft;
    const PvlPoint from = At(field, PvlPoint{(left ? 2 : width - textWidth) + 1, height / 2});
    const PvlPoint to = At(field, PvlPoint{width - 1, height / 2});
    guitest::PostAt(window.GetHandle(), WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
    guitest::PostAt(window.GetHandle(), WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
    Tick(1);
    ASSERT_TRUE(field->IsEditing());
    EXPECT_EQ(field->GetEngine()->GetSelStart(), 0) << "the drag selected other characters";
    EXPECT_EQ(field->GetEngine()->GetSelEnd(), int(typed.size())) << "the drag selected other characters";
    ::SendMessageA(Keys(), WM_KEYDOWN, c.key, 1);
    ::SendMessageA(Keys(), WM_KEYUP, c.key, 0xC0000001);
    Tick(1);
    guitest::PostAt(window.GetHandle(), WM_LBUTTONUP, to.x, to.y, 0);
    Tick(2);
    EXPECT_FALSE(field->IsEditing()) << "the entry stayed open";
    EXPECT_EQ(std::string(field->GetText()), c.kept ? typed : before) << "what the field shows";
    CloseDialog();
  }
}

// Each field's first glyph lies at least two pixels in from its left edge, shown and open: Copy
// Arpeggio Pattern's source ("U0000 Rise 01"), Write Program's New Name, and a name on the
// Category Name page.
TEST_F(DialogFieldPressWine, AFieldsTextStartsInsideItsRim) {
  struct Case {
    const char* name;
    int mode;
    int menuItem;  // -1: the Category Name page
    int field;
  } const cases[] = {
      {"Copy Arpeggio Pattern, source", MODE_GLOBAL, UMI_COPYARPPATTERN, 1012},
      {"Write Program, New Name", MODE_PROGPLAY, 0, 2},
      {"Category Name page, category 0", MODE_GLOBAL, -1, ids::Global::kCategoryName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPvlCtrlCharEditText* field = nullptr;
    if (c.menuItem >= 0) {
      field = OpenDialogField(c.mode, c.menuItem, c.field);
    } else {
      root->SetMode(c.mode);
      dispatch.Pump();
      Tick(2);
      CTabControl* tabs = layer->GetTabControl(mainwin::kButtonGlobal);
      for (int i = 0; tabs != nullptr && i < tabs->GetPageCount(); ++i)
        if (typeid(*tabs->GetPage(i)) == typeid(GlobalCategoryNameLayer)) layer->GoToPage(MODE_GLOBAL, i, -1);
      Tick(2);
      field = dynamic_cast<CPvlCtrlCharEditText*>(Shown(c.field));
    }
    ASSERT_NE(field, nullptr);
    ASSERT_NE(std::string(field->GetText()), "") << "the field shows nothing";
    const int left = field->GetBounds().left;
    EXPECT_GE(FirstGlyph(field), left + 2) << "shown: \"" << field->GetText() << "\"";
    DoubleClick(Centre(field));
    Tick(2);
    ASSERT_TRUE(field->IsEditing()) << "the double click opened no entry";
    EXPECT_GE(FirstGlyph(field), left + 2) << "open";
    Key(VK_ESCAPE);
    if (c.menuItem >= 0) CloseDialog();
  }
}

}  // namespace
}  // namespace N58237
