// The three programs' pages in headless Chromium, compared with the native
// programs run headless: the same trace and the same last picture for the
// same key script, real keys reaching the program and not the browser, the
// speaker in Web Audio, gamepads, files kept across page loads, and bad
// files refused.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { spawnSync } from 'node:child_process';

import { canvasPixels, differingPixels, launchBrowser, nativeDir, openPage, pageUrl, runNative, serveSite,
         traceOf } from './support.mjs';

let site, chromium;
before(async () => {
  site = await serveSite();
  chromium = await launchBrowser();
});
after(async () => {
  await chromium.close();
  site.close();
});

const zetstatBars = 'F10 Enter Enter Enter "165" Enter "172" Enter "158" Enter "180" Enter "169" Enter "175" Enter ' +
  '"162" Enter "171" Enter "168" Enter Enter Enter F10 Right Enter Enter Enter';
const starduelFight = 'wait 40 F5 wait 2 F2 wait 5 down D down KP6 wait 11 up D up KP6 E wait 6 E wait 60';
const cometraidersGame = 'wait 300 Enter wait 400 down Left wait 200 up Left Space wait 300 Space wait 800';

// A browser context of its own: storage (the archive) empty, as on a first visit.
async function freshStorage() {
  return chromium.browser.createBrowserContext();
}

async function waitForPicture(page) {
  await page.waitForFunction(() => typeof pcPage !== 'undefined' && pcPage.pictures.count > 0,
                             { timeout: 20000 });
}

async function fileInPage(page, file) {
  return page.evaluate((f) => {
    try {
      return new TextDecoder().decode(FS.readFile(f));
    } catch (e) {
      return null;
    }
  }, file);
}

describe('each page', () => {
  for (const program of ['zetstat', 'starduel', 'cometraiders']) {
    test(`${program} loads and shows its first picture without console errors`, async () => {
      const page = await openPage(chromium.browser, pageUrl(site, program, {}));
      await waitForPicture(page);
      await new Promise((r) => setTimeout(r, 500));
      assert.deepEqual(page.errors, []);
      assert.match(await page.$eval('#keys', (e) => e.textContent), /F1/);
      await page.close();
    });
  }

  test('the start page links the three programs and shows their pictures', async () => {
    const page = await openPage(chromium.browser, site.url);
    const links = await page.$$eval('.programs a', (as) => as.map((a) => a.getAttribute('href')));
    assert.deepEqual(links, ['zetstat.html', 'starduel.html', 'cometraiders.html']);
    const loaded = await page.$$eval('.programs img', (imgs) => imgs.map((i) => i.complete && i.naturalWidth > 0));
    assert.deepEqual(loaded, [true, true, true]);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('a key script played fast gives the native headless run\'s trace and last picture', () => {
  const cases = [
    ...['vga', 'ega', 'cga', 'hercules'].map((adapter) =>
      ({ program: 'zetstat', keys: zetstatBars, params: { adapter, lang: 'en' } })),
    { program: 'starduel', keys: starduelFight, params: { seed: '7' } },
    { program: 'cometraiders', keys: cometraidersGame, params: { seed: '7' } },
  ];
  for (const c of cases) {
    test(`${c.program} ${Object.values(c.params).join(' ')}`, async () => {
      const args = Object.entries(c.params).flatMap(([k, v]) => ['--' + k, v]);
      const native = runNative(c.program, { keys: c.keys, args });
      const page = await openPage(chromium.browser,
        pageUrl(site, c.program, { ...c.params, keys: c.keys, fast: '1', trace: '1' }));
      const trace = await traceOf(page);
      assert.equal(trace, native.trace);
      assert.ok(native.trace.split('\n').length > 5, 'the native trace has something to compare');
      const exitCode = await page.$eval('#trace', (e) => Number(e.dataset.exitCode));
      assert.equal(exitCode, native.code);
      assert.equal(differingPixels(await canvasPixels(page), native.picture), 0);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

describe('the page\'s keyboard', () => {
  test('real key presses reach zetstat, F1, F3, F10 and F12 included, and none reaches the browser', async () => {
    const page = await openPage(chromium.browser);
    await page.evaluateOnNewDocument(() => {
      // Whether the page kept each key from the browser, looked at once the event is over.
      window.seenKeys = [];
      window.addEventListener('keydown', (e) => setTimeout(() => window.seenKeys.push([e.code, e.defaultPrevented])),
                              true);
    });
    await page.goto(pageUrl(site, 'zetstat', { lang: 'en', trace: '1' }));
    await waitForPicture(page);
    await page.evaluate(() => { window.sameDocument = true; });
    for (const key of ['F1', 'Escape', 'F10', 'Escape', 'F12', 'F5', 'Tab', 'Backspace', 'F3']) {
      await page.keyboard.press(key);
      await new Promise((r) => setTimeout(r, 150));
    }
    const trace = await traceOf(page, 10000);
    const keys = trace.split('\n').filter((l) => l.startsWith('key ')).map((l) => l.slice(4));
    for (const key of ['F1', 'F10', 'F12', 'F3']) assert.ok(keys.includes(key), `${key} in ${keys}`);
    assert.equal(keys.at(-1), 'F3');
    assert.match(trace, /\nexit 0\n$/);
    assert.ok(await page.evaluate(() => window.sameDocument === true), 'F5 did not reload the page');
    const seen = await page.evaluate(() => window.seenKeys);
    assert.ok(seen.length >= 9);
    assert.deepEqual(seen.filter(([, prevented]) => !prevented), []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('recordings', () => {
  test('a session played with real keys, replayed natively from its recording, ends on the same trace and picture',
       async () => {
    const page = await openPage(chromium.browser, pageUrl(site, 'cometraiders', { trace: '1' }));
    await waitForPicture(page);
    const hold = async (key, ms) => {
      await page.keyboard.down(key);
      await new Promise((r) => setTimeout(r, ms));
      await page.keyboard.up(key);
      await new Promise((r) => setTimeout(r, 150));
    };
    await hold('Enter', 100);
    await new Promise((r) => setTimeout(r, 800));
    await hold('ArrowLeft', 300);
    await hold('Space', 80);
    await hold('ArrowRight', 200);
    await hold('Escape', 100);
    await new Promise((r) => setTimeout(r, 500));
    await page.keyboard.down('Control');
    await hold('KeyC', 100);
    await page.keyboard.up('Control');
    const trace = await traceOf(page, 10000);
    assert.match(trace, /\nexit 0\n$/);
    const recording = await fileInPage(page, '/session/recording.keys');
    const native = runNative('cometraiders', { keys: recording });
    assert.equal(native.trace, trace);
    assert.equal(differingPixels(await canvasPixels(page), native.picture), 0);
    await page.close();
  });
});

describe('the speaker', () => {
  test('cometraiders\' tones reach Web Audio at the frequencies of its trace', async () => {
    const page = await openPage(chromium.browser);
    await page.evaluateOnNewDocument(() => {
      window.toneHz = [];
      const create = AudioContext.prototype.createOscillator;
      AudioContext.prototype.createOscillator = function () {
        const oscillator = create.call(this);
        const set = oscillator.frequency.setValueAtTime.bind(oscillator.frequency);
        oscillator.frequency.setValueAtTime = (hz, when) => {
          window.toneHz.push(Math.round(hz));
          return set(hz, when);
        };
        return oscillator;
      };
    });
    await page.goto(pageUrl(site, 'cometraiders', { keys: 'wait 60 ' + cometraidersGame, seed: '7', trace: '1' }));
    await page.click('#picture');  // browsers start a page's sound at a click or key
    const trace = await traceOf(page, 30000);
    const traced = new Set(trace.split('\n').filter((l) => l.startsWith('tone ')).map((l) => Number(l.split(' ')[1])));
    assert.ok(traced.size > 0, 'the game played tones');
    const heard = new Set(await page.evaluate(() => window.toneHz));
    assert.deepEqual([...heard].sort(), [...traced].sort());
    await page.close();
  });

  test('the page\'s audio rests while the speaker is silent and sounds again at the next tone', async () => {
    const page = await openPage(chromium.browser);
    await page.evaluateOnNewDocument(() => {
      // Every audio context the page makes, and the tones set on its oscillators.
      window.contexts = [];
      window.toneHz = [];
      const Original = AudioContext;
      window.AudioContext = class extends Original {
        constructor(...args) {
          super(...args);
          window.contexts.push(this);
        }
        createOscillator() {
          const oscillator = super.createOscillator();
          const set = oscillator.frequency.setValueAtTime.bind(oscillator.frequency);
          oscillator.frequency.setValueAtTime = (hz, when) => {
            window.toneHz.push(Math.round(hz));
            return set(hz, when);
          };
          return oscillator;
        }
      };
    });
    await page.goto(pageUrl(site, 'starduel', {}));
    await waitForPicture(page);
    const key = async (name) => {
      await page.keyboard.down(name);  // held 100 ms: starduel reads keys in its timer tick
      await new Promise((r) => setTimeout(r, 100));
      await page.keyboard.up(name);
      await new Promise((r) => setTimeout(r, 300));
    };
    const state = () => page.evaluate(() => window.contexts.map((c) => c.state).join(' '));
    for (const name of ['F3', 'F4', 'F2']) await key(name);  // a match of two robots: its sounds
    await page.waitForFunction(() => window.toneHz.length > 0, { timeout: 10000 });
    assert.equal(await state(), 'running');
    await key('F7');  // paused: silence
    await page.waitForFunction(() => window.contexts[0].state === 'suspended', { timeout: 5000 });
    const tones = await page.evaluate(() => window.toneHz.length);
    await key('F7');  // on again
    await page.waitForFunction((n) => window.toneHz.length > n, { timeout: 10000 }, tones);
    await page.waitForFunction(() => window.contexts[0].state === 'running', { timeout: 5000 });
    assert.equal(await page.evaluate(() => window.contexts.length), 1);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('gamepads', () => {
  test('a gamepad\'s pad turns starduel\'s left ship as the keyboard\'s A does', async () => {
    const page = await openPage(chromium.browser);
    await page.evaluateOnNewDocument(() => {
      // A test double of the Gamepad API: one standard pad whose buttons the test presses.
      const buttons = Array.from({ length: 17 }, () => ({ pressed: false, value: 0 }));
      window.testPad = { index: 0, id: 'test pad', connected: true, mapping: 'standard', buttons, axes: [0, 0, 0, 0] };
      navigator.getGamepads = () => [window.testPad];
      window.pressPad = (button, pressed) => { buttons[button] = { pressed, value: pressed ? 1 : 0 }; };
    });
    await page.goto(pageUrl(site, 'starduel', {}));
    await waitForPicture(page);
    await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
    const press = async (button, ms) => {
      await page.evaluate((b) => window.pressPad(b, true), button);
      await new Promise((r) => setTimeout(r, ms));
      await page.evaluate((b) => window.pressPad(b, false), button);
      await new Promise((r) => setTimeout(r, 200));
    };
    await press(9, 100);   // Start: a match
    await new Promise((r) => setTimeout(r, 500));
    const before = await canvasPixels(page);
    await press(14, 400);  // the pad's left: turn left
    const recording = await fileInPage(page, '/session/recording.keys');
    assert.match(recording, /down F2\n[^]*up F2\n/);
    assert.match(recording, /down a\n[^]*up a\n/);
    assert.ok(differingPixels(await canvasPixels(page), before) > 0, 'the picture moved');
    await page.close();
  });
});

describe('zetstat\'s files', () => {
  const save = 'F10 Enter Enter Enter "1" Enter "2" Enter "3" Enter "7" Enter Enter Enter ' +
               'F10 Enter Down Down Down Enter "altezze" Enter';
  const load = 'F10 Enter Down Enter "1" Enter F10 Right Enter Enter Enter';

  test('a sample saved by keys typed is kept when the page is reloaded while zetstat still runs', async () => {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pc-native-'));
    runNative('zetstat', { keys: save, args: ['--lang', 'it'], work });
    const native = runNative('zetstat', { keys: load, args: ['--lang', 'it'], work });

    const page = await openPage(await freshStorage(), pageUrl(site, 'zetstat', { lang: 'it' }));
    await waitForPicture(page);
    // The key script's keys, typed on the page's keyboard.
    const names = { Enter: 'Enter', F10: 'F10', Down: 'ArrowDown' };
    for (const token of save.match(/"[^"]*"|\S+/g)) {
      if (token.startsWith('"')) await page.keyboard.type(token.slice(1, -1), { delay: 20 });
      else await page.keyboard.press(names[token]);
      await new Promise((r) => setTimeout(r, 40));
    }
    await new Promise((r) => setTimeout(r, 1000));
    await page.goto(pageUrl(site, 'zetstat', { keys: load, lang: 'it', fast: '1', trace: '1' }));
    assert.equal(await traceOf(page), native.trace);
    fs.rmSync(work, { recursive: true, force: true });
    await page.close();
  });

  test('a sample saved is there after the page is reloaded, with the same figures', async () => {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pc-native-'));
    runNative('zetstat', { keys: save, args: ['--lang', 'it'], work });
    const native = runNative('zetstat', { keys: load, args: ['--lang', 'it'], work });
    assert.match(native.trace, /altezze/);

    const page = await openPage(await freshStorage(), pageUrl(site, 'zetstat', { keys: save, lang: 'it', fast: '1', trace: '1' }));
    await traceOf(page);
    await page.goto(pageUrl(site, 'zetstat', { keys: load, lang: 'it', fast: '1', trace: '1' }));
    assert.equal(await traceOf(page), native.trace);
    // The Download button hands over the archive as the native program wrote it.
    const archive = await page.evaluate(() => Array.from(PcFiles.readIfThere('/persist/zetstat/DATISTAT.ZET')));
    assert.deepEqual(Buffer.from(archive), fs.readFileSync(path.join(work, 'data/zetstat/DATISTAT.ZET')));
    await page.close();
  });

  test('a CSV imported and exported in the page is what zetstat-archive gives, and bad files change nothing', async () => {
    const save = 'F10 Enter Enter Enter "4" Enter "8" Enter "15" Enter Enter Enter ' +
                 'F10 Enter Down Down Down Enter "pesi" Enter';
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pc-csv-'));
    const archive = path.join(work, 'data/zetstat/DATISTAT.ZET');
    const tool = (...args) => spawnSync(path.join(nativeDir, 'zetstat/archive_tool/zetstat-archive'),
                                        [...args, '--archive', archive], { cwd: work, encoding: 'utf8' });
    runNative('zetstat', { keys: save, args: ['--lang', 'it'], work });
    assert.equal(tool('export', 'pesi', '-o', 'pesi.csv').status, 0);
    assert.equal(tool('import', 'copia', 'pesi.csv').status, 0);
    assert.equal(tool('export', 'copia', '-o', 'copia.csv').status, 0);
    const nativeArchive = fs.readFileSync(archive);

    const page = await openPage(await freshStorage(), pageUrl(site, 'zetstat', { keys: save, lang: 'it', fast: '1', trace: '1' }));
    await traceOf(page);
    const downloads = path.join(work, 'downloads');
    const cdp = await page.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior',
                   { behavior: 'allow', downloadPath: downloads, browserContextId: page.browserContext().id });
    const archiveInPage = () => page.evaluate(() => Array.from(PcFiles.readIfThere('/persist/zetstat/DATISTAT.ZET')));
    const before = await archiveInPage();
    // Bad files first: each gets a message, the archive stays as it was.
    const large = path.join(work, 'large.csv');
    fs.writeFileSync(large, Buffer.alloc(50 * 1024 * 1024, 0x31));
    const junk = path.join(work, 'junk.csv');
    fs.writeFileSync(junk, Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 7919 + 13) & 0xFF)));
    await page.type('#record-name', 'copia');
    for (const file of [large, junk]) {
      await page.evaluate(() => { document.getElementById('message').hidden = true; });
      await (await page.$('#import-csv')).uploadFile(file);
      await page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: 10000 });
      assert.deepEqual(await archiveInPage(), before);
    }
    await (await page.$('#import-csv')).uploadFile(path.join(work, 'pesi.csv'));
    await page.waitForFunction((n) => PcFiles.readIfThere('/persist/zetstat/DATISTAT.ZET').length !== n, {},
                               before.length);
    assert.deepEqual(Buffer.from(await archiveInPage()), nativeArchive);
    await page.click('#export-csv');
    const exported = path.join(downloads, 'copia.csv');
    for (let i = 0; i < 100 && !fs.existsSync(exported); ++i) await new Promise((r) => setTimeout(r, 100));
    assert.equal(fs.readFileSync(exported, 'utf8'), fs.readFileSync(path.join(work, 'copia.csv'), 'utf8'));
    fs.rmSync(work, { recursive: true, force: true });
    await page.close();
  });

  test('a recording too large or not a key script gets a message and changes nothing', async () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pc-upload-'));
    const large = path.join(dir, 'large.keys');
    fs.writeFileSync(large, Buffer.alloc(50 * 1024 * 1024, 0x41));
    const junk = path.join(dir, 'junk.keys');
    fs.writeFileSync(junk, Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 7919) & 0xFF)));
    const page = await openPage(chromium.browser, pageUrl(site, 'starduel', {}));
    await waitForPicture(page);
    await page.evaluate(() => { window.sameDocument = true; });
    for (const [file, said] of [[large, /too large/], [junk, /not a key script/]]) {
      const input = await page.$('#play-recording');
      await input.uploadFile(file);
      await page.waitForFunction(() => !document.getElementById('message').hidden);
      assert.match(await page.$eval('#message', (e) => e.textContent), said);
      assert.ok(await page.evaluate(() => window.sameDocument === true));
      assert.equal(await page.evaluate(() => sessionStorage.length), 0);
      await page.evaluate(() => { document.getElementById('message').hidden = true; });
    }
    fs.rmSync(dir, { recursive: true, force: true });
    await page.close();
  });
});
