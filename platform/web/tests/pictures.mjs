// Takes the README's pictures of the pages in headless Chromium, into
// docs/images/web-PAGE.png. Run after scripts/web.sh --no-serve, then look at them.
//   node platform/web/tests/pictures.mjs
import path from 'node:path';

import { launchBrowser, openPage, pageUrl, root, serveSite } from './support.mjs';

const shots = [
  ['index', null, {}],
  ['zetstat', 'zetstat', { lang: 'en', keys: 'F10 Enter Enter Enter "165" Enter "172" Enter "158" Enter "180" Enter ' +
    '"169" Enter "175" Enter "162" Enter Enter Enter F10 Right Enter Enter Enter' }],
  ['starduel', 'starduel', { seed: '7', keys: 'wait 40 F5 wait 2 F2 wait 5 down D down KP6 wait 11 up D up KP6 E wait 6 E wait 30' }],
  ['cometraiders', 'cometraiders', { seed: '7', keys: 'wait 30 Enter wait 400 down Left wait 100 up Left Space wait 100' }],
];
const site = await serveSite();
const chromium = await launchBrowser();
for (const [name, program, params] of shots) {
  const page = await openPage(chromium.browser, program ? pageUrl(site, program, { ...params, fast: '1' }) : site.url);
  if (program) await page.waitForSelector('#ended:not([hidden])', { timeout: 30000 });
  await page.setViewport({ width: 1100, height: program ? 700 : 520 });
  await page.screenshot({ path: path.join(root, 'docs/images', `web-${name}.png`) });
  await page.close();
}
await chromium.close();
site.close();
