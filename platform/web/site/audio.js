'use strict';
// The PC speaker through Web Audio: one square-wave oscillator whose frequency
// and loudness change at the moments the program changed the speaker. Browsers
// let a page sound only after the user pressed a key or clicked: start() is
// called then.
const PcAudio = (() => {
  let context = null, oscillator = null, gain = null;
  let volume = Number(localStorage.getItem('pc-volume') ?? 50);
  let muted = localStorage.getItem('pc-mute') === 'yes';
  let hz = 0;
  // Volume 50 sounds as loud as the window's speaker at its default.
  const loudness = () => (muted ? 0 : 0.24 * volume / 100);

  function start() {
    if (context) {
      if (context.state === 'suspended') context.resume();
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

  // The speaker sounds `newHz` (0: silence) from the page's time `atMs` on.
  function set(atMs, newHz) {
    hz = newHz;
    if (!context) return;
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
