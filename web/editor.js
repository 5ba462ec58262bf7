// The editor: a teacher types or pastes her lists in a word file's own form, and the game's
// reader reads them as she types (through the page, src/app/PageDrafts.cpp): the faults by
// line beside the text, with a button for each mechanical mend; then she plays them, shares
// them, or saves them as a file. "Modifier" opens it on the lists the game plays, to adapt a
// colleague's. Its text is kept on the device across a reload, where the storage allows. The
// folder's page fetches this file at the first click; the single file has it inside. It runs
// after web/page.js, and reaches the page through Module.zzPageParts alone.
(function () {
  'use strict';

  const parts = Module.zzPageParts;
  if (!parts) return;  // the folder's page opened from a file: nothing plays
  const kTextKey = 'zibozabo.editor';
  const kBeforeKey = 'zibozabo.editor.before';
  // The pause in the typing after which the text is read and kept.
  const kCheckMillis = 250;
  const kExample = '; Un exemple : changez-le, ou collez vos listes à sa place.\n' +
                   '# les fruits\npomme\npoire\ncerise\n\n# les légumes\ncarotte\nnavet\n';

  const style = document.createElement('style');
  style.textContent = `
  #editor-box {
    box-sizing: border-box; width: min(72em, calc(100vw - 16px)); max-width: none;
    height: calc(100dvh - 16px); max-height: none; margin: auto; padding: 10px 14px;
    border: 2px solid #555; border-radius: 8px; background: #0000aa; color: #fff;
    font: 16px/1.3 system-ui, sans-serif; -webkit-user-select: text; user-select: text;
  }
  #editor-box[open] { display: flex; flex-direction: column; gap: 8px; }
  #editor-box::backdrop { background: rgba(0, 0, 0, 0.7); }
  #editor-box h2 { margin: 0; font-size: 20px; color: #ffff55; }
  #editor-box p { margin: 0; }
  #editor-box [lang=en] { color: #ccc; }
  #editor-box [hidden] { display: none; }
  #editor-panes {
    flex: 1; min-height: 0; display: grid; gap: 8px;
    grid-template-columns: minmax(0, 1.1fr) minmax(0, 1fr);
  }
  @media (max-width: 640px) { #editor-panes { grid-template-columns: minmax(0, 1fr); grid-template-rows: 1fr 1fr; } }
  #editor-text {
    box-sizing: border-box; width: 100%; height: 100%; min-height: 0; resize: none; margin: 0;
    padding: 8px; border: 2px solid #555; border-radius: 6px; background: #000; color: #fff;
    font: 16px/1.4 ui-monospace, monospace; tab-size: 4;
  }
  #editor-check {
    min-height: 0; overflow: auto; padding: 8px; border-radius: 6px; background: #000055;
  }
  #editor-verdict { font-weight: bold; color: #ffff55; }
  #editor-verdict.ready { color: #55ff55; }
  #editor-faults { list-style: none; margin: 6px 0 0; padding: 0; }
  #editor-faults li { margin: 0 0 8px; padding: 6px 8px; border-left: 4px solid #ff5555; background: #000033; }
  #editor-faults li.note { border-left-color: #55ffff; }
  #editor-faults .mend { margin-top: 4px; color: #55ff55; font-family: ui-monospace, monospace; white-space: pre-wrap; }
  #editor-lists { margin: 6px 0; font: 14px/1.35 ui-monospace, monospace; white-space: pre-wrap; }
  #editor-box button {
    font: inherit; color: #fff; background: #222; border: 2px solid #555; border-radius: 8px;
    min-height: 40px; padding: 4px 12px;
  }
  #editor-box button.line { min-height: 32px; padding: 2px 8px; margin-right: 6px; }
  #editor-box button:disabled { color: #777; }
  #editor-play:not(:disabled) { background: #00aa00; }
  #editor-actions { display: flex; flex-wrap: wrap; gap: 8px; justify-content: flex-end; }
  #editor-actions #editor-close { margin-right: auto; }`;
  document.head.appendChild(style);

  const box = document.createElement('dialog');
  box.id = 'editor-box';
  box.setAttribute('aria-labelledby', 'editor-title');
  box.innerHTML = `
  <h2 id="editor-title">Écrire une liste</h2>
  <p>Une ligne « # nom » ouvre une liste (8 au plus), ses mots suivent, un par ligne ; les lignes
     qui commencent par « ; » ne comptent pas. Le jeu lit le texte à mesure que vous l’écrivez.
     <span lang="en">A line "# label" opens a list (8 at most), its words follow, one a line;
     lines starting with ";" do not count. The game reads the text as you write it.</span></p>
  <div id="editor-panes">
    <textarea id="editor-text" spellcheck="false" autocapitalize="none" autocomplete="off"
              autocorrect="off" aria-label="Vos listes / Your lists"></textarea>
    <div id="editor-check" aria-busy="false">
      <p id="editor-verdict" aria-live="polite"></p>
      <p id="editor-unkept" hidden>Ce texte n’est pas gardé sur cet appareil : enregistrez-le.
         <span lang="en">This text is not kept on this device: save it.</span></p>
      <ul id="editor-faults"></ul>
      <pre id="editor-lists"></pre>
    </div>
  </div>
  <p id="editor-before" hidden>Votre texte d’avant est gardé.
     <span lang="en">Your text from before is kept.</span>
     <button id="editor-restore" type="button">Reprendre mon texte</button></p>
  <div id="editor-actions">
    <button id="editor-close" type="button">Fermer</button>
    <button id="editor-save" type="button">Enregistrer</button>
    <button id="editor-share" type="button">Partager</button>
    <button id="editor-play" type="button">Jouer</button>
  </div>`;
  document.body.appendChild(box);
  const area = document.getElementById('editor-text');
  const verdict = document.getElementById('editor-verdict');
  const faultList = document.getElementById('editor-faults');
  const listsShown = document.getElementById('editor-lists');
  const playButton = document.getElementById('editor-play');
  const shareButton = document.getElementById('editor-share');
  const beforeLine = document.getElementById('editor-before');
  const checkPane = document.getElementById('editor-check');

  // ---- The text, kept on the device ----
  // A browser may refuse its storage (private browsing, a full quota) by a throw: the text then
  // lives as long as the page, and the editor says so.
  function load(key) {
    try {
      return localStorage.getItem(key);
    } catch (error) {
      return null;
    }
  }
  function keep(key, text) {
    try {
      if (text === null) {
        localStorage.removeItem(key);
      } else {
        localStorage.setItem(key, text);
      }
      return true;
    } catch (error) {
      return false;
    }
  }
  function keepText() {
    document.getElementById('editor-unkept').hidden = keep(kTextKey, area.value);
  }
  const stored = load(kTextKey);
  area.value = stored !== null ? stored : kExample;
  // The text "Modifier" replaced, until taken back.
  let before = load(kBeforeKey);

  // ---- The reading, as she types ----
  // The game's report (src/app/ListDraft.h): its records, and their fields.
  function parseReport(text) {
    const records = text.split('\x1e');
    const head = records[0].split('\x1f');
    const report = {name: head[0], more: Number(head[1]), faults: [], lists: [], notes: []};
    for (const record of records.slice(1)) {
      const fields = record.split('\x1f');
      if (fields[0] === 'L') {
        // "# label" and its words, one a line, a blank line between lists.
        report.lists = fields[1].split('\n\n').map((list) => {
          const lines = list.split('\n').filter((line) => line !== '');
          return {label: lines[0].slice(2), words: lines.length - 1};
        });
      } else {
        (fields[0] === 'F' ? report.faults : report.notes).push({
          line: Number(fields[1]), french: fields[2], english: fields[3],
          mend: fields.length > 4 ? fields[4] : null});
      }
    }
    return report;
  }

  const checked = {text: null, report: null};
  let timer = 0;

  // The report of the text as it is now, read again only when it changed; null while the
  // game's runtime is not up yet.
  function check() {
    clearTimeout(timer);
    timer = 0;
    if (area.value !== checked.text) {
      const answer = parts.checkDraft(area.value);
      if (answer === null) {
        verdict.textContent = 'Le jeu se charge… / The game is loading…';
        timer = setTimeout(check, kCheckMillis);
        return null;
      }
      checked.text = area.value;
      checked.report = parseReport(answer);
      show(checked.report);
    }
    checkPane.setAttribute('aria-busy', 'false');
    return checked.report;
  }

  const blank = () => area.value.trim() === '';
  const playable = (report) => report !== null && report.faults.length === 0 && !blank();

  // A fault or a note: its line's button (which shows the line in the text), its advice in
  // both languages, and where the advice is mechanical what the line becomes, with the button
  // that makes it so.
  function item(entry, kind) {
    const li = document.createElement('li');
    li.className = kind;
    if (entry.line > 0) {
      const go = document.createElement('button');
      go.type = 'button';
      go.className = 'line';
      go.textContent = 'ligne ' + entry.line;
      go.addEventListener('click', () => selectLine(entry.line));
      li.appendChild(go);
    }
    // (No destructuring in a loop's head: the build's minifier loses it.)
    for (const said of [{text: entry.french, lang: 'fr'}, {text: entry.english, lang: 'en'}]) {
      if (said.text === '') continue;
      const p = document.createElement('p');
      p.lang = said.lang;
      p.textContent = said.text;
      li.appendChild(p);
    }
    if (entry.mend !== null && entry.line > 0) {
      const mend = document.createElement('p');
      mend.className = 'mend';
      mend.textContent = entry.mend === '' ? 'la ligne s’en va / the line goes'
                                           : '→ ' + entry.mend.split('\n').join('\n→ ');
      const apply = document.createElement('button');
      apply.type = 'button';
      apply.className = 'apply';
      apply.dataset.line = entry.line;
      apply.textContent = 'Corriger la ligne ' + entry.line;
      apply.addEventListener('click', () => applyMend(entry.line, entry.mend));
      li.append(mend, apply);
    }
    return li;
  }

  function show(report) {
    const faults = report.faults.length + report.more;
    verdict.classList.toggle('ready', playable(report));
    if (blank()) {
      verdict.textContent = 'Tapez ou collez vos listes. / Type or paste your lists.';
    } else if (faults > 0) {
      verdict.textContent = faults === 1 ? '1 faute à corriger avant de jouer / 1 fault to mend before playing'
                                         : `${faults} fautes à corriger avant de jouer / ${faults} faults to mend before playing`;
    } else {
      verdict.textContent = 'Prêt à jouer / Ready to play';
    }
    const items = blank() ? [] : report.faults.map((fault) => item(fault, 'fault'))
      .concat(report.notes.map((note) => item(note, 'note')));
    if (report.more > 0) {
      const li = document.createElement('li');
      li.textContent = `et ${report.more} de plus / and ${report.more} more`;
      items.push(li);
    }
    faultList.replaceChildren(...items);
    listsShown.textContent = blank() ? '' : report.lists.map((list, k) =>
      `${k + 1} = ${list.label} : ${list.words} ${list.words === 1 ? 'mot / word' : 'mots / words'}`)
      .join('\n');
    playButton.disabled = shareButton.disabled = !playable(report);
  }

  // Busy from a change until it is read: what is said beside the text is of an older one.
  area.addEventListener('input', () => {
    checkPane.setAttribute('aria-busy', 'true');
    clearTimeout(timer);
    timer = setTimeout(() => {
      keepText();
      check();
    }, kCheckMillis);
  });
  // A reload in the middle of the pause loses nothing.
  window.addEventListener('pagehide', keepText);

  // Where line `line` (from 1) starts and ends in the text, its line end excluded.
  function lineRange(line) {
    const text = area.value;
    let start = 0;
    for (let k = 1; k < line; ++k) {
      const end = text.indexOf('\n', start);
      if (end < 0) return null;
      start = end + 1;
    }
    const end = text.indexOf('\n', start);
    return {start, end: end < 0 ? text.length : end};
  }

  function selectLine(line) {
    const range = lineRange(line);
    if (range === null) return;
    area.focus({preventScroll: true});
    area.setSelectionRange(range.start, range.end);
    const lineHeight = parseFloat(getComputedStyle(area).lineHeight) || 22;
    area.scrollTop = Math.max(0, (line - 3) * lineHeight);
  }

  // Puts `text` in place of the selection, on the text area's own undo where the browser allows.
  function replaceSelection(text) {
    if (text === '' && area.selectionStart === area.selectionEnd) return;
    area.focus({preventScroll: true});
    let done = false;
    try {
      done = document.execCommand(text === '' ? 'delete' : 'insertText', false, text);
    } catch (error) {
      done = false;
    }
    if (!done) area.setRangeText(text, area.selectionStart, area.selectionEnd, 'end');
  }

  // The line as its mend reads; '' takes it away with its line end. The faults shown are those
  // of the text checked: where it has changed since, it is read again and nothing is applied.
  function applyMend(line, mend) {
    if (area.value !== checked.text) {
      check();
      return;
    }
    const range = lineRange(line);
    if (range === null) return;
    if (mend === '') {
      const ending = range.end < area.value.length ? range.end + 1 : range.end;
      const starting = ending === range.end && range.start > 0 ? range.start - 1 : range.start;
      area.setSelectionRange(starting, ending);
    } else {
      area.setSelectionRange(range.start, range.end);
    }
    replaceSelection(mend);
    keepText();
    check();
  }

  // ---- Playing, sharing, saving ----
  // The lists taken as a file's would be: the game starts again on them, and the editor closes.
  function play() {
    const report = check();
    if (!playable(report)) return false;
    const answer = parts.takeLists(area.value, report.name);
    if (answer !== '') {
      verdict.textContent = answer;
      return false;
    }
    box.close();
    return true;
  }
  playButton.addEventListener('click', play);
  shareButton.addEventListener('click', () => {
    if (play()) parts.openShare();
  });

  document.getElementById('editor-save').addEventListener('click', () => {
    const report = check();
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([area.value], {type: 'text/plain;charset=utf-8'}));
    link.download = report !== null ? report.name : 'mes listes.txt';
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The download has its own copy by then.
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  });

  // ---- Opening and closing ----
  function showBefore() {
    beforeLine.hidden = before === null;
  }
  document.getElementById('editor-restore').addEventListener('click', () => {
    area.value = before;
    before = null;
    keep(kBeforeKey, null);
    showBefore();
    keepText();
    check();
    area.focus();
  });

  // "Modifier": the lists the game plays, in place of the text, unless they are the editor's
  // own. A text of her own that they replace is kept, to take back.
  parts.openEditor = (modify) => {
    if (modify && parts.listsFrom !== 'editor') {
      const lists = parts.listsDraft();
      if (lists !== '' && lists !== area.value) {
        if (!blank() && area.value !== kExample) {
          before = area.value;
          keep(kBeforeKey, before);
        }
        area.value = lists;
        keepText();
      }
    }
    showBefore();
    box.showModal();
    check();
    area.focus();
  };
  document.getElementById('editor-close').addEventListener('click', () => box.close());
  box.addEventListener('close', () => {
    keepText();
    parts.focusGame();
  });
  // The editor's keys and touches are its own: none reaches the game, nor takes its focus.
  for (const type of ['keydown', 'keyup', 'pointerdown']) {
    box.addEventListener(type, (event) => event.stopPropagation());
  }
})();
