// The share box: the page's link to its lists, to copy into a mail or to show the class as a
// QR code. The folder's page fetches this file, with the QR code's library before it, at the
// first click on "Partager"; the single file has both inside. It runs after web/page.js, and
// reaches the page through Module.zzPageParts alone.
(function () {
  'use strict';

  const parts = Module.zzPageParts;
  if (!parts) return;  // the folder's page opened from a file: nothing plays
  // Past this, some mail and school messaging cut a link.
  const kLongLinkCharacters = 2000;
  // The blank modules around the code that a camera needs to find it.
  const kQuietModules = 4;
  // Past this many modules (a version 10 code), a phone held at a desk's distance from a
  // projected or tablet screen no longer reads the code: each list gets a code of its own.
  const kMostReadableModules = 57;
  // The code as large as the box leaves room for, up to this; never wider than the screen.
  const kMostQrPixels = 640;
  // The room the box keeps around itself on the screen, in CSS px.
  const kScreenMargin = 16;
  // A compact link: the address and its mark, then the characters of a QR code's alphanumeric
  // mode (src/data/CompactLink.h), which take a segment of their own at 5.5 bits each.
  const kCompactLink = /^(.*#mots=2~)([0-9A-Z$+\-./:]+)$/;

  const style = document.createElement('style');
  style.textContent = `
  #share-box {
    box-sizing: border-box; width: min(36em, calc(100vw - ${2 * kScreenMargin}px));
    max-width: none; max-height: calc(100dvh - ${2 * kScreenMargin}px); overflow: auto;
    margin: auto; padding: 12px 16px; border: 2px solid #555; border-radius: 8px;
    background: #0000aa; color: #fff; text-align: center; -webkit-user-select: text;
    user-select: text;
  }
  #share-box::backdrop { background: rgba(0, 0, 0, 0.7); }
  #share-box h2 { margin: 0 0 6px; font-size: 20px; color: #ffff55; }
  #share-box p { margin: 6px 0; }
  #share-box [lang=en] { display: block; color: #ccc; }
  #share-box .share-row { display: flex; gap: 8px; }
  #share-link { flex: 1; min-width: 0; font: 14px ui-monospace, monospace; padding: 6px; }
  #share-box button {
    font: inherit; color: #fff; background: #222; border: 2px solid #555; border-radius: 8px;
    min-height: 36px; padding: 4px 12px;
  }
  #share-box #share-lists { flex-wrap: wrap; justify-content: center; margin: 6px 0; }
  #share-lists button[aria-pressed=true] { background: #ffff55; color: #000; }
  #share-long, #share-dense { color: #ffff55; }
  #share-qr { display: block; margin: 6px auto; image-rendering: pixelated; }
  #share-box [hidden] { display: none; }`;
  document.head.appendChild(style);

  const box = document.createElement('dialog');
  box.id = 'share-box';
  box.setAttribute('aria-labelledby', 'share-title');
  box.innerHTML = `
  <h2 id="share-title">Partager ces listes</h2>
  <p>Ce lien donne ces listes à qui l’ouvre : c’est l’adresse de cette page.
     <span lang="en">This link gives these lists to whoever opens it: it is this page’s address.</span></p>
  <p id="share-dense" hidden>Toutes les listes font un code trop dense pour un téléphone : voici
     un lien et un code par liste, chacun joue sa liste.
     <span lang="en">All the lists make a code too dense for a phone: here is a link and a code
     for each list, each playing its own list.</span></p>
  <div id="share-lists" class="share-row" role="group" aria-label="Les listes / The lists" hidden></div>
  <div class="share-row">
    <input id="share-link" type="text" readonly aria-label="Le lien / The link">
    <button id="share-copy" type="button">Copier le lien</button>
  </div>
  <p id="share-said" aria-live="polite"></p>
  <p id="share-long" hidden>Ce lien dépasse 2 000 caractères : certains courriels et messageries
     le coupent. Envoyez plutôt le fichier de mots lui-même.
     <span lang="en">This link is over 2,000 characters: some mail and messaging cut it. Send
     the word file itself instead.</span></p>
  <canvas id="share-qr" aria-label="Le lien en QR code / The link as a QR code"></canvas>
  <button id="share-close" type="button">Fermer</button>`;
  document.body.appendChild(box);
  const field = document.getElementById('share-link');
  const said = document.getElementById('share-said');
  const qrCanvas = document.getElementById('share-qr');
  const listButtons = document.getElementById('share-lists');

  // The link's QR code: a compact link's characters in their own alphanumeric segment after
  // the address's bytes, at the level of correction that gives the fewest modules (the
  // stronger one where both give as many); null where no code holds it.
  function qrCode(link) {
    const compact = kCompactLink.exec(link);
    let best = null;
    for (const level of ['M', 'L']) {
      try {
        const code = qrcode(0, level);
        if (compact) {
          code.addData(compact[1], 'Byte');
          code.addData(compact[2], 'Alphanumeric');
        } else {
          code.addData(link);
        }
        code.make();
        if (best === null || code.getModuleCount() < best.getModuleCount()) best = code;
      } catch (error) {
        // Too long at this level.
      }
    }
    return best;
  }

  // The code black on white, each module a whole number of device pixels, as large as the
  // room the box leaves on the screen allows: never past its edges.
  function drawQr(code) {
    qrCanvas.hidden = code === null;
    if (code === null) return;
    const count = code.getModuleCount();
    const modules = count + 2 * kQuietModules;
    const ratio = window.devicePixelRatio || 1;
    // The box's height without the code, and its width inside its padding.
    qrCanvas.style.width = qrCanvas.style.height = '0px';
    const boxStyle = getComputedStyle(box);
    const across = box.clientWidth - parseFloat(boxStyle.paddingLeft) -
                   parseFloat(boxStyle.paddingRight);
    const rest = box.scrollHeight;
    const down = window.innerHeight - 2 * kScreenMargin - rest - 8;
    const room = Math.max(modules, Math.min(across, down, kMostQrPixels));
    const scale = Math.max(1, Math.floor((room * ratio) / modules));
    qrCanvas.width = qrCanvas.height = modules * scale;
    qrCanvas.style.width = qrCanvas.style.height = (modules * scale) / ratio + 'px';
    const context = qrCanvas.getContext('2d');
    context.fillStyle = '#fff';
    context.fillRect(0, 0, qrCanvas.width, qrCanvas.height);
    context.fillStyle = '#000';
    for (let row = 0; row < count; ++row) {
      for (let column = 0; column < count; ++column) {
        if (code.isDark(row, column)) {
          context.fillRect((column + kQuietModules) * scale, (row + kQuietModules) * scale,
                           scale, scale);
        }
      }
    }
  }

  const address = () => location.href.split('#')[0];

  // One link in the field and the code: the lists' own, or one list's.
  function show(link, code) {
    field.value = link;
    said.textContent = '';
    document.getElementById('share-long').hidden = link.length <= kLongLinkCharacters;
    drawQr(code);
  }

  function fill() {
    const link = address() + location.hash;
    const code = qrCode(link);
    const lists = parts.listLinks();
    const dense = lists.length > 1 && (code === null || code.getModuleCount() > kMostReadableModules);
    document.getElementById('share-dense').hidden = !dense;
    listButtons.hidden = !dense;
    listButtons.replaceChildren();
    if (!dense) {
      show(link, code);
      return;
    }
    // A button a list, its label as text: choosing one shows its link and its code.
    lists.forEach(([label, fragment]) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.addEventListener('click', () => {
        for (const other of listButtons.children) other.setAttribute('aria-pressed', 'false');
        button.setAttribute('aria-pressed', 'true');
        const listLink = address() + '#' + fragment;
        show(listLink, qrCode(listLink));
      });
      button.setAttribute('aria-pressed', 'false');
      listButtons.appendChild(button);
    });
    // Once all are in: the code is sized by the room they leave.
    listButtons.firstElementChild.click();
  }

  parts.openShareBox = () => {
    box.showModal();
    fill();
    field.select();
  };
  parts.linkChanged = () => {
    if (box.open) fill();
  };
  window.addEventListener('resize', () => {
    if (box.open) drawQr(qrCode(field.value));
  });
  document.getElementById('share-copy').addEventListener('click', () => {
    const copied = () => { said.textContent = 'Lien copié / Link copied'; };
    const refused = () => {
      field.focus();
      field.select();
      said.textContent = 'Le lien est sélectionné : copiez-le (Ctrl+C) / ' +
                         'The link is selected: copy it (Ctrl+C)';
    };
    // A browser may refuse at once (a throw) or later (a rejection): either way, said.
    try {
      navigator.clipboard.writeText(field.value).then(copied, refused);
    } catch (error) {
      refused();
    }
  });
  document.getElementById('share-close').addEventListener('click', () => box.close());
  box.addEventListener('close', parts.focusGame);
  // The box's keys and touches are its own: none reaches the game, nor takes its focus.
  for (const type of ['keydown', 'pointerdown']) {
    box.addEventListener(type, (event) => event.stopPropagation());
  }
})();
