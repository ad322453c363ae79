"""Facts the scene generators share with the game's code, read from the code itself so that each
is written down once."""
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def route_lengths():
    """{Manager field: number of markers} from the route table in src/mission/RouteLengths.h."""
    text = (ROOT / "src" / "mission" / "RouteLengths.h").read_text()
    table = dict((name, int(n)) for name, n in re.findall(r'^\s*\{"(\w+)", (\d+)\},\s*$', text, re.M))
    if not table:
        raise SystemExit("src/mission/RouteLengths.h: no route table found")
    return table
