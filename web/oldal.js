// The page's script: hands the chosen file and the prices to the worker,
// which runs the program, and shows what comes back. It knows no rule of
// the programs: it moves bytes and shows text.
'use strict';
const $ = (id) => document.getElementById(id);
let munkas = null;
let fajl = null;
let letoltesCim = null;
let munkasCim = null;  // the worker's script, freed when the run ends
let futas = null;      // the program and the file of the run going on

// A label that is valid UTF-8 is shown as UTF-8, any other as Windows'
// Central European code page, as Notepad shows such a file.
const utf8 = new TextDecoder('utf-8', { fatal: true });
const cp1250 = new TextDecoder('windows-1250');
function szovegkent(b) {
  try {
    return utf8.decode(b);
  } catch (e) {
    const sorok = [];
    let p = 0;
    while (p < b.length) {
      let lf = b.indexOf(10, p);
      lf = lf < 0 ? b.length : lf + 1;
      const sor = b.subarray(p, lf);
      try {
        sorok.push(utf8.decode(sor));
      } catch (e2) {
        sorok.push(cp1250.decode(sor));
      }
      p = lf;
    }
    return sorok.join('');
  }
}

function lathatoSorok(b) {
  let n = 0;
  for (let lf = b.indexOf(10); lf >= 0; lf = b.indexOf(10, lf + 1)) n++;
  return n + (b.length > 0 && b[b.length - 1] !== 10 ? 1 : 0);
}

// Shows a stream, saying so when only its first lines are shown.
function mutat(id, k) {
  $(id).textContent = szovegkent(k.szoveg);
  const lathato = lathatoSorok(k.szoveg);
  $(id + '_info').textContent = lathato < k.sorok
    ? `Itt csak az első ${lathato} sor látszik a(z) ${k.sorok} sorból.` : `${k.sorok} sor.`;
}

function valasztott(f) {
  fajl = f;
  $('fajlnev').textContent = f ? `Kiválasztva: ${f.name} (${f.size} bájt)` : '';
}

$('fajl').addEventListener('change', () => valasztott($('fajl').files[0] || null));
const ejto = $('ejto');
ejto.addEventListener('dragover', (e) => { e.preventDefault(); ejto.classList.add('folotte'); });
ejto.addEventListener('dragleave', () => ejto.classList.remove('folotte'));
ejto.addEventListener('drop', (e) => {
  e.preventDefault();
  ejto.classList.remove('folotte');
  if (e.dataTransfer.files.length > 0) valasztott(e.dataTransfer.files[0]);
});
// A file dropped beside the field is not opened by the browser instead.
window.addEventListener('dragover', (e) => e.preventDefault());
window.addEventListener('drop', (e) => e.preventDefault());

// The run has ended: its output, messages and status are shown; the chart
// follows when its walk ends.
function kesz(u) {
  $('futtat').disabled = false;
  mutat('kimenet', u.kimenet);
  mutat('uzenetek', u.uzenetek);
  if (letoltesCim) URL.revokeObjectURL(letoltesCim);
  letoltesCim = URL.createObjectURL(u.kimenet.letoltes);
  const a = $('letoltes');
  a.href = letoltesCim;
  a.download = (futas.fajl.name.replace(/\.[^.]*$/, '') || 'adat') + '_' + futas.program + '.txt';
  a.hidden = false;
  $('allapot').textContent = u.hiba !== undefined ? 'A futás hibával megszakadt: ' + u.hiba : String(u.kod);
  if (u.kod === 0) {
    $('haladas_szoveg').textContent = 'Az ábra készül…';
  } else {
    leall();
  }
}

function leall() {
  $('haladas').hidden = true;
  $('haladas_szoveg').textContent = '';
  if (munkas) munkas.terminate();
  munkas = null;
  URL.revokeObjectURL(munkasCim);
}

// The chart from the walk's lines: a bin a line (its days, their smallest
// and largest turnover each in two words, how many are listed, whether it
// holds the weakest day), then "L" and the weakest day's label.
async function rajzol(blob) {
  leall();
  if (!blob) return;
  const b = new Uint8Array(await blob.arrayBuffer());
  const rekeszek = [];
  let leggyengebb = null;
  let p = 0;
  while (p < b.length) {
    let lf = b.indexOf(10, p);
    if (lf < 0) lf = b.length;
    const sor = b.subarray(p, lf);
    p = lf + 1;
    if (sor[0] === 76) {  // "L"
      leggyengebb = szovegkent(sor.subarray(1));
    } else {
      const [napok, mf, ma, xf, xa, listazott, gyenge] = new TextDecoder().decode(sor).trim().split(' ').map(Number);
      rekeszek.push({ napok, mini: mf * 2 ** 32 + ma, maxi: xf * 2 ** 32 + xa, listazott, gyenge });
    }
  }
  const NS = 'http://www.w3.org/2000/svg';
  const elem = (nev, tul, szoveg) => {
    const e = document.createElementNS(NS, nev);
    for (const [k, v] of Object.entries(tul)) e.setAttribute(k, v);
    if (szoveg !== undefined) e.textContent = szoveg;
    return e;
  };
  const napok = rekeszek.reduce((s, r) => s + r.napok, 0);
  const listazott = rekeszek.reduce((s, r) => s + r.listazott, 0);
  const W = 800, H = 300, BAL = 70, LENT = 20, FENT = 30;  // the margins for the scale and the weakest day's name
  const svg = elem('svg', { viewBox: `0 0 ${W} ${H}`, role: 'img', 'data-napok': napok,
                            'data-rekeszek': rekeszek.length, 'data-listazott': listazott });
  const szel = rekeszek[0] ? rekeszek[0].napok : 1;
  svg.append(elem('title', {}, `A napok forgalma a fájl sorrendjében: ${napok} nap` +
                  (szel > 1 ? `, oszloponként ${szel} nap legkisebb és legnagyobb forgalma` : '') +
                  `; ${listazott} listázott nap narancssárgával.`));
  if (rekeszek.length > 0) {
    const also = Math.min(0, ...rekeszek.map((r) => r.mini));
    const felso = Math.max(1, ...rekeszek.map((r) => r.maxi));
    const y = (v) => FENT + (H - FENT - LENT) * (1 - (v - also) / (felso - also));
    const dx = (W - BAL - 10) / rekeszek.length;
    svg.append(elem('line', { x1: BAL, y1: y(0), x2: W - 10, y2: y(0), stroke: '#888' }));
    svg.append(elem('text', { x: BAL - 5, y: y(felso) + 4, 'text-anchor': 'end', 'font-size': 11 }, felso.toLocaleString('hu-HU')));
    svg.append(elem('text', { x: BAL - 5, y: y(also) + 4, 'text-anchor': 'end', 'font-size': 11 }, also.toLocaleString('hu-HU')));
    rekeszek.forEach((r, i) => {
      const x = BAL + i * dx;
      // A day a column: listed ones orange. Several: the range of their
      // turnovers, and a strip below, the deeper the more of them are listed.
      const szin = r.listazott > 0 && szel === 1 ? '#e67e00' : '#4a7ab5';
      const y1 = y(r.maxi), y2 = szel > 1 ? y(r.mini) : y(0);
      const w = Math.max(dx * 0.8, 0.5);
      svg.append(elem('rect', { x, y: Math.min(y1, y2), width: w, height: Math.max(Math.abs(y2 - y1), 1), fill: szin }));
      if (szel > 1 && r.listazott > 0) {
        svg.append(elem('rect', { x, y: H - LENT + 4, width: w, height: 10, fill: '#e67e00',
                                  'fill-opacity': Math.max(0.2, r.listazott / r.napok) }));
      }
      if (r.gyenge) {
        svg.append(elem('circle', { cx: x + dx * 0.4, cy: y(r.mini), r: 5, fill: 'none', stroke: '#c00', 'stroke-width': 2 }));
        svg.append(elem('text', { x: Math.min(x + 8, W - 200), y: FENT - 10, 'font-size': 13, fill: '#c00', class: 'leggyengebb' },
                        `A leggyengébb nap: ${leggyengebb}`));
      }
    });
  }
  $('abra').replaceChildren(svg);
}

$('urlap').addEventListener('submit', (e) => {
  e.preventDefault();
  if (!fajl) {
    $('fajlnev').textContent = 'Előbb válasszon ki egy adatfájlt.';
    $('fajl').focus();
    return;
  }
  if (munkas) leall();
  for (const id of ['kimenet', 'uzenetek', 'allapot', 'kimenet_info', 'uzenetek_info', 'abra']) $(id).textContent = '';
  $('letoltes').hidden = true;
  $('futtat').disabled = true;
  $('haladas').hidden = false;
  $('haladas').removeAttribute('value');
  $('haladas_szoveg').textContent = 'Fut…';
  const forras = new Blob([$('munkas').textContent], { type: 'text/javascript' });
  const cim = URL.createObjectURL(forras);
  munkas = new Worker(cim);
  munkasCim = cim;
  munkas.onmessage = (m) => {
    const u = m.data;
    if (u.abra !== undefined) {
      rajzol(u.abra);
    } else if (u.hol !== undefined) {
      $('haladas').max = u.meret;
      $('haladas').value = u.hol;
      const szazalek = `${Math.floor((100 * u.hol) / Math.max(u.meret, 1))}%`;
      $('haladas_szoveg').textContent = u.szakasz === 'abra' ? `Az ábra készül: ${szazalek}` : `Fut: ${szazalek}`;
    } else {
      kesz(u);
    }
  };
  munkas.onerror = (h) => {
    kesz({ hiba: h.message, kimenet: ures(), uzenetek: ures() });
    leall();
  };
  futas = { program: $('program').value, fajl };
  munkas.postMessage({ program: futas.program, fajl, arak: $('arak').value });
});

function ures() {
  return { szoveg: new Uint8Array(0), sorok: 0, letoltes: new Blob([]) };
}
