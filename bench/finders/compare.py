#!/usr/bin/env python3
"""Scores finder outputs against a fixture's ground truth and against each other.

compare.py duplicates ROOT TRUTH.json sweepora.json:SECONDS [NAME=FILE:SECONDS ...]
compare.py pictures   ROOT TRUTH.json sweepora.json:SECONDS [NAME=FILE:SECONDS ...]

Peer files are in fdupes form (one path per line, blank line between groups) or, for pictures, one
group per line separated by spaces. Every group is reduced to the set of distinct files it names
(device and inode), leaving out symbolic links, hidden items and anything but regular files, so that
tools that differ only in how they show hard links or hidden files are compared on what they agree
to look at. Files: exact group agreement. Pictures: agreement of the pairs put together, in all and
for each kind of copy (the part of a labelled file's name after its last '_': orig, resized, lighter...).
"""
import itertools
import json
import os
import stat
import sys


def identity(root, path):
    full = path if os.path.isabs(path) else os.path.join(root, path)
    relative = os.path.relpath(full, root)
    if any(part.startswith('.') for part in relative.split(os.sep)):
        return None
    try:
        info = os.lstat(full)
    except OSError:
        return None
    if not stat.S_ISREG(info.st_mode):
        return None
    return (info.st_dev, info.st_ino)


def canonical(root, groups):
    result = set()
    for group in groups:
        files = frozenset(filter(None, (identity(root, p) for p in group)))
        if len(files) > 1:
            result.add(files)
    return result


def read_blocks(path):
    groups, current = [], []
    with open(path, encoding='utf-8', errors='surrogateescape') as text:
        for line in text:
            line = line.rstrip('\n')
            if line:
                current.append(line)
            elif current:
                groups.append(current)
                current = []
    if current:
        groups.append(current)
    return groups


def read_lines(path):
    with open(path, encoding='utf-8', errors='surrogateescape') as text:
        return [line.split() for line in text if line.strip()]


def pairs(groups):
    return {frozenset(p) for g in groups for p in itertools.combinations(sorted(g), 2)}


def kinds_of(root, truth_groups):
    """The kind of copy of each labelled file, by identity."""
    kinds = {}
    for group in truth_groups:
        for path in group:
            file = identity(root, path)
            if file:
                kinds[file] = os.path.splitext(os.path.basename(path))[0].rsplit('_', 1)[-1]
    return kinds


def print_kinds(tools, truth_pairs, kinds):
    names = sorted(set(kinds.values()))
    print('pair recall / precision by kind of copy (pairs holding one):')
    print(f"{'tool':<15} " + ' '.join(f'{name:>13}' for name in names))
    for tool, groups, _ in tools:
        found = pairs(groups)
        cells = []
        for name in names:
            holds = lambda pair: any(kinds.get(f) == name for f in pair)
            true_k = {p for p in truth_pairs if holds(p)}
            found_k = {p for p in found if holds(p)}
            recall = len(found_k & true_k) / len(true_k) if true_k else 1.0
            precision = len(found_k & truth_pairs) / len(found_k) if found_k else 1.0
            cells.append(f'{recall:6.1%}/{precision:6.1%}')
        print(f'{tool:<15} ' + ' '.join(f'{cell:>13}' for cell in cells))


def main():
    mode, root, truth_path, ours = sys.argv[1:5]
    peers = sys.argv[5:]
    with open(truth_path) as text:
        truth_groups = json.load(text)['groups']
    truth = canonical(root, truth_groups)
    ours_file, ours_seconds = ours.rsplit(':', 1)
    with open(ours_file) as text:
        ours_groups = [g['paths'] for g in json.load(text)['groups']]
    tools = [('sweepora', canonical(root, ours_groups), float(ours_seconds))]
    for peer in peers:
        name, rest = peer.split('=', 1)
        path, seconds = rest.rsplit(':', 1)
        groups = read_blocks(path) if mode == 'duplicates' else read_lines(path)
        tools.append((name, canonical(root, groups), float(seconds)))

    base_seconds = tools[0][2]
    if mode == 'duplicates':
        print(f"{'tool':<10} {'seconds':>8} {'x sweepora':>10} {'groups':>7} {'truth found':>11} "
              f"{'correct':>8} {'same as sweepora':>16}")
        for name, groups, seconds in tools:
            found = len(groups & truth) / len(truth) if truth else 1.0
            correct = len(groups & truth) / len(groups) if groups else 1.0
            union = groups | tools[0][1]
            same = len(groups & tools[0][1]) / len(union) if union else 1.0
            print(f"{name:<10} {seconds:8.2f} {seconds / base_seconds:10.2f} {len(groups):7d} {found:11.1%} "
                  f"{correct:8.1%} {same:16.1%}")
        print(f"truth: {len(truth)} groups of distinct files")
    else:
        truth_pairs = pairs(truth)
        pictures = len({f for g in truth for f in g})
        print(f"{'tool':<15} {'seconds':>8} {'pictures/s':>10} {'groups':>7} {'pair recall':>11} {'pair precision':>14}")
        for name, groups, seconds in tools:
            found = pairs(groups)
            recall = len(found & truth_pairs) / len(truth_pairs) if truth_pairs else 1.0
            precision = len(found & truth_pairs) / len(found) if found else 1.0
            print(f"{name:<15} {seconds:8.2f} {pictures / seconds:10.1f} {len(groups):7d} {recall:11.1%} {precision:14.1%}")
        print(f"truth: {len(truth)} scenes, {pictures} labelled pictures (loners are extra)")
        print_kinds(tools, truth_pairs, kinds_of(root, truth_groups))


if __name__ == '__main__':
    main()
