#!/usr/bin/env python3
"""Checks that the program's own sources compile with clang, the compiler of
the fuzz build: every source under the given folders that compile_commands.json
names is parsed by clang++ (-fsyntax-only, warnings off) with the flags of the
normal build. Usage: clang_syntax.py CLANGXX BUILD_DIR SOURCE_DIR JOBS FOLDER...

A unity build lists its generated batches instead of the sources; each source
of a batch is still parsed on its own with the batch's flags. That is also how
this check fails a source that compiles only after the sources before it in
its batch (a name of theirs it uses, a using-directive it relies on).

Parsing the Qt and standard headers was most of the time of a source. They
are precompiled once for each set of flags (macros, language and code options
must match for clang to take a precompiled header) and every source of the
set reads them with -include-pch: the header gcc's build includes into the
source (-include cmake_pch.hxx) and the Qt and standard headers that the
set's sources include, themselves or through the project's headers. A source
then parses against headers it did not name itself only where these are
standard or Qt ones another source of its set names; the gcc build without a
unity build fails a source that forgets one of those."""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

clang, build, source, jobs, folders = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5:]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# Qt's (QWidget) and the standard library's (vector) headers; the other system
# headers (unistd.h, sqlite3.h) define macros freely and stay with their sources.
PRECOMPILED_NAME = re.compile(r"Q\w*|[a-z_]+")


def under_folders(path):
    return any(os.path.relpath(path, source).startswith(folder + "/") for folder in folders)


def split_command(entry):
    """The flags of the entry without the compiler, the source, the output,
    -c and gcc's precompiled header; that header (None without one); its
    include folders."""
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    flags, header, include_dirs, rest = [], None, [], iter(words[1:])
    for word in rest:
        if word == "-o":
            next(rest)
        elif word == "-include":
            header = next(rest)
        elif word not in ("-c", "-Winvalid-pch", entry["file"]):
            flags.append(word)
            if word == "-I":
                include_dirs.append(next(rest))
                flags.append(include_dirs[-1])
            elif word.startswith("-I"):
                include_dirs.append(word[2:])
    return flags, header, [os.path.join(entry["directory"], folder) for folder in include_dirs]


included = {}


def includes(path):
    if path not in included:
        with open(path, errors="replace") as stream:
            included[path] = INCLUDE.findall(stream.read())
    return included[path]


def translation_units(entries):
    """(directory, flags, gcc's precompiled header, include folders, source)
    of every source under the folders."""
    units = []
    for entry in entries:
        file = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        unity = os.path.basename(os.path.dirname(file)) == "Unity" and os.path.basename(file).startswith("unity_")
        paths = [os.path.join(os.path.dirname(file), name) for kind, name in includes(file)] if unity else [file]
        for path in map(os.path.normpath, paths):
            if under_folders(path):
                units.append((entry["directory"], *split_command(entry), path))
    return units


def precompile_key(unit):
    # Include folders and warnings do not change how the Qt and standard
    # headers parse; the macros, language and code options do.
    key, rest = [], iter(unit[1])
    for word in rest:
        if word == "-I":
            next(rest)
        elif not word.startswith(("-I", "-W")):
            key.append(word)
    return unit[2], tuple(key)


def add_precompiled_names(path, include_dirs, names, seen):
    """Adds to names the Qt and standard headers path includes, itself or
    through the project's headers it includes."""
    for kind, name in includes(path):
        folders = ([os.path.dirname(path)] if kind == '"' else []) + include_dirs
        header = next((os.path.normpath(os.path.join(folder, name)) for folder in folders
                       if os.path.isfile(os.path.join(folder, name))), None)
        if header is None:
            if kind == "<" and PRECOMPILED_NAME.fullmatch(name):
                names[name] = None
        elif header not in seen:
            seen.add(header)
            add_precompiled_names(header, include_dirs, names, seen)


def run(command, directory):
    try:
        result = subprocess.run(command, cwd=directory, capture_output=True, text=True)
    except FileNotFoundError:
        return 1, clang + " not found (scripts/install-deps.sh installs it)\n"
    return result.returncode, result.stderr


def precompile(units, output):
    """The precompiled header of a set of sources that share their flags."""
    gcc_header, flags = precompile_key(units[0])
    names, seen = {}, set()
    for unit in units:
        add_precompiled_names(unit[4], unit[3], names, seen)
    # A header the set's folders do not hold fails the source that names it.
    text = "".join(f"#if __has_include(<{name}>)\n#include <{name}>\n#endif\n" for name in names)
    with open(output + ".h", "w") as stream:
        stream.write((f'#include "{gcc_header}"\n' if gcc_header else "") + text)
    # Templates the headers use are instantiated once here, not in every source.
    return run([clang, "-w", *flags, "-fpch-instantiate-templates", "-x", "c++-header", output + ".h",
                "-o", output], units[0][0])


def parse(unit, pch):
    directory, flags, _, _, path = unit
    return run([clang, "-fsyntax-only", "-w", *flags, "-include-pch", pch, path], directory)


with open(os.path.join(build, "compile_commands.json")) as stream:
    units = translation_units(json.load(stream))
if not units:
    sys.exit("no translation units under " + " ".join(folders))
sets = {}
for unit in units:
    sets.setdefault(precompile_key(unit), []).append(unit)

failed = 0


def report(what, code, errors):
    global failed
    if code != 0:
        failed += 1
        print(f"--- clang++ refuses {what}:\n{errors}", end="", flush=True)


with tempfile.TemporaryDirectory(prefix="clang_syntax") as scratch, \
        concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    pchs = {}
    for number, members in enumerate(sets.values()):
        output = os.path.join(scratch, f"{number}.pch")
        pchs[pool.submit(precompile, members, output)] = output, members
    parses = {}
    for done in concurrent.futures.as_completed(pchs):
        output, members = pchs[done]
        code, errors = done.result()
        report(f"the precompiled headers of {len(members)} sources, so they were not parsed", code, errors)
        if code == 0:
            parses.update({pool.submit(parse, unit, output): unit for unit in members})
    for done in concurrent.futures.as_completed(parses):
        report(os.path.relpath(parses[done][4], source), *done.result())
print(f"{len(units)} translation units, {failed} refused by clang")
sys.exit(1 if failed else 0)
