"""Writing C++: literals, output files, and the enumerators of a header."""
import os
import re

from .text import DefError, Where


def cxx_string(text):
    """A C++ string literal of text (Latin-1 when it fits, else UTF-8; octal escapes)."""
    out = ['"']
    for byte in text.encode("latin-1" if all(ord(c) < 256 for c in text) else "utf-8"):
        c = chr(byte)
        if c == '"' or c == "\\":
            out.append("\\" + c)
        elif 32 <= byte < 127 and c != "?":
            out.append(c)
        else:
            out.append("\\%03o" % byte)
    out.append('"')
    return "".join(out)


def write_if_changed(path, text):
    """Writes text to path unless it holds it already (so the build does not recompile)."""
    directory = os.path.dirname(path)
    if directory:
        os.makedirs(directory, exist_ok=True)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


_ENUM = re.compile(r"\benum\s+(?:class\s+|struct\s+)?(\w+)\s*(?::\s*[\w:\s]+?)?\{(.*?)\}\s*;", re.S)
_COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
_INT = re.compile(r"(-?(?:0[xX][0-9A-Fa-f]+|\d+))[uUlL]*$")


def header_enums(path):
    """{enum name: {enumerator: value}} of every enum in a C++ header whose enumerators are plain
    numbers (negative ones too) or earlier enumerators of the same enum (implicit values count on).
    A header this cannot read fails with its file and line."""
    with open(path, encoding="utf-8") as f:
        source = f.read()
    stripped = _COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), source)
    enums = {}
    for match in _ENUM.finditer(stripped):
        line = stripped.count("\n", 0, match.start()) + 1
        members, following = {}, 0
        for entry in match.group(2).split(","):
            entry = entry.strip()
            if not entry:
                continue
            name, eq, value = (part.strip() for part in entry.partition("="))
            if not eq:
                members[name] = following
            elif _INT.match(value):
                members[name] = int(_INT.match(value).group(1), 0)
            elif value in members:
                members[name] = members[value]
            else:
                raise DefError(Where(path, line), "cannot read the value of %s::%s" % (match.group(1), name))
            following = members[name] + 1
        enums[match.group(1)] = members
    return enums


def enum_names(enums, enum, prefix, path="header"):
    """{name without prefix: value} of one enum of header_enums(); a missing enum is an error."""
    if enum not in enums:
        raise DefError(Where(path, 1), "no enum %s" % enum)
    return {k[len(prefix):] if k.startswith(prefix) else k: v for k, v in enums[enum].items()}
