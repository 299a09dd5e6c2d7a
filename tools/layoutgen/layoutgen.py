#!/usr/bin/env python3
"""Turns the page layouts (data/layouts/*.lay) into the constant LayoutRecord tables.

Usage:
  layoutgen.py --out HEADER --row-ids ROWIDS.h [--row-ids IDS.h...] [--source-root ROOT]
               [--fonts FONTS.txt] [--controls FACTORY.ctl] [--keywords LAYOUTDATABASE.h] [FILE.lay...]
      writes the C++ tables
  layoutgen.py --report --row-ids ROWIDS.h [--row-ids IDS.h...] [--source-root ROOT] [...] [FILE.lay...]
      prints the pages' counts

Without files it reads every *.lay in data/layouts. Each `page` block holds one row item per
control, the item's verb being the control keyword (see data/layouts/README.md). A bad row fails
with "file:line: error: ..." and exit status 1, replacing no output. Pages not defined yet are
left out of the tables (the header lists them in kLayoutMissingPages); --report shows every
page's row count and every keyword's total beside the counts the editor is built for.

Rows name parameters as the tables' ids header names them (ROWIDS.h, written by tablegen from
the rows' sym= fields): `ProgOSC.kOsc1Filter1Type` is ids::ProgOSC::kOsc1Filter1Type. A name the
header lacks fails with its file:line, and so does a hex number in a layout file outside a `const`
statement or a colour: a parameter id, or a row's offset in its block, is written by name, so a
renumbered row moves its pages with it. A further --row-ids header names the pages' own control
ids the same way (gui/pages/global/GlobalPageIds.h: `DrumKitPage.kKeyField`; gui/pages/PageIds.h:
`ProgAMSMixKTrkPage.kOsc1Mixer1Picture`), so the page's C++ and its layout share one constant; a
name that two headers give fails.

A `panel` block is a page that the layout table does not list: a mode page placed whole from its
rows (a Global page), found by its `name`. Its rows are those of a page; its `background` is the
picture it lies on, and a `bmp` row in group BOX opens a framed box that the rows after it belong
to. Panels go into tables of their own (kPanels, kPanelRows), so the layout table's pages and
counts stay as they are. Some keywords belong to panels only (PANEL_KEYWORDS: the drum kit and
drum sample selectors and the key selector; ARP_PANEL_KEYWORDS: the arpeggio pattern page's;
MODE_PANEL_KEYWORDS: the 139-px drum pattern and parameter selectors, the zone bar and the
oscillator mode switch of the Program Basic and the Combination and Multi Common panels;
PLAY_PANEL_KEYWORDS: the Combination and Multi Play panels' MIDI lamp and selectors;
PROG_PLAY_PANEL_KEYWORDS: the Program Play diagram's and the Insert FX send box's;
OSC_PANEL_KEYWORDS: the Program Pitch, Filter and Amp panels' multisample selector, envelope
graphs and filter curves; FX_ROUTING_PANEL_KEYWORDS: the effect pages' routing boxes' effect
selector, routing graphs, centred top-aligned text and level knob; EASY_PANEL_KEYWORDS: the
Program easy edit panels' mode field, selectors and flavour slider); a page row using one fails
with its file:line. A panel row may bind to another row than its id (`bind=`, `bindkind=`): the
header lists those rows in kPanelBinds, and a page row with bind= fails; an AMS mixer's type
picture (amstypeimg) needs bind=, the type row it shows, though it stays unbound. A panel
row's options (`tag=` of a box, `sub=`, `frames=`, `type=`) go into kPanelRowOptions.

A `dialog` block holds the controls of a command dialog, found by its `name`: labels, drop-down
lists, fields, check boxes and switches (DIALOG_KEYWORDS), each at its place on the
dialog's `background`. Its rows are no page rows (they bind to no parameter: a dialog reads its
controls by id when it runs its command), so they go into tables of their own (kDialogs,
kDialogRows) and a page or panel row with a dialog keyword, or a dialog row with another, fails.

A `graph` statement (outside pages, in common.lyi) says what drives a graph: its id, its keyword,
the first row its binder follows and, for a key track, the mode row it also reads. Every graph
row of a page must name a graph defined so, of its own keyword; the header lists them in kGraphs.

The keywords' codes, which the dialog and graph tables carry, are the C++ header's: the table
kLayoutKeywords of gui/frame/LayoutDatabase.h (--keywords) pairs each keyword with an enumerator of
its LayoutControlKind, whose value is the code. A keyword of the lists below that the table lacks,
one of the table that no list holds, or a row naming no enumerator fails with the header's
file:line, so the generator and the editor cannot drift apart. The header defaults to the
repository's.

A text row (and a dialog label) is at least as tall as the cell of the font it draws in: a text
paints its whole cell, so that a shorter text leaves nothing of a longer one, and a row shorter
than the cell paints a block under it as tall as the font. The fonts' cells come from
data/assets/fonts.txt (--fonts) and the text styles' fonts from the control factory's textstyle
table, data/controls/factory.ctl (--controls); both default to the repository's.
"""
import glob
import os
import re
import sys

sys.dont_write_bytecode = True  # nothing generated goes into the source tree
TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.join(TOOLS, "assets"))
sys.path.insert(0, os.path.join(TOOLS, "ctrlgen"))

import ctrlgen  # noqa: E402
import fontdefs  # noqa: E402
import genfront  # noqa: E402

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The pages in table order with their row counts.
PAGES = [
    (1026, 18), (1027, 87), (1025, 56), (1042, 35), (1028, 73), (1029, 26), (1031, 35), (1043, 27),
    (1044, 79), (1045, 79), (1047, 57), (1048, 57), (1049, 66), (1058, 54), (1059, 54), (1060, 54),
    (1061, 54), (1062, 45), (1063, 94), (1064, 94), (1065, 42), (1050, 50), (1051, 66), (1052, 51),
    (1053, 77), (1054, 50), (1055, 66), (1056, 51), (1057, 77), (1066, 28), (1067, 47), (1068, 75),
    (1069, 28), (1070, 47), (1071, 75), (1072, 13), (1073, 7), (1074, 54), (1075, 34), (1076, 12),
    (1037, 43), (1038, 43), (1039, 43), (1040, 43), (1078, 90), (1079, 91), (1080, 47), (1083, 35),
    (1084, 35), (1085, 175), (1086, 211), (1087, 273), (1088, 171), (1089, 207), (1090, 60),
    (1091, 38), (1092, 21), (1093, 74), (1094, 91), (1095, 47), (1098, 35), (1099, 35), (1100, 175),
    (1101, 211), (1102, 273), (1103, 171), (1104, 207), (1105, 60), (1106, 38), (1107, 21),
    (1115, 64), (1116, 63), (1117, 58), (1118, 24),
]
PAGE_ROWS = dict(PAGES)
TOTAL_ROWS = 5367

# The control keywords with the number of rows the tables hold of each. Every keyword's code comes
# from the C++ header (kLayoutKeywords in gui/frame/LayoutDatabase.h, read by read_keyword_codes).
KEYWORDS = [
    ("text", 1602), ("checkbox", 911), ("edittext", 655), ("activetext", 0),
    ("popupmenu", 554), ("valuebar", 520), ("valuebar2", 33), ("knob", 12),
    ("push", 47), ("keytrk", 6), ("velozone", 2), ("velozonedr", 3), ("bmp", 714),
    ("mltsndsel", 0), ("sndsel", 0), ("drmsndsel", 2), ("drmpatsel", 1),
    ("drmpatselL", 1), ("exctrlsel", 0), ("paramsel", 27), ("paramselSS", 32),
    ("paramselS", 0), ("paramselM", 7), ("paramselML", 4), ("paramselL", 52),
    ("paramselLL", 0), ("paramselLLL", 10), ("paramselAMS", 108),
    ("paramselEasyEditPID", 16), ("progselect", 16), ("progselectL", 16), ("oscimg", 4),
    ("arpptsw", 10), ("arpassign", 2),
]
KEYWORD_ROWS = dict(KEYWORDS)
# The keywords of panel rows only: the drum kit selector, a drum sample selector and the key
# selector (a keyboard picture with an arrow over the chosen key). Each takes its picture's size and
# needs an id.
PANEL_KEYWORDS = ["drmkitsel", "drmsmpsel", "keysel"]
# The arpeggio pattern page's panel keywords: a two-position slide switch (image=), the pattern and
# resolution selectors, the pattern's length bar, the step slider (w= and h= given) and a tone
# switch of the step grid (image=, its first picture; the page makes it and changes the picture).
ARP_PANEL_KEYWORDS = ["slideswitch", "arppatsel", "arpressel", "arplength", "slider", "arpstep"]
# The keywords of the Program Basic and the Combination and Multi Common panels: the drum pattern
# and parameter selectors 139 px wide (selector type 9), a key or velocity zone bar (its width in
# w=, 750 when absent) and the oscillator mode's four-position slide switch.
MODE_PANEL_KEYWORDS = ["drmpatselLM", "paramselLM", "zonebar", "oscmodesw"]
# The Combination and Multi panels' keywords (Play, K/V Zone, EQ): a column's MIDI lamp, small
# (11 x 11) and large (midilampL, 42 x 16), its id the page's own and its low four bits the channel
# it flashes for; the Play overview's selectors: the program, the arpeggio pattern and the
# resolution or octave (an effect's type is the diagram's fxsel); and a text centred in its w= x h=
# (ctext, caption= and font= as a text row's, no id).
PLAY_PANEL_KEYWORDS = ["midilamp", "progselOV", "arppatselOV", "paramselOV", "midilampL", "ctext"]
PANEL_KEYWORDS += ARP_PANEL_KEYWORDS + MODE_PANEL_KEYWORDS
PANEL_KEYWORDS += PLAY_PANEL_KEYWORDS
# The Program LFO and AMS Mixer / Keyboard Track panels' keywords: an LFO's preview graph (the
# picture "Container_Graph_LFOwave"'s size; no id: the page keeps each preview by its place and
# binds it to nothing) and an AMS mixer's type picture ("Image_AMSMixerType", one frame per type;
# its id is the page's own picture id, unbound).
LFO_AMS_PANEL_KEYWORDS = ["lfograph", "amstypeimg"]
PANEL_KEYWORDS += LFO_AMS_PANEL_KEYWORDS
# Panel keywords that show another row's value without binding to it: bind= names that row (the
# page reads it from the row and sets the picture itself), and is required.
SHOWS_BOUND_ROW_KEYWORDS = {"amstypeimg"}
# The Program Play page's diagram keywords: a text in the font font= names, drawn black (the boxes'
# titles), a switch of frames= pictures (image=; in group LABEL a picture that shows its value),
# the small envelope graph (type= 0 pitch, 1 filter, 2 amp EG) and the filter graph (both drawn by
# their page from its rows), a zone's multisample selector (the page picks its browser), an
# effect selector, a zone's 3-character read-only type field and a left-aligned edit field.
PROG_PLAY_PANEL_KEYWORDS = ["fonttext", "switch", "envgraph", "filtergraph", "zonesel", "fxsel", "banktext",
                            "namefield"]
# A text row's top-aligned twin (the Program Insert FX send box's labels): a text in a style's font
# at the top of its row; without h= as tall as the font's cell.
PROG_PLAY_PANEL_KEYWORDS += ["toptext"]
PANEL_KEYWORDS += PROG_PLAY_PANEL_KEYWORDS
# The Program Pitch, Filter and Amp panels' keywords: the multisample selector (its kind chosen by
# the page), the pitch, filter and amp EGs' large envelope graphs and the filter A and B curves (the
# page drives these graphs; each needs its graph id).
OSC_PANEL_KEYWORDS = ["mltsmpsel", "pitcheg", "filtereg", "ampeg", "filtercrvA", "filtercrvB"]
PANEL_KEYWORDS += OSC_PANEL_KEYWORDS
# The Program Easy-Edit panels' keywords, each with an id: a read-only field (w= and h=) made at its
# box's corner but kept out of the box (the oscillator mode's name beside the easy edit box), the
# preset selector, and a flavour box's picture selector (Container_FlavorSel's size), value slider
# (FlValSlider_Back's size; image= the page picture it lies on) and element selector.
EASY_PANEL_KEYWORDS = ["modefield", "easypresetsel", "flavorsel", "flavorslider", "elementsel"]
PANEL_KEYWORDS += EASY_PANEL_KEYWORDS
# The effect pages' routing boxes' keywords: an effect's type selector 139 px wide (selector type
# 9), the insert routing graph of a program (fxroute, one source) and of the sixteen timbres or
# tracks (fxrouteT), each w= wide and as tall as the graph makes itself (no h=), its id the page's
# graph id, never bound: the page ties the graph to its binder; a text centred over its w= and drawn
# from the top of its h= (ctoptext, caption= and font= as a text row's; an id names the control it
# labels); and a level knob (fxknob, 0-127 with a two-digit value).
FX_ROUTING_PANEL_KEYWORDS = ["fxselLM", "fxroute", "fxrouteT", "ctoptext", "fxknob"]
PANEL_KEYWORDS += FX_ROUTING_PANEL_KEYWORDS
ROUTING_GRAPH_KEYWORDS = {"fxroute", "fxrouteT"}
# The graphs a page drives itself.
PAGE_GRAPH_KEYWORDS = {"pitcheg", "filtereg", "ampeg", "filtercrvA", "filtercrvB"} | ROUTING_GRAPH_KEYWORDS
# Panel keywords whose row gives its size (w= and h=), those whose row gives a width only, and those
# whose row names its picture; the others take their picture's size.
SIZED_PANEL_KEYWORDS = {"slider", "fonttext", "banktext", "namefield", "ctext", "modefield", "ctoptext"}
WIDTH_PANEL_KEYWORDS = {"zonebar"} | ROUTING_GRAPH_KEYWORDS
PICTURE_PANEL_KEYWORDS = {"slideswitch", "arpstep", "switch", "flavorslider"}
# The keywords of text rows (caption= and font=, binding nothing), and the panel keywords that take
# no id (the others need one).
TEXT_KEYWORDS = ("text", "ctext", "fonttext", "toptext", "ctoptext")
# The controls that make themselves one size whatever their row says (a knob 36 x 36, its value line
# and open field included, a check box 11 x 11): a size on their row would claim a place that the
# control does not take, and the checks and the captions' pairing would reckon with it.
OWN_SIZE_KEYWORDS = ("knob", "checkbox")
# The text rows that draw in the font they name; the others draw in a text style's font (see
# TextFonts).
NAMED_FONT_KEYWORDS = {"fonttext", "dlglabel"}
IDLESS_PANEL_KEYWORDS = {"ctext", "lfograph"}
# Panel keywords that may go without an id (a title names nothing).
ID_FREE_PANEL_KEYWORDS = {"fonttext", "toptext", "ctoptext"}
# Panel keywords whose row sizes it as a text row does (w= and h= optional).
FREE_SIZE_PANEL_KEYWORDS = {"toptext"}
PANEL_KEYWORD_SET = set(PANEL_KEYWORDS)
# The command dialogs' keywords (dialog blocks only): a label (caption=, font=, colour=; 100 x 13
# in FontGeneva10 and the dialogs' blue when absent), a drop-down list (skin=, one of
# DIALOG_LIST_SKINS), a number field (w=, h=, chars=, align=), a name field (w=, h=), a check box
# and a two-state switch (skin=).
DIALOG_KEYWORDS = ["dlglabel", "dlglist", "dlgfield", "dlgname", "dlgcheck", "dlgswitch"]
DIALOG_KEYWORD_SET = set(DIALOG_KEYWORDS)
# The drop-down lists of the dialogs by picture, with the list type the factory makes of each.
DIALOG_LIST_SKINS = {"DropdownList_BlueBrowser": 10, "DropdownSwitch_BlueBrowser": 11}
DIALOG_FIELD_ALIGN = {"left": 0, "right": 2}
DIALOG_LABEL_COLOUR = 0xFF6178C2
DIALOG_ROW_KEYS = {"id", "x", "y", "w", "h", "caption", "font", "colour", "skin", "chars", "align", "plate"}
DIALOG_KEYS = {"name", "background"}
LABEL_OFFSET = 0x17F00
BOX_GROUP, BOX2_GROUP = 1126, 1127
LABEL_ROWS = 162
PAGE_W, PAGE_H = 559, 230

# Panel row options, listed in kPanelRowOptions: a box's tag, a control's sub-id, a switch's frames and
# an envelope graph's type.
OPTION_KEYS = {"tag", "sub", "frames", "type"}
# bind= and bindkind=: see read_bind.
ROW_KEYS = {"group", "id", "x", "y", "w", "h", "caption", "font", "image", "bind", "bindkind"}
# tag=, sub=, frames= and type=: see read_options.
ROW_KEYS |= OPTION_KEYS
PAGE_KEYS = {"id", "kind", "background", "owner", "subtab", "title"}
PANEL_KEYS = {"name", "kind", "background"}
GRAPH_KEYS = {"id", "keyword", "first", "mode"}
# The keywords of graph rows: their id is a graph id, which a `graph` statement defines.
GRAPH_KEYWORDS = ("keytrk", "velozone", "velozonedr", "oscimg", "arpptsw", "arpassign")
LANGUAGE = genfront.Language(blocks={"page", "panel", "dialog"},
                             items={k for k, _ in KEYWORDS} | PANEL_KEYWORD_SET | {"graph"} | DIALOG_KEYWORD_SET,
                             keys={**{k: ROW_KEYS for k, _ in KEYWORDS}, **{k: ROW_KEYS for k in PANEL_KEYWORD_SET},
                                   **{k: DIALOG_ROW_KEYS for k in DIALOG_KEYWORD_SET},
                                   "page": PAGE_KEYS, "panel": PANEL_KEYS, "graph": GRAPH_KEYS, "dialog": DIALOG_KEYS},
                             top_items={"graph"})

I32 = (-(1 << 31), (1 << 31) - 1)

# The ids header: one namespace per table, one constant per named row.
_IDS_NAMESPACE = re.compile(r"^namespace (\w+) \{")
_IDS_ROW = re.compile(r"^inline constexpr int (k\w+) = (?:static_cast<int>\((0x[0-9A-Fa-f]+)u\)|(-?(?:0x[0-9A-Fa-f]+|\d+)));")
# A parameter id or row offset written as a number. Rows name their parameters, and a block's
# later rows are named from its first ones, so hex numbers stand only in `const` statements (graph
# and label ids, id pages) and in colours; page ids are decimal.
_BARE_ID = re.compile(r"\b0[xX][0-9A-Fa-f]+\b")
_CONST_LINE = re.compile(r"^\s*const\s")
_COLOUR = re.compile(r"\bcolour=0[xX][0-9A-Fa-f]+\b")


# A row of the keyword table: {"keyword", kLayoutName},
_KEYWORD_ROW = re.compile(r'^\s*\{"(\w+)",\s*(\w+)\},')


def read_keyword_codes(path):
    """{keyword: code} of every keyword of the lists above, from the header's kLayoutKeywords table
    and its LayoutControlKind enum; a drift between them and the lists fails with file:line."""
    kinds = genfront.enum_names(genfront.header_enums(path), "LayoutControlKind", "", path)
    rows, table_line = {}, None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if table_line is None:
                if "kLayoutKeywords[] = {" in line:
                    table_line = number
                continue
            if line.startswith("};"):
                break
            m = _KEYWORD_ROW.match(line)
            if not m:
                continue
            where = genfront.Where(path, number)
            keyword, kind = m.groups()
            if kind not in kinds:
                raise genfront.DefError(where, "keyword '%s': %s is no enumerator of LayoutControlKind"
                                        % (keyword, kind))
            if keyword in rows:
                raise genfront.DefError(where, "keyword '%s' is given again (first at line %d)"
                                        % (keyword, rows[keyword][1].line))
            rows[keyword] = (kinds[kind], where)
    if table_line is None:
        raise genfront.DefError(genfront.Where(path, 1), "no table kLayoutKeywords")
    listed = [k for k, _ in KEYWORDS] + PANEL_KEYWORDS + DIALOG_KEYWORDS
    for keyword in listed:
        if keyword not in rows:
            raise genfront.DefError(genfront.Where(path, table_line),
                                    "kLayoutKeywords has no row for the layout keyword '%s'" % keyword)
    for keyword, (_, where) in rows.items():
        if keyword not in listed:
            raise genfront.DefError(where, "keyword '%s' is in no keyword list of the layout generator" % keyword)
    return {keyword: code for keyword, (code, _) in rows.items()}


def read_row_ids(path):
    """{"Table.kName": id} of the rows the ids header names; a 0xFFFF.... id stays unsigned."""
    names = {}
    table = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = _IDS_NAMESPACE.match(line)
            if m:
                table = m.group(1)
                continue
            m = _IDS_ROW.match(line)
            if m and table is not None:
                names["%s.%s" % (table, m.group(1))] = int(m.group(2) or m.group(3), 0)
    if not names:
        raise OSError("%s names no rows" % path)
    return names


def read_all_row_ids(paths):
    """The names of every ids header, joined; a name given by two of them is refused."""
    names = {}
    for path in paths:
        for name, value in read_row_ids(path).items():
            if name in names:
                raise OSError("%s names %s again" % (path, name))
            names[name] = value
    return names


def check_no_bare_ids(expander):
    """Refuses a hex number outside comments, `const` statements and colours in any file the pages
    were read from: an id, or an offset from a named row, that no name says."""
    for display, path in sorted(expander.paths.items()):
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                code = line.split("#", 1)[0]
                if _CONST_LINE.match(code):
                    continue
                m = _BARE_ID.search(_COLOUR.sub("", code))
                if m:
                    raise genfront.DefError(genfront.Where(display, number),
                                            "id %s is a bare number: name the row (Table.kName)" % m.group(0))
COORD = (-4096, 4096)
SIZE = (0, 4096)


class Row:
    __slots__ = ("keyword", "caption", "image", "group", "param", "x", "y", "w", "h", "where", "bind", "bind_kind",
                 "options")


class Page:
    __slots__ = ("id", "kind", "background", "owner", "subtab", "title", "rows", "where")


class Panel:
    __slots__ = ("name", "kind", "background", "rows", "where")


class Graph:
    __slots__ = ("id", "keyword", "first", "mode", "where")


def read_graph(item):
    if item.args:
        raise item.error("a graph takes key=value fields only (got '%s')" % item.args[0])
    graph = Graph()
    graph.where = item.where
    graph.id = item.int("id", lo=0, hi=I32[1])
    graph.keyword = item.name("keyword", set(GRAPH_KEYWORDS), what="graph keyword")
    graph.first = item.int("first", lo=0, hi=0xFFFF)
    graph.mode = item.int("mode", -1, lo=-1, hi=0xFFFF)
    return graph


def read_row(item):
    row = Row()
    row.keyword = item.verb
    row.where = item.where
    if item.verb not in TEXT_KEYWORDS:
        for key in ("caption", "font"):
            if item.has(key):
                raise item.error("%s= belongs to text rows only" % key)
    if item.verb not in ("push", "bmp") and item.verb not in PICTURE_PANEL_KEYWORDS and item.has("image"):
        raise item.error("image= belongs to push, bmp, %s rows only" % ", ".join(sorted(PICTURE_PANEL_KEYWORDS)))
    row.caption = item.text("caption", "")
    row.image = item.text("font", "") if item.verb in TEXT_KEYWORDS else item.text("image", "")
    if "\n" in row.image or " " in row.image:
        raise item.error("a picture or font name holds no blanks")
    if not item.has("group"):
        raise item.error("a %s row needs group=" % item.verb)
    row.group = item.int("group", lo=I32[0], hi=I32[1])
    # Ids run up to 0xFFFFFFFF (the easy-edit targets); the table keeps them as 32-bit ints.
    row.param = item.int("id", -1, lo=-1, hi=0xFFFFFFFF)
    row.x = item.int("x", 0, lo=COORD[0], hi=COORD[1])
    row.y = item.int("y", 0, lo=COORD[0], hi=COORD[1])
    for key in ("w", "h"):
        if item.has(key) and item.int(key) < 0:
            raise item.error("%s %d is negative" % (key, item.int(key)))
    row.w = item.int("w", 0, lo=SIZE[0], hi=SIZE[1])
    row.h = item.int("h", 0, lo=SIZE[0], hi=SIZE[1])
    if item.verb in OWN_SIZE_KEYWORDS and (item.has("w") or item.has("h")):
        raise item.error("a %s row takes its control's own size: no w= or h=" % item.verb)
    if item.verb in PANEL_KEYWORD_SET:
        if item.verb in IDLESS_PANEL_KEYWORDS:
            if row.param != -1:
                raise item.error("a %s row takes no id=" % item.verb)
        elif row.param == -1 and item.verb not in ID_FREE_PANEL_KEYWORDS:
            raise item.error("a %s row needs id=" % item.verb)
        check_panel_row_size(item, row)
        if item.verb in PICTURE_PANEL_KEYWORDS and row.image == "":
            raise item.error("a %s row needs image=" % item.verb)
    read_bind(item, row)
    read_options(item, row)
    return row


def read_options(item, row):
    """A panel row's options: tag= the number a box (a bmp row in group BOX or BOX2) carries for its
    page (-1, none, when absent), sub= a control's sub-id (0 when absent), frames= the pictures of a
    switch row (required there) and type= an envelope graph's type (0-2, required there). A page row
    with one fails (read_rows), and so does an option on a row it does not fit."""
    row.options = None
    if item.verb == "switch" and not item.has("frames"):
        raise item.error("a switch row needs frames=")
    if item.verb == "envgraph" and not item.has("type"):
        raise item.error("an envgraph row needs type=")
    if not any(item.has(key) for key in OPTION_KEYS):
        return
    if item.has("tag") and not (item.verb == "bmp" and row.group in (BOX_GROUP, BOX2_GROUP)):
        raise item.error("tag= belongs to a box (a bmp row in group BOX or BOX2)")
    if item.has("sub") and (item.verb in ("bmp",) + TEXT_KEYWORDS or row.param == -1):
        raise item.error("sub= belongs to a control row with an id")
    if item.has("frames") and item.verb != "switch":
        raise item.error("frames= belongs to switch rows only")
    if item.has("type") and item.verb != "envgraph":
        raise item.error("type= belongs to envgraph rows only")
    tag = item.int("tag", -1, lo=-1, hi=0xFFFF)
    sub = item.int("sub", 0, lo=0, hi=0xFFFF)
    variant = item.int("frames", lo=2, hi=64) if item.has("frames") else item.int("type", 0, lo=0, hi=2)
    row.options = (tag, sub, variant)


def check_panel_row_size(item, row):
    """A panel keyword's row takes its picture's size, but the step slider gives w= and h= and a
    zone bar a width and no height."""
    if item.verb in FREE_SIZE_PANEL_KEYWORDS:
        return
    if item.verb in SIZED_PANEL_KEYWORDS:
        if row.w == 0 or row.h == 0:
            raise item.error("a %s row needs w= and h=" % item.verb)
        return
    if item.verb in WIDTH_PANEL_KEYWORDS:
        if item.has("h"):
            raise item.error("a %s row takes its picture's height: no h=" % item.verb)
        if item.verb in ROUTING_GRAPH_KEYWORDS and row.w == 0:
            raise item.error("a %s row needs w=" % item.verb)
        return
    if item.has("w") or item.has("h"):
        raise item.error("a %s row takes its picture's size: no w= or h=" % item.verb)


def read_bind(item, row):
    """A panel control bound to another row than its id: bind= the row, bindkind= the section kind
    it lies in (the panel's when absent, filled in by read_panel). The control keeps its id, by
    which its page finds it and tells it from the others."""
    row.bind, row.bind_kind = None, None
    if item.has("bindkind") and not item.has("bind"):
        raise item.error("bindkind= goes with bind=")
    if not item.has("bind"):
        if item.verb in SHOWS_BOUND_ROW_KEYWORDS:
            raise item.error("a %s row needs bind= the row it shows" % item.verb)
        return
    if item.verb in TEXT_KEYWORDS + ("bmp",) or item.verb in GRAPH_KEYWORDS or item.verb in PAGE_GRAPH_KEYWORDS:
        raise item.error("a %s row binds to nothing: no bind=" % item.verb)
    if row.param == -1:
        raise item.error("a row with bind= needs the id= its page finds it by")
    row.bind = item.int("bind", lo=0, hi=0xFFFFFFFF)
    row.bind_kind = item.int("bindkind", -1, lo=0, hi=255) if item.has("bindkind") else None


def read_rows(block, what, panel=False):
    rows = []
    seen = {}
    for item in block.items:
        if item.verb == "graph":
            raise item.error("a graph belongs outside pages")
        if item.verb in PANEL_KEYWORD_SET and not panel:
            raise item.error("a %s row belongs to panels only" % item.verb)
        if item.verb in DIALOG_KEYWORD_SET:
            raise item.error("a %s row belongs to dialogs only" % item.verb)
        row = read_row(item)
        if row.bind is not None and not panel:
            raise item.error("bind= belongs to panel rows only")
        if row.options is not None and not panel:
            raise item.error("%s= belongs to panel rows only" % next(k for k in sorted(OPTION_KEYS) if item.has(k)))
        if row.param != -1:
            if row.param in seen:
                raise item.error("id 0x%X repeats the row at %s on %s"
                                 % (row.param, seen[row.param].described(), what))
            seen[row.param] = item.where
        rows.append(row)
    return rows


def read_page(block):
    if block.args:
        raise block.error("a page takes key=value fields only (got '%s')" % block.args[0])
    page = Page()
    page.where = block.where
    page.id = block.int("id")
    if page.id not in PAGE_ROWS:
        raise block.error("page id %d is not one of the %d layout pages" % (page.id, len(PAGES)))
    page.kind = block.int("kind", lo=0, hi=255)
    page.background = block.text("background", "")
    page.owner = block.text("owner", "")
    page.subtab = block.int("subtab", 0, lo=0, hi=63)
    page.title = block.text("title", "")
    page.rows = read_rows(block, "page %d" % page.id)
    return page


def read_name_and_background(block, what):
    """A panel's or dialog's name (a C++ name: the code finds it by it) and the picture it lies on."""
    if block.args:
        raise block.error("a %s takes key=value fields only (got '%s')" % (what, block.args[0]))
    name = block.text("name", "")
    if not genfront.IDENT.match(name):
        raise block.error("a %s needs a name= that is a C++ name (got '%s')" % (what, name))
    background = block.text("background", "")
    if background == "" or " " in background:
        raise block.error("a %s needs the background= picture it lies on" % what)
    return name, background


def read_panel(block):
    panel = Panel()
    panel.where = block.where
    panel.name, panel.background = read_name_and_background(block, "panel")
    panel.kind = block.int("kind", lo=0, hi=255)
    panel.rows = read_rows(block, "panel %s" % panel.name, panel=True)
    for row in panel.rows:
        if row.bind is not None and row.bind_kind is None:
            row.bind_kind = panel.kind
    return panel


class Dialog:
    __slots__ = ("name", "background", "rows", "where")


class DialogRow:
    __slots__ = ("keyword", "id", "x", "y", "w", "h", "text", "skin", "colour", "chars", "style", "plate", "where")


def read_dialog_row(item):
    """One control of a dialog; the keys a keyword does not take fail with the row's file:line."""
    verb = item.verb
    if verb not in DIALOG_KEYWORD_SET:
        raise item.error("a %s row belongs to pages and panels, not to a dialog" % verb)
    takes = {"dlglabel": {"id", "x", "y", "w", "h", "caption", "font", "colour", "plate"},
             "dlglist": {"id", "x", "y", "skin"},
             "dlgfield": {"id", "x", "y", "w", "h", "chars", "align"},
             "dlgname": {"id", "x", "y", "w", "h"},
             "dlgcheck": {"id", "x", "y"},
             "dlgswitch": {"id", "x", "y", "skin"}}[verb]
    for key in sorted(DIALOG_ROW_KEYS - takes):
        if item.has(key):
            raise item.error("a %s row takes no %s=" % (verb, key))
    row = DialogRow()
    row.keyword = verb
    row.where = item.where
    # A label's id is the one its dialog finds it by; the label itself is made without one.
    row.id = item.int("id", -1, lo=-1, hi=0xFFFF)
    if verb != "dlglabel" and row.id == -1:
        raise item.error("a %s row needs id=" % verb)
    row.x = item.int("x", 0, lo=COORD[0], hi=COORD[1])
    row.y = item.int("y", 0, lo=COORD[0], hi=COORD[1])
    # A label without w= is as wide as its caption (fit_dialog_labels): a wider box would take the
    # presses meant for the field beside it.
    row.w = item.int("w", 0, lo=0, hi=SIZE[1])
    row.h = item.int("h", 13 if verb == "dlglabel" else 0, lo=0, hi=SIZE[1])
    if verb in ("dlgfield", "dlgname") and (row.w == 0 or row.h == 0):
        raise item.error("a %s row needs w= and h=" % verb)
    row.text = item.text("caption", "")
    if verb == "dlglabel" and row.text == "":
        raise item.error("a dlglabel row needs caption=")
    row.skin = item.text("font", "FontGeneva10") if verb == "dlglabel" else item.text("skin", "")
    if verb in ("dlglist", "dlgswitch") and (row.skin == "" or " " in row.skin):
        raise item.error("a %s row needs the skin= picture it is made of" % verb)
    row.colour = item.int("colour", DIALOG_LABEL_COLOUR, lo=0, hi=0xFFFFFFFF) if verb == "dlglabel" else 0
    # A label whose colour cannot read on the dialog's face stands on a picture of its own size.
    row.plate = item.text("plate", "") if verb == "dlglabel" else ""
    if " " in row.plate:
        raise item.error("a dlglabel's plate= names one picture (got '%s')" % row.plate)
    row.chars = item.int("chars", 0, lo=1, hi=255) if verb == "dlgfield" else 0
    if verb == "dlgfield" and row.chars == 0:
        raise item.error("a dlgfield row needs chars=")
    row.style = 0
    if verb == "dlglist":
        if row.skin not in DIALOG_LIST_SKINS:
            raise item.error("a dlglist row's skin= is one of %s (got '%s')" % (", ".join(sorted(DIALOG_LIST_SKINS)),
                                                                             row.skin))
        row.style = DIALOG_LIST_SKINS[row.skin]
    elif verb == "dlgfield":
        row.style = DIALOG_FIELD_ALIGN[item.name("align", DIALOG_FIELD_ALIGN, default="left", what="alignment")]
    return row


def read_dialog(block):
    dialog = Dialog()
    dialog.where = block.where
    dialog.name, dialog.background = read_name_and_background(block, "dialog")
    dialog.rows = []
    seen = {}
    for item in block.items:
        row = read_dialog_row(item)
        if row.id != -1:
            if row.id in seen:
                raise item.error("id %d repeats the row at %s on dialog %s"
                                 % (row.id, seen[row.id].described(), dialog.name))
            seen[row.id] = item.where
        dialog.rows.append(row)
    return dialog


def dialog_tables(dialogs, codes):
    """The dialogs' tables, by name: kDialogs over their rows in kDialogRows (codes: the keywords'
    codes, read_keyword_codes)."""
    s = genfront.cxx_string
    lines = []
    dialog_list = [dialogs[name] for name in sorted(dialogs)]
    rows, starts = [], []
    for dialog in dialog_list:
        starts.append(len(rows))
        rows.extend(dialog.rows)
    lines.append("// The command dialogs' controls: keyword code, id, place and size, caption, font or picture,")
    lines.append("// colour, characters, list type or alignment, line, a label's plate; the dialogs by name over")
    lines.append("// their rows.")
    lines.append("inline constexpr int kDialogCount = %d;" % len(dialog_list))
    lines.append("inline constexpr int kDialogRowCount = %d;" % len(rows))
    c_array(lines, "inline constexpr LayoutDialogRow kDialogRows",
            ["    {%d, %d, %d, %d, %d, %d, %s, %s, 0x%08Xu, %d, %d, %d, %s}," % (
                codes[r.keyword], r.id, r.x, r.y, r.w, r.h, s(r.text), s(r.skin), r.colour, r.chars,
                r.style, r.where.line, s(r.plate)) for r in rows])
    c_array(lines, "inline constexpr LayoutDialog kDialogs",
            ["    {%s, %s, %s, %d, %s}," % (s(d.name), s(d.background), s(d.where.path), len(d.rows),
                                          "&kDialogRows[%d]" % start if d.rows else "nullptr")
             for d, start in zip(dialog_list, starts)])
    return lines


def panel_binds(panel_rows):
    """The kPanelBinds entries: each bound row's index in kPanelRows, its section kind and row."""
    return ["    {%d, %d, %s}," % (i, r.bind_kind, cxx_int(r.bind))
            for i, r in enumerate(panel_rows) if r.bind is not None]


def panel_row_options(panel_rows):
    """The kPanelRowOptions entries: each row's index in kPanelRows with its tag, sub-id and frames or
    graph type."""
    return ["    {%d, %d, %d, %d}," % ((i,) + r.options) for i, r in enumerate(panel_rows) if r.options is not None]


def store_once(node, table, key, value, what):
    """Stores a block by its name or id; the same one given again fails at its second place."""
    if key in table:
        raise node.error("%s is defined twice (first at %s)" % (what, table[key].where))
    table[key] = value


def read_pages(files, source_root, row_ids=None, graphs=None, panels=None, dialogs=None, fonts=None):
    """The pages by id; `graphs`, `panels` and `dialogs`, when given, receive the graphs by id and the
    panels and dialogs by name. With `fonts` (TextFonts) every text row's height is checked against
    its font's cell."""
    expander = genfront.Expander(LANGUAGE, source_root, row_ids)
    pages = {}
    graphs = {} if graphs is None else graphs
    panels = {} if panels is None else panels
    dialogs = {} if dialogs is None else dialogs
    for path in files:
        for node in expander.run(path):
            if not isinstance(node, genfront.Block):
                if node.verb != "graph":
                    raise node.error("a row belongs inside a page block")
                graph = read_graph(node)
                known = graphs.get(graph.id)
                # Every page file includes the graphs' file: the same statement comes again.
                if known is not None and (known.where.path, known.where.line) != (node.where.path, node.where.line):
                    raise node.error("graph 0x%X is defined twice (first at %s)" % (graph.id, known.where))
                graphs[graph.id] = graph
                continue
            if node.verb == "panel":
                panel = read_panel(node)
                store_once(node, panels, panel.name, panel, "panel %s" % panel.name)
            elif node.verb == "dialog":
                dialog = read_dialog(node)
                store_once(node, dialogs, dialog.name, dialog, "dialog %s" % dialog.name)
            else:
                page = read_page(node)
                store_once(node, pages, page.id, page, "page %d" % page.id)
    check_no_bare_ids(expander)
    check_graph_rows(list(pages.values()) + list(panels.values()), graphs)
    if fonts is not None:
        fit_dialog_labels(dialogs.values(), fonts)
        blocks = list(pages.values()) + list(panels.values()) + list(dialogs.values())
        check_text_cells(sorted((row for block in blocks for row in block.rows),
                                key=lambda row: (row.where.path, row.where.line)), fonts)
    return pages


class TextFonts:
    """The fonts texts draw in and their cells' heights. A text, ctext, toptext or ctoptext row's
    font= picks a text style, as the layout builder does (LayoutTextStyle): the first style of the
    control factory's textstyle table drawn in that font, style 0 when none is; that style's font
    draws the row ("FontGeneva10" picks style 0, drawn in "FontGeneva9"). A fonttext row and a
    dialog label draw in the font they name."""

    def __init__(self, fonts_path, controls_path):
        defined = fontdefs.read_fonts(fonts_path)
        self.cells = {font.name: font.cell_height for font in defined}
        self.advances = {font.name: font.advance for font in defined}
        self.styles = []
        for block in genfront.load(controls_path, ctrlgen.LANGUAGE):
            if isinstance(block, genfront.Block) and block.args == ["textstyle"]:
                self.styles = sorted((item.int("style"), item.text("font")) for item in block.items)
        if not self.styles or self.styles[0][0] != 0:
            raise OSError("%s holds no text style 0" % controls_path)

    def width(self, font, text):
        """The advances of the text's characters in the font, added up; None for an unknown font."""
        advances = self.advances.get(font)
        return None if advances is None else sum(advances[ord(c) & 0x7F] for c in text)

    def drawn(self, keyword, font):
        if keyword in NAMED_FONT_KEYWORDS:
            return font
        return next((name for _, name in self.styles if name == font), self.styles[0][1])


def fit_dialog_labels(dialogs, fonts):
    """A dialog label without w= takes its caption's width in the font it draws in."""
    for dialog in dialogs:
        for row in dialog.rows:
            if row.keyword == "dlglabel" and row.w == 0:
                width = fonts.width(row.skin, row.text)
                if width is None:
                    raise genfront.DefError(row.where, "font '%s' is no font of data/assets/fonts.txt" % row.skin)
                row.w = width


def check_text_cells(rows, fonts):
    """Every text row names a known font and is at least as tall as the cell of the font it draws
    in (a row without h= takes the cell's height)."""
    for row in rows:
        if row.keyword not in TEXT_KEYWORDS and row.keyword not in NAMED_FONT_KEYWORDS:
            continue
        named = row.skin if row.keyword == "dlglabel" else row.image
        if named not in fonts.cells:
            raise genfront.DefError(row.where, "font '%s' is no font of data/assets/fonts.txt" % named)
        font = fonts.drawn(row.keyword, named)
        cell = fonts.cells[font]
        if 0 < row.h < cell:
            raise genfront.DefError(row.where, "a %s row %d px tall is shorter than the %d-px cell of its font %s, "
                                               "which it paints whole: make it at least %d px tall"
                                    % (row.keyword, row.h, cell, font, cell))


def check_graph_rows(pages, graphs):
    """Every graph row names a graph of its own keyword."""
    for page in pages:
        for row in page.rows:
            if row.keyword not in GRAPH_KEYWORDS:
                continue
            graph = graphs.get(row.param)
            if graph is None or graph.keyword != row.keyword:
                raise genfront.DefError(row.where, "a %s row's id 0x%X is no %s graph (see the graph statements)"
                                        % (row.keyword, row.param & 0xFFFFFFFF, row.keyword))


def report(pages):
    out = []
    missing = [pid for pid, _ in PAGES if pid not in pages]
    total = 0
    out.append("page  rows/expected")
    for pid, expected in PAGES:
        if pid not in pages:
            continue
        n = len(pages[pid].rows)
        total += n
        out.append("%4d  %3d/%-3d %s  %s" % (pid, n, expected, "ok" if n == expected else "DIFFERS",
                                             pages[pid].where.path))
    out.append("rows: %d/%d on %d/%d pages" % (total, TOTAL_ROWS, len(pages), len(PAGES)))
    out.append("missing pages (%d): %s" % (len(missing), " ".join(str(p) for p in missing) or "none"))
    counts = {k: 0 for k, _ in KEYWORDS}
    labels = 0
    groups = {}
    for page in pages.values():
        ids = {r.param for r in page.rows if r.param != -1}
        for r in page.rows:
            counts[r.keyword] += 1
            groups[r.group] = groups.get(r.group, 0) + 1
            if r.keyword == "text" and r.param != -1 and (r.param - LABEL_OFFSET) in ids:
                labels += 1
    out.append("keyword totals (present/expected; the expected totals are for all %d pages):" % len(PAGES))
    for keyword, expected in KEYWORDS:
        n = counts[keyword]
        mark = "ok" if n == expected else ("OVER" if n > expected else "")
        out.append("  %-20s %4d/%-4d %s" % (keyword, n, expected, mark))
    out.append("labels (text rows with a control's id + 0x%X): %d/%d" % (LABEL_OFFSET, labels, LABEL_ROWS))
    out.append("groups: " + ", ".join("%d:%d" % kv for kv in sorted(groups.items())))
    return "\n".join(out) + "\n"


def cxx_int(value):
    if value >= 1 << 31:
        return "static_cast<int>(0x%Xu)" % value
    if value >= 0:
        return "0x%X" % value
    return str(value)


def c_array(lines, declaration, entries):
    """Appends `declaration[N] = {entries};`: an empty array gets one zero entry, as C++ needs."""
    lines.append("%s[%d] = {" % (declaration, max(1, len(entries))))
    lines.extend(entries)
    if not entries:
        lines.append("    {},")
    lines.append("};")


def row_record(r):
    """One row of a page or panel as its LayoutRecord initialiser."""
    s = genfront.cxx_string
    return "    {%s, %s, %s, %d, %s, %d, %d, %d, %d, 0, nullptr}," % (
        s(r.keyword), s(r.caption), s(r.image), r.group, cxx_int(r.param), r.x, r.y, r.w, r.h)


def header(pages, files, graphs, codes, panels=None, dialogs=None):
    panels = {} if panels is None else panels
    present = [(pid, pages[pid]) for pid, _ in PAGES if pid in pages]
    missing = [pid for pid, _ in PAGES if pid not in pages]
    sources = []
    source_index = {}
    rows, starts = [], []
    for _, page in present:
        starts.append(len(rows))
        rows.extend(page.rows)
    s = genfront.cxx_string
    lines = ["// Generated by tools/layoutgen from data/layouts: do not edit.",
             "#pragma once",
             '#include "gui/frame/LayoutRecord.h"',
             "",
             "namespace N58237::layout_data {",
             ""]
    if missing:
        lines.append("// Pages not defined yet: %s." % " ".join(str(p) for p in missing))
    lines.append("inline constexpr int kRowCount = %d;" % len(rows))
    lines.append("inline constexpr int kPageCount = %d;" % len(present))
    lines.append("inline constexpr int kMissingPageCount = %d;" % len(missing))
    c_array(lines, "inline constexpr LayoutRecord kRows", [row_record(r) for r in rows])
    c_array(lines, "inline constexpr LayoutRecord kPages",
            ['    {"Layer", "", "", %d, -1, 0, 0, %d, %d, %d, %s},' % (
                pid, PAGE_W, PAGE_H, len(page.rows), "&kRows[%d]" % start if page.rows else "nullptr")
             for (pid, page), start in zip(present, starts)])
    c_array(lines, "inline constexpr LayoutPageInfo kPageInfo",
            ["    {%d, %d, %s, %s, %d, %s}," % (pid, page.kind, s(page.background), s(page.owner), page.subtab,
                                              s(page.title))
             for pid, page in present])
    lines.append("// What drives each graph row: graph id, keyword code, first row followed, mode row (-1 none).")
    lines.append("inline constexpr int kGraphCount = %d;" % len(graphs))
    c_array(lines, "inline constexpr LayoutGraphInfo kGraphs",
            ["    {0x%X, %d, 0x%X, %d}," % (g.id, codes[g.keyword], g.first, g.mode)
             for g in (graphs[gid] for gid in sorted(graphs))])
    lines.append("inline constexpr int kMissingPages[%d] = {%s};" % (
        max(1, len(missing)), ", ".join(str(p) for p in missing) or "0"))
    # The panels, by name: a row each (kind "Panel", caption its name, image its background, group
    # its section kind) over its rows in kPanelRows.
    panel_list = [panels[name] for name in sorted(panels)]
    panel_rows, panel_starts = [], []
    for panel in panel_list:
        panel_starts.append(len(panel_rows))
        panel_rows.extend(panel.rows)
    lines.append("inline constexpr int kPanelCount = %d;" % len(panel_list))
    lines.append("inline constexpr int kPanelRowCount = %d;" % len(panel_rows))
    c_array(lines, "inline constexpr LayoutRecord kPanelRows", [row_record(r) for r in panel_rows])
    c_array(lines, "inline constexpr LayoutRecord kPanels",
            ['    {"Panel", %s, %s, %d, -1, 0, 0, 0, 0, %d, %s},' % (
                s(panel.name), s(panel.background), panel.kind, len(panel.rows),
                "&kPanelRows[%d]" % start if panel.rows else "nullptr")
             for panel, start in zip(panel_list, panel_starts)])
    binds = panel_binds(panel_rows)
    lines.append("// The panel rows bound to another row than their id: row index, section kind, row bound.")
    lines.append("inline constexpr int kPanelBindCount = %d;" % len(binds))
    c_array(lines, "inline constexpr LayoutPanelBind kPanelBinds", binds)
    options = panel_row_options(panel_rows)
    lines.append("// The panel rows with options: row index, box tag, sub-id, a switch's frames or a graph's type.")
    lines.append("inline constexpr int kPanelRowOptionCount = %d;" % len(options))
    c_array(lines, "inline constexpr LayoutPanelRowOptions kPanelRowOptions", options)
    vias, via_index = [], {}
    for r in rows + panel_rows:
        if r.where.path not in source_index:
            source_index[r.where.path] = len(sources)
            sources.append(r.where.path)
        if r.where.via is not None and r.where.via not in via_index:
            via_index[r.where.via] = len(vias)
            vias.append(r.where.via)
    lines.append("// Where each row of kRows is defined (for the layout checks' messages): its file and")
    lines.append("// line and, for a macro's row, the uses that expanded it.")
    lines.append("inline constexpr const char* kSourceFiles[%d] = {%s};" % (
        max(1, len(sources)), ", ".join(s(p) for p in sources) or "nullptr"))
    lines.append("inline constexpr const char* kSourceUses[%d] = {%s};" % (
        max(1, len(vias)), ", ".join(s(v) for v in vias) or "nullptr"))
    for name, table in (("kRowSources", rows), ("kPanelRowSources", panel_rows)):
        c_array(lines, "inline constexpr LayoutRowSource " + name,
                ["    {%d, %d, %d}," % (source_index[r.where.path], r.where.line,
                                        via_index[r.where.via] if r.where.via is not None else -1)
                 for r in table])
    lines.extend(dialog_tables({} if dialogs is None else dialogs, codes))
    lines.append("")
    lines.append("}  // namespace N58237::layout_data")
    return "\n".join(lines) + "\n"


USAGE = ("usage: layoutgen.py (--out HEADER | --report) --row-ids ROWIDS.h [--row-ids IDS.h...] "
         "[--source-root ROOT] [--fonts FONTS.txt] [--controls FACTORY.ctl] [--keywords LAYOUTDATABASE.h] "
         "[FILE.lay...]")


def run(argv):
    out, root, want_report, files, ids = None, None, False, [], []
    fonts_path = os.path.join(REPO, "data", "assets", "fonts.txt")
    controls_path = os.path.join(REPO, "data", "controls", "factory.ctl")
    keywords_path = os.path.join(REPO, "gui", "frame", "LayoutDatabase.h")
    args = list(argv)
    while args:
        arg = args.pop(0)
        if arg == "--out" and args:
            out = args.pop(0)
        elif arg == "--fonts" and args:
            fonts_path = args.pop(0)
        elif arg == "--controls" and args:
            controls_path = args.pop(0)
        elif arg == "--keywords" and args:
            keywords_path = args.pop(0)
        elif arg == "--source-root" and args:
            root = args.pop(0)
        elif arg == "--row-ids" and args:
            ids.append(args.pop(0))
        elif arg == "--report":
            want_report = True
        elif arg.startswith("--"):
            raise SystemExit(USAGE)
        else:
            files.append(arg)
    if (out is None and not want_report) or not ids:
        raise SystemExit(USAGE)
    if root is None:
        root = REPO
    if not files:
        files = sorted(glob.glob(os.path.join(root, "data", "layouts", "*.lay")))
    codes = read_keyword_codes(keywords_path)
    graphs, panels, dialogs = {}, {}, {}
    pages = read_pages(files, root, read_all_row_ids(ids), graphs, panels, dialogs,
                       TextFonts(fonts_path, controls_path))
    if want_report:
        sys.stdout.write(report(pages))
        if panels:
            sys.stdout.write("panels: %s\n" % ", ".join("%s %d rows" % (n, len(panels[n].rows)) for n in sorted(panels)))
        if dialogs:
            sys.stdout.write("dialogs: %s\n" % ", ".join("%s %d rows" % (n, len(dialogs[n].rows))
                                                       for n in sorted(dialogs)))
    if out is not None:
        genfront.write_if_changed(out, header(pages, files, graphs, codes, panels, dialogs))
    return 0


if __name__ == "__main__":
    sys.exit(genfront.main("layoutgen", run))
