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

// Each program's sessions, each a page with its states in order: the keys that
// lead into a state and how long it is measured (60 s where the tick rate is
// taken too). A match is paused as soon as it has started, before it can end.
const sessions = {
  zetstat: [[['waiting for a key (main screen)', [], 10]]],
  starduel: [
    [['match paused (F3 F4 F2, F7)', ['F3', 'F4', 'F2', 'F7'], 10], ['robot match (F7 again)', ['F7'], 60]],
    [['match with the planet paused (F5 F3 F4 F2, F7)', ['F5', 'F3', 'F4', 'F2', 'F7'], 10]],
  ],
  cometraiders: [[['title page', [], 10], ['playing', ['Enter'], 60], ['paused (F12)', ['F12'], 10]]],
};

const site = await serveSite();
for (const [program, programSessions] of Object.entries(sessions)) {
  const firsts = [];
  for (let i = 0; i < 3; ++i) {
    const chromium = await launchBrowser();
    const page = await openPage(chromium.browser, pageUrl(site, program, {}));
    await page.waitForFunction(() => typeof pcPage !== 'undefined' && pcPage.pictures.count > 0, { timeout: 20000 });
    firsts.push(await page.evaluate(() => pcPage.pictures.firstMs));
    await chromium.close();
  }
  console.log(`${program}: first picture ${firsts.map((t) => t.toFixed(0)).join(', ')} ms`);
  for (const programStates of programSessions) {
    const chromium = await launchBrowser();
    const page = await openPage(chromium.browser, pageUrl(site, program, {}));
    await sleep(2000);
    for (const [state, keys, seconds] of programStates) {
      for (const k of keys) {
        await page.keyboard.down(k);  // held 100 ms: the games read keys in their timer tick
        await sleep(100);
        await page.keyboard.up(k);
        await sleep(300);
      }
      await sleep(2000);
      await page.evaluate(() => { pcPage.ticks.length = 0; });
      const cpu = await cpuOver(chromium, seconds);
      const ticks = await page.evaluate(() => pcPage.ticks);
      const rate = seconds >= 60 && ticks.length === 2
        ? `, tick rate ${((ticks[1][1] - ticks[0][1]) / ((ticks[1][0] - ticks[0][0]) / 1000)).toFixed(4)} Hz` : '';
      console.log(`${program} ${state}: CPU ${cpu.toFixed(2)} %${rate}`);
    }
    await chromium.close();
  }
}
site.close();
