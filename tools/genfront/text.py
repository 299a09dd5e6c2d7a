"""Lexing: locations, errors, words, quoted texts and integer expressions."""
import ast
import re

IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*$")


class Where:
    """A definition line: its file and line, the macro uses that led to it and the loop values
    around it (outermost first)."""

    __slots__ = ("path", "line", "via", "loops")

    def __init__(self, path, line, via=None, loops=()):
        self.path, self.line, self.via, self.loops = path, line, via, tuple(loops)

    def __str__(self):
        text = "%s:%d" % (self.path, self.line)
        if self.via is not None:
            text += " (expanded from %s)" % self.via
        return text

    def loop_text(self):
        """The loop values as "k=3, j=1", or ""."""
        return ", ".join("%s=%d" % pair for pair in self.loops)

    def described(self):
        """The location followed by its loop values, for naming another row in a message."""
        loops = self.loop_text()
        return "%s with %s" % (self, loops) if loops else str(self)


class DefError(Exception):
    """A fault in a definition. Printed as "file:line: error: message [loop values]"."""

    def __init__(self, where, message):
        super().__init__(message)
        self.where = where
        self.message = message

    def __str__(self):
        text = "%s: error: %s" % (self.where, self.message)
        loops = self.where.loop_text() if isinstance(self.where, Where) else ""
        return text + (" [%s]" % loops if loops else "")


def split_words(text, where):
    """One line as a list of words. Blanks separate words except inside double quotes and
    parentheses; '#' outside quotes starts a comment."""
    words, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c in " \t\r":
            i += 1
            continue
        if c == "#":
            break
        start, depth, quoted = i, 0, False
        while i < n:
            c = text[i]
            if quoted:
                if c == "\\":
                    i += 2
                    continue
                if c == '"':
                    quoted = False
            elif c == '"':
                quoted = True
            elif c == "(":
                depth += 1
            elif c == ")":
                depth -= 1
            elif depth == 0 and c in " \t\r#":
                break
            i += 1
        if quoted:
            raise DefError(where, "unterminated string")
        if depth != 0:
            raise DefError(where, "unbalanced parentheses")
        words.append(text[start:i])
    return words


ESCAPES = {"t": "\t", "n": "\n", "f": "\f", "r": "\r", "\\": "\\", '"': '"', "{": "\\{", "}": "\\}"}


def decode_string(body, where):
    """The escapes of a quoted text's body; \\{ and \\} stay escaped for interpolate()."""
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        if i + 1 >= len(body):
            raise DefError(where, "dangling backslash in string")
        e = body[i + 1]
        if e == "x":
            digits = body[i + 2:i + 4]
            if not re.fullmatch(r"[0-9A-Fa-f]{2}", digits):
                raise DefError(where, "\\x needs two hex digits")
            out.append(chr(int(digits, 16)))
            i += 4
            continue
        if e not in ESCAPES:
            raise DefError(where, "unknown escape \\%s" % e)
        out.append(ESCAPES[e])
        i += 2
    return "".join(out)


BINOPS = {
    ast.Add: lambda a, b: a + b, ast.Sub: lambda a, b: a - b, ast.Mult: lambda a, b: a * b,
    ast.FloorDiv: lambda a, b: a // b, ast.Mod: lambda a, b: a % b, ast.LShift: lambda a, b: a << b,
    ast.RShift: lambda a, b: a >> b, ast.BitOr: lambda a, b: a | b, ast.BitAnd: lambda a, b: a & b,
    ast.BitXor: lambda a, b: a ^ b,
}
CMPOPS = {ast.Eq: lambda a, b: a == b, ast.NotEq: lambda a, b: a != b, ast.Lt: lambda a, b: a < b,
          ast.LtE: lambda a, b: a <= b, ast.Gt: lambda a, b: a > b, ast.GtE: lambda a, b: a >= b}
_PLAIN_INT = re.compile(r"\s*(-?)(0[xX][0-9A-Fa-f]+|[0-9]+)\s*$")


def evaluate(text, scope, where):
    """An integer expression over the names of scope: + - * / // % << >> | & ^ ~, comparisons and
    'a if c else b'. '/' truncates toward zero as C++ does."""
    text = text.strip()
    plain = _PLAIN_INT.match(text)
    if plain and not (plain.group(2).startswith("0") and len(plain.group(2)) > 1 and plain.group(2)[1] not in "xX"):
        value = int(plain.group(2), 0)
        return -value if plain.group(1) else value
    return _compiled(text, where)(scope, where)


_CACHE = {}


def _compiled(text, where):
    """The expression as a function of (scope, where), made once per text: rows repeat the same
    expressions thousands of times inside loops."""
    fn = _CACHE.get(text)
    if fn is None:
        try:
            tree = ast.parse(text, mode="eval")
        except SyntaxError:
            raise DefError(where, "malformed expression '%s'" % text)
        fn = _CACHE[text] = _build(tree.body, text, where)
    return fn


def _build(node, text, where):
    if isinstance(node, ast.Constant) and isinstance(node.value, int) and not isinstance(node.value, bool):
        value = node.value
        return lambda scope, w: value
    if isinstance(node, ast.Name):
        name = node.id

        def look_up(scope, w):
            if name not in scope:
                raise DefError(w, "unknown name '%s'" % name)
            return scope[name]
        return look_up
    if isinstance(node, ast.Attribute) and isinstance(node.value, ast.Name):
        # A dotted name, Table.kRow: a row's name as the ids header gives it, seeded by the
        # generator that reads that header.
        owner, name = node.value.id, node.value.id + "." + node.attr

        def look_up_dotted(scope, w):
            if name in scope:
                return scope[name]
            if any(key.startswith(owner + ".") for key in scope):
                raise DefError(w, "unknown row '%s': %s names no row '%s'" % (name, owner, node.attr))
            raise DefError(w, "unknown row '%s': no table '%s' names rows" % (name, owner))
        return look_up_dotted
    if isinstance(node, ast.BinOp) and (type(node.op) in BINOPS or isinstance(node.op, ast.Div)):
        left, right, op = _build(node.left, text, where), _build(node.right, text, where), type(node.op)
        if op in (ast.FloorDiv, ast.Mod, ast.Div):
            def divide(scope, w):
                a, b = left(scope, w), right(scope, w)
                if b == 0:
                    raise DefError(w, "division by zero in '%s'" % text)
                if op is ast.Div:
                    q = abs(a) // abs(b)
                    return q if (a >= 0) == (b >= 0) else -q
                return BINOPS[op](a, b)
            return divide
        if op in (ast.LShift, ast.RShift):
            def shift(scope, w):
                a, b = left(scope, w), right(scope, w)
                if not 0 <= b <= 64:
                    raise DefError(w, "shift by %d in '%s'" % (b, text))
                return BINOPS[op](a, b)
            return shift
        fn = BINOPS[op]
        return lambda scope, w: fn(left(scope, w), right(scope, w))
    if isinstance(node, ast.UnaryOp) and isinstance(node.op, (ast.USub, ast.UAdd, ast.Invert)):
        operand, op = _build(node.operand, text, where), type(node.op)
        if op is ast.USub:
            return lambda scope, w: -operand(scope, w)
        if op is ast.Invert:
            return lambda scope, w: ~operand(scope, w)
        return operand
    if isinstance(node, ast.Compare) and len(node.ops) == 1 and type(node.ops[0]) in CMPOPS:
        left, right, fn = _build(node.left, text, where), _build(node.comparators[0], text, where), CMPOPS[type(node.ops[0])]
        return lambda scope, w: int(fn(left(scope, w), right(scope, w)))
    if isinstance(node, ast.IfExp):
        test, body, orelse = (_build(n, text, where) for n in (node.test, node.body, node.orelse))
        return lambda scope, w: body(scope, w) if test(scope, w) else orelse(scope, w)
    raise DefError(where, "unsupported expression '%s'" % text)


def interpolate(text, scope, where):
    """f-string bodies: {expr} or {expr:spec} become the formatted value; \\{ and \\} are braces."""
    out, i = [], 0
    while i < len(text):
        if text.startswith("\\{", i) or text.startswith("\\}", i):
            out.append(text[i + 1])
            i += 2
            continue
        c = text[i]
        if c == "}":
            raise DefError(where, "unmatched '}' in string")
        if c != "{":
            out.append(c)
            i += 1
            continue
        end = text.find("}", i)
        if end < 0:
            raise DefError(where, "unmatched '{' in string")
        expr, _, spec = text[i + 1:end].partition(":")
        value = evaluate(expr, scope, where)
        try:
            out.append(format(value, spec))
        except ValueError:
            raise DefError(where, "bad format spec '%s'" % spec)
        i = end + 1
    return "".join(out)


def text_value(word, values, formats, where):
    """A text word: "plain", f"with {expr}", or @NAME of a named format."""
    if word.startswith('f"') and word.endswith('"') and len(word) >= 3:
        return interpolate(decode_string(word[2:-1], where), values, where)
    if word.startswith('"') and word.endswith('"') and len(word) >= 2:
        return decode_string(word[1:-1], where).replace("\\{", "{").replace("\\}", "}")
    if word.startswith("@"):
        if word[1:] not in formats:
            raise DefError(where, "unknown format '%s'" % word[1:])
        return formats[word[1:]]
    raise DefError(where, "expected a quoted text, got '%s'" % word)
