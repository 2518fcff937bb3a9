// What the browser tests share: the site served from build-web/site, headless
// Chromium driven through puppeteer-core, the native programs run headless for
// comparison, and PNG files read back.
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

export const root = path.resolve(new URL('../../..', import.meta.url).pathname);
export const siteDir = process.env.WEB_SITE_DIR || path.join(root, 'build-web/site');
export const nativeDir = process.env.NATIVE_BUILD_DIR || path.join(root, 'build');
const require = createRequire(path.join(root, 'build-web/test-driver/package.json'));
const puppeteer = require('puppeteer-core');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                '.png': 'image/png', '.data': 'application/octet-stream' };

// Serves the site on a free port of 127.0.0.1; returns { url, close }.
export async function serveSite() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(siteDir, name);
    if (!file.startsWith(siteDir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// Headless Chromium with a profile of its own, which outlives page loads.
export async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pc-browser-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=no-user-gesture-required'],
  });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A page whose console errors and uncaught exceptions are collected in `errors`.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 760 });
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push(e.message));
  if (url) await page.goto(url);
  return page;
}

// The page's address with the test contract's parameters.
export function pageUrl(site, program, params) {
  const query = new URLSearchParams(params).toString();
  return `${site.url}${program}.html${query ? '?' + query : ''}`;
}

// The trace a page writes when its program ends.
export async function traceOf(page, timeout = 60000) {
  await page.waitForSelector('#trace', { timeout });
  return page.$eval('#trace', (e) => e.textContent);
}

// The canvas's pixels as 0xRRGGBB numbers, with its size.
export async function canvasPixels(page) {
  return page.$eval('#picture', (canvas) => {
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const pixels = [];
    for (let i = 0; i < data.length; i += 4) pixels.push((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return { width: canvas.width, height: canvas.height, pixels };
  });
}

// Runs a native program headless in a folder of its own (`work`, made when
// missing) with these options; returns its trace and final picture.
export function runNative(program, { keys, args = [], work } = {}) {
  work = work || fs.mkdtempSync(path.join(os.tmpdir(), 'pc-native-'));
  fs.mkdirSync(work, { recursive: true });
  fs.writeFileSync(path.join(work, 'session.keys'), keys);
  const result = spawnSync(path.join(nativeDir, program, program),
    ['--headless', '--keys', 'session.keys', '--trace', 'session.trace', '--screenshot', 'session.png', ...args],
    { cwd: work, env: { PATH: process.env.PATH, HOME: work, XDG_DATA_HOME: path.join(work, 'data'), LANG: 'C' } });
  return {
    code: result.status,
    trace: fs.readFileSync(path.join(work, 'session.trace'), 'utf8'),
    picture: readPng(path.join(work, 'session.png')),
    work,
  };
}

// An 8-bit RGB or RGBA PNG file, not interlaced, as 0xRRGGBB pixels.
export function readPng(file) {
  const bytes = fs.readFileSync(file);
  let pos = 8, width = 0, height = 0, channels = 3;
  const data = [];
  while (pos < bytes.length) {
    const length = bytes.readUInt32BE(pos);
    const type = bytes.toString('latin1', pos + 4, pos + 8);
    const body = bytes.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || ![2, 6].includes(body[9])) throw new Error(`${file}: unexpected PNG kind`);
      channels = body[9] === 6 ? 4 : 3;
    }
    if (type === 'IDAT') data.push(body);
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const previous = Buffer.alloc(stride), row = Buffer.alloc(stride);
  const pixels = [];
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? row[x - channels] : 0, b = previous[x], c = x >= channels ? previous[x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[x] = (value + predicted) & 0xFF;
    }
    for (let x = 0; x < width; ++x) {
      const i = x * channels;
      pixels.push((row[i] << 16) | (row[i + 1] << 8) | row[i + 2]);
    }
    row.copy(previous);
  }
  return { width, height, pixels };
}

// How many pixels of two pictures differ (all when the sizes differ).
export function differingPixels(a, b) {
  if (a.width !== b.width || a.height !== b.height) return Math.max(a.pixels.length, b.pixels.length);
  let n = 0;
  for (let i = 0; i < a.pixels.length; ++i) if (a.pixels[i] !== b.pixels[i]) ++n;
  return n;
}
