// The page: the core loaded, the settings folder kept in IndexedDB, the
// declared windows drawn, and every reply of the core applied. The page
// decides nothing the desktop program's core decides.
import { Ritning } from './ritning.js';
import * as dialoger from './dialoger.js';
import { Året } from './aret.js';
import { skrivUt } from './aret.js';

const MAPP = '/lonvimra';

const banderoll = document.getElementById('banderoll');
function säg(text) {
  banderoll.textContent = text;
  banderoll.hidden = false;
}

// One tab holds the folder; another opens it but writes nothing back, or
// the two would overwrite each other's months.
function lås() {
  if (!navigator.locks) return Promise.resolve(true);
  return new Promise((lös) => {
    navigator.locks.request('lonvimra', { ifAvailable: true }, (l) => {
      lös(Boolean(l));
      // Held as long as the tab lives.
      return l ? new Promise(() => {}) : undefined;
    });
  });
}

const m = await LonVimra();
// Where start-up's time goes, for bench/sida.py.
performance.mark('lv-modul');
const c = {
  starta: m.cwrap('lv_starta', 'string', ['string']),
  fönster: m.cwrap('lv_fonster', 'string', []),
  åtgärd: m.cwrap('lv_atgard', 'string', ['string', 'string']),
  händelse: m.cwrap('lv_handelse', 'string', ['string', 'string']),
  året: m.cwrap('lv_aret', 'string', ['number']),
  årsåtgärd: m.cwrap('lv_arsatgard', 'string', ['string', 'string']),
};

const skrivbar = await lås();
if (!skrivbar) säg('Lön Vimra är redan öppet i en annan flik. Här kan du räkna, men inget sparas.');
m.FS.mkdir(MAPP);
m.FS.mount(m.FS.filesystems.IDBFS, {}, MAPP);

// One sync at a time: IndexedDB's writes must not overtake each other.
let synk = Promise.resolve();
function synka(läs) {
  synk = synk.then(() => new Promise((lös) => m.FS.syncfs(läs, (fel) => {
    if (fel) säg(`Det gick inte att ${läs ? 'läsa' : 'spara'} i webbläsarens lagring (${fel}).`);
    lös();
  })));
  return synk;
}

// What the folder holds, by name, size and time: a call that wrote a file
// changes it, and only then is the folder written back.
function avtryck(mapp = MAPP) {
  let s = '';
  for (const namn of m.FS.readdir(mapp)) {
    if (namn === '.' || namn === '..') continue;
    const väg = `${mapp}/${namn}`;
    const st = m.FS.stat(väg);
    s += m.FS.isDir(st.mode) ? `${namn}/{${avtryck(väg)}}` : `${namn}:${st.size}:${+st.mtime};`;
  }
  return s;
}

await synka(true);
performance.mark('lv-mapp');
if (skrivbar && navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
let sparat = avtryck();

let ritning;
let året;

// Every call goes through here, one at a time: the reply applied, the
// folder saved when it changed, then the messages; a question is asked
// and the call made again with the answers so far.
let kö = Promise.resolve();
export function köa(steg) {
  const p = kö.then(steg);
  kö = p.catch((fel) => console.error(fel));
  return p;
}

async function tillämpa(svar) {
  if (svar.error) console.warn('Lön Vimra:', svar.error);
  ritning.tillämpa(svar);
  const nu = avtryck();
  if (nu !== sparat) {
    sparat = nu;
    if (skrivbar) await synka(false);
  }
  for (const med of svar.messages || []) await dialoger.meddelande(med);
  if (svar.print) skrivUt(svar.print);
  for (const adress of svar.browser || []) window.open(adress, '_blank', 'noopener');
  if (svar.showYear) året.visa(svar.showYear);
  else if (svar.archiveChanged) året.läsOm();
  if (svar.ended) {
    ritning.slut();
    säg('Lön Vimra är avslutat. Ladda om sidan för att starta igen.');
  }
}

async function fråga(anrop) {
  const svarslista = [];
  const nedladdningar = [];
  for (;;) {
    const svar = JSON.parse(anrop(svarslista.length ? JSON.stringify(svarslista) : ''));
    // A file to save is written where the core is told and downloaded as
    // soon as the call is over, before its message waits for the worker.
    if (!svar.question) for (const väg of nedladdningar) dialoger.laddaNer(m.FS, väg, 'application/octet-stream');
    await tillämpa(svar);
    if (!svar.question) return svar;
    if (svar.question.kind === 'saveFile') {
      const väg = dialoger.sparväg(svar.question, m.FS);
      nedladdningar.push(väg);
      svarslista.push(väg);
    } else {
      svarslista.push(await dialoger.fråga(svar.question, m.FS));
    }
  }
}

const kärnan = {
  // An action is made when its turn comes, so that a box sends the text it
  // holds then, not one a later key has changed.
  åtgärd: (text) => köa(() => fråga((s) => c.åtgärd(typeof text === 'function' ? text() : text, s))),
  händelse: (text) => köa(() => fråga((s) => c.händelse(text, s))),
  året: (år) => JSON.parse(c.året(år)),
  årsåtgärd: (text) => köa(() => fråga((s) => c.årsåtgärd(text, s))),
  tillämpa: (svar) => köa(() => tillämpa(svar)),
  FS: m.FS,
};

const start = JSON.parse(c.starta(MAPP));
const deklaration = JSON.parse(c.fönster());
performance.mark('lv-kärnan');
document.getElementById('laddar').remove();
ritning = new Ritning(document.getElementById('skrivbord'), deklaration, kärnan);
året = new Året(document.getElementById('skrivbord'), kärnan, ritning);
performance.mark('lv-ritad');
// The page offline, once its files are kept. A new version, found as this
// one starts, has the next visit; the worker is told rather than reloaded
// under his hands.
if ('serviceWorker' in navigator) {
  const förra = navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (förra) säg('En ny version av Lön Vimra har hämtats. Den används när du laddar om sidan.');
  });
  // Asked at every start, not left to the browser's own timing.
  navigator.serviceWorker.register('sw.js').then((r) => r.update()).catch(() => {});
}
// Drawn and running: what start-up says may wait for the worker's answer.
document.documentElement.dataset.klar = 'ja';
köa(() => tillämpa(start));
