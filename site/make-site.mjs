// Makes the game's site, a static folder that holds the products themselves, and the release's
// notes, from the built products, the game's pictures and CHANGELOG.md.
//   node make-site.mjs --version V --products DIR --page DIR --pictures DIR --example FILE
//                      --example-link '#mots=...' --depends 'libc6 (>= 2.36), ...'
//                      --changelog CHANGELOG.md --copyright FILE --out DIR --notes FILE
// The products are the files SHA256SUMS (in --products) names; the site gets a copy of each.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { changelogItems, systemsFor } from './SiteParts.mjs';

const siteSources = path.dirname(fileURLToPath(import.meta.url));

function options(argv) {
  const wanted = ['version', 'products', 'page', 'pictures', 'example', 'example-link', 'depends',
                  'changelog', 'copyright', 'out', 'notes'];
  const given = {};
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    if (!wanted.includes(name) || i + 1 >= argv.length) throw new Error(`unknown option ${argv[i]}`);
    given[name] = argv[i + 1];
  }
  const missing = wanted.filter((name) => given[name] === undefined);
  if (missing.length) throw new Error(`missing --${missing.join(', --')}`);
  return given;
}

const escapeHtml = (text) =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

// The changelog's inline marks the site shows: `code`, the rest as text.
const inlineHtml = (text) =>
  escapeHtml(text).replace(/`([^`]+)`/g, (_, code) => `<code>${code}</code>`);

const megabytes = (bytes, separator) => (bytes / 1e6).toFixed(2).replace('.', separator);
const groupedBytes = (bytes) => String(bytes).replace(/\B(?=(\d{3})+(?!\d))/g, ' ');

function describe(name, systems) {
  if (name.endsWith('.html')) {
    return {
      french: 'Le jeu en un seul fichier : un double-clic l\'ouvre dans le navigateur, où il se ' +
              'joue sans réseau (Windows, macOS, Chromebook, Linux).',
      english: 'The game in one file: a double-click opens it in the browser, where it plays ' +
               'offline.',
      forWhom: 'Windows, macOS, Chromebook, Linux',
    };
  }
  if (name.endsWith('.deb')) {
    return {
      french: 'Le paquet Debian : le jeu dans un terminal et dans sa fenêtre, avec le son, pour ' +
              `${systems.french} (PC 64 bits).`,
      english: `The Debian package: the game in a terminal and in its window, for ${systems.english}.`,
      forWhom: `${systems.english} (64-bit PC)`,
    };
  }
  if (name.endsWith('.zip')) {
    return {
      french: 'Le dossier de la page, pour un serveur web : les tablettes d\'une école.',
      english: 'The page\'s folder for a web server: a school\'s tablets.',
      forWhom: 'a web server, tablets',
    };
  }
  throw new Error(`no description for the product ${name}`);
}

// SHA256SUMS as sha256sum writes it: "<64 hex digits>  <name>".
function readSums(file) {
  return fs.readFileSync(file, 'utf8').split('\n').filter((line) => line).map((line) => {
    const match = /^([0-9a-f]{64}) [ *](.+)$/.exec(line);
    if (!match) throw new Error(`${file}: not a sha256sum line: ${line}`);
    return {sha256: match[1], name: match[2]};
  });
}

function fill(template, values) {
  const filled = template.replace(/@([A-Z_]+)@/g, (whole, name) => {
    if (!(name in values)) throw new Error(`the template names @${name}@, which nothing gives`);
    return values[name];
  });
  return filled;
}

function makeSite(given) {
  const systems = systemsFor(given.depends);
  const items = changelogItems(fs.readFileSync(given.changelog, 'utf8'), given.version);
  const products = readSums(path.join(given.products, 'SHA256SUMS')).map((product) => ({
    ...product,
    bytes: fs.statSync(path.join(given.products, product.name)).size,
    ...describe(product.name, systems),
  }));
  const named = (suffix) => {
    const product = products.find((p) => p.name.endsWith(suffix));
    if (!product) throw new Error(`SHA256SUMS names no ${suffix} product`);
    return product.name;
  };
  if (!/^#mots=[A-Za-z0-9_~$%*+./:-]+$/.test(given['example-link'])) {
    throw new Error(`the example's link is not a #mots= link: ${given['example-link']}`);
  }

  const downloads = products.map((p) => `    <article class="download" data-file="${escapeHtml(p.name)}">
      <h3><a href="${escapeHtml(p.name)}" download>${escapeHtml(p.name)}</a></h3>
      <p>${escapeHtml(p.french)}</p>
      <p class="en" lang="en">${escapeHtml(p.english)}</p>
      <dl>
        <dt>Taille <span class="en" lang="en">Size</span></dt>
        <dd class="size">${megabytes(p.bytes, ',')} Mo (${groupedBytes(p.bytes)} octets)
          <span class="en" lang="en">${megabytes(p.bytes, '.')} MB</span></dd>
        <dt>SHA-256</dt>
        <dd><code class="sha256">${p.sha256}</code></dd>
      </dl>
    </article>`).join('\n');
  const changes = `  <ul class="changes">\n${items.map((item) =>
    `    <li>${inlineHtml(item.french)}\n      <span class="en" lang="en">${inlineHtml(item.english)}</span></li>`)
    .join('\n')}\n  </ul>`;
  // The example's lists, without its opening notes, as a teacher would write them.
  const example = fs.readFileSync(given.example, 'utf8');
  const excerpt = example.split('\n').filter((line) => !line.startsWith(';')).join('\n').trim()
    .split('\n').slice(0, 12).join('\n') + '\n…';

  const html = fill(fs.readFileSync(path.join(siteSources, 'index.html.in'), 'utf8'), {
    // The style inside the page: one file, which any host serves right, and a USB stick too.
    STYLE: fs.readFileSync(path.join(siteSources, 'style.css'), 'utf8'),
    VERSION: escapeHtml(given.version),
    DOWNLOADS: downloads,
    CHANGES: changes,
    HTML: escapeHtml(named('.html')),
    DEB: escapeHtml(named('.deb')),
    ZIP: escapeHtml(named('.zip')),
    SYSTEMS_FR: escapeHtml(systems.french),
    SYSTEMS_EN: escapeHtml(systems.english),
    EXAMPLE: escapeHtml(path.basename(given.example)),
    EXAMPLE_EXCERPT: escapeHtml(excerpt),
    EXAMPLE_LINK: escapeHtml(given['example-link']),
  });

  const out = given.out;
  fs.rmSync(out, {recursive: true, force: true});
  fs.mkdirSync(path.join(out, 'pictures'), {recursive: true});
  fs.mkdirSync(path.join(out, 'exemples'));
  fs.writeFileSync(path.join(out, 'index.html'), html);
  for (const product of products) {
    fs.copyFileSync(path.join(given.products, product.name), path.join(out, product.name));
  }
  fs.copyFileSync(path.join(given.products, 'SHA256SUMS'), path.join(out, 'SHA256SUMS'));
  for (const picture of ['menu.png', 'board.png', 'champions.png']) {
    fs.copyFileSync(path.join(given.pictures, picture), path.join(out, 'pictures', picture));
  }
  fs.cpSync(given.page, path.join(out, 'page'), {recursive: true});
  fs.copyFileSync(given.example, path.join(out, 'exemples', path.basename(given.example)));
  fs.copyFileSync(given.copyright, path.join(out, 'copyright.txt'));

  const notes = [
    '### Ce qui a changé / What changed',
    '',
    ...items.flatMap((item) => [`- ${item.markdown[0]}`, ...item.markdown.slice(1).map((l) => `  ${l}`)]),
    '',
    '### Télécharger / Download',
    '',
    '| Fichier / File | Pour / For | Taille / Size | SHA-256 |',
    '|---|---|---|---|',
    ...products.map((p) => `| \`${p.name}\` | ${p.forWhom} | ${megabytes(p.bytes, '.')} MB | \`${p.sha256}\` |`),
    '',
    `Le paquet Debian s'installe sur ${systems.french} (libc6 ≥ ${systems.libc}) ; sur un système ` +
      `plus ancien, prenez \`${named('.html')}\`. Après \`sudo apt remove zibozabo\`, ` +
      '`sudo apt autoremove` enlève les bibliothèques venues avec lui.',
    `*The Debian package installs on ${systems.english}; older systems take ` +
      `\`${named('.html')}\`.*`,
    '',
    'Vérifiez vos téléchargements / check your downloads: `sha256sum -c --ignore-missing SHA256SUMS`.',
    '',
  ].join('\n');
  fs.writeFileSync(given.notes, notes);
}

try {
  makeSite(options(process.argv.slice(2)));
} catch (error) {
  console.error(`make-site.mjs: ${error.message}`);
  process.exit(1);
}
