// The test page's part of the hook (build-web/test-page/ alone), after web/page.js: how the
// game kept pace, what its keyboard took and what its sound made, for the page's tests. It calls
// the test page's own exports (src/hosts/web/PageTestExports.cpp, whose table names them).
(function () {
  'use strict';

  const hook = window.zibozabo;
  Object.assign(hook, {
    // The game's clock, the tones it has started and when the last ends (milliseconds), and
    // the keys its keyboard took.
    clockMillis: () => Module._zz_clock_millis(),
    tonesStarted: () => Module._zz_tones_started(),
    lastToneEndMillis: () => Module._zz_last_tone_end_millis(),
    keysKept: () => Module._zz_keys_kept(),
    // What the sound's stream is given and makes, from now on, up to `samples` samples;
    // soundCapture() gives the events as text and the samples as base64 float32 bytes.
    captureSound: (samples) => Module._zz_capture_sound(samples),
    soundCapture: () => {
      const count = Module._zz_captured_sample_count();
      const bytes = new Uint8Array(Module.HEAPU8.buffer, Module._zz_captured_samples(), count * 4);
      let text = '';
      for (let i = 0; i < bytes.length; ++i) text += String.fromCharCode(bytes[i]);
      return {events: Module.UTF8ToString(Module._zz_captured_events()), samples: btoa(text)};
    },
    // How many of the samples the page's audio has played were not silence.
    heardSamples: 0,
  });

  // The samples are counted as the page hands them to the browser: each block it sends its
  // worklet's processor, and, where it has no worklet, each block a ScriptProcessorNode's
  // handler has filled. `soundNode` says which of the two plays.
  hook.soundNode = '';
  const count = (samples, node) => {
    hook.soundNode = node;
    for (let i = 0; i < samples.length; ++i) {
      if (samples[i] !== 0) hook.heardSamples += 1;
    }
  };
  const post = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (message, ...rest) {
    if (message && message.samples instanceof Float32Array) count(message.samples, 'worklet');
    return post.call(this, message, ...rest);
  };
  if (!window.ScriptProcessorNode) return;
  const handler = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', {
    configurable: true,
    enumerable: handler.enumerable,
    get: handler.get,
    set(play) {
      handler.set.call(this, (event) => {
        play(event);
        count(event.outputBuffer.getChannelData(0), 'script');
      });
    },
  });
})();
