"""The definition language: statements, blocks, constants, formats, macros, loops, includes and
defaults, expanded into the blocks and items a generator gives meaning to."""
import os

from .text import IDENT, DefError, Where, evaluate, split_words, text_value


class Language:
    """What a generator adds to the shared statements.

    blocks:     verbs that open a block closed by 'end' (e.g. "table"); their body holds items.
    items:      verbs of the generator's own statements (e.g. "row", "skin", "set").
    keys:       verb -> the key=value names that verb allows (a verb left out allows any key).
    positional: verbs that may carry words that are not key=value (others refuse them).
    top_items:  verbs allowed outside any block (default: none when there are blocks, all when
                there are none).
    """

    def __init__(self, blocks=(), items=(), keys=None, positional=(), top_items=None):
        self.blocks = set(blocks)
        self.items = set(items)
        self.keys = dict(keys or {})
        self.positional = set(positional)
        self.top_items = set(self.items if not self.blocks else ()) if top_items is None else set(top_items)
        shared = self.blocks & SHARED_VERBS or self.items & SHARED_VERBS or self.blocks & self.items
        if shared:
            raise ValueError("verb '%s' is taken" % sorted(shared)[0])


SHARED_VERBS = {"const", "format", "macro", "use", "for", "include", "defaults", "end"}


class Stmt:
    __slots__ = ("path", "line", "verb", "words", "body")

    def __init__(self, path, line, verb, words, body=None):
        self.path, self.line, self.verb, self.words, self.body = path, line, verb, words, body


def parse_file(path, display, block_verbs):
    """The statements of one file; block verbs and 'for'/'macro' hold their body up to 'end'."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    root, stack = [], []
    current = root
    for number, raw in enumerate(lines, 1):
        words = split_words(raw, Where(display, number))
        if not words:
            continue
        verb = words[0]
        if verb == "end":
            if len(words) != 1:
                raise DefError(Where(display, number), "'end' takes nothing after it")
            if not stack:
                raise DefError(Where(display, number), "'end' without an open block")
            current = stack.pop()
            continue
        stmt = Stmt(display, number, verb, words[1:])
        current.append(stmt)
        if verb in block_verbs or verb in ("for", "macro"):
            stmt.body = []
            stack.append(current)
            current = stmt.body
    if stack:
        raise DefError(Where(display, len(lines)), "a block is not closed with 'end'")
    return root


def split_fields(words, where, positional_ok):
    """Words as (positional words, {key: raw value}). A key=value word starts with a name and '='."""
    args, fields = [], {}
    for word in words:
        key, eq, value = word.partition("=")
        if eq and IDENT.match(key):
            if key in fields:
                raise DefError(where, "'%s' is given twice" % key)
            fields[key] = value
        elif positional_ok:
            args.append(word)
        else:
            raise DefError(where, "expected key=value, got '%s'" % word)
    return args, fields


class Node:
    """What blocks and items share: the verb, its words, its location and the names in scope."""

    def __init__(self, verb, where, args, fields, values, formats):
        self.verb, self.where, self.args, self.fields = verb, where, args, fields
        self.values, self.formats = values, formats

    def error(self, message):
        """A DefError at this node (raise it)."""
        return DefError(self.where, message)

    def has(self, key):
        return key in self.fields

    def raw(self, key, default=None):
        return self.fields.get(key, default)

    def eval(self, text):
        """An integer expression evaluated with this node's constants and loop values."""
        return evaluate(text, self.values, self.where)

    def int(self, key, default=None, lo=None, hi=None):
        """The integer field key (default when absent; an error when absent without default)."""
        if key not in self.fields:
            if default is None:
                raise self.error("'%s' needs %s=" % (self.verb, key))
            return default
        value = self.eval(self.fields[key])
        if not isinstance(value, int):
            raise self.error("%s is a text where a number is expected" % key)
        if (lo is not None and value < lo) or (hi is not None and value > hi):
            raise self.error("%s %d lies outside %s..%s" % (key, value, "" if lo is None else lo, "" if hi is None else hi))
        return value

    def text(self, key, default=None):
        """The text field key: "plain", f"{expr}" or @FORMAT."""
        if key not in self.fields:
            if default is None:
                raise self.error("'%s' needs %s=" % (self.verb, key))
            return default
        return text_value(self.fields[key], self.values, self.formats, self.where)

    def text_of(self, word):
        """A positional word read as a text."""
        return text_value(word, self.values, self.formats, self.where)

    def name(self, key, names, default=None, prefix="", what=None):
        """The field key as one of names (a dict or set), with an optional prefix dropped; an
        unknown name fails with "unknown WHAT 'NAME'"."""
        if key not in self.fields:
            if default is None:
                raise self.error("'%s' needs %s=" % (self.verb, key))
            return default
        word = self.fields[key]
        bare = word[len(prefix):] if prefix and word.startswith(prefix) else word
        if bare not in names:
            raise self.error("unknown %s '%s'" % (what or key, word))
        return bare


class Item(Node):
    """One statement of the generator's own: verb, positional args, key=value fields (after
    'defaults'), where, and the names it evaluates with."""


class Block(Node):
    """A generator block: its header (args and fields) and the items of its body, in order."""

    def __init__(self, verb, where, args, fields, values, formats):
        super().__init__(verb, where, args, fields, values, formats)
        self.items = []


class _Scope:
    # Dictionaries are replaced, never changed in place, so that a snapshot an item keeps stays
    # as it was and child scopes share their parent's until they change one.
    __slots__ = ("values", "formats", "macros", "defaults")

    def __init__(self, values=None, formats=None, macros=None, defaults=None):
        self.values = values if values is not None else {}
        self.formats = formats if formats is not None else {}
        self.macros = macros if macros is not None else {}
        self.defaults = defaults if defaults is not None else {}

    def child(self):
        return _Scope(self.values, self.formats, self.macros, self.defaults)


class Expander:
    """Runs definition files and collects their top-level nodes (blocks and top-level items).

    One Expander may run several files; each file starts with empty names. `files` maps each
    shown path to the nodes it made."""

    def __init__(self, language, source_root=None, predefined=None):
        self.lang = language
        self.source_root = source_root
        self.predefined = dict(predefined or {})
        self.paths = {}
        self.including = []
        self.files = {}

    def display_of(self, path):
        return os.path.relpath(path, self.source_root) if self.source_root else path

    def run(self, path):
        display = self.display_of(path)
        self.paths[display] = path
        nodes = []
        self._block(self._parse(path, display), _Scope(values=dict(self.predefined)), None, None, (), nodes)
        self.files[display] = nodes
        return nodes

    def _parse(self, path, display):
        return parse_file(path, display, self.lang.blocks)

    def _block(self, stmts, scope, block, via, loops, out):
        for stmt in stmts:
            where = Where(stmt.path, stmt.line, via, loops)
            self._stmt(stmt, where, scope, block, via, loops, out)

    def _stmt(self, stmt, where, scope, block, via, loops, out):
        verb, words = stmt.verb, stmt.words
        if verb == "const":
            name, eq, expr = " ".join(words).partition("=")
            name = name.strip()
            if not eq or not IDENT.match(name) or not expr.strip():
                raise DefError(where, "expected: const NAME = EXPR")
            scope.values = {**scope.values, name: evaluate(expr, scope.values, where)}
        elif verb == "format":
            if len(words) != 2 or not IDENT.match(words[0]):
                raise DefError(where, 'expected: format NAME "text"')
            value = text_value(words[1], scope.values, scope.formats, where)
            scope.formats = {**scope.formats, words[0]: value}
        elif verb == "macro":
            # A parameter may carry a default (NAME=value), read at each use that leaves it out.
            params = [w.partition("=") for w in words[1:]]
            if not words or not IDENT.match(words[0]) or not all(IDENT.match(n) and (not eq or v)
                                                                  for n, eq, v in params):
                raise DefError(where, "expected: macro NAME PARAM[=DEFAULT]...")
            defaults = {n: v for n, eq, v in params if eq}
            scope.macros = {**scope.macros, words[0]: ([n for n, _, _ in params], stmt.body, defaults)}
        elif verb == "include":
            self._include(words, where, scope, block, out)
        elif verb == "use":
            self._use(words, where, scope, block, loops, out)
        elif verb == "for":
            self._for(stmt, words, where, scope, block, via, loops, out)
        elif verb == "defaults":
            allowed = self._default_keys()
            _, fields = split_fields(words, where, False)
            for key in fields:
                if allowed is not None and key not in allowed:
                    raise DefError(where, "unknown field '%s'" % key)
            scope.defaults = {**scope.defaults, **fields}
        elif verb in self.lang.blocks:
            if block is not None:
                raise DefError(where, "a %s cannot hold a %s" % (block.verb, verb))
            args, fields = split_fields(words, where, True)
            node = Block(verb, where, args, fields, scope.values, scope.formats)
            self._block(stmt.body, scope.child(), node, via, loops, node.items)
            out.append(node)
        elif verb in self.lang.items:
            if block is None and verb not in self.lang.top_items:
                raise DefError(where, "'%s' belongs inside a %s" % (verb, " or ".join(sorted(self.lang.blocks))))
            args, fields = split_fields(words, where, verb in self.lang.positional)
            allowed = self.lang.keys.get(verb)
            if allowed is not None:
                for key in fields:
                    if key not in allowed:
                        raise DefError(where, "unknown %s field '%s'" % (verb, key))
            if scope.defaults:
                merged = {k: v for k, v in scope.defaults.items() if allowed is None or k in allowed}
                merged.update(fields)
                fields = merged
            out.append(Item(verb, where, args, fields, scope.values, scope.formats))
        else:
            raise DefError(where, "unknown statement '%s'" % verb)

    def _default_keys(self):
        sets = [self.lang.keys.get(v) for v in self.lang.items]
        if any(s is None for s in sets):
            return None
        return set().union(*sets)

    def _include(self, words, where, scope, block, out):
        if len(words) != 1 or not (words[0].startswith('"') and words[0].endswith('"')) or len(words[0]) < 3:
            raise DefError(where, 'expected: include "file"')
        if block is not None:
            raise DefError(where, "'include' belongs outside blocks")
        name = text_value(words[0], {}, {}, where)
        base = os.path.dirname(self.paths[where.path])
        path = os.path.normpath(os.path.join(base, name))
        display = os.path.normpath(os.path.join(os.path.dirname(where.path), name))
        if display in self.including:
            raise DefError(where, "'%s' includes itself" % display)
        if not os.path.isfile(path):
            raise DefError(where, "no file '%s' to include" % display)
        self.paths[display] = path
        self.including.append(display)
        try:
            self._block(self._parse(path, display), scope, None, None, (), out)
        finally:
            self.including.pop()

    def _use(self, words, where, scope, block, loops, out):
        if not words or words[0] not in scope.macros:
            raise DefError(where, "unknown macro '%s'" % (words[0] if words else ""))
        params, body, defaults = scope.macros[words[0]]
        _, given = split_fields(words[1:], where, False)
        given = {**{k: v for k, v in defaults.items() if k not in given}, **given}
        values = dict(scope.values)
        for key, text in given.items():
            if key not in params:
                raise DefError(where, "macro '%s' has no parameter '%s'" % (words[0], key))
            if text.startswith('"') or text.startswith('f"') or text.startswith("@"):
                # A text argument: the body reads it inside f-strings, e.g. caption=f"{cap}".
                values[key] = text_value(text, scope.values, scope.formats, where)
            else:
                values[key] = evaluate(text, scope.values, where)
        missing = [p for p in params if p not in given]
        if missing:
            raise DefError(where, "macro '%s' needs %s" % (words[0], ", ".join(missing)))
        inner = scope.child()
        inner.values = values
        self._block(body, inner, block, str(where), loops, out)

    def _for(self, stmt, words, where, scope, block, via, loops, out):
        if len(words) not in (3, 5) or words[1] != "in" or ".." not in words[2] or not IDENT.match(words[0]):
            raise DefError(where, "expected: for VAR in FIRST..LAST [step N]")
        first_text, _, last_text = words[2].partition("..")
        first, last = evaluate(first_text, scope.values, where), evaluate(last_text, scope.values, where)
        step = 1
        if len(words) == 5:
            if words[3] != "step":
                raise DefError(where, "expected 'step' after the range")
            step = evaluate(words[4], scope.values, where)
            if step <= 0:
                raise DefError(where, "a loop step must be positive")
        for value in range(first, last + 1, step):
            inner = scope.child()
            inner.values = {**scope.values, words[0]: value}
            self._block(stmt.body, inner, block, via, loops + ((words[0], value),), out)


def load(path, language, source_root=None, predefined=None):
    """The top-level nodes (blocks and items) of one definition file."""
    return Expander(language, source_root, predefined).run(path)
