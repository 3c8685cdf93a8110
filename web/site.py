#!/usr/bin/python3
"""The browser build's files as a phone fetches them (web/CMakeLists.txt runs it).

  site.py fonts OUT_DIR FONT... --sources FILE...
      cuts each font to the characters the game can draw: printable ASCII and every other
      character its sources hold, written out or as a \\uXXXX escape.
  site.py stage OUT_DIR --raw DIR --page FILE --worker FILE --icons DIR [--inline FILE...]
      names the linked game's files and the icons by their content's hash, so a browser may
      keep them for good; fills in the page (each --inline file written into it where it says
      {{inline:NAME}}), the web app manifest and the service worker; writes files.json, each
      file's name in the sources to its name as served (for the tests); and packs every file
      that packs into .gz and .br beside it, for the server to send as they are. Hashed files
      of earlier builds are removed.
"""
import argparse
import gzip
import hashlib
import json
import re
import subprocess
import sys
from pathlib import Path

# The game's colours around the board, as the page and the installed app's splash show them.
BACKGROUND = "#172245"
# Files a browser keeps for good: a change to any makes a new name.
HASHED = re.compile(r"^(pomelo|atlas_painter|icon[-\w]*)\.[0-9a-f]{12}\.(js|wasm|data|png)$")
PACKED_SUFFIXES = {".js", ".wasm", ".data", ".html", ".webmanifest"}


def fail(message):
    print(f"site.py: {message}", file=sys.stderr)
    sys.exit(1)


def drawn_characters(sources):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    escape = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")
    for source in sources:
        text = Path(source).read_text(encoding="utf-8")
        chars.update(c for c in text if ord(c) > 0x7F)
        for short, long in escape.findall(text):
            code = int(short or long, 16)
            if code >= 0x20:
                chars.add(chr(code))
    return "".join(sorted(chars))


def cut_fonts(args):
    from fontTools import subset

    text = drawn_characters(args.sources)
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for font in args.fonts:
        options = subset.Options()
        # FreeType hints the glyphs as the native build's do, so the hinting stays.
        options.hinting = True
        # SDL_ttf kerns from the TrueType 'kern' table alone, as the native build does; without
        # HarfBuzz nothing reads the OpenType layout tables, which would only add bytes.
        options.legacy_kern = True
        options.layout_features = []
        options.drop_tables += ["GDEF", "GPOS", "GSUB", "MATH"]
        loaded = subset.load_font(font, options)
        cutter = subset.Subsetter(options)
        cutter.populate(text=text)
        cutter.subset(loaded)
        subset.save_font(loaded, str(out / Path(font).name), options)


def content_hash(data):
    return hashlib.sha256(data).hexdigest()[:12]


def write_if_changed(path, data):
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def pack(path):
    """The file beside itself as .gz and .br, both at their smallest."""
    data = path.read_bytes()
    gz = Path(str(path) + ".gz")
    br = Path(str(path) + ".br")
    if gz.exists() and br.exists() and gz.stat().st_mtime >= path.stat().st_mtime:
        return
    write_if_changed(gz, gzip.compress(data, compresslevel=9, mtime=0))
    subprocess.run(["brotli", "--best", "--force", "--output=" + str(br), str(path)], check=True)


def stage(args):
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    raw = Path(args.raw)
    icons = Path(args.icons)

    names = {}  # the name a template writes -> the hashed name served
    sizes = {}
    # Each wasm before the script that names it.
    sources = {name: raw / name for name in ("pomelo.wasm", "pomelo.data", "pomelo.js",
                                             "atlas_painter.wasm", "atlas_painter.js")}
    for name in ("icon-32.png", "icon-192.png", "icon-512.png", "icon-maskable-512.png",
                 "icon-180.png"):
        sources[name] = icons / name
    for name, source in sources.items():
        if not source.exists():
            fail(f"{source}: missing (the build should have made it)")
        data = source.read_bytes()
        if name == "pomelo.js":
            # The packager marks its data with a random id, which only its own cache (unused
            # here) reads: the data's hash instead, so the same build is the same bytes.
            data = re.sub(rb'"package_uuid":"[^"]*"',
                          b'"package_uuid":"' + content_hash((raw / "pomelo.data").read_bytes()).encode() + b'"',
                          data)
        if name == "atlas_painter.js":
            data = data.replace(b"{{atlas_painter.wasm}}", names["atlas_painter.wasm"].encode())
        stem, suffix = name.rsplit(".", 1)
        names[name] = f"{stem}.{content_hash(data)}.{suffix}"
        sizes[name] = len(data)
        write_if_changed(out / names[name], data)

    manifest = {
        "name": "Pomelo",
        "short_name": "Pomelo",
        "description": "A bead puzzle: tap a column, drop the bead, burst the colours.",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "background_color": BACKGROUND,
        "theme_color": BACKGROUND,
        "icons": [
            {"src": names["icon-192.png"], "sizes": "192x192", "type": "image/png"},
            {"src": names["icon-512.png"], "sizes": "512x512", "type": "image/png"},
            {"src": names["icon-maskable-512.png"], "sizes": "512x512", "type": "image/png",
             "purpose": "maskable"},
        ],
    }
    manifest_bytes = (json.dumps(manifest, indent=2) + "\n").encode()

    page = Path(args.page).read_text(encoding="utf-8")
    for inline in args.inline or []:
        text = Path(inline).read_text(encoding="utf-8")
        if "</script" in text.lower():
            fail(f"{inline}: cannot be written into a script element (it ends one)")
        page = page.replace("{{inline:" + Path(inline).name + "}}", text.rstrip("\n"))
    for name, hashed in names.items():
        page = page.replace("{{" + name + "}}", hashed)
        page = page.replace("{{size:" + name + "}}", str(sizes[name]))
    # The build: every file the page can fetch, so that a change to any is a new build.
    build = content_hash("\n".join([page] + sorted(names.values())).encode() + manifest_bytes)
    page = page.replace("{{build}}", build)
    left = re.findall(r"\{\{[^}]*\}\}", page)
    if left:
        fail(f"{args.page}: nothing to fill {', '.join(sorted(set(left)))} with")

    # What the service worker keeps: the page itself ("./") and everything it loads. The home
    # screen's icons are the browser's to keep when it installs the app: no play needs them.
    cached = ["./", "manifest.webmanifest", names["icon-32.png"]] + sorted(
        hashed for name, hashed in names.items() if not name.startswith("icon-"))
    worker = Path(args.worker).read_text(encoding="utf-8")
    worker = worker.replace("{{build}}", build).replace("{{files}}", json.dumps(cached))

    write_if_changed(out / "index.html", page.encode())
    write_if_changed(out / "manifest.webmanifest", manifest_bytes)
    write_if_changed(out / "sw.js", worker.encode())
    write_if_changed(out / "files.json", (json.dumps(names, indent=2, sort_keys=True) + "\n").encode())

    current = set(names.values())
    for old in out.iterdir():
        base = old.name.removesuffix(".gz").removesuffix(".br")
        if HASHED.match(base) and base not in current:
            old.unlink()
    for served in out.iterdir():
        if served.suffix in PACKED_SUFFIXES or served.name == "sw.js":
            pack(served)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    fonts = commands.add_parser("fonts")
    fonts.add_argument("out")
    fonts.add_argument("fonts", nargs="+")
    fonts.add_argument("--sources", nargs="+", required=True)
    staged = commands.add_parser("stage")
    staged.add_argument("out")
    staged.add_argument("--raw", required=True)
    staged.add_argument("--page", required=True)
    staged.add_argument("--worker", required=True)
    staged.add_argument("--icons", required=True)
    staged.add_argument("--inline", nargs="*")
    args = parser.parse_args()
    if args.command == "fonts":
        cut_fonts(args)
    else:
        stage(args)


if __name__ == "__main__":
    main()
