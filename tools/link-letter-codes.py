#!/usr/bin/env python3
"""Prints the code lengths of the compact word link's letter codes (src/data/LinkLetters.cpp).

Each letter of a word is coded by the letter before it (or the word's start): a Huffman code
per context, its lengths drawn from the bigrams of French words as Debian's wfrench list gives
them (apt-get install wfrench), the verbs' inflected forms left out, as class lists are nouns.
Every symbol keeps a code in every context, 15 bits at most, so that any word is carried.
  python3 tools/link-letter-codes.py /usr/share/dict/french
"""
import heapq
import sys
import unicodedata

LETTERS = 26
SPACE, END, ESCAPE = 26, 27, 28
SYMBOLS = 29
START = 27  # the context of a word's first letter
CONTEXTS = 28
MOST_BITS = 15

VERB_ENDINGS = ('ions', 'iez', 'ez', 'aient', 'ait', 'ais', 'assent', 'asse', 'asses',
                'èrent', 'âmes', 'âtes', 'erai', 'eras', 'era', 'erons', 'eront', 'issent',
                'isse', 'isses', 'îmes', 'îtes', 'irent', 'erez', 'eriez', 'ât', 'ît')


def folded(word):
    out = []
    for c in word.replace('œ', 'oe').replace('æ', 'ae'):
        if c in "-' ":
            out.append(SPACE)
            continue
        base = unicodedata.normalize('NFD', c)[0].upper()
        if not 'A' <= base <= 'Z':
            return None
        out.append(ord(base) - ord('A'))
    return out


def huffman_lengths(counts):
    heap = [(count, [s]) for s, count in enumerate(counts)]
    heapq.heapify(heap)
    lengths = [0] * len(counts)
    while len(heap) > 1:
        a, sa = heapq.heappop(heap)
        b, sb = heapq.heappop(heap)
        for s in sa + sb:
            lengths[s] += 1
        heapq.heappush(heap, (a + b, sorted(sa + sb)))
    return lengths


def main(path):
    counts = [[0] * SYMBOLS for _ in range(CONTEXTS)]
    words = 0
    with open(path, encoding='utf-8') as source:
        for line in source:
            word = line.strip()
            if not word or not word[0].islower() or word.endswith(VERB_ENDINGS):
                continue
            symbols = folded(word)
            if not symbols:
                continue
            words += 1
            context = START
            for symbol in symbols + [END]:
                counts[context][symbol] += 1
                context = symbol
    counts[START][END] += words // 20  # the empty word that closes a list
    rows = []
    for context in counts:
        total = sum(context)
        # A floor under every count keeps each code within MOST_BITS.
        floor = max(1, total // 4096)
        lengths = huffman_lengths([max(count, floor) for count in context])
        assert max(lengths) <= MOST_BITS and sum(2.0 ** -n for n in lengths) == 1.0
        rows.append(lengths)
    print(f'// {words} words of {path}')
    for row in rows:
        print('    {' + ', '.join(str(n) for n in row) + '},')


if __name__ == '__main__':
    main(sys.argv[1])
