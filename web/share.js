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
  // At least this wide on the page, for a tablet's camera a few metres from a projector's
  // screen; larger where the page has the room.
  const kLeastQrPixels = 320;
  const kMostQrPixels = 640;

  const style = document.createElement('style');
  style.textContent = `
  #share-box {
    max-width: min(36em, calc(100vw - 32px)); max-height: calc(100dvh - 32px); overflow: auto;
    padding: 16px 20px; border: 2px solid #555; border-radius: 8px; background: #0000aa;
    color: #fff; text-align: center; -webkit-user-select: text; user-select: text;
  }
  #share-box::backdrop { background: rgba(0, 0, 0, 0.7); }
  #share-box h2 { margin: 0 0 8px; font-size: 22px; color: #ffff55; }
  #share-box p { margin: 8px 0; }
  #share-box [lang=en] { display: block; color: #ccc; }
  #share-box div { display: flex; gap: 8px; }
  #share-link { flex: 1; min-width: 0; font: 14px ui-monospace, monospace; padding: 6px; }
  #share-box button {
    font: inherit; color: #fff; background: #222; border: 2px solid #555; border-radius: 8px;
    min-height: 36px; padding: 4px 12px;
  }
  #share-long { color: #ffff55; }
  #share-qr { display: block; margin: 8px auto; image-rendering: pixelated; }
  #share-box [hidden] { display: none; }`;
  document.head.appendChild(style);

  const box = document.createElement('dialog');
  box.id = 'share-box';
  box.setAttribute('aria-labelledby', 'share-title');
  box.innerHTML = `
  <h2 id="share-title">Partager ces listes</h2>
  <p>Ce lien donne ces listes à qui l’ouvre : c’est l’adresse de cette page.
     <span lang="en">This link gives these lists to whoever opens it: it is this page’s address.</span></p>
  <div>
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

  // The link's QR code, black on white, each module a whole number of device pixels.
  function drawQr(link) {
    let code = null;
    // The stronger correction where it fits; a long link needs the lighter one.
    for (const level of ['M', 'L']) {
      try {
        code = qrcode(0, level);
        code.addData(link);
        code.make();
        break;
      } catch (error) {
        code = null;
      }
    }
    qrCanvas.hidden = code === null;
    if (code === null) return;
    const count = code.getModuleCount();
    const modules = count + 2 * kQuietModules;
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min(window.innerHeight - 380, window.innerWidth - 72, kMostQrPixels);
    const scale = Math.ceil((Math.max(kLeastQrPixels, room) * ratio) / modules);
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

  function fill() {
    const link = location.href.split('#')[0] + location.hash;
    field.value = link;
    said.textContent = '';
    document.getElementById('share-long').hidden = link.length <= kLongLinkCharacters;
    drawQr(link);
  }

  parts.openShareBox = () => {
    fill();
    box.showModal();
    field.select();
  };
  parts.linkChanged = () => {
    if (box.open) fill();
  };
  document.getElementById('share-copy').addEventListener('click', () => {
    const copied = () => { said.textContent = 'Lien copié / Link copied'; };
    const refused = () => {
      field.focus();
      field.select();
      said.textContent = 'Le lien est sélectionné : copiez-le (Ctrl+C) / ' +
                         'The link is selected: copy it (Ctrl+C)';
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(field.value).then(copied, refused);
    } else {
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
