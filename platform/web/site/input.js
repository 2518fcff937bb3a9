'use strict';
// The program's input from the page: the keyboard (by key position), the
// on-screen keys and gamepads, queued for the host to take. While the program
// runs, the keys it may use do not reach the browser (F1, F3, F5, F10, Tab,
// Backspace, Alt ...); a few Ctrl shortcuts stay the browser's, and some
// (Ctrl+W, Ctrl+T, Ctrl+N) browsers never give a page at all.
const PcInput = (() => {
  const queue = [];
  const held = new Set();
  let arrived = () => {};
  let active = true;
  const browserShortcuts = new Set(['KeyR', 'KeyL', 'KeyT', 'KeyW', 'KeyN', 'KeyQ', 'Tab', 'PageUp', 'PageDown']);
  const KEY_DOWN = 1, KEY_UP = 2, PAD_BUTTON = 4, PAD_AXIS = 5, PAD_GONE = 6;

  function push(event) {
    queue.push(event);
    PcAudio.start();
    arrived();
  }

  // The character a key typed in the user's layout, 0 for none.
  function typed(e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return 0;
    const chars = [...e.key];
    return chars.length === 1 ? chars[0].codePointAt(0) : 0;
  }

  function forProgram(e) {
    const t = e.target;
    return !(t instanceof HTMLInputElement || t instanceof HTMLTextAreaElement || t instanceof HTMLSelectElement);
  }

  function key(e, down) {
    if (!active || !forProgram(e) || e.metaKey) return;
    if (e.ctrlKey && !e.altKey && browserShortcuts.has(e.code)) return;
    e.preventDefault();
    e.stopPropagation();
    if (e.altKey && e.code === 'Enter') {
      if (down && !e.repeat) PcPage.toggleFullscreen();
      return;
    }
    if (down) held.add(e.code);
    else if (!held.delete(e.code)) return;
    push({ type: down ? KEY_DOWN : KEY_UP, code: e.code, character: down ? typed(e) : 0,
           numLock: e.getModifierState('NumLock') });
  }
  window.addEventListener('keydown', (e) => key(e, true), true);
  window.addEventListener('keyup', (e) => key(e, false), true);
  // Keys held when the page loses focus go up, as a window's do.
  window.addEventListener('blur', () => {
    for (const code of held) push({ type: KEY_UP, code });
    held.clear();
  });

  // The keys a laptop or a phone lacks, by their key script names.
  const onScreen = ['Esc', 'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'F12',
                    'ScrollLock', 'Tab', 'Backspace', 'Enter', 'Space', 'Left', 'Up', 'Down', 'Right'];
  function buildOnScreenKeys(container) {
    for (const name of onScreen) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = name;
      button.dataset.key = name;
      let down = false;
      const release = () => {
        if (!down) return;
        down = false;
        push({ type: KEY_UP, code: name, byName: true });
      };
      button.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        down = true;
        push({ type: KEY_DOWN, code: name, byName: true });
      });
      button.addEventListener('pointerup', release);
      button.addEventListener('pointercancel', release);
      button.addEventListener('pointerleave', release);
      container.appendChild(button);
    }
  }

  // Gamepads with the standard mapping, as the window's controllers: the
  // first two connected are pad 1 and pad 2.
  const padButtons = { 0: 'a', 1: 'b', 2: 'x', 3: 'y', 4: 'lb', 5: 'rb', 6: 'lt', 7: 'rt', 8: 'back', 9: 'start',
                       12: 'up', 13: 'down', 14: 'left', 15: 'right' };
  const pads = [];  // pads[0], pads[1]: { id, buttons, axes }
  let lastPoll = 0;
  let padsSeen = false;
  function pollPads() {
    // Until a pad has been connected there is nothing to read, and reading
    // would keep the browser polling for pads.
    const now = performance.now();
    if (!padsSeen || now - lastPoll < 8 || !navigator.getGamepads) return;
    lastPoll = now;
    const connected = [...navigator.getGamepads()].filter((p) => p && p.connected).slice(0, 2);
    for (let slot = 0; slot < 2; ++slot) {
      const pad = connected.find((p) => pads[slot] && pads[slot].id === p.index) ||
                  connected.find((p) => !pads.some((s) => s && s.id === p.index));
      if (!pad) {
        if (pads[slot]) queue.push({ type: PAD_GONE, pad: slot + 1 });
        pads[slot] = null;
        continue;
      }
      const state = pads[slot] || (pads[slot] = { id: pad.index, buttons: {}, axes: [0, 0] });
      for (const [index, name] of Object.entries(padButtons)) {
        const b = pad.buttons[index];
        const pressed = Boolean(b && (b.pressed || b.value > 0.5));
        if (pressed === Boolean(state.buttons[index])) continue;
        state.buttons[index] = pressed;
        queue.push({ type: PAD_BUTTON, pad: slot + 1, code: name, value: pressed ? 1 : 0 });
      }
      for (const axis of [0, 1]) {
        const value = Math.round(Math.max(-1, Math.min(1, pad.axes[axis] || 0)) * 32767);
        if (value === state.axes[axis]) continue;
        state.axes[axis] = value;
        queue.push({ type: PAD_AXIS, pad: slot + 1, code: String(axis), value });
      }
    }
  }

  window.addEventListener('gamepadconnected', () => { padsSeen = true; arrived(); });

  return {
    // The next event, or null.
    take() {
      if (queue.length === 0) pollPads();
      return queue.length ? queue.shift() : null;
    },
    onArrival(callback) { arrived = callback; },
    // Gamepads are read by looking, not told: while one is there, waits look often.
    padsConnected() { return padsSeen; },
    stop() { active = false; },
    buildOnScreenKeys,
  };
})();
