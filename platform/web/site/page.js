'use strict';
// The page around a program: reads the test contract from the address
// (keys=, fast=1, seed=, adapter=, lang=, trace=1), starts the program with
// the same options as its command line, and answers the host's calls
// (platform/web/page_bridge.cpp): the picture, the waits, the input, the
// speaker, the files, the end.
const PcPage = (() => {
  const program = document.body.dataset.program;
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('picture');
  // Desynchronized: each drawing goes to the screen by itself, without the
  // browser making a new frame of the whole page for it (which, at 60 pictures
  // a second, cost more than the program).
  const context = canvas.getContext('2d', { alpha: false, desynchronized: true });

  function message(text) {
    const m = document.getElementById('message');
    m.textContent = m.hidden ? text : m.textContent + '\n' + text;
    m.hidden = false;
  }

  // The program's command line from the address.
  function commandLine() {
    const args = [];
    if (params.get('fast') === '1') args.push('--headless');
    for (const name of ['seed', 'adapter', 'lang']) {
      if (params.has(name)) args.push('--' + name, params.get(name));
    }
    if (params.get('trace') === '1') args.push('--trace', '/session/trace');
    if (keyScript() !== null) args.push('--keys', '/session/keys');
    args.push('--record', '/session/recording.keys');
    return args;
  }

  // keys= in the address, else a recording picked to play as a demo.
  let demo = sessionStorage.getItem('pc-demo-' + program);
  sessionStorage.removeItem('pc-demo-' + program);
  function keyScript() {
    return params.has('keys') ? params.get('keys') : demo;
  }

  // The browser's language, as a Linux environment names it ("en_GB").
  function environmentLanguage() {
    const l = navigator.language || '';
    return l ? l.replace('-', '_') + '.UTF-8' : '';
  }

  // --- waiting ----------------------------------------------------------------
  let wake = null;
  const channel = new MessageChannel();
  channel.port1.onmessage = () => wake && wake();
  PcInput.onArrival(() => wake && wake());
  function wait(ms) {
    if (PcInput.padsConnected()) ms = ms < 0 ? 16 : Math.min(ms, 16);
    return new Promise((resolve) => {
      let timer = 0;
      wake = () => {
        wake = null;
        clearTimeout(timer);
        resolve();
      };
      if (ms === 0) channel.port2.postMessage(0);
      else if (ms > 0) timer = setTimeout(wake, ms);
    });
  }

  // --- the picture ----------------------------------------------------------------
  const pictures = { count: 0, firstMs: 0 };
  // Areas of the picture, their RGBA pixels one after another in `buffer`
  // (the program's memory) from `offset`; `areas` holds x, y, width, height of
  // each. Only what changed is drawn, where it changed.
  function showPicture(width, height, buffer, offset, areas) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    for (let i = 0; i < areas.length; i += 4) {
      const w = areas[i + 2], h = areas[i + 3];
      const pixels = new Uint8ClampedArray(buffer, offset, w * h * 4);
      context.putImageData(new ImageData(pixels, w, h), areas[i], areas[i + 1]);
      offset += w * h * 4;
    }
    // Counted for whoever watches the page (tests, measurements), outside the
    // document: changing it would have the browser look at the page again.
    if (++pictures.count === 1) pictures.firstMs = performance.now();
  }

  // The picture as seen: 4:3, each row the nearest picture row.
  function pictureAsSeen() {
    const seen = document.createElement('canvas');
    seen.width = canvas.width;
    seen.height = Math.round(canvas.width * 3 / 4);
    const c = seen.getContext('2d');
    c.imageSmoothingEnabled = false;
    c.drawImage(canvas, 0, 0, seen.width, seen.height);
    return seen;
  }

  function toggleFullscreen() {
    const screen = document.getElementById('screen');
    if (document.fullscreenElement) document.exitFullscreen();
    else if (screen.requestFullscreen) screen.requestFullscreen().catch(() => message('This browser refused full screen.'));
  }

  // --- the end ----------------------------------------------------------------
  // The program has ended; its trace (trace=1) goes into <pre id="trace">.
  function programEnded(code) {
    if (params.get('trace') !== '1') return;
    const bytes = PcFiles.readIfThere('/session/trace');
    const pre = document.createElement('pre');
    pre.id = 'trace';
    pre.textContent = bytes ? new TextDecoder().decode(bytes) : '';
    pre.dataset.exitCode = String(code);
    document.body.appendChild(pre);
  }

  function sessionOver(code) {
    PcInput.stop();
    const ended = document.getElementById('ended');
    document.getElementById('ended-text').textContent = `${program} has ended (exit code ${code}).`;
    ended.hidden = false;
    ended.dataset.exitCode = String(code);
  }

  // --- the page's buttons ----------------------------------------------------------------
  function wireButtons() {
    // A button clicked gives the keyboard back to the program.
    document.addEventListener('click', (e) => {
      const b = e.target.closest('button');
      if (b) b.blur();
    });
    document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
    document.getElementById('picture-button').addEventListener('click', () => {
      pictureAsSeen().toBlob((blob) => PcFiles.download(program + '.png', blob, 'image/png'), 'image/png');
    });
    document.getElementById('recording-button').addEventListener('click', () => {
      const bytes = PcFiles.readIfThere('/session/recording.keys');
      if (bytes) PcFiles.download(program + '.keys', bytes, 'text/plain');
      else message('Nothing has been recorded yet.');
    });
    document.getElementById('play-recording').addEventListener('change', async (e) => {
      const file = e.target.files[0];
      e.target.value = '';
      if (!file) return;
      const bytes = await PcFiles.readPicked(file);
      if (!bytes) return;
      const text = new TextDecoder('utf-8', { fatal: false }).decode(bytes);
      if (text.includes('\0')) {
        message(`${file.name} is not a key script.`);
        return;
      }
      sessionStorage.setItem('pc-demo-' + program, text);
      location.search = '';
    });
    const mute = document.getElementById('mute');
    const showMute = () => {
      mute.textContent = PcAudio.muted() ? 'Sound off' : 'Sound on';
      mute.setAttribute('aria-pressed', String(PcAudio.muted()));
    };
    showMute();
    mute.addEventListener('click', () => {
      PcAudio.start();
      PcAudio.toggleMute();
      showMute();
    });
    const volume = document.getElementById('volume');
    volume.value = String(PcAudio.volume());
    volume.addEventListener('input', () => PcAudio.setVolume(Number(volume.value)));
    volume.addEventListener('change', () => volume.blur());
    document.getElementById('again').addEventListener('click', () => location.reload());
    if (program === 'zetstat') {
      document.getElementById('archive').hidden = false;
      document.getElementById('archive-download').addEventListener('click', () => {
        const bytes = PcFiles.readIfThere(PcFiles.persistent + '/zetstat/DATISTAT.ZET');
        if (bytes) PcFiles.download('DATISTAT.ZET', bytes, 'application/octet-stream');
        else message('The archive is still empty: nothing has been saved in this browser.');
      });
      PcArchive.wire();
    }
    canvas.addEventListener('pointerdown', () => PcAudio.start());
    PcInput.buildOnScreenKeys(document.getElementById('onscreen-keys'));
  }

  wireButtons();
  window.Module = {
    arguments: commandLine(),
    preRun: [() => PcFiles.prepare(program, environmentLanguage(), keyScript())],
    print: (line) => console.log(line),
    printErr: (line) => message(line),
  };

  return {
    program,
    // The pictures drawn so far, and the page's time of the first.
    pictures,
    message,
    toggleFullscreen,
    // The host's calls.
    showPicture,
    wait,
    takeInput: () => PcInput.take(),
    speaker: (atMs, hz) => PcAudio.set(atMs, hz),
    showStatus: (status) => { document.title = status ? `${program} - ${status}` : program; },
    describe: (keysHelp) => { document.getElementById('keys').textContent = keysHelp.replace(/^ {2}/gm, ''); },
    saveFiles: () => PcFiles.save(),
    // [page time, tick count] every 256 ticks: the first and the latest.
    ticks: [],
    ticked(count) {
      const mark = [performance.now(), count];
      if (this.ticks.length < 2) this.ticks.push(mark);
      else this.ticks[1] = mark;
    },
    programEnded,
    sessionOver,
  };
})();
// The name the host calls the page by.
const pcPage = PcPage;
