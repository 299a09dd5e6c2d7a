#pragma once
// The rows of the page layout tables: one page row per layout page and, under it, the control
// rows of that page in drawing and creation order. The tables are constant data generated from
// data/layouts by tools/layoutgen. No Windows header: portable.

namespace N58237 {

// One row. A page row has kind "Layer", group = its page id, paramId -1, size 559 x 230 and
// childCount/children its control rows; a control row has its keyword in kind, the caption of a
// "text" row, the font of a "text" row or the picture of a "push" or "bmp" row in image, its
// group code, the parameter, graph or label id (-1 when none), its place and size (0 = the
// picture's or the factory's size), and no children.
struct LayoutRecord {
  const char* kind;
  const char* caption;
  const char* image;
  int group;
  int paramId;
  int x;
  int y;
  int width;
  int height;
  int childCount;
  const LayoutRecord* children;
};

struct PageLayoutTable {
  int count;
  const LayoutRecord* pages;
};

// What a page's definition says beyond its rows: the section kind its mode page builds it with,
// the picture it is built on ("" for the default sub-page background), the mode page that shows
// it and its sub-tab there, and the sub-tab's title.
struct LayoutPageInfo {
  int pageId;
  int sectionKind;
  const char* background;
  const char* owner;
  int subTab;
  const char* title;
};

// What drives a graph row (keyword keytrk, velozone, velozonedr, oscimg, arpptsw or arpassign):
// its graph id (the row's paramId), its keyword's code, the first parameter row its binder
// follows (the others lie at fixed steps from it) and, for a key track, the mode row it also
// reads (-1 none).
struct LayoutGraphInfo {
  int graphId;
  int keyword;
  int first;
  int mode;
};

// Where a control row is defined: an index into the generated list of files, the line, and for a
// row a macro made an index into the generated list of macro uses (-1 otherwise).
struct LayoutRowSource {
  int file;
  int line;
  int uses;
};

// A panel row whose control binds to another row than its id (bind= in the layout file): the
// row's index in the panel rows, the section kind and the row it binds to. The control keeps its
// id, by which its page finds it.
struct LayoutPanelBind {
  int row;
  int kind;
  int paramId;
};

// One control of a command dialog (a `dialog` block): its keyword's code (kLayoutDlg*), its
// id (-1 for a label without one; a label is made without an id whatever the row says), place and
// size (a label's 100 x 13 when not given; 0 for a list, check box or switch, which take their
// picture's size), a label's caption, a label's font or a list's or switch's picture, a label's
// colour, a number field's characters, a list's type or a number field's alignment, and the line
// of the row in its dialog's file.
struct LayoutDialogRow {
  int keyword;
  int id;
  int x;
  int y;
  int width;
  int height;
  const char* caption;
  const char* skin;
  unsigned colour;
  int chars;
  int style;
  int line;
  // A label's own picture under its text, drawn from its top-left corner; "" for the dialog's face.
  const char* plate;
};

// A command dialog's controls, found by the dialog's name: the picture it lies on, the file it is
// defined in and its rows in creation order.
struct LayoutDialog {
  const char* name;
  const char* background;
  const char* file;
  int rowCount;
  const LayoutDialogRow* rows;
};

struct LayoutDialogTable {
  int count;
  const LayoutDialog* dialogs;
};

// A panel row with options (tag=, sub=, frames= or type= in the layout file): the row's index in the
// panel rows, the tag of a box (-1 none), the control's sub-id, and a switch's frames or an envelope
// graph's type.
struct LayoutPanelRowOptions {
  int row;
  int tag;
  int subId;
  int variant;
};
// The group codes of control rows.
enum LayoutGroup : int {
  kLayoutGroupPlayKind = 1024,  // binds in the program play section whatever the page's kind
  kLayoutGroupEditKind = 1041,  // binds in the program being edited whatever the page's kind
  kLayoutGroupHeading = 1120,
  kLayoutGroupLabel = 1121,  // labels, graphs and pictures
  kLayoutGroupSelect = 1122,
  kLayoutGroupSwitch = 1123,
  kLayoutGroupValue = 1124,
  kLayoutGroupEdit = 1125,
  kLayoutGroupBox = 1126,  // container picture: the background of the rows that follow
  kLayoutGroupBox2 = 1127,
  kLayoutGroupNoListener = 1128,
};

// A label's id is the id of the control it names plus this.
inline constexpr int kLayoutLabelOffset = 0x17F00;
// The size of a page row.
inline constexpr int kLayoutPageWidth = 559;
inline constexpr int kLayoutPageHeight = 230;

}  // namespace N58237
