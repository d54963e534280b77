#!/usr/bin/env python3
"""Checks the program's include graph: no two units include each other, directly or round a
loop, and no file includes one of a higher layer. A unit is a header with its source.
Usage: tools/check_includes.py [source folder]; prints every fault and exits 1 if any."""
import os
import re
import sys

# Lower numbers are lower layers; a folder may include its own layer and those below. The
# build knows the same layers (cmake/layers.cmake): a folder's headers are reachable only
# from targets that link its libraries, so a climbing include does not even compile.
LAYERS = {
    'engine': 0, 'util': 0,  # the game's rules; the program's folder
    'storage': 1,  # the files, on the rules and the program's folder
    'platform': 2,
    'resources': 3,  # pixel tables and version data, made into pictures and sections with platform's helpers
    'controls': 4,
    'dialogs': 5, 'shell': 5,
    'app': 6,
    'packaging': 7, 'tools': 7,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def main(root):
    files = {}
    for top in LAYERS:
        for folder, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith(('.cpp', '.h')):
                    path = os.path.relpath(os.path.join(folder, name), root)
                    with open(os.path.join(root, path), encoding='utf-8') as f:
                        files[path] = f.read()
    includes = {}
    for path, text in files.items():
        found = set()
        for name in INCLUDE.findall(text):
            for candidate in (os.path.normpath(os.path.join(os.path.dirname(path), name)),
                              os.path.normpath(name)):
                if candidate in files:
                    found.add(candidate)
                    break
        includes[path] = found

    faults = []
    layer = lambda path: LAYERS[path.split(os.sep)[0]]
    for path in sorted(includes):
        for target in sorted(includes[path]):
            if layer(target) > layer(path):
                faults.append(f'climb: {path} includes {target}, a higher layer')

    unit = lambda path: os.path.splitext(path)[0]
    graph = {}
    for path, targets in includes.items():
        graph.setdefault(unit(path), set()).update(
            unit(t) for t in targets if unit(t) != unit(path))
    # Tarjan's strongly connected components: any with two or more units is a circle.
    index, low, stack, on_stack, counter = {}, {}, [], set(), [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                faults.append('circle: ' + ' <-> '.join(sorted(component)))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)

    for fault in faults:
        print(fault)
    print(f'{len(files)} files, {sum(map(len, includes.values()))} includes, '
          f'{len(faults)} faults')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else '.'))
