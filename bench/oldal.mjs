// The browser page against the console program on one large file: the
// wall time from the click on the run button to the exit status shown,
// in headless chromium, and the console program's on one thread with its
// output written to a file, as the page keeps all of it for the download.
// Chromium's settings and caches go under the scratch folder, not into
// the home folder.
// Usage: node oldal.mjs PUPPETEER_DIR PAGE BUILD DATA_FILE
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [dir, oldal, epites, adat] = process.argv.slice(2).map((p) => path.resolve(p));
const puppeteer = createRequire(path.join(dir, 'package.json'))('puppeteer-core');
const munka = fs.mkdtempSync(path.join(dir, 'meres-'));
const ARAK = '1 2 3 4 5 6 7 8 9 10';

function konzol(program) {
  const ki = fs.openSync(path.join(munka, 'ki'), 'w');
  const kezd = process.hrtime.bigint();
  const r = spawnSync(path.join(epites, program), ['--', adat], {
    input: ARAK + '\n', stdio: ['pipe', ki, 'ignore'], env: { ...process.env, MOSREL_SZALAK: '1' } });
  const mp = Number(process.hrtime.bigint() - kezd) / 1e9;
  fs.closeSync(ki);
  const meret = fs.statSync(path.join(munka, 'ki')).size;
  fs.rmSync(path.join(munka, 'ki'));
  if (r.status !== 0) throw new Error(`${program} ended with ${r.status}`);
  return { mp, meret };
}

let bongeszo = null;
try {
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${path.join(munka, 'profil')}`];
  if (process.getuid() === 0) flags.push('--no-sandbox');
  bongeszo = await puppeteer.launch({ executablePath: spawnSync('sh', ['-c', 'command -v chromium']).stdout.toString().trim(),
                                      args: flags, headless: true, protocolTimeout: 600000,
                                      env: { ...process.env, HOME: path.join(munka, 'otthon'),
                                             XDG_CONFIG_HOME: path.join(munka, 'otthon/.config'),
                                             XDG_CACHE_HOME: path.join(munka, 'otthon/.cache'),
                                             XDG_DATA_HOME: path.join(munka, 'otthon/.local/share') } });
  const lap = await bongeszo.newPage();
  await lap.goto(pathToFileURL(oldal).href);
  console.log(`file: ${adat}, ${(fs.statSync(adat).size / 1e6).toFixed(1)} MB`);
  for (const program of ['Mosrel', 'Mosrel2']) {
    const k = konzol(program);
    await lap.select('#program', program);
    await (await lap.$('#fajl')).uploadFile(adat);
    await lap.$eval('#arak', (e, a) => { e.value = a; }, ARAK);
    const kezd = process.hrtime.bigint();
    await lap.click('#futtat');
    await lap.waitForFunction(() => document.getElementById('allapot').textContent !== '', { timeout: 600000, polling: 50 });
    const mp = Number(process.hrtime.bigint() - kezd) / 1e9;
    await lap.waitForFunction(() => document.querySelector('#abra svg') !== null, { timeout: 600000, polling: 50 });
    const abraval = Number(process.hrtime.bigint() - kezd) / 1e9;
    const allapot = await lap.$eval('#allapot', (e) => e.textContent);
    const hatar = 4 * k.mp + 2;
    console.log(`${program}: console, one thread ${k.mp.toFixed(2)} s (${(k.meret / 1e6).toFixed(1)} MB of output); ` +
                `page ${mp.toFixed(2)} s to the status (${allapot}), ${abraval.toFixed(2)} s with the chart; ` +
                `bound 4x + 2 s = ${hatar.toFixed(2)} s: ${mp <= hatar ? 'within' : 'OVER'}`);
  }
} finally {
  if (bongeszo) await bongeszo.close();
  fs.rmSync(munka, { recursive: true, force: true });
}
