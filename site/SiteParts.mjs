// What the site and the release's notes read from their sources: one version's lines of
// CHANGELOG.md, and the systems the Debian package installs on, from its Depends.

// One version's items from CHANGELOG.md: "- French" lines, then the English in "*...*", each
// continued on lines indented by two spaces.
export function changelogItems(changelog, version) {
  const lines = changelog.split('\n');
  const start = lines.findIndex((line) => line.trim() === `## ${version}`);
  if (start < 0) throw new Error(`CHANGELOG.md has no "## ${version}" section`);
  const items = [];
  for (const line of lines.slice(start + 1)) {
    if (line.startsWith('## ')) break;
    if (line.startsWith('- ')) {
      items.push([line.slice(2).trim()]);
    } else if (line.startsWith('  ') && line.trim() && items.length) {
      items[items.length - 1].push(line.trim());
    } else if (line.trim()) {
      throw new Error(`CHANGELOG.md, ${version}: a line outside its items: "${line}"`);
    }
  }
  if (!items.length) throw new Error(`CHANGELOG.md, ${version}: no item`);
  return items.map((itemLines) => {
    const englishAt = itemLines.findIndex((line) => line.startsWith('*'));
    const french = itemLines.slice(0, englishAt < 0 ? undefined : englishAt).join(' ');
    const english = englishAt < 0 ? '' : itemLines.slice(englishAt).join(' ');
    if (!french || !/^\*[^*]+\*$/.test(english)) {
      throw new Error(`CHANGELOG.md, ${version}: "${itemLines.join(' ')}" needs its French, then` +
                      ' its English in *...*');
    }
    return {french, english: english.slice(1, -1), markdown: itemLines};
  });
}

// The releases whose C library the package's Depends asks for, oldest first: Debian's and
// Ubuntu's long-term ones, with the version of their libc6.
const kReleases = [
  {name: 'Debian 11', libc: '2.31'}, {name: 'Debian 12', libc: '2.36'},
  {name: 'Debian 13', libc: '2.41'}, {name: 'Ubuntu 20.04 LTS', libc: '2.31'},
  {name: 'Ubuntu 22.04 LTS', libc: '2.35'}, {name: 'Ubuntu 24.04 LTS', libc: '2.39'},
];

const versionParts = (version) => version.split(/[.~+-]/).map((part) => parseInt(part, 10) || 0);
function atLeast(version, wanted) {
  const a = versionParts(version);
  const b = versionParts(wanted);
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    if ((a[i] || 0) !== (b[i] || 0)) return (a[i] || 0) > (b[i] || 0);
  }
  return true;
}

// The oldest Debian and the oldest Ubuntu LTS the package installs on.
export function systemsFor(depends) {
  const libc = /(?:^|,\s*)libc6 \(>= ([^)]+)\)/.exec(depends);
  if (!libc) throw new Error(`the package's Depends names no libc6 version: ${depends}`);
  const oldest = ['Debian', 'Ubuntu'].map((family) =>
    kReleases.find((release) => release.name.startsWith(family) && atLeast(release.libc, libc[1])));
  if (oldest.includes(undefined)) {
    throw new Error(`no Debian or Ubuntu release known here has libc6 ${libc[1]}: add it to kReleases`);
  }
  const names = oldest.map((release) => release.name).join(', ');
  return {libc: libc[1], french: `${names} ou plus récent`, english: `${names} or later`};
}
