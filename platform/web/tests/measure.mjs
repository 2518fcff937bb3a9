// Measures the pages in headless Chromium (docs/performance.md, "In a
// browser"): start to first picture, the renderer's CPU while a program waits
// and while a game plays, and the tick rate over 60 s. A measurement, not a
// test: run it by hand on a quiet machine.
//   node platform/web/tests/measure.mjs
import fs from 'node:fs';

import { launchBrowser, openPage, pageUrl, serveSite } from './support.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The scheduler run time (ns) of every thread of Chromium's renderer processes.
function rendererRunTime(browserPid) {
  const parent = {}, cmdline = {};
  for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      parent[pid] = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1];
      cmdline[pid] = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
    } catch {
      // a process that ended meanwhile
    }
  }
  const descends = (pid) => {
    for (let p = pid; p && p !== '0' && p !== '1'; p = parent[p]) if (p === String(browserPid)) return true;
    return false;
  };
  let total = 0;
  for (const pid of Object.keys(cmdline)) {
    if (!cmdline[pid].includes('--type=renderer') || !descends(pid)) continue;
    for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
      try {
        total += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      } catch {
        // a thread that ended meanwhile
      }
    }
  }
  return total;
}

async function cpuOver(chromium, seconds) {
  const start = rendererRunTime(chromium.browser.process().pid);
  await sleep(seconds * 1000);
  return (rendererRunTime(chromium.browser.process().pid) - start) / (seconds * 1e9) * 100;
}

const site = await serveSite();
const states = {
  zetstat: { still: [], playing: null },
  starduel: { still: ['F7'], playing: ['F3', 'F4', 'F2'] },  // paused menu; robots against each other
  cometraiders: { still: [], playing: ['Enter'] },
};
for (const [program, keys] of Object.entries(states)) {
  const firsts = [];
  for (let i = 0; i < 3; ++i) {
    const chromium = await launchBrowser();
    const page = await openPage(chromium.browser, pageUrl(site, program, {}));
    await page.waitForFunction(() => document.getElementById('picture').dataset.firstPictureMs, { timeout: 20000 });
    firsts.push(Number(await page.$eval('#picture', (c) => c.dataset.firstPictureMs)));
    await chromium.close();
  }
  const chromium = await launchBrowser();
  const page = await openPage(chromium.browser, pageUrl(site, program, {}));
  await sleep(2000);
  for (const k of keys.still) await page.keyboard.press(k);
  await sleep(1000);
  const still = await cpuOver(chromium, 10);
  let playing = null, rate = null;
  if (keys.playing) {
    for (const k of keys.playing) {
      await page.keyboard.down(k);
      await sleep(100);
      await page.keyboard.up(k);
      await sleep(300);
    }
    await sleep(2000);
    await page.evaluate(() => { pcPage.ticks.length = 0; });
    playing = await cpuOver(chromium, 60);
    const [[t0, c0], [t1, c1]] = await page.evaluate(() => pcPage.ticks);
    rate = (c1 - c0) / ((t1 - t0) / 1000);
  }
  console.log(`${program}: first picture ${firsts.map((t) => t.toFixed(0)).join(', ')} ms; ` +
              `CPU waiting or still ${still.toFixed(2)} %` +
              (playing === null ? '' : `; playing ${playing.toFixed(2)} %, tick rate ${rate.toFixed(4)} Hz`));
  await chromium.close();
}
site.close();
