// The page's script: hands the chosen file and the prices to the worker,
// which runs the program, and shows what comes back. It knows no rule of
// the programs: it moves bytes and shows text.
'use strict';
const $ = (id) => document.getElementById(id);
let munkas = null;
let fajl = null;
let letoltesCim = null;
let munkasCim = null;  // the worker's script, freed when the run ends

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

function kesz(u) {
  $('haladas').hidden = true;
  $('haladas_szoveg').textContent = '';
  $('futtat').disabled = false;
  munkas.terminate();
  munkas = null;
  URL.revokeObjectURL(munkasCim);
  mutat('kimenet', u.kimenet);
  mutat('uzenetek', u.uzenetek);
  if (letoltesCim) URL.revokeObjectURL(letoltesCim);
  letoltesCim = URL.createObjectURL(u.kimenet.letoltes);
  const a = $('letoltes');
  a.href = letoltesCim;
  a.download = (fajl.name.replace(/\.[^.]*$/, '') || 'adat') + '_' + $('program').value + '.txt';
  a.hidden = false;
  if (u.hiba !== undefined) {
    $('allapot').textContent = 'A futás hibával megszakadt: ' + u.hiba;
  } else {
    $('allapot').textContent = String(u.kod);
  }
  if (u.abra !== undefined) $('abra').innerHTML = u.abra;
}

$('urlap').addEventListener('submit', (e) => {
  e.preventDefault();
  if (!fajl) {
    $('fajlnev').textContent = 'Előbb válasszon ki egy adatfájlt.';
    $('fajl').focus();
    return;
  }
  if (munkas) munkas.terminate();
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
    if (u.hol !== undefined) {
      $('haladas').max = u.meret;
      $('haladas').value = u.hol;
      $('haladas_szoveg').textContent = `${Math.floor((100 * u.hol) / Math.max(u.meret, 1))}%`;
    } else {
      kesz(u);
    }
  };
  munkas.onerror = (h) => kesz({ hiba: h.message, kimenet: ures(), uzenetek: ures() });
  munkas.postMessage({ program: $('program').value, fajl, arak: $('arak').value });
});

function ures() {
  return { szoveg: new Uint8Array(0), sorok: 0, letoltes: new Blob([]) };
}
