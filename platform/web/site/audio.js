'use strict';
// The PC speaker through Web Audio: one square-wave oscillator whose frequency
// and loudness change at the moments the program changed the speaker. Browsers
// let a page sound only after the user pressed a key or clicked: start() is
// called then. While the speaker is silent the audio context rests
// (suspended), as the window closes its audio device: a running context costs
// the page a wake-up every few milliseconds even when it plays nothing.
const PcAudio = (() => {
  let context = null, oscillator = null, gain = null;
  let volume = Number(localStorage.getItem('pc-volume') ?? 50);
  let muted = localStorage.getItem('pc-mute') === 'yes';
  let hz = 0;
  // The context rests once the speaker has been silent this long.
  const REST_AFTER_MS = 1000;
  let silentSince = 0;   // the page's time of the last change to silence
  let restTimer = 0;
  let resting = false;   // suspended by the page, not by the browser
  // Volume 50 sounds as loud as the window's speaker at its default.
  const loudness = () => (muted ? 0 : 0.24 * volume / 100);

  function start() {
    if (context) {
      // Suspended by the browser until now (its autoplay rules): a key or a
      // click lets it run. A context resting in a silence stays so.
      if (context.state === 'suspended' && !resting) context.resume();
      return;
    }
    if (!window.AudioContext) return;
    context = new AudioContext();
    oscillator = context.createOscillator();
    oscillator.type = 'square';
    gain = context.createGain();
    gain.gain.value = 0;
    oscillator.connect(gain).connect(context.destination);
    oscillator.start();
    set(0, hz);
  }

  function restWhenSilent() {
    restTimer = 0;
    if (hz > 0 || !context || resting) return;
    const left = silentSince + REST_AFTER_MS - performance.now();
    if (left > 0) {
      restTimer = setTimeout(restWhenSilent, left);
      return;
    }
    resting = true;
    context.suspend();
  }

  // The speaker sounds `newHz` (0: silence) from the page's time `atMs` on.
  function set(atMs, newHz) {
    const wasSilent = hz === 0;
    hz = newHz;
    if (!context) return;
    if (newHz > 0 && resting) {
      resting = false;
      context.resume();
    }
    if (newHz === 0) {
      if (!wasSilent || !silentSince) silentSince = Math.max(atMs, performance.now());
      if (!restTimer) restTimer = setTimeout(restWhenSilent, REST_AFTER_MS);
    }
    const when = context.currentTime + Math.max(0, (atMs - performance.now()) / 1000);
    if (newHz > 0) oscillator.frequency.setValueAtTime(newHz, when);
    gain.gain.setValueAtTime(newHz > 0 ? loudness() : 0, when);
  }

  function setVolume(value) {
    volume = value;
    localStorage.setItem('pc-volume', String(value));
    set(0, hz);
  }
  function toggleMute() {
    muted = !muted;
    localStorage.setItem('pc-mute', muted ? 'yes' : 'no');
    set(0, hz);
    return muted;
  }
  return { start, set, setVolume, toggleMute, volume: () => volume, muted: () => muted };
})();
