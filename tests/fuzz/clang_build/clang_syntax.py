#!/usr/bin/env python3
"""Checks that the program's own sources compile with clang, the compiler of
the fuzz build: every translation unit of compile_commands.json under the
given folders is parsed by clang++ (-fsyntax-only, warnings off) with the
flags of the normal build. Usage: clang_syntax.py CLANGXX BUILD_DIR SOURCE_DIR
JOBS FOLDER..."""
import concurrent.futures
import json
import os
import shlex
import subprocess
import sys

clang, build, source, jobs, folders = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5:]


def clang_command(entry):
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    command, skip_next = [clang, "-fsyntax-only", "-w"], False
    for word in words[1:]:
        if skip_next:
            skip_next = False
        # The object file and the precompiled header are gcc's.
        elif word in ("-o", "-include"):
            skip_next = True
        elif word not in ("-c", "-Winvalid-pch"):
            command.append(word)
    return command


def check(entry):
    try:
        result = subprocess.run(clang_command(entry), cwd=entry["directory"], capture_output=True, text=True)
    except FileNotFoundError:
        return entry["file"], 1, clang + " not found (scripts/install-deps.sh installs it)\n"
    return entry["file"], result.returncode, result.stderr


with open(os.path.join(build, "compile_commands.json")) as stream:
    entries = [e for e in json.load(stream)
               if any(os.path.relpath(e["file"], source).startswith(folder + "/") for folder in folders)]
if not entries:
    sys.exit("no translation units under " + " ".join(folders))
failed = 0
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for file, code, errors in pool.map(check, entries):
        if code != 0:
            failed += 1
            print(errors, end="")
print(f"{len(entries)} translation units, {failed} refused by clang")
sys.exit(1 if failed else 0)
