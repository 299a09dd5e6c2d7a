#pragma once
// The control factory's look as table rows (generated from data/controls): the skin, font,
// colours and insets of each control kind and size, and the lookups the factory makes in them.
// Portable; the rows are constant, any thread.
#include <cstdint>

struct EditSkinRow {
  int32_t width, height;
  const char* skin;
  const char* font;
  int32_t maxLength;         // what CreateEditText allows for this size
  int32_t widthFromPicture;  // 1: the field is as wide as its picture
};

struct DropdownRow {
  int32_t type;
  const char* skin;
  const char* font;
  uint32_t textColour;
  int32_t textInset, rightMargin;
  int32_t halfHeight;  // the skin holds two pictures
  int32_t disabledFrame;
};

struct ValueBarRow {
  int32_t width;
  const char* back;
  const char* fill;
  int32_t fillWidth, fillHeight;  // height 0: the fill picture's
  int32_t showText, textX, textY, textLength;
};

struct SelectorRow {
  int32_t type;
  const char* skin;
  int32_t textInset;
  int32_t afterColon, afterParen, numberPrefix;
  uint32_t textColour;
};

struct TextStyleRow {
  int32_t style;
  const char* font;
  uint32_t colour;
};

struct ScrollBarRow {
  int32_t family, vertical;
  const char* skin;
  uint32_t thumbColour, trackColour;
};

struct ListFamilyRow {
  int32_t family;
  uint32_t selectionColour;
};

namespace zuctl {

// Each lookup answers null for a size, type or family its table does not hold.
const EditSkinRow* FindEditRow(int32_t width, int32_t height);
// CreateEditText's maximum length: the row's, 1 for any size without a row.
int32_t EditMaxLength(int32_t width, int32_t height);
// The field's text alignment: 0 (left) for widths 48, 53, 64 and above 100, else the given one.
int32_t EditAlignment(int32_t width, int32_t requested);
const DropdownRow* FindDropdownRow(int32_t type);
const ValueBarRow* FindValueBarRow(int32_t width);
const SelectorRow* FindSelectorRow(int32_t type);
const TextStyleRow* FindTextStyleRow(int32_t style);
const ScrollBarRow* FindScrollBarRow(int32_t family, bool vertical);
const ListFamilyRow* FindListFamilyRow(int32_t family);

// Every picture and font name the tables hand to the caches, for the manifest check.
int32_t TableNameCount();
const char* TableName(int32_t index);

}  // namespace zuctl
