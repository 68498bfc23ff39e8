// The year window (the page's own, as the desktop's is): the archive's
// months as a table on a wide screen and one card per month on a phone,
// with what the year window does through lv_arsatgard; and the printed
// lines of a report placed on an A4 page for the browser's print.

const PX = 15;

import { skapa, laddaNer, flyttbar } from './dialoger.js';

function knapp(text, vid) {
  const b = skapa('button', 'k-knapp', text);
  b.type = 'button';
  b.addEventListener('click', vid);
  return b;
}

export class Året {
  constructor(rot, kärnan, ritning) {
    this.kärnan = kärnan;
    this.ritning = ritning;
    this.år = null;
    this.el = skapa('section', 'fönster årsfönster');
    this.el.dataset.form = 'Året';
    this.el.hidden = true;
    const titelrad = skapa('header', 'titelrad');
    this.titel = skapa('h1', 'titel');
    const stäng = knapp('×', () => this.stäng());
    stäng.className = 'stängknapp';
    stäng.setAttribute('aria-label', 'Stäng');
    titelrad.append(this.titel, stäng);
    const rad = skapa('div', 'årsrad');
    rad.append(
      knapp('◀ Föregående år', () => this.visa(this.år - 1)),
      knapp('Nästa år ▶', () => this.visa(this.år + 1)),
    );
    this.innehåll = skapa('div', 'årsinnehåll');
    const nederst = skapa('div', 'årsrad');
    nederst.append(
      knapp('Exportera...', () => this.exportera()),
      knapp('Skriv ut...', () => this.kärnan.årsåtgärd(`print:${this.år}`)),
      knapp('Stäng', () => this.stäng()),
    );
    this.el.append(titelrad, rad, this.innehåll, nederst);
    flyttbar(this.el, titelrad);
    this.el.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') this.stäng();
    });
    rot.append(this.el);
  }

  stäng() {
    this.el.hidden = true;
    document.body.classList.remove('årvisas');
    this.år = null;
  }

  visa(år) {
    if (år < 1 || år > 9999) return;
    this.år = år;
    this.läsOm();
  }

  läsOm() {
    if (this.år === null) return;
    const svar = this.kärnan.året(this.år);
    this.kärnan.tillämpa(svar);
    this.titel.textContent = `Året ${this.år}`;
    this.innehåll.textContent = '';
    if (this.el.hidden) window.scrollTo(0, 0);
    this.el.hidden = false;
    // On a phone the year stands alone, as every window in front does.
    document.body.classList.add('årvisas');
    if (svar.table) this.rita(svar.table);
  }

  rita(t) {
    // A table for the wide screen...
    const tabell = skapa('table', 'årstabell');
    const huvud = skapa('tr');
    huvud.append(skapa('th', '', 'Månad'), ...t.columns.map((k) => skapa('th', '', k.name)), skapa('th', '', ''));
    tabell.append(huvud);
    const kort = skapa('div', 'årskort');
    for (const r of [...t.rows, t.total]) {
      const summa = r === t.total;
      const tr = skapa('tr', summa ? 'summa' : r.saved ? 'sparad' : 'tom');
      const m = `${t.year}-${String(r.month).padStart(2, '0')}`;
      // The comp hours taken out are typed in, where a month is saved.
      const uttag = (c) => {
        const f = skapa('input', 'k-text');
        f.type = 'text';
        f.inputMode = 'decimal';
        f.value = c;
        f.setAttribute('aria-label', `Komp uttagen ${r.name}`);
        f.addEventListener('change', () => this.kärnan.årsåtgärd(`compOut:${m}=${f.value}`));
        return f;
      };
      const uttagKolumn = t.columns.findIndex((k) => /uttag/i.test(k.name));
      const cell = (c, i) => {
        const td = skapa('td', t.columns[i].kronor ? 'tal' : '');
        if (i === uttagKolumn && !summa && r.saved) td.append(uttag(c));
        else td.textContent = c;
        return td;
      };
      tr.append(skapa('th', '', r.name), ...r.cells.map(cell));
      const åtgärder = skapa('td');
      // ...and one card a month for the phone, with the same cells.
      const k = skapa('article', summa ? 'månadskort summa' : 'månadskort');
      k.append(skapa('h2', '', r.name));
      const dl = skapa('dl');
      r.cells.forEach((c, i) => {
        if (!summa && !r.saved && !c) return;
        const dd = skapa('dd', t.columns[i].kronor ? 'tal' : '');
        if (i === uttagKolumn && !summa && r.saved) dd.append(uttag(c));
        else dd.textContent = c;
        dl.append(skapa('dt', '', t.columns[i].name), dd);
      });
      k.append(dl);
      if (!summa && r.saved) {
        const knappar = () => [
          knapp('Öppna', () => this.kärnan.årsåtgärd(`open:${m}`)),
          knapp('Ta bort', () => this.kärnan.årsåtgärd(`remove:${m}`)),
        ];
        åtgärder.append(...knappar());
        k.append(...knappar());
      } else if (!summa) k.classList.add('osparad');
      tr.append(åtgärder);
      tabell.append(tr);
      kort.append(k);
    }
    const ingående = skapa('label', 'rutafält');
    const fält = skapa('input', 'k-text');
    fält.type = 'text';
    fält.inputMode = 'decimal';
    fält.value = t.balanceIn;
    fält.addEventListener('change', () => this.kärnan.årsåtgärd(`balanceIn:${t.year}=${fält.value}`));
    ingående.append(skapa('span', '', 'Kompsaldo från förra året (timmar):'), fält);
    const källa = skapa('p', 'årskälla', t.balanceInText || '');
    this.innehåll.append(tabell, kort, ingående, källa, diagram(t.chart));
  }

  exportera() {
    const år = this.år;
    const väg = `/tmp/Året ${år}.csv`;
    this.kärnan.årsåtgärd(`export:${år}=${väg}`).then((svar) => {
      if (svar && svar.done) laddaNer(this.kärnan.FS, väg, 'text/csv');
    });
  }
}

// The core's chart of net pay: upright bars on a wide screen as on the
// desktop, a row a month on a phone, where twelve labels side by side
// would not fit at a readable size.
function diagram(d) {
  const figur = skapa('figure', 'årsdiagram');
  figur.setAttribute('role', 'img');
  figur.setAttribute('aria-label', d.title);
  figur.setAttribute('aria-description', d.description);
  const staplar = skapa('div', 'staplar');
  staplar.setAttribute('aria-hidden', 'true');
  for (const b of d.bars) {
    const plats = skapa('div', 'stapelplats');
    plats.dataset.manad = b.month;
    const stapel = skapa('div', 'stapel');
    plats.style.setProperty('--andel', b.share);
    stapel.hidden = b.share <= 0;
    plats.append(skapa('span', 'stapeltal', b.label), stapel, skapa('span', 'stapelmånad', b.month));
    staplar.append(plats);
  }
  figur.append(skapa('figcaption', '', d.title), staplar);
  return figur;
}

// The printed lines on A4 pages: each line at its twips, a line's y as
// last set plus the rows printed since at its font's line spacing.
export function skrivUt(utskrifter) {
  const rot = document.getElementById('utskrift');
  rot.textContent = '';
  for (const u of utskrifter) {
    const sida = skapa('div', 'a4');
    for (const r of u.lines) {
      const e = skapa('div', 'utskriftsrad', r.text);
      const radhöjd = r.size * 20 * 1.15; // twips: a point is 20
      e.style.left = `${r.x / PX}px`;
      e.style.top = `${(r.y + r.row * radhöjd) / PX}px`;
      e.style.fontFamily = `"${r.font}", "Liberation Mono", monospace`;
      e.style.fontSize = `${r.size}pt`;
      sida.append(e);
    }
    rot.append(sida);
  }
  if (utskrifter.some((u) => u.ended)) setTimeout(() => window.print(), 0);
}
