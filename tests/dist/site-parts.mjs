// What the site and the release's notes read: the systems the package installs on, from the
// Depends the build computes, and one version's lines of the changelog, refused when a release
// would go out with notes missing or half written.
//   node site-parts.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { changelogItems, systemsFor } from '../../site/SiteParts.mjs';

test('the oldest Debian and Ubuntu LTS whose libc6 the package asks for', () => {
  const cases = [
    ['libc6 (>= 2.36), libpng16-16 (>= 1.6.2), libtinfo6 (>= 6)', 'Debian 12, Ubuntu 24.04 LTS'],
    ['libtinfo6 (>= 6), libc6 (>= 2.34)', 'Debian 12, Ubuntu 22.04 LTS'],
    ['libc6 (>= 2.4)', 'Debian 11, Ubuntu 20.04 LTS'],  // 2.4 is older than 2.31
    ['libc6 (>= 2.39)', 'Debian 13, Ubuntu 24.04 LTS'],
  ];
  for (const [depends, oldest] of cases) {
    const systems = systemsFor(depends);
    assert.equal(systems.french, `${oldest} ou plus récent`, depends);
    assert.equal(systems.english, `${oldest} or later`, depends);
  }
  // A libc6 newer than every release known here, or none at all, is said, not guessed.
  assert.throws(() => systemsFor('libc6 (>= 2.42)'), /no Debian or Ubuntu release known here/);
  assert.throws(() => systemsFor('libtinfo6 (>= 6)'), /names no libc6 version/);
});

const kChangelog = `# Ce qui a changé / What changed

## 1.1.0

- Une ligne en français,
  sur deux lignes.
  *A line in English,
  on two lines.*

- Une autre.
  *Another.*

## 1.0.0

- La première.
  *The first.*
`;

test('one version\'s items, French then English, each across its lines', () => {
  assert.deepEqual(changelogItems(kChangelog, '1.1.0').map(({french, english}) => [french, english]), [
    ['Une ligne en français, sur deux lignes.', 'A line in English, on two lines.'],
    ['Une autre.', 'Another.'],
  ]);
  assert.deepEqual(changelogItems(kChangelog, '1.0.0').map((item) => item.english), ['The first.']);
});

test('a version missing, empty, without its English or with a stray line is refused', () => {
  const cases = [
    ['1.2.0', kChangelog, /no "## 1.2.0" section/],
    ['1.2.0', '## 1.2.0\n\n## 1.1.0\n- Une.\n  *One.*\n', /no item/],
    ['1.2.0', '## 1.2.0\n- Seulement en français.\n', /needs its French, then its English/],
    ['1.2.0', '## 1.2.0\n- Une.\n  *One.*\nUne ligne perdue.\n', /a line outside its items/],
  ];
  for (const [version, changelog, fault] of cases) {
    assert.throws(() => changelogItems(changelog, version), fault, changelog);
  }
});
