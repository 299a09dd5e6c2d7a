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
    try:
        tree = ast.parse(text, mode="eval")
    except SyntaxError:
        raise DefError(where, "malformed expression '%s'" % text)

    def ev(node):
        if isinstance(node, ast.Expression):
            return ev(node.body)
        if isinstance(node, ast.Constant) and isinstance(node.value, int) and not isinstance(node.value, bool):
            return node.value
        if isinstance(node, ast.Name):
            if node.id not in scope:
                raise DefError(where, "unknown name '%s'" % node.id)
            return scope[node.id]
        if isinstance(node, ast.BinOp) and type(node.op) in BINOPS:
            a, b = ev(node.left), ev(node.right)
            if isinstance(node.op, (ast.FloorDiv, ast.Mod)) and b == 0:
                raise DefError(where, "division by zero in '%s'" % text)
            if isinstance(node.op, (ast.LShift, ast.RShift)) and not 0 <= b <= 64:
                raise DefError(where, "shift by %d in '%s'" % (b, text))
            return BINOPS[type(node.op)](a, b)
        if isinstance(node, ast.BinOp) and isinstance(node.op, ast.Div):
            a, b = ev(node.left), ev(node.right)
            if b == 0:
                raise DefError(where, "division by zero in '%s'" % text)
            q = abs(a) // abs(b)
            return q if (a >= 0) == (b >= 0) else -q
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, (ast.USub, ast.UAdd, ast.Invert)):
            v = ev(node.operand)
            return -v if isinstance(node.op, ast.USub) else (~v if isinstance(node.op, ast.Invert) else v)
        if isinstance(node, ast.Compare) and len(node.ops) == 1 and type(node.ops[0]) in CMPOPS:
            return int(CMPOPS[type(node.ops[0])](ev(node.left), ev(node.comparators[0])))
        if isinstance(node, ast.IfExp):
            return ev(node.body) if ev(node.test) else ev(node.orelse)
        raise DefError(where, "unsupported expression '%s'" % text)

    return ev(tree)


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
