#!/usr/bin/env python3
"""Turns the page layouts (data/layouts/*.lay) into the constant LayoutRecord tables.

Usage:
  layoutgen.py --out HEADER --row-ids ROWIDS.h [--source-root ROOT] [FILE.lay...]   writes the C++ tables
  layoutgen.py --report --row-ids ROWIDS.h [--source-root ROOT] [FILE.lay...]       prints the pages' counts

Without files it reads every *.lay in data/layouts. Each `page` block holds one row item per
control, the item's verb being the control keyword (see data/layouts/README.md). A bad row fails
with "file:line: error: ..." and exit status 1, replacing no output. Pages not defined yet are
left out of the tables (the header lists them in kLayoutMissingPages); --report shows every
page's row count and every keyword's total beside the counts the editor is built for.

Rows name parameters as the tables' ids header names them (ROWIDS.h, written by tablegen from
the rows' sym= fields): `ProgOSC.kOsc1Filter1Type` is ids::ProgOSC::kOsc1Filter1Type. A name the
header lacks fails with its file:line, and so does a bare 3- or 4-digit hex number in a layout
file: a parameter id is written by name, so a renumbered row moves its pages with it.

A `panel` block is a page that the layout table does not list: a mode page placed whole from its
rows (a Global page), found by its `name`. Its rows are those of a page; its `background` is the
picture it lies on, and a `bmp` row in group BOX opens a framed box that the rows after it belong
to. Panels go into tables of their own (kPanels, kPanelRows), so the layout table's pages and
counts stay as they are. Some keywords belong to panels only (PANEL_KEYWORDS: the drum kit and
drum sample selectors and the key selector; ARP_PANEL_KEYWORDS: the arpeggio pattern page's;
MODE_PANEL_KEYWORDS: the 139-px drum pattern and parameter selectors, the zone bar and the
oscillator mode switch of the Program Basic and the Combination and Multi Common panels;
OSC_PANEL_KEYWORDS: the Program Pitch, Filter and Amp panels' multisample selector, envelope
graphs, filter curves and top-aligned text); a page row using one fails with its file:line. A panel row may bind to another row than its id (`bind=`,
`bindkind=`): the header lists those rows in kPanelBinds, and a page row with bind= fails.

A `graph` statement (outside pages, in common.lyi) says what drives a graph: its id, its keyword,
the first row its binder follows and, for a key track, the mode row it also reads. Every graph
row of a page must name a graph defined so, of its own keyword; the header lists them in kGraphs.
"""
import glob
import os
import re
import sys

sys.dont_write_bytecode = True  # nothing generated goes into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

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

# The control keywords: code and the number of rows the tables hold of each.
KEYWORDS = [
    ("text", 0, 1602), ("checkbox", 11, 911), ("edittext", 12, 655), ("activetext", 13, 0),
    ("popupmenu", 14, 554), ("valuebar", 15, 520), ("valuebar2", 16, 33), ("knob", 17, 12),
    ("push", 18, 47), ("keytrk", 19, 6), ("velozone", 20, 2), ("velozonedr", 21, 3), ("bmp", 22, 714),
    ("mltsndsel", 23, 0), ("sndsel", 24, 0), ("drmsndsel", 25, 2), ("drmpatsel", 26, 1),
    ("drmpatselL", 27, 1), ("exctrlsel", 28, 0), ("paramsel", 29, 27), ("paramselSS", 30, 32),
    ("paramselS", 31, 0), ("paramselM", 32, 7), ("paramselML", 33, 4), ("paramselL", 34, 52),
    ("paramselLL", 35, 0), ("paramselLLL", 36, 10), ("paramselAMS", 37, 108),
    ("paramselEasyEditPID", 38, 16), ("progselect", 39, 16), ("progselectL", 40, 16), ("oscimg", 41, 4),
    ("arpptsw", 42, 10), ("arpassign", 43, 2),
]
KEYWORD_ROWS = {k: n for k, _, n in KEYWORDS}
# The keywords of panel rows only, with their codes: the drum kit selector, a drum sample
# selector and the key selector (a keyboard picture with an arrow over the chosen key). Each takes
# its picture's size and needs an id.
PANEL_KEYWORDS = [("drmkitsel", 44), ("drmsmpsel", 45), ("keysel", 46)]
# The arpeggio pattern page's panel keywords: a two-position slide switch (image=), the pattern and
# resolution selectors, the pattern's length bar, the step slider (w= and h= given) and a tone
# switch of the step grid (image=, its first picture; the page makes it and changes the picture).
ARP_PANEL_KEYWORDS = [("slideswitch", 47), ("arppatsel", 48), ("arpressel", 49), ("arplength", 50), ("slider", 51),
                      ("arpstep", 52)]
# The keywords of the Program Basic and the Combination and Multi Common panels: the drum pattern
# and parameter selectors 139 px wide (selector type 9), a key or velocity zone bar (its width in
# w=, 750 when absent) and the oscillator mode's four-position slide switch.
MODE_PANEL_KEYWORDS = [("drmpatselLM", 60), ("paramselLM", 61), ("zonebar", 62), ("oscmodesw", 63)]
# The Program Pitch, Filter and Amp panels' keywords: the multisample selector (its kind chosen by
# the page), the pitch, filter and amp EGs' large envelope graphs, the filter A and B curves (the
# page drives these graphs; each needs its graph id), and a text drawn from the top of its row.
OSC_PANEL_KEYWORDS = [("mltsmpsel", 70), ("pitcheg", 71), ("filtereg", 72), ("ampeg", 73), ("filtercrvA", 74),
                      ("filtercrvB", 75), ("texttop", 76)]
PANEL_KEYWORDS += ARP_PANEL_KEYWORDS + MODE_PANEL_KEYWORDS + OSC_PANEL_KEYWORDS
# The keywords of texts (caption= and font=, an id optional) and the graphs a page drives itself.
TEXT_KEYWORDS = {"text", "texttop"}
PAGE_GRAPH_KEYWORDS = {"pitcheg", "filtereg", "ampeg", "filtercrvA", "filtercrvB"}
# Panel keywords whose row gives its size (w= and h=), those whose row gives a width only, and those
# whose row names its picture; the others take their picture's size.
SIZED_PANEL_KEYWORDS = {"slider"}
WIDTH_PANEL_KEYWORDS = {"zonebar"}
PICTURE_PANEL_KEYWORDS = {"slideswitch", "arpstep"}
PANEL_KEYWORD_CODES = dict(PANEL_KEYWORDS)
LABEL_OFFSET = 0x17F00
LABEL_ROWS = 162
PAGE_W, PAGE_H = 559, 230

# bind= and bindkind=: see read_bind.
ROW_KEYS = {"group", "id", "x", "y", "w", "h", "caption", "font", "image", "bind", "bindkind"}
PAGE_KEYS = {"id", "kind", "background", "owner", "subtab", "title"}
PANEL_KEYS = {"name", "kind", "background"}
GRAPH_KEYS = {"id", "keyword", "first", "mode"}
# The keywords of graph rows: their id is a graph id, which a `graph` statement defines.
GRAPH_KEYWORDS = ("keytrk", "velozone", "velozonedr", "oscimg", "arpptsw", "arpassign")
KEYWORD_CODES = {k: code for k, code, _ in KEYWORDS}
LANGUAGE = genfront.Language(blocks={"page", "panel"},
                             items={k for k, _, _ in KEYWORDS} | set(PANEL_KEYWORD_CODES) | {"graph"},
                             keys={**{k: ROW_KEYS for k, _, _ in KEYWORDS}, **{k: ROW_KEYS for k in PANEL_KEYWORD_CODES},
                                   "page": PAGE_KEYS, "panel": PANEL_KEYS, "graph": GRAPH_KEYS},
                             top_items={"graph"})

I32 = (-(1 << 31), (1 << 31) - 1)

# The ids header: one namespace per table, one constant per named row.
_IDS_NAMESPACE = re.compile(r"^namespace (\w+) \{")
_IDS_ROW = re.compile(r"^inline constexpr int (k\w+) = (?:static_cast<int>\((0x[0-9A-Fa-f]+)u\)|(-?(?:0x[0-9A-Fa-f]+|\d+)));")
# A parameter id written as a number (page ids are decimal; graph and label ids are constants of
# five hex digits).
_BARE_ID = re.compile(r"\b0[xX][0-9A-Fa-f]{3,4}\b")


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


def check_no_bare_ids(expander):
    """Refuses a 3- or 4-digit hex number outside comments in any file the pages were read from."""
    for display, path in sorted(expander.paths.items()):
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                code = line.split("#", 1)[0]
                m = _BARE_ID.search(code)
                if m:
                    raise genfront.DefError(genfront.Where(display, number),
                                            "id %s is a bare number: name the row (Table.kName)" % m.group(0))
COORD = (-4096, 4096)
SIZE = (0, 4096)


class Row:
    __slots__ = ("keyword", "caption", "image", "group", "param", "x", "y", "w", "h", "where", "bind", "bind_kind")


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
    if item.verb in PANEL_KEYWORD_CODES and item.verb not in TEXT_KEYWORDS:
        if row.param == -1:
            raise item.error("a %s row needs id=" % item.verb)
        check_panel_row_size(item, row)
        if item.verb in PICTURE_PANEL_KEYWORDS and row.image == "":
            raise item.error("a %s row needs image=" % item.verb)
    read_bind(item, row)
    return row


def check_panel_row_size(item, row):
    """A panel keyword's row takes its picture's size, but the step slider gives w= and h= and a
    zone bar a width and no height."""
    if item.verb in SIZED_PANEL_KEYWORDS:
        if row.w == 0 or row.h == 0:
            raise item.error("a %s row needs w= and h=" % item.verb)
        return
    if item.verb in WIDTH_PANEL_KEYWORDS:
        if item.has("h"):
            raise item.error("a %s row takes its picture's height: no h=" % item.verb)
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
        return
    if item.verb == "bmp" or item.verb in TEXT_KEYWORDS or item.verb in GRAPH_KEYWORDS or item.verb in PAGE_GRAPH_KEYWORDS:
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
        if item.verb in PANEL_KEYWORD_CODES and not panel:
            raise item.error("a %s row belongs to panels only" % item.verb)
        row = read_row(item)
        if row.bind is not None and not panel:
            raise item.error("bind= belongs to panel rows only")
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


def read_panel(block):
    if block.args:
        raise block.error("a panel takes key=value fields only (got '%s')" % block.args[0])
    panel = Panel()
    panel.where = block.where
    panel.name = block.text("name", "")
    if not genfront.IDENT.match(panel.name):
        raise block.error("a panel needs a name= that is a C++ name (got '%s')" % panel.name)
    panel.kind = block.int("kind", lo=0, hi=255)
    panel.background = block.text("background", "")
    if panel.background == "" or " " in panel.background:
        raise block.error("a panel needs the background= picture it lies on")
    panel.rows = read_rows(block, "panel %s" % panel.name, panel=True)
    for row in panel.rows:
        if row.bind is not None and row.bind_kind is None:
            row.bind_kind = panel.kind
    return panel


def panel_binds(panel_rows):
    """The kPanelBinds entries: each bound row's index in kPanelRows, its section kind and row."""
    return ["    {%d, %d, %s}," % (i, r.bind_kind, cxx_int(r.bind))
            for i, r in enumerate(panel_rows) if r.bind is not None]


def read_pages(files, source_root, row_ids=None, graphs=None, panels=None):
    """The pages by id; `graphs` and `panels`, when given, receive the graphs by id and the panels
    by name."""
    expander = genfront.Expander(LANGUAGE, source_root, row_ids)
    pages = {}
    graphs = {} if graphs is None else graphs
    panels = {} if panels is None else panels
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
                if panel.name in panels:
                    raise node.error("panel %s is defined twice (first at %s)" % (panel.name, panels[panel.name].where))
                panels[panel.name] = panel
                continue
            page = read_page(node)
            if page.id in pages:
                raise node.error("page %d is defined twice (first at %s)" % (page.id, pages[page.id].where))
            pages[page.id] = page
    check_no_bare_ids(expander)
    check_graph_rows(list(pages.values()) + list(panels.values()), graphs)
    return pages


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
    counts = {k: 0 for k, _, _ in KEYWORDS}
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
    for keyword, _, expected in KEYWORDS:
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


def header(pages, files, graphs, panels=None):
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
            ["    {0x%X, %d, 0x%X, %d}," % (g.id, KEYWORD_CODES[g.keyword], g.first, g.mode)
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
    lines.append("")
    lines.append("}  // namespace N58237::layout_data")
    return "\n".join(lines) + "\n"


def run(argv):
    out, root, want_report, files, ids = None, None, False, [], None
    args = list(argv)
    while args:
        arg = args.pop(0)
        if arg == "--out" and args:
            out = args.pop(0)
        elif arg == "--source-root" and args:
            root = args.pop(0)
        elif arg == "--row-ids" and args:
            ids = args.pop(0)
        elif arg == "--report":
            want_report = True
        elif arg.startswith("--"):
            raise SystemExit("usage: layoutgen.py (--out HEADER | --report) --row-ids ROWIDS.h [--source-root ROOT] [FILE.lay...]")
        else:
            files.append(arg)
    if (out is None and not want_report) or ids is None:
        raise SystemExit("usage: layoutgen.py (--out HEADER | --report) --row-ids ROWIDS.h [--source-root ROOT] [FILE.lay...]")
    if root is None:
        root = REPO
    if not files:
        files = sorted(glob.glob(os.path.join(root, "data", "layouts", "*.lay")))
    graphs, panels = {}, {}
    pages = read_pages(files, root, read_row_ids(ids), graphs, panels)
    if want_report:
        sys.stdout.write(report(pages))
        if panels:
            sys.stdout.write("panels: %s\n" % ", ".join("%s %d rows" % (n, len(panels[n].rows)) for n in sorted(panels)))
    if out is not None:
        genfront.write_if_changed(out, header(pages, files, graphs, panels))
    return 0


if __name__ == "__main__":
    sys.exit(genfront.main("layoutgen", run))
