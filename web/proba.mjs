// The page's tests in headless chromium: for both programs, each data file
// with each set of prices, what the page shows and offers for download
// against what the console program writes after its last price prompt,
// its messages and its exit status. The page is opened from the disk and,
// once, from a static web server. Everything it writes goes into a scratch
// folder under DIR, removed at the end; a run that hangs fails on a timer.
// Usage: node proba.mjs DIR PAGE BUILD
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [dir, oldal, epites] = process.argv.slice(2).map((p) => path.resolve(p));
const puppeteer = createRequire(path.join(dir, 'package.json'))('puppeteer-core');
const forras = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');

const EGY_FUTAS_MS = 60000;
const MIND_MS = 240000;
let bongeszo = null;
let szerver = null;
const munka = fs.mkdtempSync(path.join(dir, 'futas-'));
const takarit = async () => {
  if (bongeszo) await bongeszo.close().catch(() => {});
  if (szerver) szerver.close();
  fs.rmSync(munka, { recursive: true, force: true });
};
const orakutya = setTimeout(async () => {
  console.error(`web-test: not done in ${MIND_MS / 1000} s; stopped`);
  await takarit();
  process.exit(1);
}, MIND_MS);

// The data files: the bundled examples, and small ones made here.
const VEGYES =
  '\xEF\xBB\xBFhetfo 120 130 110 105 140 101 150 100 125 135\r\n' +
  '\r\n' +
  'rossz sor\r\n' +
  'kedd 1 2 3\r\n' +
  '\n' +
  'cs\xC3\xBCt\xC3\xB6rt\xC3\xB6k 200 210 190 205 220 215 199 201 230 240\r\n' +
  'szerda 200 210 190 205 220 215 199 201 230 240 7\r\n' +
  'pentek 300 310 320 305 301 330 340 302 303 304\r\n';
const NAPOK_UTF8 = 'hétfő 120 130 110 105 140 101 150 100 125 135\nkedd 80 95 120\n' +
  'csütörtök 200 210 190 205 220 215 199 201 230 240\n\nszombat 300 310 320 305 301 330 340 302 303 304\n';
const fajlok = {
  'het.txt': fs.readFileSync(path.join(forras, 'examples/het.txt')),
  'ev.txt': fs.readFileSync(path.join(forras, 'examples/ev.txt')),
  'vegyes.txt': Buffer.from(VEGYES, 'latin1'),
  'utf16le.txt': Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(NAPOK_UTF8, 'utf16le')]),
  'utf16be.txt': Buffer.concat([Buffer.from([0xfe, 0xff]), Buffer.from(NAPOK_UTF8, 'utf16le').swap16()]),
  'ures.txt': Buffer.alloc(0),
  'csak_bom.txt': Buffer.from([0xef, 0xbb, 0xbf]),
  // A label in Windows' Central European code page: "Hétfő" as its bytes.
  'cp1250.txt': Buffer.from('H\xE9tf\xF5 120 130 110 105 140 101 150 100 125 135\n', 'latin1'),
};
// Mosrel's trace of 12,000 days is more lines than the page shows.
let hosszu = '';
for (let i = 0; i < 12000; i++) hosszu += `nap${i} ${200 + (i % 97)} 150 160 170 180 190 200 210 220 230\n`;
fajlok['hosszu.txt'] = Buffer.from(hosszu);
for (const [nev, b] of Object.entries(fajlok)) fs.writeFileSync(path.join(munka, nev), b);

const ARAK = ['1 2 3 4 5 6 7 8 9 10', '', '7  -3\t5'];

// The console program's run: what it writes after the ten price prompts,
// its messages and its status.
function konzol(program, fajl, arak) {
  const r = spawnSync(path.join(epites, program), ['--', fajl], { input: arak + '\n', maxBuffer: 1 << 30 });
  let ki = r.stdout;
  for (let i = 0; i < 10; i++) ki = ki.subarray(ki.indexOf(10) + 1);
  return { ki, hibak: r.stderr.toString('latin1'), kod: String(r.status) };
}

let hibak = 0;
function egyezik(mi, kapott, vart) {
  if (kapott === vart) return;
  hibak++;
  const k = String(kapott), v = String(vart);
  console.error(`FAIL ${mi}:\n  page:    ${JSON.stringify(k.slice(0, 300))}\n  console: ${JSON.stringify(v.slice(0, 300))}`);
}

// One run in the page: what it shows and the download's bytes.
async function futtat(lap, program, fajl, arak) {
  await lap.select('#program', program);
  const input = await lap.$('#fajl');
  await input.uploadFile(fajl);
  await lap.$eval('#arak', (e, a) => { e.value = a; }, arak);
  await lap.click('#futtat');
  await lap.waitForFunction(() => document.getElementById('allapot').textContent !== '', { timeout: EGY_FUTAS_MS });
  // The chart follows a run that ended well.
  await lap.waitForFunction(() => document.getElementById('allapot').textContent !== '0' ||
                                  document.querySelector('#abra svg') !== null, { timeout: EGY_FUTAS_MS });
  return lap.evaluate(async () => {
    const $ = (id) => document.getElementById(id).textContent;
    const abra = document.querySelector('#abra svg');
    const letoltes = new Uint8Array(await (await fetch(document.getElementById('letoltes').href)).arrayBuffer());
    let bin = '';
    for (let i = 0; i < letoltes.length; i += 8192) bin += String.fromCharCode(...letoltes.subarray(i, i + 8192));
    return { kimenet: $('kimenet'), info: $('kimenet_info'), uzenetek: $('uzenetek'), allapot: $('allapot'),
             letoltes: btoa(bin), abra: abra ? { napok: abra.dataset.napok, rekeszek: abra.dataset.rekeszek,
             listazott: abra.dataset.listazott, leggyengebb: abra.querySelector('.leggyengebb')?.textContent ?? null } : null };
  });
}

// The chart against what the program wrote: Mosrel's weakest day by its
// label, Mosrel2's listed days by their count; the long file's days in
// bins of equal width.
function abraja(mi, program, nev, v, abra) {
  if (abra === null) return egyezik(`${mi}: chart`, 'none', 'an svg');
  const ki = v.ki.toString('latin1').split('\n').slice(0, -1);
  if (program === 'Mosrel') {
    const utolso = ki.length > 0 && ki[ki.length - 1].startsWith('A leggyerebb nap:') ? ki[ki.length - 1] : null;
    const cimke = utolso === null ? null : szovegkent(Buffer.from(utolso.slice(17), 'latin1'));
    egyezik(`${mi}: weakest day in the chart`, abra.leggyengebb,
            utolso === null ? null : `A leggyengébb nap: ${cimke ?? new TextDecoder('windows-1250').decode(Buffer.from(utolso.slice(17), 'latin1'))}`);
  } else {
    egyezik(`${mi}: listed days in the chart`, abra.listazott, String(ki.length - 1));
  }
  if (nev === 'hosszu.txt') {
    egyezik(`${mi}: days in the chart`, abra.napok, '12000');
    egyezik(`${mi}: bins in the chart`, Number(abra.rekeszek) <= 512 && Number(abra.rekeszek) >= 256, true);
  }
}

const utf8 = new TextDecoder('utf-8', { fatal: true });
const szovegkent = (b) => { try { return utf8.decode(b); } catch { return null; } };

// Chromium's settings, caches and crash reports go under the scratch
// folder, not into the user's home.
function sajatOtthon(hova) {
  const otthon = path.join(hova, 'otthon');
  return { ...process.env, HOME: otthon, XDG_CONFIG_HOME: path.join(otthon, '.config'),
           XDG_CACHE_HOME: path.join(otthon, '.cache'), XDG_DATA_HOME: path.join(otthon, '.local/share') };
}

async function main() {
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${path.join(munka, 'profil')}`];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const chromium = process.env.CHROMIUM || 'chromium';
  const hol = spawnSync('sh', ['-c', `command -v ${chromium}`]).stdout.toString().trim();
  if (!hol) throw new Error(`no ${chromium} on PATH`);
  bongeszo = await puppeteer.launch({ executablePath: hol, args: flags, headless: true, timeout: 30000,
                                      protocolTimeout: EGY_FUTAS_MS, env: sajatOtthon(munka) });
  const lap = await bongeszo.newPage();
  lap.on('pageerror', (h) => { hibak++; console.error(`FAIL page error: ${h.message}`); });
  await lap.goto(pathToFileURL(oldal).href);

  let esetek = 0;
  for (const program of ['Mosrel', 'Mosrel2']) {
    for (const nev of Object.keys(fajlok)) {
      for (const arak of nev === 'hosszu.txt' ? [''] : ARAK) {
        const fajl = path.join(munka, nev);
        const mi = `${program} ${nev} prices "${arak}"`;
        const v = konzol(program, fajl, arak);
        const k = await futtat(lap, program, fajl, arak);
        egyezik(`${mi}: download`, Buffer.from(k.letoltes, 'base64').equals(v.ki), true);
        egyezik(`${mi}: status`, k.allapot, v.kod);
        egyezik(`${mi}: messages`, k.uzenetek, v.hibak);
        const sorok = v.ki.toString('latin1').split('\n').length - 1;
        if (sorok <= 100000) {
          const vart = szovegkent(v.ki);
          if (vart !== null) egyezik(`${mi}: output shown`, k.kimenet, vart);
        } else {
          egyezik(`${mi}: output shown in part`, k.info, `Itt csak az első 100000 sor látszik a(z) ${sorok} sorból.`);
          egyezik(`${mi}: first lines shown`, k.kimenet, v.ki.toString('latin1').split('\n').slice(0, 100000).join('\n') + '\n');
        }
        abraja(mi, program, nev, v, k.abra);
        if (nev === 'cp1250.txt' && program === 'Mosrel') egyezik(`${mi}: label in code page 1250`, k.kimenet.includes('A leggyerebb nap:Hétfő'), true);
        esetek++;
      }
    }
  }

  // A file dropped on the page, the run started from the keyboard alone:
  // the prices typed into their field and Enter.
  {
    const nev = 'vegyes.txt';
    const v = konzol('Mosrel', path.join(munka, nev), ARAK[0]);
    await lap.select('#program', 'Mosrel');
    await lap.evaluate((bajtok, nev) => {
      const dt = new DataTransfer();
      dt.items.add(new File([Uint8Array.from(atob(bajtok), (c) => c.charCodeAt(0))], nev));
      document.getElementById('ejto').dispatchEvent(new DragEvent('drop', { dataTransfer: dt, bubbles: true, cancelable: true }));
    }, fajlok[nev].toString('base64'), nev);
    await lap.$eval('#arak', (e) => { e.value = ''; });
    await lap.focus('#arak');
    await lap.keyboard.type(ARAK[0]);
    await lap.keyboard.press('Enter');
    await lap.waitForFunction(() => document.getElementById('allapot').textContent !== '', { timeout: EGY_FUTAS_MS });
    const k = await lap.evaluate(async () => ({
      uzenetek: document.getElementById('uzenetek').textContent,
      kimenet: document.getElementById('kimenet').textContent,
    }));
    egyezik('dropped, run by Enter: output shown', k.kimenet, szovegkent(v.ki));
    egyezik('dropped, run by Enter: messages', k.uzenetek, v.hibak);
    esetek++;
  }

  // The same page from a static web server.
  szerver = http.createServer((req, res) => {
    res.setHeader('Content-Type', 'text/html; charset=utf-8');
    res.end(fs.readFileSync(oldal));
  });
  await new Promise((ok) => szerver.listen(0, '127.0.0.1', ok));
  await lap.goto(`http://127.0.0.1:${szerver.address().port}/index.html`);
  const fajl = path.join(munka, 'het.txt');
  const v = konzol('Mosrel2', fajl, ARAK[0]);
  const k = await futtat(lap, 'Mosrel2', fajl, ARAK[0]);
  egyezik('from a web server: download', Buffer.from(k.letoltes, 'base64').equals(v.ki), true);
  egyezik('from a web server: status', k.allapot, v.kod);
  esetek++;

  console.log(`web-test: ${esetek} runs in chromium, ${hibak} failures`);
}

let kod = 0;
try {
  await main();
  if (hibak > 0) kod = 1;
} catch (h) {
  console.error(`web-test: ${h.stack || h}`);
  kod = 1;
}
clearTimeout(orakutya);
await takarit();
process.exit(kod);
