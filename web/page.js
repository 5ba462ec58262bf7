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
    // The game's next `samples` samples, valid until the next call.
    audioFill: (samples) => {
      const address = Module._zz_audio_fill(samples);
      return new Float32Array(Module.HEAPF32.buffer, address, samples);
    },
    setMuted: (muted) => Module._zz_set_muted(muted ? 1 : 0),
    setSteady: (steady) => Module._zz_set_steady(steady ? 1 : 0),
  };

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
    soundState: () => (sound.muted ? 'muted' : sound.context === null ? 'waiting' : 'on'),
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
    } else if (sleeper.resume !== null && sleeper.dueMillis >= 0) {
      arm(Math.max(Math.ceil(sleeper.dueMillis - performance.now()), 0));
    }
  });

  function wake() {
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
    });
  }

  function waitingForKey() {
    hook.waitingForKey = true;
    if (hook.menuAtMillis === null) hook.menuAtMillis = performance.now();
  }

  // ---- The picture ----
  // The host's RGBA picture, seen in place: the changed rectangle alone is put on the canvas,
  // with nothing allocated or copied on the way. A grown memory is a new buffer, so a new view.
  const picture = {
    address: 0,
    image: null,
  };
  function blit(address, x, y, width, height) {
    if (picture.image === null || picture.address !== address ||
        picture.image.data.buffer !== Module.HEAPU8.buffer) {
      const size = canvas.width * canvas.height * 4;
      const bytes = new Uint8ClampedArray(Module.HEAPU8.buffer, address, size);
      picture.image = new ImageData(bytes, canvas.width, canvas.height);
      picture.address = address;
    }
    context.putImageData(picture.image, 0, 0, x, y, width, height);
  }

  // The PC's 320x200 picture at its monitor's 4:3 shape, as large as the page allows. Where a
  // whole multiple of 320x240 device pixels comes near that size it is taken, as in the window,
  // so every PC pixel has the same width; on a small screen size matters more.
  function layout() {
    const width = stage.clientWidth;
    const height = stage.clientHeight;
    let shown = Math.max(Math.min(width, (height * 4) / 3), 1);
    const ratio = window.devicePixelRatio || 1;
    const whole = (Math.floor((shown * ratio) / 320) * 320) / ratio;
    if (whole >= shown * 0.85) shown = whole;
    canvas.style.width = shown + 'px';
    canvas.style.height = (shown * 3) / 4 + 'px';
  }
  window.addEventListener('resize', layout);
  new ResizeObserver(layout).observe(stage);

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

  window.addEventListener('keydown', (event) => {
    if (event.isComposing) return;
    allowSound();
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    const modifiers = (event.shiftKey ? pageProtocol.shiftBit : 0) |
                      (event.ctrlKey ? pageProtocol.ctrlBit : 0) |
                      (event.altKey ? pageProtocol.altBit : 0) |
                      (altGraph ? pageProtocol.altGraphBit : 0);
    if (sendKey(event.key, modifiers, event.code)) event.preventDefault();
  });

  // The page takes the keys back on a click or a touch anywhere.
  document.addEventListener('pointerdown', () => canvas.focus({preventScroll: true}));

  // ---- The on-screen keyboard ----
  // [label, key, class, modifiers]; letters go as typed without Shift, and the game's Caps Lock
  // makes them capitals.
  const rows = [
    '1234567890'.split('').map((c) => [c, c]),
    'AZERTYUIOP'.split('').map((c) => [c, c.toLowerCase()]),
    'QSDFGHJKLM'.split('').map((c) => [c, c.toLowerCase()]),
    [['Corriger', 'F1', 'wide f1']].concat('WXCVBN'.split('').map((c) => [c, c.toLowerCase()]),
                                           [['Abandon', 'F2', 'wide f2']]),
    [['Espace', ' ', 'wide'], ['Entrée', 'Enter', 'wide enter']],
    // The name entry's editing keys.
    [['⌫', 'Backspace', 'edit'], ['◀', 'ArrowLeft', 'edit'], ['▶', 'ArrowRight', 'edit'],
     ['Fin', 'End', 'edit'], ['Suppr', 'Delete', 'edit']],
    [['Inser', 'Insert', 'edit'], ['Tab', 'Tab', 'edit'],
     ['Ctrl+Fin', 'End', 'edit', pageProtocol.ctrlBit], ['Échap', 'Escape', 'edit']],
  ];
  for (const keys of rows) {
    const row = document.createElement('div');
    row.className = 'row';
    // (No destructuring here: emscripten's minifier of this version mangles it.)
    for (const entry of keys) {
      const label = entry[0];
      const key = entry[1];
      const kind = entry[2];
      const modifiers = entry[3] || 0;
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
      row.appendChild(button);
    }
    pad.appendChild(row);
  }
  const touch = navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches;
  pad.hidden = !touch;
  keysButton.addEventListener('click', () => {
    pad.hidden = !pad.hidden;
    layout();
  });

  // ---- Sound ----
  // The browser allows sound after a key or a touch: the first one makes the audio context.
  // The game's samples come from the host (zz.audioFill), a block at a time.
  const sound = {
    context: null,
    node: null,
    muted: false,
  };

  function allowSound() {
    if (sound.context !== null || !window.AudioContext) return;
    try {
      sound.context = new AudioContext({sampleRate: pageProtocol.sampleRateHz,
                                        latencyHint: 'interactive'});
    } catch (error) {
      sound.context = new AudioContext();
    }
    sound.node = sound.context.createScriptProcessor(pageProtocol.audioBlockSamples, 0, 1);
    sound.node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      out.set(zz.audioFill(out.length));
    };
    // Resting until the game has a tone to play.
    sound.context.suspend();
  }

  function startAudio() {
    if (sound.context === null || sound.muted) return false;
    sound.node.connect(sound.context.destination);
    sound.context.resume();
    return true;
  }

  function stopAudio() {
    if (sound.context === null) return;
    sound.node.disconnect();
    sound.context.suspend();
  }

  soundButton.addEventListener('click', () => {
    allowSound();
    sound.muted = !sound.muted;
    if (game.ready) zz.setMuted(sound.muted);
    soundButton.textContent = sound.muted ? 'Son : coupé' : 'Son : oui';
    soundButton.setAttribute('aria-pressed', String(sound.muted));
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
  // A teacher's own lists: opened with the button, or carried in the page's address as
  // #mots= and the file's bytes in base64url, so that a link gives a class the lists. Once a
  // file opened with the button is taken, the address is its link.
  const openButton = document.getElementById('open');
  const fileInput = document.getElementById('word-file');
  const refusal = document.getElementById('refusal');
  const faults = document.getElementById('faults');
  const kAddressKey = 'mots=';
  const kLinkName = 'lien / link';
  // The game refuses a file over its limit: it is given one byte more than that to know.
  const kWordFileBytesRead = pageProtocol.maxWordFileBytes + 1;

  // A refusal above the picture, as text; none hides it.
  function showFaults(text) {
    faults.textContent = text;
    refusal.hidden = text === '';
  }
  document.getElementById('refusal-close').addEventListener('click', () => {
    showFaults('');
    canvas.focus({preventScroll: true});
  });

  // Hands a word file to the game; true when its lists were taken, and the game starts again
  // on them at once.
  function offerWordFile(bytes, name) {
    const refusal = zz.wordFile(bytes, name);
    showFaults(refusal);
    if (refusal !== '') return false;
    hook.waitingForKey = false;
    wake();
    return true;
  }

  function base64url(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  // The list the address carries, if it carries one.
  function offerAddressWordFile() {
    const hash = location.hash.slice(1);
    if (!hash.startsWith(kAddressKey)) return;
    let bytes = null;
    try {
      const text = decodeURIComponent(hash.slice(kAddressKey.length));
      const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
      bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    } catch (error) {
      showFaults(kLinkName + ' : abîmé, ce n\u2019est pas une liste de mots / damaged, not a word list\n');
      return;
    }
    offerWordFile(bytes.subarray(0, kWordFileBytesRead), kLinkName);
  }
  // A link pasted into the address of the page already open. (The one the page opens with is
  // offered before the game's first screen: the host asks for it, zzReady.)
  window.addEventListener('hashchange', () => {
    if (game.ready && !hook.ended) offerAddressWordFile();
  });

  openButton.addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', async () => {
    const file = fileInput.files[0];
    fileInput.value = '';  // the same file chosen again, once changed, is read again
    if (!file || !game.ready || hook.ended) return;
    const bytes = new Uint8Array(await file.slice(0, kWordFileBytesRead).arrayBuffer());
    if (offerWordFile(bytes, file.name)) {
      history.replaceState(null, '', '#' + kAddressKey + base64url(bytes));
    }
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
    zzAudioStart: startAudio,
    zzAudioStop: stopAudio,
    zzReady: offerAddressWordFile,
    zzEnded: showEnd,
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
