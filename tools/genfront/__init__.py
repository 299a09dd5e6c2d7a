"""The front end every generator shares: one lexer, one macro/loop/include language, one
"file:line: error: message" format, and names read from C++ headers. See README.md."""
import sys

from .cxx import cxx_string, enum_names, header_enums, write_if_changed
from .lang import Block, Expander, Item, Language, load, parse_file, split_fields
from .text import IDENT, DefError, Where, decode_string, evaluate, interpolate, split_words, text_value

__all__ = ["Block", "DefError", "Expander", "IDENT", "Item", "Language", "Where", "cxx_string", "decode_string",
           "enum_names", "evaluate", "header_enums", "interpolate", "load", "main", "parse_file", "split_fields",
           "split_words", "text_value", "write_if_changed"]


def main(tool, body, argv=None):
    """Runs body(argv) and turns its faults into the shared report: a DefError prints
    "file:line: error: message", an OSError "TOOL: error: ...", and either exits with status 1.
    Returns body's status (0 when it returns None)."""
    try:
        status = body(sys.argv[1:] if argv is None else argv)
    except DefError as e:
        sys.stderr.write("%s\n" % e)
        return 1
    except OSError as e:
        sys.stderr.write("%s: error: %s\n" % (tool, e))
        return 1
    return 0 if status is None else status
