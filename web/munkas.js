// The page's worker: runs the chosen program over the chosen File, the
// prices given as the console's input, and hands back what it wrote. The
// programs' scripts (Mosrel_modul, Mosrel2_modul) come before this one.
'use strict';

// What the page shows of a stream at most; the download holds it all.
const LATHATO_SOROK = 100000;
// The download's bytes are moved into a Blob every so many bytes, which
// the browser keeps outside the worker's heap (on disk when large), so
// that a long output does not fill the heap.
const BLOB_DARAB = 4 << 20;

// One output stream: its bytes kept for the download, the first lines for
// the page, and how many lines it has. The first `atugor` lines (the
// price prompts of standard output) are not part of it.
class Gyujto {
  constructor(atugor) {
    this.atugor = atugor;
    this.blobok = [];    // the download so far, in Blobs
    this.darabok = [];   // and its bytes not yet in one
    this.tart = 0;       // the bytes those hold
    this.lathato = [];
    this.sorok = 0;        // line feeds
    this.nyitott = false;  // the last line has no line feed yet
  }

  add(b) {
    let i = 0;
    while (this.atugor > 0 && i < b.length) {
      const lf = b.indexOf(10, i);
      i = lf < 0 ? b.length : lf + 1;
      if (lf >= 0) this.atugor--;
    }
    if (i > 0) b = b.subarray(i);
    if (b.length === 0) return;
    this.darabok.push(b);
    this.tart += b.length;
    if (this.tart >= BLOB_DARAB) {
      this.blobok.push(new Blob(this.darabok));
      this.darabok = [];
      this.tart = 0;
    }
    for (let lf = b.indexOf(10); lf >= 0; lf = b.indexOf(10, lf + 1)) {
      if (++this.sorok === LATHATO_SOROK) this.lathato.push(b.subarray(0, lf + 1));
    }
    if (this.sorok < LATHATO_SOROK) this.lathato.push(b);
    this.nyitott = b[b.length - 1] !== 10;
  }

  vege() {
    const n = this.lathato.reduce((s, d) => s + d.length, 0);
    const szoveg = new Uint8Array(n);
    let hol = 0;
    for (const d of this.lathato) {
      szoveg.set(d, hol);
      hol += d.length;
    }
    return {
      letoltes: new Blob(this.blobok.concat(this.darabok), { type: 'application/octet-stream' }),
      szoveg,
      sorok: this.sorok + (this.nyitott ? 1 : 0),
    };
  }
}

// Runs one program (its module's factory) over the File with the prices
// as its input; ir(fd, bytes) takes what it writes. Resolves to its exit
// status, or to the reason it broke off.
function fut(modul, fajl, arak, ir, szakasz) {
  const be = new TextEncoder().encode(arak + '\n');
  let bi = 0;
  let jelzett = 0;
  return new Promise((kesz) => {
    modul({
      arguments: ['--', 'adat'],
      mosrelFajl: fajl,
      mosrelIr: ir,
      mosrelOlvasva: (hol, meret) => {
        const most = Date.now();
        if (most - jelzett >= 100) {
          jelzett = most;
          postMessage({ szakasz, hol, meret });
        }
      },
      stdin: () => (bi < be.length ? be[bi++] : null),
      // One thread: the page's worker starts no threads of its own.
      preRun: [(m) => { m.ENV.MOSREL_SZALAK = '1'; }],
      print: () => {},
      printErr: () => {},
      onExit: (kod) => kesz({ kod }),
      onAbort: (ok) => kesz({ hiba: String(ok) }),
    }).catch((ok) => kesz({ hiba: String(ok) }));
  });
}

onmessage = async (e) => {
  const { program, fajl, arak } = e.data;
  const kimenet = new Gyujto(10);
  const uzenetek = new Gyujto(0);
  const vege = await fut(program === 'Mosrel2' ? Mosrel2_modul : Mosrel_modul, fajl, arak,
                         (fd, b) => (fd === 1 ? kimenet : uzenetek).add(b), 'futas');
  postMessage(Object.assign(vege, { kimenet: kimenet.vege(), uzenetek: uzenetek.vege() }));
  if (vege.kod !== 0) return;
  // The chart's walk, over the same file with the same prices.
  const abra = [];
  const v = await fut(program === 'Mosrel2' ? napok_Mosrel2_modul : napok_Mosrel_modul, fajl, arak,
                      (fd, b) => { if (fd === 4) abra.push(b); }, 'abra');
  postMessage({ abra: v.kod === 0 ? new Blob(abra) : null });
};
