#!/usr/bin/env python3
"""Chooses what the lint step gives clang-tidy: our sources in the build's compile commands, each
with its --checks option (the analyzer's checks only for the layers that read untrusted bytes).

With a record of the last commit that passed (.ci/tidy-passed), only the sources changed since
that commit and those that include a changed file; every source when asked (--all), when there is
no usable record, when the toolchain differs from the recorded one, or when a change reaches what
every file is checked with (.clang-tidy, a CMake file, the lint scripts).

Writes "--checks=...\\0file\\0" pairs to standard output, and why it chose them to standard error.
    tidy-files.py ROOT BUILD_DIR RECORD TOOLCHAIN [--all]
"""
import json
import os
import re
import subprocess
import sys

# A change to one of these can change the findings in any file.
EVERYTHING = re.compile(r'(^|/)(CMakeLists\.txt|[^/]*\.cmake|CMakePresets\.json)$'
                        r'|^\.clang-tidy$|^scripts/(lint\.sh|tidy-files\.py)$')


def git(root, *args):
    return subprocess.run(['git', '-C', root, *args], capture_output=True, text=True)


def read_record(path):
    record = {}
    try:
        with open(path, encoding='utf-8') as f:
            for line in f:
                if line.startswith('#') or ' ' not in line:
                    continue
                key, value = line.rstrip('\n').split(' ', 1)
                record[key] = value
    except FileNotFoundError:
        pass
    return record


def changed_since(root, commit):
    """Paths (relative to root) that differ from commit in the work tree, untracked ones too."""
    tracked = git(root, 'diff', '--name-only', '-z', commit, '--').stdout.split('\0')
    untracked = git(root, 'ls-files', '--others', '--exclude-standard', '-z').stdout.split('\0')
    return {p for p in tracked + untracked if p}


def object_deps(build):
    """Each object file's inputs (its source and headers, real paths) as ninja recorded them."""
    out = subprocess.run(['ninja', '-C', build, '-t', 'deps'], capture_output=True, text=True,
                         check=True).stdout
    deps, current = {}, None
    for line in out.splitlines():
        if not line.strip():
            continue
        if not line.startswith(' '):
            current = deps.setdefault(line.split(':', 1)[0], set())
        elif current is not None:
            current.add(os.path.realpath(os.path.join(build, line.strip())))
    return deps


def main():
    root, build, record_path, toolchain = sys.argv[1:5]
    everything = '--all' in sys.argv[5:]
    ours = re.compile(re.escape(root) + r'/(src|tools)/')
    core = re.compile(re.escape(root) + r'/src/(platform|model|grammars|loading)/')

    sources = {}  # each of our sources as the compile commands name it -> its real path
    with open(os.path.join(build, 'compile_commands.json'), encoding='utf-8') as f:
        for entry in json.load(f):
            path = os.path.normpath(os.path.join(entry['directory'], entry['file']))
            if ours.match(path):
                sources[path] = os.path.realpath(path)

    reason = 'asked for all' if everything else None
    record = read_record(record_path)
    commit = record.get('commit')
    if reason is None and not commit:
        reason = 'no record of a passing commit'
    elif reason is None and record.get('toolchain') != toolchain:
        reason = 'the toolchain differs from the recorded one'
    elif reason is None and git(root, 'merge-base', '--is-ancestor', commit, 'HEAD').returncode != 0:
        reason = f'the recorded commit {commit[:12]} is not in this history'

    chosen = sorted(sources)
    if reason is None:
        changed = changed_since(root, commit)
        wide = sorted(p for p in changed if EVERYTHING.search(p))
        if wide:
            reason = 'changed: ' + ', '.join(wide)
        else:
            # A source is chosen when it changed or when an object it builds read a changed file.
            changed_real = {os.path.realpath(os.path.join(root, p)) for p in changed}
            reached = set(changed_real)
            for inputs in object_deps(build).values():
                if inputs & changed_real:
                    reached |= inputs
            chosen = [s for s in sorted(sources) if sources[s] in reached]
            print(f'clang-tidy: {len(chosen)} of {len(sources)} files, those changed since '
                  f'{commit[:12]} and those that include a changed file', file=sys.stderr)
    if reason is not None:
        print(f'clang-tidy: all {len(sources)} files ({reason})', file=sys.stderr)

    for path in chosen:
        sys.stdout.write(('--checks=' if core.match(path) else '--checks=-clang-analyzer-*') + '\0'
                         + path + '\0')


if __name__ == '__main__':
    main()
