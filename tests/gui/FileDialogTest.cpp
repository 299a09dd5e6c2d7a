// File dialogs: the filter list, the names kept, the extension helpers, and dialogs answered by
// the test hook.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/framework/PvlFileDialog.h"

namespace {

TEST(FileDialogTest, FiltersFollowEachOtherAndAPairThatDoesNotFitIsRefused) {
  CPvlOpenFileDialog d;
  d.Init(nullptr, nullptr, 0);
  EXPECT_TRUE(d.AddFilter("All", "*.TSKall"));
  EXPECT_TRUE(d.AddFilter("Any", "*.*"));
  // The literal's own terminating zero is part of sizeof, so the comparison covers the second zero
  // that closes the list: 13 + 8 + 1 = 22 bytes.
  const char expected[] = "All\0*.TSKall\0Any\0*.*\0";
  EXPECT_EQ(std::memcmp(d.GetFilterList(), expected, sizeof expected), 0);

  std::string big(200, 'd');
  EXPECT_TRUE(d.AddFilter(big.c_str(), "*.x"));  // 227 of the 260 bytes used
  // Built with an explicit length, since the list holds zeros inside and a plain string would end
  // at the first one. The refused pair would need 5 + 38 more bytes, 270 in all.
  std::string before(d.GetFilterList(), CPvlFileDialog::kFilterSize);
  EXPECT_FALSE(d.AddFilter("More", "*.more.pattern.that.runs.past.the.end"));
  EXPECT_EQ(std::string(d.GetFilterList(), CPvlFileDialog::kFilterSize), before);
  EXPECT_EQ(d.GetFilters().size(), 3u);
  EXPECT_EQ(d.GetFilters().back().second, "*.x");

  std::string longName(400, 'n');
  d.SetFileName(longName.c_str());
  // Names and titles that are too long are cut to leave room for the terminating zero, not refused
  // as a filter is.
  EXPECT_EQ(std::strlen(d.GetFileName()), size_t(CPvlFileDialog::kPathSize - 1));
  d.SetTitle(longName.c_str());
  EXPECT_EQ(std::strlen(d.GetTitle()), 255u);
  char shortBuffer[5];
  d.GetFileName(shortBuffer, sizeof shortBuffer);
  EXPECT_STREQ(shortBuffer, "nnnn");
}

// Logs the calls in order. While keepDialogs is true the base close handler is not called, which a
// dialog on the stack needs because that handler deletes the dialog.
struct DialogOwner : CPvlFileDialogListener {
  std::vector<std::string> log;
  std::string chosen;
  bool keepDialogs = true;
  // value is the number given to Init. one is 1 in both tests, whether the scripted answer holds 1
  // or -1 as its third field.
  void OnFileDialogOk(CPvlFileDialog* d, int one, int32_t value) override {
    chosen = d->GetFileName();
    log.push_back("ok " + std::to_string(one) + " " + std::to_string(value));
  }
  void OnFileDialogCancel(CPvlFileDialog* d, int32_t value) override {
    log.push_back("closed " + std::to_string(value));
    if (!keepDialogs) CPvlFileDialogListener::OnFileDialogCancel(d, value);
  }
  bool ShouldShowItem(CPvlFileDialog*, const char* path, bool isFolder, int32_t) override {
    return isFolder || std::strstr(path, ".TSKall") != nullptr;
  }
};

// Answers dialogs from a list, in order and one per opened dialog, so the list must hold at least
// as many answers as dialogs are opened. The hook keeps a pointer to this object, which therefore
// has to stay in place until its destructor removes the hook.
class ScriptedDialogs {
 public:
  explicit ScriptedDialogs(std::vector<PvlFileDialogAnswer> answers) : m_answers(std::move(answers)) {
    PvlSetFileDialogAnswererForTest([this](const PvlFileDialogRequest& r) {
      asked.push_back(r);
      // shown describes the latest dialog alone, while asked collects the requests of all of them.
      shown.clear();
      for (const char* entry : {"C:\\x\\a.TSKall", "C:\\x\\b.txt", "C:\\x\\sub"}) {
        if (r.shouldShow(entry, std::strstr(entry, "sub") != nullptr)) shown.push_back(entry);
      }
      PvlFileDialogAnswer a = m_answers.front();
      m_answers.erase(m_answers.begin());
      return a;
    });
  }
  ~ScriptedDialogs() { PvlSetFileDialogAnswererForTest(nullptr); }
  std::vector<PvlFileDialogRequest> asked;
  std::vector<std::string> shown;

 private:
  std::vector<PvlFileDialogAnswer> m_answers;
};

TEST(FileDialogTest, ScriptedOpenAndSave) {
  using Kind = PvlFileDialogAnswer::Kind;
  ScriptedDialogs script(
      {{Kind::Chosen, "C:\\x\\a.TSKall", 1, 0}, {Kind::Cancelled, "", -1, 0}, {Kind::Failed, "", -1, 12290}});
  DialogOwner owner;

  CPvlOpenFileDialog open;
  // Starts at 0 so that the 1 read back after the dialog shows that the index was updated.
  open.SetFilterIndex(0);
  open.Init(nullptr, &owner, 42);
  open.SetTitle("Load");
  open.AddFilter("All files", "*.TSKall");
  open.AddFilter("Programs", "*.TSKpcg");
  EXPECT_TRUE(open.GetOneFile());
  ASSERT_EQ(script.asked.size(), 1u);
  EXPECT_FALSE(script.asked[0].save);
  EXPECT_EQ(script.asked[0].title, "Load");
  EXPECT_EQ(script.asked[0].filters.size(), 2u);
  EXPECT_TRUE(script.asked[0].flags & OFN_FILEMUSTEXIST);
  // The listener decides what the list shows.
  EXPECT_EQ(script.shown, (std::vector<std::string>{"C:\\x\\a.TSKall", "C:\\x\\sub"}));
  // A chosen file makes two calls, first ok and then closed, both before GetOneFile returns.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"ok 1 42", "closed 42"}));
  EXPECT_EQ(owner.chosen, "C:\\x\\a.TSKall");
  EXPECT_EQ(open.GetFilterIndex(), 1);

  owner.log.clear();
  CPvlSaveFileDialog save;
  save.Init(nullptr, &owner, 7);
  save.SetFileName("Untitled.TSKall");
  // Cancelling also returns true and reports the close, but no ok. False is kept for a dialog that
  // failed.
  EXPECT_TRUE(save.GetOneFile());
  EXPECT_TRUE(script.asked[1].save);
  EXPECT_EQ(script.asked[1].fileName, "Untitled.TSKall");
  EXPECT_TRUE(script.asked[1].flags & OFN_OVERWRITEPROMPT);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"closed 7"}));

  // A platform failure: false and no listener call.
  owner.log.clear();
  EXPECT_FALSE(save.GetOneFile());
  EXPECT_TRUE(owner.log.empty());
}

TEST(FileDialogTest, TheDefaultCloseHandlerDeletesTheDialog) {
  using Kind = PvlFileDialogAnswer::Kind;
  ScriptedDialogs script({{Kind::Chosen, "C:\\x\\a.TSKall", -1, 0}});
  DialogOwner owner;
  owner.keepDialogs = false;
  auto* dialog = new CPvlOpenFileDialog();  // owned by the dialog's own close handler from here
  dialog->Init(nullptr, &owner, 1);
  // The dialog is deleted during this call, so the pointer must not be used afterwards; what
  // happened is read from the owner's log.
  EXPECT_TRUE(dialog->GetOneFile());
  EXPECT_EQ(owner.log, (std::vector<std::string>{"ok 1 1", "closed 1"}));
}

}  // namespace
