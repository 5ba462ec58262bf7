// The page around the game: the canvas and its scaling, the keys, the on-screen keyboard, the
// sound, the word files, the end of the program and the hook. It runs before the game's runtime
// starts, after the numbers it shares with the host (`pageProtocol`, written at build time from
// src/hosts/web/PageProtocol.h); it calls the host through `zz` alone, and fills in the Module
// functions the host calls at its end.
(function () {
  'use strict';

  // Opened from a file:// address, a page can fetch nothing beside it: the folder's page, whose
  // game is in index.wasm, says what to do instead of staying black, and never asks for it. The
  // single file carries its game inside and plays, without what needs a server.
  const fromFile = location.protocol === 'file:';
  const singleFile = document.documentElement.dataset.page === 'single';
  if (fromFile && !singleFile) {
    document.getElementById('advice').hidden = false;
    // The game's runtime waits for this forever, quietly.
    Module.instantiateWasm = () => ({});
    return;
  }

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false, desynchronized: true});
  const stage = document.getElementById('stage');
  const pad = document.getElementById('pad');
  const soundButton = document.getElementById('sound');
  const keysButton = document.getElementById('keys');
  const ended = document.getElementById('ended');

  const game = {
    ready: false,  // the game's runtime is up: keys can be handed to it
  };

  // ---- The host's exports (src/hosts/web/PageExports.cpp, whose table names them) ----
  // Called here alone, once the game's runtime is up.
  const zz = {
    // Hands a key to the game: true when the browser's own action for it is to be prevented.
    keyDown: (key, modifiers, digitRow, unshifted) => {
      Module.stringToUTF8(key, Module._zz_key_name_buffer(), pageProtocol.keyNameBytes);
      return Module._zz_key_down(modifiers, digitRow, unshifted) !== 0;
    },
    screenText: () => Module.UTF8ToString(Module._zz_screen_text()),
    screenAttributes: () => Module.UTF8ToString(Module._zz_screen_attributes()),
    // Hands a word file to the game: the refusal's text, or '' when its lists were taken.
    wordFile: (bytes, name) => {
      // The room first: lending it may grow the memory, and with it HEAPU8.
      const room = Module._zz_word_file_buffer(bytes.length);
      Module.HEAPU8.set(bytes, room);
      Module.stringToUTF8(name, Module._zz_word_file_name_buffer(), pageProtocol.wordFileNameBytes);
      return Module.UTF8ToString(Module._zz_word_file());
    },
    // The notes on the file last taken (the encoding it was read in, words given twice), or ''.
    wordFileNotes: () => Module.UTF8ToString(Module._zz_word_file_notes()),
    // The game's next `samples` samples, valid until the next call.
    audioFill: (samples) => {
      const address = Module._zz_audio_fill(samples);
      return new Float32Array(Module.HEAPF32.buffer, address, samples);
    },
    setMuted: (muted) => Module._zz_set_muted(muted ? 1 : 0),
    // Hands a link (the address after its '#') to the game, which reads it as a word file: the
    // refusal's text, or '' when its lists were taken.
    wordLink: (fragment) => {
      // A browser's address, or a mailer, percent-encodes some characters; a '%' left over is
      // damage the game sees.
      let text = fragment;
      try {
        text = decodeURIComponent(fragment);
      } catch (error) {}
      const bytes = new TextEncoder().encode(text);
      // The room first, as for a file: lending it may grow the memory, and with it HEAPU8.
      const room = Module._zz_word_link_buffer(bytes.length);
      Module.HEAPU8.set(bytes, room);
      return Module.UTF8ToString(Module._zz_word_link());
    },
    // The link of the lists the game plays next, without its '#'.
    listsLink: () => Module.UTF8ToString(Module._zz_lists_link()),
    // Each of those lists alone, as [label, fragment] pairs.
    listLinks: () => Module.UTF8ToString(Module._zz_list_links()).split('\n').filter((line) => line)
      .map((line) => line.split('\t')),
    setSteady: (steady) => Module._zz_set_steady(steady ? 1 : 0),
    // The editor's text read as a word file: its faults by line, or its lists, as
    // src/app/ListDraft.h's report.
    checkDraft: (text) => {
      const bytes = new TextEncoder().encode(text);
      const room = Module._zz_draft_buffer(bytes.length);
      Module.HEAPU8.set(bytes, room);
      return Module.UTF8ToString(Module._zz_draft_report());
    },
    // The lists the game plays next, as a text to change.
    listsDraft: () => Module.UTF8ToString(Module._zz_lists_draft()),
  };

  // ---- What the page shares with its share box (web/share.js) and its editor (web/editor.js) ----
  const pageParts = {
    focusGame: () => canvas.focus({preventScroll: true}),
    listLinks: () => zz.listLinks(),
    // Set by the share box: opens it, and fills it anew once the lists change.
    openShareBox: null,
    linkChanged: null,
    // Where the lists the game plays came from: '' (its own), 'file', 'link' or 'editor'.
    listsFrom: '',
    // Null before the game's runtime is up.
    checkDraft: (text) => (game.ready ? zz.checkDraft(text) : null),
    // Once lists are taken.
    listsDraft: zz.listsDraft,
    // The editor's lists taken as a file's: the refusal's text, or '' when the game plays them.
    // Called once the text was read (the game is up); the game cannot end while the editor,
    // which keeps the keys, is open.
    takeLists: (text, name) => {
      const answer = zz.wordFile(new TextEncoder().encode(text), name);
      listsAnswered(answer, 'editor');
      return answer;
    },
    openShare,
    // Set by the editor: opens it, with the lists the game plays when `modify`.
    openEditor: null,
  };
  Module.zzPageParts = pageParts;

  // ---- The hook, for the curious and the benchmark ----
  const hook = {
    // The screen's 25 rows as text, and as colour codes (src/hosts/web/ScreenHook.h).
    screenText: () => (game.ready ? zz.screenText().split('\n') : []),
    screenAttributes: () => (game.ready ? zz.screenAttributes().split('\n') : []),
    // When the game first waited for a key with nothing else to do (the menu is up), on
    // performance.now()'s clock; null before.
    menuAtMillis: null,
    // The game waits for a key, with no time set (a blink may still wake it): set until the
    // next key.
    waitingForKey: false,
    ended: false,
    soundState: () => (sound.muted ? 'muted' : sound.noDevice ? 'nodevice'
                       : sound.context === null ? 'waiting' : 'on'),
  };
  window.zibozabo = hook;

  // ---- The game's sleep ----
  // The page's own timer wakes the game while the page is on show. A hidden tab throttles that
  // timer to once a second or less, which would stretch every tone and pause of the game: a
  // timer in a worker wakes it then, and for a sleep under the 4 ms the page's chained timers
  // are held to. The worker's timer costs its thread a wake and two messages each time, as much
  // as the blink it would wake the game for: on show, the page's timer is enough.
  const kShortestPageTimerMillis = 4;
  const sleeper = {
    resume: null,       // ends the game's sleep
    id: 0,              // the sleep the worker's message is for
    dueMillis: -1,      // when the sleep ends, on performance.now()'s clock; -1 never
    timer: 0,           // the page's own timer, or 0
    worker: null,       // the worker's timer, made when first needed
    workerArmed: false,
  };

  function workerTimer() {
    if (sleeper.worker === null) {
      try {
        const source = 'let t = 0; onmessage = (e) => { clearTimeout(t); if (e.data.millis >= 0)' +
                       ' t = setTimeout(() => postMessage(e.data.id), e.data.millis); };';
        const script = new Blob([source], {type: 'text/javascript'});
        sleeper.worker = new Worker(URL.createObjectURL(script));
        sleeper.worker.onmessage = (event) => {
          if (event.data !== sleeper.id) return;
          sleeper.workerArmed = false;
          wake();
        };
      } catch (error) {
        sleeper.worker = false;  // none: the page's timer, throttled or not
      }
    }
    return sleeper.worker || null;
  }

  function disarm() {
    if (sleeper.timer !== 0) clearTimeout(sleeper.timer);
    sleeper.timer = 0;
    if (sleeper.workerArmed) sleeper.worker.postMessage({id: 0, millis: -1});
    sleeper.workerArmed = false;
  }

  // Sets the timer that ends the sleep in `millis`, the worker's or the page's.
  function arm(millis) {
    disarm();
    if (millis < 0) return;
    const worker = document.hidden || millis < kShortestPageTimerMillis ? workerTimer() : null;
    if (worker !== null) {
      worker.postMessage({id: sleeper.id, millis});
      sleeper.workerArmed = true;
    } else {
      sleeper.timer = setTimeout(() => {
        sleeper.timer = 0;
        wake();
      }, millis);
    }
  }

  // The tab hidden or shown in the middle of a sleep: the rest of it on the other timer. A
  // hidden tab blinks nothing: shown again, the game is woken to draw the phase and go on.
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) {
      wake();
      return;
    }
    releaseBlink();
    if (sleeper.resume !== null && sleeper.dueMillis >= 0) {
      arm(Math.max(Math.ceil(sleeper.dueMillis - performance.now()), 0));
    }
  });

  function wake() {
    releaseBlink();
    if (sleeper.resume === null) return;
    const resume = sleeper.resume;
    sleeper.resume = null;
    sleeper.id += 1;
    disarm();
    resume();
  }

  function sleep(millis) {
    return new Promise((resolve) => {
      sleeper.resume = resolve;
      sleeper.id += 1;
      // A timer fires on the millisecond at the earliest: rounded up, the game never wakes early.
      const rounded = millis < 0 ? -1 : Math.ceil(millis);
      sleeper.dueMillis = rounded < 0 ? -1 : performance.now() + rounded;
      arm(rounded);
      if (held.area !== null && !document.hidden) swapHeld();
    });
  }

  function waitingForKey() {
    hook.waitingForKey = true;
    if (hook.menuAtMillis === null) hook.menuAtMillis = performance.now();
  }

  // ---- The picture ----
  // The host's RGBA pictures, seen in place: the changed rectangle alone is put on the canvas,
  // with nothing allocated or copied on the way. A grown memory is a new buffer, so new views.
  const pictures = new Map();  // address: its ImageData
  function blit(address, x, y, width, height) {
    let image = pictures.get(address);
    if (image === undefined || image.data.buffer !== Module.HEAPU8.buffer) {
      const size = canvas.width * canvas.height * 4;
      const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, address, size);
      image = new ImageData(bytes, canvas.width, canvas.height);
      pictures.set(address, image);
    }
    context.putImageData(image, 0, 0, x, y, width, height);
  }

  // ---- The blink, held while the game sleeps ----
  // Waiting with nothing but a blink to show, the host hands over both phases of the blinking
  // rectangle: the page's timer swaps them on the game's clock (performance.now()), so that no
  // phase wakes the game. Woken, the canvas gets the host's picture back, as the host left it.
  const held = {
    area: null,  // [x, y, width, height] while held
    shown: 0,    // the host's picture, in the phase `shownPhase`, and the other phase's
    other: 0,
    shownPhase: true,
    phaseMillis: 0,
    onOther: false,  // the canvas shows the other phase
    timer: 0,
  };
  function holdBlink(shown, other, shownPhase, phaseMillis, x, y, width, height) {
    Object.assign(held, {area: [x, y, width, height], shown, other, shownPhase, phaseMillis});
  }
  // The phase due now on the canvas, and a timer for the next.
  function swapHeld() {
    const phase = Math.floor(performance.now() / held.phaseMillis);
    const onOther = (phase % 2 === 0) !== held.shownPhase;
    if (onOther !== held.onOther) blit(onOther ? held.other : held.shown, ...held.area);
    held.onOther = onOther;
    const next = (phase + 1) * held.phaseMillis - performance.now();
    held.timer = setTimeout(swapHeld, Math.max(Math.ceil(next), 0));
  }
  function releaseBlink() {
    clearTimeout(held.timer);
    if (held.onOther) blit(held.shown, ...held.area);
    held.onOther = false;
    held.area = null;
  }

  // The PC's 320x200 picture at its monitor's 4:3 shape, as large as `width` x `height` allows:
  // its width. Where a whole multiple of 320x240 device pixels comes near that size it is taken,
  // as in the window, so every PC pixel has the same width; on a small screen size matters more.
  function pictureWidth(width, height) {
    const shown = Math.max(Math.min(width, (height * 4) / 3), 1);
    const ratio = window.devicePixelRatio || 1;
    const whole = (Math.floor((shown * ratio) / 320) * 320) / ratio;
    return whole >= shown * 0.85 ? whole : shown;
  }

  // The on-screen keyboard takes its room first, the picture what is left.
  function layout() {
    arrangePad();
    const shown = pictureWidth(stage.clientWidth, stage.clientHeight);
    canvas.style.width = shown + 'px';
    canvas.style.height = (shown * 3) / 4 + 'px';
  }
  window.addEventListener('resize', layout);
  // The bar wraps anew when its buttons change; anything else that resizes the stage is caught
  // too, a frame later, so that the keyboard resizing it never feeds the observer its own change.
  const resized = new ResizeObserver(() => requestAnimationFrame(layout));
  resized.observe(document.getElementById('bar'));
  resized.observe(stage);

  // ---- Keys ----
  // The digit row's characters without Shift by place ("Digit2": "é"), where the browser tells
  // them: asked for at the first digit-row key (a menu choice, long before a Shift+é), and
  // copied, because a layout map kept alive costs the idle page about half a percent of a core
  // in Chromium.
  const digitRowLayout = {
    asked: false,
    characters: null,
  };
  function askLayout() {
    if (digitRowLayout.asked || !navigator.keyboard || !navigator.keyboard.getLayoutMap) return;
    digitRowLayout.asked = true;
    navigator.keyboard.getLayoutMap().then((map) => {
      const characters = {};
      for (let digit = 0; digit <= 9; ++digit) {
        const code = 'Digit' + digit;
        if (map.has(code)) characters[code] = map.get(code);
      }
      digitRowLayout.characters = characters;
    }, () => {});
  }

  // Hands a key to the game; true when the browser's own action for it is to be prevented.
  // `code` is the key's place ("Digit1"): the digit row types as the PC with Caps Lock on.
  function sendKey(key, modifiers, code = '') {
    if (!game.ready || hook.ended) return false;
    const digitRow = /^Digit[0-9]$/.test(code) ? code.charCodeAt(5) : 0;
    if (digitRow !== 0) askLayout();
    const layout = digitRowLayout.characters;
    const plain = (modifiers & pageProtocol.shiftBit) === 0 ? key : (layout && layout[code]) || '';
    const unshifted = digitRow !== 0 && [...plain].length === 1 ? plain.codePointAt(0) : 0;
    const prevent = zz.keyDown(key, modifiers, digitRow, unshifted);
    hook.waitingForKey = false;
    wake();
    return prevent;
  }

  // ---- The bar by keyboard ----
  // Tab from the picture goes to the bar's first button and Shift+Tab to its last, on every
  // screen but the name entry, where Tab is the game's and Shift+Tab alone leaves (the line
  // entry only beeps at it). While a button has the focus the keys are the browser's: Enter and
  // Space press it, Tab goes on to the next and, after the last, back to the picture, and
  // Échap goes straight back; there the game has its keys again.
  const bar = document.getElementById('bar');
  function leavesPicture(event) {
    if (event.key !== 'Tab' || event.ctrlKey || event.altKey || event.metaKey) return false;
    if (event.shiftKey) return true;  // the browser's own order: the last button
    if (keyboard.editing) return false;
    const first = [...bar.querySelectorAll('button')].find((button) => !button.hidden);
    first.focus();
    event.preventDefault();
    return true;
  }

  window.addEventListener('keydown', (event) => {
    if (event.isComposing) return;
    if (event.target instanceof Element && event.target !== canvas && event.target !== document.body) {
      if (event.key !== 'Escape') return;
      canvas.focus({preventScroll: true});
      event.preventDefault();
      return;
    }
    if (leavesPicture(event)) return;
    allowSound();
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    const modifiers = (event.shiftKey ? pageProtocol.shiftBit : 0) |
                      (event.ctrlKey ? pageProtocol.ctrlBit : 0) |
                      (event.altKey ? pageProtocol.altBit : 0) |
                      (altGraph ? pageProtocol.altGraphBit : 0);
    if (sendKey(event.key, modifiers, event.code)) event.preventDefault();
  });

  // The page takes the keys back on a click or a touch anywhere, a button of the bar's
  // included: pressed by the mouse or a finger, it takes no focus from the picture.
  document.addEventListener('pointerdown', (event) => {
    if (event.target instanceof Element && event.target.closest('#bar button')) event.preventDefault();
    canvas.focus({preventScroll: true});
  });

  // ---- The on-screen keyboard ----
  // Its keys by label: the key each sends, its look and its modifiers. Letters go as typed
  // without Shift, and the game's Caps Lock makes them capitals.
  const padKeys = {};
  function addKey(label, key, kind = '', modifiers = 0) {
    const button = document.createElement('button');
    button.type = 'button';
    button.tabIndex = -1;
    button.textContent = label;
    button.dataset.key = key;
    if (kind) button.className = kind;
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      allowSound();
      sendKey(key, modifiers);
      button.classList.add('down');
      setTimeout(() => button.classList.remove('down'), 120);
    });
    padKeys[label] = button;
  }
  for (const c of '1234567890') addKey(c, c);
  for (const c of 'AZERTYUIOPQSDFGHJKLMWXCVBN') addKey(c, c.toLowerCase());
  addKey('Corriger', 'F1', 'wide f1');
  addKey('Abandon', 'F2', 'wide f2');
  addKey('Espace', ' ', 'wide');
  addKey('Entrée', 'Enter', 'wide enter');
  // The name entry's editing keys, shown only while the game shows its cursor.
  addKey('⌫', 'Backspace', 'edit');
  addKey('◀', 'ArrowLeft', 'edit');
  addKey('▶', 'ArrowRight', 'edit');
  addKey('Fin', 'End', 'edit');
  addKey('Suppr', 'Delete', 'edit');
  addKey('Inser', 'Insert', 'edit');
  addKey('Tab', 'Tab', 'edit');
  addKey('Ctrl+Fin', 'End', 'edit', pageProtocol.ctrlBit);
  addKey('Échap', 'Escape', 'edit');

  // The keys in rows of `columns`, AZERTY's order kept: "label*span", a key without a span
  // sharing its row's columns left. A row of ten letters is split in two where the width cannot
  // hold ten keys for a finger, rather than its keys shrunk.
  const kWide = {
    columns: 12,
    rows: ['1 2 3 4 5 6 7 8 9 0 Corriger*2', 'A Z E R T Y U I O P Abandon*2',
           'Q S D F G H J K L M Entrée*2', 'W X C V B N Espace*6'],
    editRows: ['⌫ ◀ ▶ Fin Suppr*2 Inser*2 Tab Ctrl+Fin*2 Échap'],
  };
  const kTen = {
    columns: 10,
    rows: ['1 2 3 4 5 6 7 8 9 0', 'A Z E R T Y U I O P', 'Q S D F G H J K L M',
           'Corriger*2 W X C V B N Abandon*2', 'Espace Entrée'],
    editRows: ['⌫ ◀ ▶ Fin Suppr', 'Inser*3 Tab*2 Ctrl+Fin*3 Échap*2'],
  };
  const kNarrow = {
    columns: 30,
    rows: ['1 2 3 4 5', '6 7 8 9 0', 'A Z E R T', 'Y U I O P', 'Q S D F G', 'H J K L M',
           'W X C V B N', 'Corriger*8 Abandon*7 Espace*7 Entrée*8'],
    editRows: ['⌫ ◀ ▶ Fin Suppr', 'Inser*7 Tab*7 Ctrl+Fin*9 Échap*7'],
  };
  // A key for a child's finger, in CSS pixels: at least kKeyPx both ways, no taller than
  // kKeyMaxPx; the wide rows' single keys are kept at kWideKeyPx, for the editing keys' labels.
  const kKeyPx = 40;
  const kKeyMaxPx = 64;
  const kWideKeyPx = 54;
  const keyboard = {
    arrangement: null,
    editing: false,  // the game shows its cursor: the name entry is on
  };

  function placeKeys(arrangement) {
    if (keyboard.arrangement === arrangement) return;
    keyboard.arrangement = arrangement;
    pad.style.gridTemplateColumns = `repeat(${arrangement.columns}, minmax(0, 1fr))`;
    for (const row of arrangement.rows.concat(arrangement.editRows)) {
      const entries = row.split(' ').map((entry) => entry.split('*'));
      const spanned = entries.filter((entry) => entry.length > 1);
      const taken = spanned.reduce((sum, entry) => sum + Number(entry[1]), 0);
      const share = (arrangement.columns - taken) / (entries.length - spanned.length);
      for (const entry of entries) {
        const button = padKeys[entry[0]];
        button.style.gridColumn = 'span ' + (entry.length > 1 ? entry[1] : share);
        pad.appendChild(button);
      }
    }
  }

  // The keyboard under the picture, or beside it where that leaves the picture larger (a phone
  // on its side); its keys as tall as the room left beside the picture allows.
  function arrangePad() {
    const body = document.body.classList;
    if (pad.hidden) {
      body.remove('beside');
      return;
    }
    const style = getComputedStyle(pad);
    const gap = parseFloat(style.rowGap);
    const edgeX = parseFloat(style.paddingLeft) * 2;
    const edgeY = parseFloat(style.paddingTop) * 2;
    const width = document.body.clientWidth;
    const bottom = document.body.getBoundingClientRect().bottom;
    const room = bottom - stage.getBoundingClientRect().top;
    const rowsOf = (arrangement) =>
        arrangement.rows.length + (keyboard.editing ? arrangement.editRows.length : 0);
    const rowsPx = (rows, keyPx) => rows * keyPx + (rows - 1) * gap + edgeY;
    const fits = (columns, keyPx) =>
        Math.min(width, parseFloat(style.maxWidth)) - edgeX >= columns * keyPx + (columns - 1) * gap;
    const under = fits(12, kWideKeyPx) ? kWide : fits(10, kKeyPx) ? kTen : kNarrow;
    const underPicture = pictureWidth(width, room - rowsPx(rowsOf(under), kKeyPx));
    const besideWidth = 10 * kKeyPx + 9 * gap + edgeX;
    const besidePicture = pictureWidth(width - besideWidth, room);
    const isBeside = besidePicture > underPicture;
    const arrangement = isBeside ? kTen : under;
    const rows = rowsOf(arrangement);
    const padRoom = isBeside ? bottom - (refusal.hidden ? stage : refusal).getBoundingClientRect().top
                             : room - (underPicture * 3) / 4;
    const keyPx = Math.floor((padRoom - edgeY - (rows - 1) * gap) / rows);
    body.toggle('beside', isBeside);
    pad.style.width = isBeside ? width - besidePicture + 'px' : '';
    pad.style.gridAutoRows = Math.min(Math.max(keyPx, kKeyPx), kKeyMaxPx) + 'px';
    placeKeys(arrangement);
  }

  function cursorShown(shown) {
    keyboard.editing = shown;
    pad.classList.toggle('editing', shown);
    layout();
  }

  const touch = navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches;
  pad.hidden = !touch;
  keysButton.addEventListener('click', () => {
    pad.hidden = !pad.hidden;
    layout();
  });

  // ---- Full screen ----
  // Where the browser allows it (an iPhone does not): the whole page, left by the button again
  // or by the browser's own Échap. The game keeps the keys.
  const fullscreenButton = document.getElementById('fullscreen');
  const root = document.documentElement;
  fullscreenButton.hidden = !(document.fullscreenEnabled && root.requestFullscreen);
  fullscreenButton.addEventListener('click', () => {
    const asked = document.fullscreenElement ? document.exitFullscreen() : root.requestFullscreen();
    asked.catch(() => {});
    canvas.focus({preventScroll: true});
  });
  document.addEventListener('fullscreenchange', () => {
    fullscreenButton.setAttribute('aria-pressed', String(document.fullscreenElement !== null));
  });

  // ---- Sound ----
  // The browser allows sound after a key or a touch: the first one makes the audio context.
  // The game's samples come from the host (zz.audioFill), a block at a time, at the pace the
  // device plays them: a worklet asks for each block (its processor is a Blob's, so that the
  // single file stays one file), or a ScriptProcessor where the browser has no worklets.
  // A context asked to run that has not run after kNoDeviceMillis has no device to run on:
  // the button says so, as the window does.
  const kNoDeviceMillis = 2000;
  const sound = {
    context: null,
    node: null,        // the worklet's or the ScriptProcessor, once made
    wanted: false,     // the host has a sound to play
    round: 0,          // the worklet's asks are answered within the start they were made in
    ran: false,        // the context has run since it was last asked to
    deviceTimer: 0,
    muted: false,
    noDevice: false,
  };

  // The worklet's processor: a block of silence first, then the page's blocks, and an ask for
  // the next each time the device has played a block's worth. The page so fills each block one
  // block ahead of the device, as a ScriptProcessor's two buffers have it.
  const kBlock = pageProtocol.audioBlockSamples;
  const kFeedProcessor = `registerProcessor('feed', class extends AudioWorkletProcessor {
constructor() { super(); this.reset(0); this.port.onmessage = (e) => {
  if (typeof e.data === 'number') this.reset(e.data);
  else if (e.data.round === this.round) this.blocks.push(e.data.samples); }; }
reset(round) { this.round = round; this.blocks = [new Float32Array(${kBlock})]; this.at = 0; this.due = 0; }
process(inputs, outputs) {
  const out = outputs[0][0];
  if (this.due <= 0) { this.port.postMessage(this.round); this.due += ${kBlock}; }
  this.due -= out.length;
  let i = 0;
  while (i < out.length && this.blocks.length > 0) {
    const block = this.blocks[0], n = Math.min(out.length - i, block.length - this.at);
    out.set(block.subarray(this.at, this.at + n), i);
    i += n; this.at += n;
    if (this.at === block.length) { this.blocks.shift(); this.at = 0; }
  }
  out.fill(0, i);
  return true; } });`;

  function useScriptProcessor() {
    const node = sound.context.createScriptProcessor(kBlock, 0, 1);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      out.set(zz.audioFill(out.length));
    };
    nodeMade(node);
  }

  function useWorklet() {
    const address = URL.createObjectURL(new Blob([kFeedProcessor], {type: 'text/javascript'}));
    sound.context.audioWorklet.addModule(address).then(() => {
      const node = new AudioWorkletNode(sound.context, 'feed',
                                        {numberOfInputs: 0, outputChannelCount: [1]});
      node.port.onmessage = (event) => {
        if (event.data !== sound.round || !sound.wanted) return;
        const samples = zz.audioFill(kBlock).slice();
        node.port.postMessage({round: sound.round, samples}, [samples.buffer]);
      };
      nodeMade(node);
    }, useScriptProcessor).finally(() => URL.revokeObjectURL(address));
  }

  function nodeMade(node) {
    sound.node = node;
    if (sound.wanted) play();
  }

  function allowSound() {
    if (sound.context !== null) return;
    if (!window.AudioContext) {
      if (!sound.noDevice) showSound(true);
      return;
    }
    try {
      sound.context = new AudioContext({sampleRate: pageProtocol.sampleRateHz,
                                        latencyHint: 'interactive'});
    } catch (error) {
      sound.context = new AudioContext();
    }
    sound.context.addEventListener('statechange', () => {
      if (sound.context.state !== 'running') return;
      sound.ran = true;
      showSound(false);
    });
    // Resting until the game has a tone to play.
    sound.context.suspend();
    if (sound.context.audioWorklet && window.AudioWorkletNode) {
      useWorklet();
    } else {
      useScriptProcessor();
    }
  }

  function play() {
    sound.round += 1;
    if (sound.node.port) sound.node.port.postMessage(sound.round);
    sound.node.connect(sound.context.destination);
    sound.ran = false;
    sound.context.resume();
    clearTimeout(sound.deviceTimer);
    sound.deviceTimer = setTimeout(() => {
      if (!sound.ran && sound.context.state !== 'running') showSound(true);
    }, kNoDeviceMillis);
  }

  // Until the worklet is ready the start waits for it, and the tone that asked is heard late.
  function startAudio() {
    if (sound.context === null || sound.muted) return false;
    sound.wanted = true;
    if (sound.node !== null) play();
    return true;
  }

  function stopAudio() {
    sound.wanted = false;
    if (sound.node === null) return;
    sound.node.disconnect();
    sound.context.suspend();
  }

  function showSound(noDevice) {
    sound.noDevice = noDevice;
    soundButton.textContent = sound.muted ? 'Son : coupé'
                              : sound.noDevice ? 'Son : pas de carte son' : 'Son : oui';
    soundButton.setAttribute('aria-pressed', String(sound.muted));
  }

  soundButton.addEventListener('click', () => {
    allowSound();
    sound.muted = !sound.muted;
    if (game.ready) zz.setMuted(sound.muted);
    showSound(sound.noDevice);
  });

  // ---- Blinking ----
  // Blinking cells drawn steady where the system asks for less motion, unless the button has
  // been used on this device: its choice, remembered where the storage allows, wins.
  const blinkButton = document.getElementById('blink');
  const kBlinkKey = 'zibozabo.blink';
  const lessMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
  const blink = {
    chosen: null,  // 'on' or 'off' once the button has been used
  };
  try {
    blink.chosen = localStorage.getItem(kBlinkKey);
  } catch (error) {
    // Not remembered, then.
  }

  function applyBlink() {
    const steady = blink.chosen !== null ? blink.chosen === 'off' : lessMotion.matches;
    blinkButton.textContent = steady ? 'Clignote : non' : 'Clignote : oui';
    blinkButton.setAttribute('aria-pressed', String(steady));
    if (!game.ready) return;
    zz.setSteady(steady);
    // A wait set without the blink must be set again with it.
    wake();
  }
  lessMotion.addEventListener('change', applyBlink);
  blinkButton.addEventListener('click', () => {
    blink.chosen = blinkButton.getAttribute('aria-pressed') === 'true' ? 'on' : 'off';
    try {
      localStorage.setItem(kBlinkKey, blink.chosen);
    } catch (error) {
      // Kept for this visit alone.
    }
    applyBlink();
    canvas.focus({preventScroll: true});
  });
  applyBlink();

  // ---- Word files ----
  // A teacher's own lists: opened with the button, or carried in the page's address as #mots=
  // and the lists, so that a link gives a class the lists; the game reads and makes the links.
  // Once a list is taken, the address is its link, and the share box (web/share.js) offers it.
  const openButton = document.getElementById('open');
  const fileInput = document.getElementById('word-file');
  const refusal = document.getElementById('refusal');
  const faults = document.getElementById('faults');
  const kAddressKey = 'mots=';
  // The game refuses a file over its limit: it is given one byte more than that to know.
  const kWordFileBytesRead = pageProtocol.maxWordFileBytes + 1;

  // A refusal above the picture, as text, or the notes on a list taken, calmer; none hides it.
  function showFaults(text, notes = false) {
    faults.textContent = text;
    refusal.hidden = text === '';
    refusal.classList.toggle('notes', notes);
    layout();
  }
  document.getElementById('refusal-close').addEventListener('click', () => {
    showFaults('');
    canvas.focus({preventScroll: true});
  });

  // The game's answer to a list handed over: its refusal shown, or the game starts again on the
  // lists at once, and the address becomes their link.
  function listsAnswered(answer, from) {
    showFaults(answer);
    if (answer !== '') return;
    pageParts.listsFrom = from;
    writeButton.textContent = 'Modifier';
    showFaults(zz.wordFileNotes(), true);
    hook.waitingForKey = false;
    wake();
    history.replaceState(null, '', '#' + zz.listsLink());
    shareButton.hidden = false;
    if (pageParts.linkChanged) pageParts.linkChanged();
  }

  // The list the address carries, if it carries one.
  function offerAddressWordFile() {
    const hash = location.hash.slice(1);
    if (hash.startsWith(kAddressKey)) listsAnswered(zz.wordLink(hash), 'link');
  }
  // A link pasted into the address of the page already open. (The one the page opens with is
  // offered before the game's first screen: the host asks for it, zzReady.)
  window.addEventListener('hashchange', () => {
    if (game.ready && !hook.ended) offerAddressWordFile();
  });

  // The share box and the editor are fetched at their first use (the single file has them
  // inside), so that a family's first visit downloads neither: the part `part` of pageParts,
  // which the script sets, is called once it is there.
  const fetching = new Set();
  function withScript(name, part, argument) {
    if (pageParts[part]) {
      pageParts[part](argument);
    } else if (!fetching.has(name)) {
      fetching.add(name);
      const script = document.createElement('script');
      script.src = name;
      // Offline before it was ever fetched: the next click tries again.
      script.onload = script.onerror = () => {
        fetching.delete(name);
        script.remove();
        if (pageParts[part]) pageParts[part](argument);
      };
      document.head.appendChild(script);
    }
  }

  // "Partager": the share box, with its QR code's library.
  const shareButton = document.getElementById('share');
  function openShare() {
    withScript('share.js', 'openShareBox');
  }
  shareButton.addEventListener('click', openShare);

  // The editor: "Écrire une liste", which once lists are taken is "Modifier", on those lists
  // (one button: a phone on its side has room for no more in the bar).
  const writeButton = document.getElementById('write');
  writeButton.addEventListener('click', () => withScript('editor.js', 'openEditor', pageParts.listsFrom !== ''));

  openButton.addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', async () => {
    const file = fileInput.files[0];
    fileInput.value = '';  // the same file chosen again, once changed, is read again
    if (!file || !game.ready || hook.ended) return;
    const bytes = new Uint8Array(await file.slice(0, kWordFileBytesRead).arrayBuffer());
    listsAnswered(zz.wordFile(bytes, file.name), 'file');
    canvas.focus({preventScroll: true});
  });

  // ---- The screen for a screen reader ----
  // The canvas's screen as text beside it, and what changed once the game waits, announced
  // politely (src/hosts/pc/ScreenReading.h). The live region is emptied once its news has been
  // given, so that the page holds the screen's text once. "Relire l'écran" gives the whole
  // screen as news again, and no key of the game is taken for it. As text alone: nothing of
  // the game becomes markup.
  const kNewsHeldMillis = 1000;
  // A live region is heard when it changes: emptied first, the same news is heard again.
  const kNewsGapMillis = 100;
  const screenCopy = document.getElementById('screen-copy');
  const screenNews = document.getElementById('screen-news');
  let newsTimer = 0;
  function announce(news) {
    clearTimeout(newsTimer);
    screenNews.textContent = news;
    newsTimer = setTimeout(() => { screenNews.textContent = ''; }, kNewsHeldMillis);
  }
  function screenReading(text, announcement) {
    screenCopy.textContent = text;
    if (announcement !== '') announce(announcement);
  }
  document.getElementById('reread').addEventListener('click', () => {
    clearTimeout(newsTimer);
    screenNews.textContent = '';
    newsTimer = setTimeout(() => announce(screenCopy.textContent), kNewsGapMillis);
    canvas.focus({preventScroll: true});
  });

  // ---- The end ----
  function showEnd(fatalStop) {
    hook.ended = true;
    document.getElementById('ended-text').textContent = fatalStop
      ? 'Le programme s\u2019est arrêté.'
      : 'La partie est finie. À bientôt !';
    ended.hidden = false;
    document.getElementById('again').focus();
  }
  document.getElementById('again').addEventListener('click', () => location.reload());

  // ---- What the host calls (src/hosts/web/PageCalls.cpp), all of it ----
  Object.assign(Module, {
    zzSleep: sleep,
    zzShown: () => !document.hidden,
    zzWaitingForKey: waitingForKey,
    zzBlit: blit,
    zzHoldBlink: holdBlink,
    zzAudioStart: startAudio,
    zzAudioStop: stopAudio,
    zzCursor: cursorShown,
    zzReady: offerAddressWordFile,
    zzEnded: showEnd,
    zzScreenReading: screenReading,
  });
  // And what emscripten's runtime calls.
  Module.onRuntimeInitialized = () => {
    game.ready = true;
    applyBlink();
    registerWorker();
  };
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.error(text);

  // Offline once loaded, where the page is served over https or from this machine. The single
  // file is offline already, and has no worker beside it. The worker comes once the game is up
  // and the page loaded: it keeps the files the browser has just fetched, without a second
  // download.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext || singleFile) return;
    const register = () => navigator.serviceWorker.register('sw.js').catch(() => {});
    if (document.readyState === 'complete') {
      register();
    } else {
      window.addEventListener('load', register);
    }
  }

  layout();
  canvas.focus({preventScroll: true});
})();
