// The declared windows drawn from the core's declarations (lv_fonster):
// every control once, then placed either as the desktop shows it (at its
// twips ÷ 15 in pixels) or, on a narrow screen, in one column of rows made
// from the same positions. What a control shows is always the core's state.

import { skapa, flyttbar } from './dialoger.js';

const PX = 15; // twips per pixel, as the desktop draws them
const SMAL = '(max-width: 430px)';

// A caption's "&" marks its access key; "&&" is an ampersand.
export function accesstangent(text) {
  const m = /&([^&])/.exec((text || '').replace(/&&/g, ''));
  return m ? m[1].toLowerCase() : null;
}
function utanAmp(text) {
  return (text || '').replace(/&(.)/g, '$1');
}
function sättRubrik(e, text) {
  e.textContent = '';
  const delar = (text || '').split(/(&&|&.)/);
  for (const del of delar) {
    if (del === '&&') e.append('&');
    else if (del.length === 2 && del[0] === '&') {
      const u = skapa('u');
      u.textContent = del[1];
      e.append(u);
    } else if (del) e.append(del);
  }
}

const ärRubrik = (d) => d.kind === 'label' && !d.border;
// A box meant for figures, which gets the phone's keys for them: a figure
// in it, or else room for a few characters only (a limit of nine at most,
// or a narrow box); a name or title is longer.
const taltext = /^[-+]?[\d\s]*[,.]?\d*$/;
function ärTalruta(d) {
  const t = d.state.text || '';
  if (t !== '') return taltext.test(t);
  return d.maxLength > 0 ? d.maxLength <= 9 : d.w <= 1000;
}
const längd = (d) => Math.hypot((d.x2 || 0) - (d.x1 || 0), (d.y2 || 0) - (d.y1 || 0));
const ärAvdelare = (d, bredd) =>
  (d.kind === 'line' && (d.y1 || 0) === (d.y2 || 0) && längd(d) >= bredd / 2) ||
  (d.kind === 'frame' && !d.text && (d.h || 0) <= 60);

// The rows of one container, from the declared positions: controls whose
// vertical extents overlap (by more than a quarter of the lower one, so
// that boxes that only touch stay apart) form one row, ordered by x. A row
// whose members do not all overlap one another has a caption spanning
// several rows; it is taken out as the row's heading and the rest made
// into rows again. Frames and tab strips are sections of their own.
export function rader(kontroller) {
  const topp = (d) => d.y || 0;
  const botten = (d) => (d.y || 0) + (d.h || 0);
  const överlapp = (a, b) =>
    Math.min(botten(a), botten(b)) - Math.max(topp(a), topp(b)) > Math.min(a.h || 0, b.h || 0) / 4;
  const ut = [];
  const dela = (grupp) => {
    // Connected parts of the overlap relation.
    const kvar = [...grupp];
    const delar = [];
    while (kvar.length) {
      const del = [kvar.shift()];
      for (let i = 0; i < del.length; i++)
        for (let j = kvar.length - 1; j >= 0; j--) if (överlapp(del[i], kvar[j])) del.push(...kvar.splice(j, 1));
      delar.push(del);
    }
    for (const del of delar.sort((a, b) => Math.min(...a.map(topp)) - Math.min(...b.map(topp)))) {
      const alla = del.every((a) => del.every((b) => a === b || överlapp(a, b)));
      if (alla) {
        ut.push({ slag: 'rad', y: Math.min(...del.map(topp)), medlemmar: del.sort((a, b) => (a.x || 0) - (b.x || 0)) });
      } else {
        const högst = del.reduce((a, b) => ((b.h || 0) > (a.h || 0) ? b : a));
        // Over the rows it spans.
        ut.push({ slag: 'rad', y: Math.min(...del.map(topp)), medlemmar: [högst], rubrik: true });
        dela(del.filter((d) => d !== högst));
      }
    }
  };
  const block = kontroller.filter((d) => d.kind === 'frame' || d.kind === 'tabs');
  dela(kontroller.filter((d) => !block.includes(d)));
  for (const b of block) ut.push({ slag: 'block', y: topp(b), x: b.x || 0, medlemmar: [b] });
  // Rows and sections in reading order: top to bottom, left to right.
  return ut.sort((a, b) => a.y - b.y || (a.x || 0) - (b.x || 0));
}

export class Ritning {
  constructor(rot, deklaration, kärnan) {
    this.rot = rot;
    this.kärnan = kärnan;
    this.former = new Map();
    this.ordning = []; // windows front last
    this.rullning = new Map(); // on a phone, where each window behind was scrolled to
    this.aktivt = deklaration.active;
    this.smal = window.matchMedia(SMAL);
    for (const f of deklaration.forms) this.byggForm(f);
    this.ordna();
    this.smal.addEventListener('change', () => this.ordna());
    document.addEventListener('keydown', (e) => this.tangent(e), true);
  }

  // The name an action gives a control: bare on the main window.
  namn(form, k) {
    return form === 'frmLön4' ? k : `${form}.${k}`;
  }

  byggForm(fd) {
    const f = { d: fd, kontroller: new Map(), el: skapa('section', 'fönster'), synlig: fd.visible, fokus: fd.focus };
    f.el.dataset.form = fd.name;
    f.el.setAttribute('aria-label', fd.caption);
    const titelrad = skapa('header', 'titelrad');
    f.titel = skapa('h1', 'titel');
    f.titel.textContent = fd.caption;
    titelrad.append(f.titel);
    f.menyknapp = skapa('button', 'menyknapp');
    f.menyknapp.type = 'button';
    f.menyknapp.textContent = 'Meny';
    f.menyknapp.setAttribute('aria-expanded', 'false');
    if (fd.name !== 'frmLön4') {
      const stäng = skapa('button', 'stängknapp');
      stäng.type = 'button';
      stäng.textContent = '×';
      stäng.setAttribute('aria-label', 'Stäng');
      stäng.addEventListener('click', () => this.kärnan.händelse(`${fd.name}:close`));
      titelrad.append(stäng);
    }
    f.menyrad = skapa('nav', 'menyrad');
    f.yta = skapa('div', 'yta');
    f.el.append(titelrad, f.menyrad, f.yta);
    if (fd.name !== 'frmLön4') flyttbar(f.el, titelrad);
    f.el.addEventListener('pointerdown', () => {
      if (this.aktivt !== fd.name) this.kärnan.händelse(`${fd.name}:activate`);
    });
    this.former.set(fd.name, f);
    for (const d of fd.controls) this.byggKontroll(f, d);
    this.byggMenyer(f);
    for (const k of f.kontroller.values()) this.visa(f, k, k.d.state);
    this.namnge(f);
    this.rot.append(f.el);
    if (fd.visible) this.ordning.push(fd.name);
  }

  byggKontroll(f, d) {
    if (d.kind === 'menu' || d.kind === 'separator') {
      f.kontroller.set(d.name, { d, meny: true });
      return;
    }
    const k = { d, form: f };
    const namn = this.namn(f.d.name, d.name);
    const id = `k:${f.d.name}.${d.name}`;
    let el;
    switch (d.kind) {
      case 'frame':
        el = skapa('div', ärAvdelare(d, 0) ? 'k-ram k-avdelare' : 'k-ram');
        k.rubrik = skapa('span', 'ram-rubrik');
        if (d.text) {
          // A frame groups its controls under its caption, for a screen reader too.
          k.rubrik.id = `${id}:rubrik`;
          el.setAttribute('role', 'group');
          el.setAttribute('aria-labelledby', k.rubrik.id);
          el.append(k.rubrik);
        }
        k.inre = el;
        break;
      case 'label':
        el = skapa(d.border ? 'output' : 'span', d.border ? 'k-värde' : 'k-etikett');
        k.fält = el;
        break;
      case 'textbox': {
        el = skapa('input', 'k-text');
        el.type = 'text';
        el.autocomplete = 'off';
        el.spellcheck = false;
        if (d.maxLength) el.maxLength = d.maxLength;
        if (ärTalruta(d)) el.inputMode = 'decimal';
        el.addEventListener('input', () => this.kärnan.åtgärd(() => `${namn}=${el.value}`));
        k.fält = el;
        break;
      }
      case 'combo':
        el = skapa('select', 'k-kombi');
        el.addEventListener('change', () => {
          if (el.selectedIndex - k.tom >= 0) this.kärnan.åtgärd(`${namn}=${el.selectedIndex - k.tom}`);
        });
        k.fält = el;
        break;
      case 'check':
      case 'option': {
        el = skapa('label', d.kind === 'check' ? 'k-kryss' : 'k-alt');
        const i = skapa('input');
        i.type = d.kind === 'check' ? 'checkbox' : 'radio';
        if (d.kind === 'option') i.name = `${f.d.name}.${d.group}${d.container ? '@' + d.container : ''}`;
        k.rubrik = skapa('span');
        el.append(i, k.rubrik);
        // The core's state, applied as the click ends, decides what the box
        // shows; a cancelled click would put the old mark back over it.
        i.addEventListener('click', () => {
          this.kärnan.åtgärd(d.kind === 'check' ? `${namn}=${k.värde ? 0 : 1}` : `${namn}=1`);
        });
        k.fält = i;
        break;
      }
      case 'button':
        el = skapa('button', 'k-knapp');
        el.type = 'button';
        el.addEventListener('click', () => this.kärnan.åtgärd(namn));
        k.fält = el;
        break;
      case 'tabs': {
        el = skapa('div', 'k-flikar');
        k.remsa = skapa('div', 'flikremsa');
        k.remsa.setAttribute('role', 'tablist');
        k.flikar = [];
        k.sidor = [];
        (d.tabs || []).forEach((text, i) => {
          const b = skapa('button', 'flik');
          b.type = 'button';
          b.setAttribute('role', 'tab');
          b.id = `${id}:${i}`;
          sättRubrik(b, text.trim());
          b.addEventListener('click', () => this.kärnan.åtgärd(`${namn}=${i}`));
          k.remsa.append(b);
          k.flikar.push(b);
          const s = skapa('div', 'fliksida');
          s.setAttribute('role', 'tabpanel');
          s.setAttribute('aria-labelledby', b.id);
          k.sidor.push(s);
        });
        el.append(k.remsa, ...k.sidor);
        k.remsa.addEventListener('keydown', (e) => {
          const steg = { ArrowRight: 1, ArrowLeft: -1 }[e.key];
          if (!steg) return;
          e.preventDefault();
          this.kärnan.händelse(`${f.d.name}:${steg > 0 ? 'nextTab' : 'previousTab'}`);
        });
        k.fält = k.remsa;
        break;
      }
      case 'updown': {
        el = skapa('div', 'k-pil');
        el.setAttribute('role', 'spinbutton');
        el.tabIndex = 0;
        if (d.min !== undefined) el.setAttribute('aria-valuemin', d.min || 0);
        if (d.max !== undefined) el.setAttribute('aria-valuemax', d.max);
        const ned = skapa('button', 'pil-ned');
        const upp = skapa('button', 'pil-upp');
        for (const [b, text, steg] of [[ned, '◀', -1], [upp, '▶', 1]]) {
          b.type = 'button';
          b.tabIndex = -1;
          b.textContent = text;
          b.setAttribute('aria-label', steg > 0 ? 'Öka' : 'Minska');
          b.addEventListener('click', () => this.kärnan.åtgärd(`${namn}=${k.värde + steg}`));
        }
        el.append(ned, upp);
        el.addEventListener('keydown', (e) => {
          const steg = { ArrowUp: 1, ArrowRight: 1, ArrowDown: -1, ArrowLeft: -1 }[e.key];
          if (!steg) return;
          e.preventDefault();
          this.kärnan.åtgärd(`${namn}=${k.värde + steg}`);
        });
        k.fält = el;
        break;
      }
      case 'line':
        el = skapa('div', 'k-linje');
        el.setAttribute('aria-hidden', 'true');
        break;
      default:
        el = skapa('span');
    }
    el.id = id;
    k.el = el;
    (k.fält && k.fält !== k.remsa ? k.fält : el).dataset.kontroll = namn;
    if (d.tip) el.title = d.tip;
    if (d.font) {
      if (d.font.name) el.style.fontFamily = `"${d.font.name}", sans-serif`;
      if (d.font.size) el.style.setProperty('--pt', `${d.font.size}pt`);
      if (d.font.bold) el.style.fontWeight = 'bold';
    }
    if (d.color && d.kind !== 'line') el.style.color = d.color;
    if (d.align) el.style.textAlign = d.align;
    if (k.fält && k.fält !== el && k.fält.tagName !== 'INPUT') k.fält.id = `${id}:fält`;
    if (k.fält && d.kind !== 'label' && d.kind !== 'tabs') {
      k.fält.addEventListener('focus', () => {
        f.fokus = d.name;
        if (!this.tyst) this.kärnan.händelse(`${f.d.name}.${d.name}:focus`);
      });
    }
    if (k.fält && k.fält.tagName === 'INPUT' && k.fält !== el) k.fält.id = `${id}:fält`;
    f.kontroller.set(d.name, k);
  }

  byggMenyer(f) {
    const barnTill = new Map();
    for (const k of f.kontroller.values())
      if (k.meny) {
        const c = k.d.container || '';
        if (!barnTill.has(c)) barnTill.set(c, []);
        barnTill.get(c).push(k);
      }
    if (!barnTill.has('')) {
      f.menyknapp.hidden = true;
      return;
    }
    f.el.querySelector('.titelrad').prepend(f.menyknapp);
    const stängAlla = () => {
      // The menu bar itself stays on a wide screen.
      for (const p of f.el.querySelectorAll('.menypanel')) p.hidden = !p.classList.contains('huvudmeny') || this.smal.matches;
      f.menyknapp.setAttribute('aria-expanded', 'false');
      for (const b of f.menyrad.querySelectorAll('[aria-expanded]')) b.setAttribute('aria-expanded', 'false');
    };
    f.stängMenyer = stängAlla;
    const lista = (förälder) => {
      const p = skapa('div', 'menypanel');
      p.setAttribute('role', 'menu');
      p.hidden = true;
      for (const k of barnTill.get(förälder) || []) {
        if (k.d.kind === 'separator') {
          const hr = skapa('hr');
          hr.dataset.kontroll = this.namn(f.d.name, k.d.name);
          k.el = hr;
          p.append(hr);
          continue;
        }
        const b = skapa('button', 'menypost');
        b.type = 'button';
        b.setAttribute('role', 'menuitem');
        b.dataset.kontroll = this.namn(f.d.name, k.d.name);
        k.el = b;
        k.fält = b;
        p.append(b);
        if (barnTill.has(k.d.name)) {
          const under = lista(k.d.name);
          under.classList.add('undermeny');
          b.setAttribute('aria-haspopup', 'menu');
          b.setAttribute('aria-expanded', 'false');
          b.addEventListener('click', (e) => {
            e.stopPropagation();
            under.hidden = !under.hidden;
            b.setAttribute('aria-expanded', String(!under.hidden));
          });
          p.append(under);
        } else {
          b.addEventListener('click', () => {
            stängAlla();
            this.kärnan.åtgärd(this.namn(f.d.name, k.d.name));
          });
        }
      }
      return p;
    };
    // The menu bar on a wide screen; one menu button holding the same
    // items on a narrow one.
    const allt = skapa('div', 'menypanel huvudmeny');
    allt.setAttribute('role', 'menu');
    allt.hidden = true;
    for (const k of barnTill.get('')) {
      const b = skapa('button', 'menytitel');
      b.type = 'button';
      b.dataset.kontroll = this.namn(f.d.name, k.d.name);
      b.setAttribute('aria-haspopup', 'menu');
      b.setAttribute('aria-expanded', 'false');
      k.el = b;
      k.fält = b;
      const p = lista(k.d.name);
      const grupp = skapa('div', 'menygrupp');
      grupp.append(b, p);
      b.addEventListener('click', (e) => {
        e.stopPropagation();
        const öppen = !p.hidden;
        if (!this.smal.matches) stängAlla();
        p.hidden = öppen;
        if (!öppen && this.smal.matches) allt.hidden = false;
        b.setAttribute('aria-expanded', String(!öppen));
      });
      allt.append(grupp);
    }
    f.menyrad.append(allt);
    f.huvudmeny = allt;
    f.menyknapp.addEventListener('click', (e) => {
      e.stopPropagation();
      const öppen = !allt.hidden;
      stängAlla();
      if (!öppen) {
        allt.hidden = false;
        // On the narrow screen every menu is open in the one list.
        for (const p of allt.querySelectorAll(':scope > .menygrupp > .menypanel')) p.hidden = false;
      }
      f.menyknapp.setAttribute('aria-expanded', String(!öppen));
    });
    document.addEventListener('click', (e) => {
      if (!f.el.querySelector('.titelrad, .menyrad').contains(e.target) && !f.menyrad.contains(e.target)) stängAlla();
    });
  }

  // Each box, list and up-down control is named by the caption to its
  // left on its row, or else by its tooltip; a value label is described
  // by its caption and the heading above it.
  namnge(f) {
    const alla = [...f.kontroller.values()].filter((k) => !k.meny);
    const samma = (a, b) => a.d.container === b.d.container && a.d.tab === b.d.tab;
    const rubriker = alla.filter((k) => (ärRubrik(k.d) || k.d.kind === 'check') && /\p{L}/u.test(k.d.state.text || k.d.text || ''));
    const bredvid = (k, höger = false) => {
      let bäst = null;
      const d = k.d;
      for (const r of rubriker) {
        const a = r.d;
        if (r === k || !samma(r, k) || r.d.kind === 'check') continue;
        const mA = a.y + a.h / 2, mD = d.y + d.h / 2;
        const rad = (mD >= a.y && mD < a.y + a.h) || (mA >= d.y && mA < d.y + d.h);
        if (!rad) continue;
        if (!höger && a.x + a.w <= d.x + 30 && (!bäst || a.x > bäst.d.x)) bäst = r;
        if (höger && a.x >= d.x + d.w - 30 && (!bäst || a.x < bäst.d.x)) bäst = r;
      }
      return bäst;
    };
    const ovanför = (k) => {
      let bäst = null;
      const d = k.d;
      for (const r of rubriker) {
        const a = r.d;
        if (!samma(r, k) || !ärRubrik(a)) continue;
        if (a.x < d.x + d.w && d.x < a.x + a.w && a.y + a.h <= d.y + 30 && (!bäst || a.y > bäst.d.y)) bäst = r;
      }
      return bäst;
    };
    for (const k of alla) {
      const d = k.d;
      if (d.kind === 'textbox' || d.kind === 'combo' || d.kind === 'updown') {
        // Beside it on the left, else on the right, else the heading of its column.
        const c = bredvid(k) || bredvid(k, true) || ovanför(k);
        if (c) k.fält.setAttribute('aria-labelledby', c.el.id);
        else if (d.tip || d.text) k.fält.setAttribute('aria-label', d.tip || d.text);
      } else if (d.kind === 'label' && d.border) {
        const delar = [bredvid(k), ovanför(k)].filter(Boolean).map((c) => c.el.id);
        if (delar.length) k.el.setAttribute('aria-describedby', delar.join(' '));
      }
    }
  }

  // One control's state, as the core has it now.
  visa(f, k, s) {
    const d = k.d;
    k.tillstånd = s;
    if (k.meny) {
      if (!k.el) return;
      if (d.kind === 'menu') sättRubrik(k.el, s.text);
      k.el.hidden = !s.visible;
      return;
    }
    k.el.hidden = !s.visible;
    switch (d.kind) {
      case 'frame':
        sättRubrik(k.rubrik, s.text);
        break;
      case 'label':
        sättRubrik(k.el, s.text);
        break;
      case 'textbox':
        if (k.el.value !== s.text) k.el.value = s.text;
        break;
      case 'combo': {
        // With nothing chosen, a combo box shows its text, as the desktop's
        // does: a first entry that cannot be chosen.
        const tom = s.listIndex < 0 && s.text ? [s.text] : [];
        const texter = [...tom, ...(s.items || []).map((p) => p.text)];
        if (texter.join('\n') !== [...k.el.options].map((o) => o.text).join('\n') || k.el.options.length !== texter.length) {
          k.el.textContent = '';
          texter.forEach((t) => k.el.append(new Option(t)));
          if (tom.length) k.el.options[0].disabled = true;
        }
        k.tom = tom.length;
        k.el.selectedIndex = tom.length ? 0 : s.listIndex ?? -1;
        break;
      }
      case 'check':
      case 'option':
        sättRubrik(k.rubrik, s.text);
        k.värde = s.value || 0;
        k.fält.checked = k.värde === 1;
        k.fält.indeterminate = k.värde === 2;
        break;
      case 'button':
        sättRubrik(k.el, s.text);
        break;
      case 'tabs':
        k.värde = s.value || 0;
        k.flikar.forEach((b, i) => {
          b.setAttribute('aria-selected', String(i === k.värde));
          b.tabIndex = i === k.värde ? 0 : -1;
        });
        k.sidor.forEach((p, i) => (p.hidden = i !== k.värde));
        break;
      case 'updown':
        k.värde = s.value || 0;
        k.el.setAttribute('aria-valuenow', k.värde);
        break;
      case 'line':
        k.linje = s.line;
        this.placeraLinje(k);
        break;
      default:
    }
  }

  placeraLinje(k) {
    const [x1, y1, x2, y2] = k.linje || [0, 0, 0, 0];
    const b = k.d.lineWidth || 1;
    const s = k.el.style;
    s.background = k.d.color || '#000';
    if (k.iRad && k.avdelare) {
      // A line across the container parts its rows.
      s.left = s.top = s.transform = '';
      s.width = '100%';
      s.height = '1px';
      return;
    }
    if (k.iRad) {
      // A short line on a row is a colour key beside its caption.
      s.left = s.top = s.transform = '';
      s.width = '1.2em';
      s.height = `${b}px`;
      return;
    }
    const dx = (x2 - x1) / PX, dy = (y2 - y1) / PX;
    const l = Math.hypot(dx, dy);
    const ox = k.origo ? k.origo[0] : 0, oy = k.origo ? k.origo[1] : 0;
    s.left = `${(x1 - ox) / PX}px`;
    s.top = `${(y1 - oy) / PX - b / 2}px`;
    s.width = `${l + (l ? 0 : 0)}px`;
    s.height = `${b}px`;
    s.transformOrigin = `0 ${b / 2}px`;
    s.transform = `rotate(${Math.atan2(dy, dx)}rad)`;
  }

  // --- Layout -------------------------------------------------------------

  behållare(f, k) {
    const c = k.d.container ? f.kontroller.get(k.d.container) : null;
    if (!c) return f.yta;
    if (c.d.kind === 'tabs') return c.sidor[k.d.tab || 0] || c.el;
    return c.inre || f.yta;
  }

  ordna() {
    const smal = this.smal.matches;
    document.body.classList.toggle('smal', smal);
    document.body.classList.toggle('bred', !smal);
    for (const f of this.former.values()) {
      if (f.stängMenyer) f.stängMenyer();
      for (const r of f.el.querySelectorAll('.rad, .figur')) r.remove();
      if (smal) this.ordnaSmal(f);
      else this.ordnaBred(f);
    }
    this.visaFönstren();
  }

  ordnaBred(f) {
    f.yta.style.width = `${f.d.width / PX}px`;
    f.yta.style.height = `${f.d.height / PX}px`;
    for (const k of f.kontroller.values()) {
      if (k.meny) continue;
      const d = k.d;
      k.iRad = false;
      k.origo = null;
      this.behållare(f, k).append(k.el);
      const s = k.el.style;
      s.gridColumn = '';
      if (d.kind === 'line') {
        this.placeraLinje(k);
        continue;
      }
      s.left = `${(d.x || 0) / PX}px`;
      s.top = `${(d.y || 0) / PX}px`;
      s.width = `${(d.w || 0) / PX}px`;
      s.height = `${(d.h || 0) / PX}px`;
    }
  }

  ordnaSmal(f) {
    f.yta.style.width = f.yta.style.height = '';
    const barn = new Map();
    for (const k of f.kontroller.values()) {
      if (k.meny) continue;
      for (const e of ['left', 'top', 'width', 'height', 'transform', 'gridColumn']) k.el.style[e] = '';
      const nyckel = `${k.d.container || ''}#${k.d.tab ?? ''}`;
      if (!barn.has(nyckel)) barn.set(nyckel, []);
      barn.get(nyckel).push(k);
    }
    for (const [nyckel, lista] of barn) {
      const behållare = this.behållare(f, lista[0]);
      const bredd = lista[0].d.container ? f.kontroller.get(lista[0].d.container)?.d.w || f.d.width : f.d.width;
      const linjer = lista.filter((k) => k.d.kind === 'line');
      const avdelare = lista.filter((k) => ärAvdelare(k.d, bredd));
      // A drawing of lines (a chart) stays a drawing, with the captions
      // inside it, at its own size.
      const figurlinjer = linjer.filter((k) => !avdelare.includes(k) && (längd(k.d) >= 400 || k.d.hidden));
      let figur = null;
      if (figurlinjer.length >= 3) {
        const xs = figurlinjer.flatMap((k) => [k.d.x1, k.d.x2]), ys = figurlinjer.flatMap((k) => [k.d.y1, k.d.y2]);
        const ruta = { x: Math.min(...xs) - 600, y: Math.min(...ys) - 240, x2: Math.max(...xs) + 120, y2: Math.max(...ys) + 240 };
        const inuti = (d) =>
          d.kind === 'line'
            ? Math.min(d.x1, d.x2) >= ruta.x && Math.max(d.x1, d.x2) <= ruta.x2 && Math.min(d.y1, d.y2) >= ruta.y && Math.max(d.y1, d.y2) <= ruta.y2
            : d.x >= ruta.x && d.x + d.w <= ruta.x2 + 240 && d.y >= ruta.y && d.y + d.h <= ruta.y2 + 120;
        figur = { ruta, medlemmar: lista.filter((k) => !avdelare.includes(k) && inuti(k.d)) };
      }
      const iFigur = new Set(figur ? figur.medlemmar : []);
      const radbara = lista.filter((k) => !iFigur.has(k) && !(k.d.kind === 'line' && !avdelare.includes(k) && längd(k.d) >= 400));
      const dekl = radbara.map((k) =>
        k.d.kind === 'line' ? { ...k.d, x: Math.min(k.d.x1, k.d.x2), y: Math.min(k.d.y1, k.d.y2) - 60, w: Math.abs(k.d.x2 - k.d.x1), h: 120, k } : { ...k.d, k },
      );
      const poster = rader(dekl);
      if (figur) poster.push({ slag: 'figur', y: figur.ruta.y, medlemmar: [] });
      poster.sort((a, b) => a.y - b.y || (a.x || 0) - (b.x || 0));
      // The columns: where the members of rows of several controls start,
      // so that the figures of one column stand under each other and under
      // their heading. The leftmost holds the captions.
      const starter = [];
      for (const p of poster)
        if (p.slag === 'rad' && !p.rubrik && p.medlemmar.length > 1) for (const d of p.medlemmar) starter.push(d);
      // Right-aligned captions make a column where they end, not where
      // each begins.
      const högerkant = (d) => (d.x || 0) + (d.w || 0);
      const höger = starter.filter((d) => d.align === 'right');
      const ankare = höger.map((d) => Math.min(...höger.filter((e) => Math.abs(högerkant(e) - högerkant(d)) < 90).map((e) => e.x)));
      höger.forEach((d, i) => (d.x = ankare[i]));
      const kolumner = [];
      // A box must hold a few figures, an up-down control its two buttons.
      // A figure the program writes (a value label, or a bare label it
      // fills, "100,00 %") is never broken over two lines, where "5878,0"
      // over "0" would read as two figures: a column of them is as wide as
      // its widest figure is now.
      const minst = (d) => ({ textbox: 3.6, updown: 5 })[d.kind] || 0;
      const skrivsAvProgrammet = (d) => d.kind === 'label' && !d.wrap && (d.border || d.runtimeCaption);
      for (const d of [...starter].sort((a, b) => a.x - b.x)) {
        const sista = kolumner[kolumner.length - 1];
        if (sista && d.x - sista.x < 90) {
          sista.w = Math.max(sista.w, d.w || 0);
          sista.minst = Math.max(sista.minst, minst(d));
          sista.figurer = sista.figurer && skrivsAvProgrammet(d);
        } else kolumner.push({ x: d.x, w: d.w || 0, minst: minst(d), figurer: skrivsAvProgrammet(d) });
      }
      const kolumn = (x) => {
        let i = 0;
        while (i + 1 < kolumner.length && kolumner[i + 1].x <= x + 60) i++;
        return i + 1;
      };
      // The captions' column is as wide as their longest word (about half
      // an em a letter, beside an option's or check box's box), up to nine
      // ems: the figures need the rest.
      const ord = (d) => Math.max(0, ...(d.state.text || d.text || '').split(/\s+/).map((w) => w.length));
      const förstaMinst = Math.min(9, Math.max(
        4,
        ...poster
          .filter((p) => p.slag === 'rad' && !p.rubrik && p.medlemmar.length > 1 && kolumn(p.medlemmar[1].x) === 2)
          .map((p) => p.medlemmar[0])
          .filter((d) => d.x - kolumner[0].x < 90 && (ärRubrik(d) || d.kind === 'option' || d.kind === 'check'))
          .map((d) => ord(d) * 0.55 + (d.kind === 'label' ? 0 : 2)),
      ));
      const mall = kolumner
        .map((c, i) => {
          const min = i === 0 ? `${förstaMinst.toFixed(1)}em` : c.figurer ? 'max-content' : `${c.minst}em`;
          return `minmax(${min}, ${i === 0 ? 1.6 : Math.max(0.4, c.w / 800).toFixed(2)}fr)`;
        })
        .join(' ');
      for (const p of poster) {
        if (p.slag === 'figur') {
          const e = skapa('div', 'figur');
          e.style.width = `${(figur.ruta.x2 - figur.ruta.x) / PX}px`;
          e.style.height = `${(figur.ruta.y2 - figur.ruta.y) / PX}px`;
          for (const k of figur.medlemmar) {
            k.iRad = false;
            k.origo = [figur.ruta.x, figur.ruta.y];
            e.append(k.el);
            if (k.d.kind === 'line') this.placeraLinje(k);
            else {
              k.el.style.left = `${(k.d.x - figur.ruta.x) / PX}px`;
              k.el.style.top = `${(k.d.y - figur.ruta.y) / PX}px`;
            }
          }
          behållare.append(e);
          continue;
        }
        if (p.slag === 'block') {
          behållare.append(p.medlemmar[0].k.el);
          continue;
        }
        // A heading over the captions spans the row; one further right is
        // the heading of its column.
        const helrad = kolumner.length < 2 || (p.rubrik && kolumn(p.medlemmar[0].x || 0) === 1);
        const rad = skapa('div', helrad && p.rubrik ? 'rad radrubrik' : 'rad');
        if (!helrad) rad.style.gridTemplateColumns = mall;
        else rad.classList.add('helrad');
        let förra = 0;
        const början = p.medlemmar.map((d) => (förra = Math.max(kolumn(d.x || 0), förra + 1)));
        p.medlemmar.forEach((d, i) => {
          if (!helrad) d.k.el.style.gridColumn = `${början[i]} / ${i + 1 < början.length ? början[i + 1] : -1}`;
        });
        for (const d of p.medlemmar) {
          const k = d.k;
          k.iRad = k.d.kind === 'line';
          k.avdelare = k.iRad && ärAvdelare(k.d, bredd);
          if (k.iRad) this.placeraLinje(k);
          if (ärAvdelare(k.d, bredd)) k.el.classList.add('k-avdelare');
          k.el.classList.toggle('radrubrik-text', ärRubrik(k.d) && p.medlemmar.length > 1);
          rad.append(k.el);
        }
        behållare.append(rad);
      }
      void nyckel;
    }
  }

  // --- State from the core ------------------------------------------------

  tillämpa(svar) {
    for (const fs of svar.forms || []) {
      const f = this.former.get(fs.name);
      if (!f) continue;
      f.titel.textContent = fs.caption;
      f.el.setAttribute('aria-label', fs.caption);
      const var_ = f.synlig;
      f.synlig = fs.loaded && fs.visible;
      if (f.synlig && !var_) this.ordning.push(fs.name);
      if (!f.synlig) this.ordning = this.ordning.filter((n) => n !== fs.name);
    }
    for (const ks of svar.controls || []) {
      const f = this.former.get(ks.form);
      const k = f && f.kontroller.get(ks.name);
      if (k) this.visa(f, k, ks.state);
    }
    for (const n of svar.front || []) {
      this.ordning = this.ordning.filter((x) => x !== n);
      if (this.former.get(n)?.synlig) this.ordning.push(n);
    }
    const förra = this.aktivt;
    if ('active' in svar && svar.active) {
      this.aktivt = svar.active;
      if (this.ordning.includes(svar.active)) {
        this.ordning = this.ordning.filter((x) => x !== svar.active);
        this.ordning.push(svar.active);
      }
    }
    this.visaFönstren();
    let flyttad = false;
    for (const fo of svar.focus || []) {
      const f = this.former.get(fo.form);
      if (f) f.fokus = fo.control;
      if (!fo.control || fo.form !== this.aktivt) continue;
      this.fokusera(f.kontroller.get(fo.control));
      flyttad = true;
    }
    // Back in a window, the focus is where it was left, as on the desktop.
    const f = this.former.get(this.aktivt);
    if (!flyttad && f && this.aktivt !== förra && f.fokus) this.fokusera(f.kontroller.get(f.fokus));
    this.uppifrån = false;
  }

  fokusera(k) {
    if (!k || !k.fält) return;
    this.tyst = true;
    try {
      k.fält.focus({ preventScroll: !this.smal.matches || this.uppifrån });
      // What is typed next replaces what the box holds, as on the desktop.
      if (k.fält.tagName === 'INPUT' && k.fält.type === 'text') k.fält.select();
    } finally {
      this.tyst = false;
    }
  }

  visaFönstren() {
    const främst = this.ordning[this.ordning.length - 1];
    // On a phone a window that comes to the front is read from its top, and
    // one the worker comes back to where he left it, wherever its focus lies.
    this.uppifrån = this.smal.matches && främst !== this.främst;
    if (this.uppifrån && this.främst) this.rullning.set(this.främst, window.scrollY);
    for (const namn of this.rullning.keys()) if (!this.ordning.includes(namn)) this.rullning.delete(namn);
    this.främst = främst;
    for (const [namn, f] of this.former) {
      const i = this.ordning.indexOf(namn);
      // A narrow screen shows the window in front only; a wide one every
      // shown window, the main one where it stands and the others over it.
      f.el.hidden = i < 0 || (this.smal.matches && namn !== främst);
      f.el.style.zIndex = String(10 + i);
      f.el.classList.toggle('aktivt', namn === this.aktivt);
      f.el.classList.toggle('huvudfönster', namn === 'frmLön4');
    }
    if (this.uppifrån) window.scrollTo(0, this.rullning.get(främst) || 0);
  }

  // --- Keys ---------------------------------------------------------------

  främstaFormen() {
    return this.former.get(this.aktivt) || this.former.get(this.ordning[this.ordning.length - 1]);
  }

  synligKontroll(f, k) {
    return k && k.fält && k.fält.isConnected && k.el.offsetParent !== null && !k.el.closest('[hidden]');
  }

  tangent(e) {
    if (document.querySelector('dialog[open]')) return;
    const f = this.främstaFormen();
    if (!f) return;
    if (e.key === 'Escape' && !e.altKey && !e.ctrlKey) {
      if (f.stängMenyer && f.el.querySelector('.menypanel:not([hidden])')) return f.stängMenyer();
      e.preventDefault();
      this.kärnan.händelse(`${f.d.name}:escape`);
      return;
    }
    if (e.key === 'Tab' && !e.altKey && !e.metaKey) {
      if (e.ctrlKey) {
        e.preventDefault();
        this.kärnan.händelse(`${f.d.name}:${e.shiftKey ? 'previousTab' : 'nextTab'}`);
        return;
      }
      // The declared order, past what is hidden or on a page behind.
      const ordning = f.d.tabOrder.map((n) => f.kontroller.get(n)).filter((k) => this.synligKontroll(f, k));
      if (!ordning.length) return;
      // A frame or tab control holds other controls; only its own part counts.
      const här = ordning.findIndex((k) =>
        k.d.kind === 'tabs' ? k.remsa.contains(document.activeElement) : k.el.contains(document.activeElement));
      const n = ordning.length;
      const nästa = här < 0 ? (e.shiftKey ? n - 1 : 0) : (här + (e.shiftKey ? n - 1 : 1)) % n;
      e.preventDefault();
      const k = ordning[nästa];
      (k.d.kind === 'tabs' ? k.flikar[k.värde] || k.remsa : k.fält).focus();
      if (k.fält.tagName === 'INPUT' && k.fält.type === 'text') k.fält.select();
      return;
    }
    if (e.key === 'Enter' && !e.altKey && !e.ctrlKey && !e.shiftKey) {
      // Only a focused button takes Enter, as on the desktop.
      if (e.target.tagName === 'INPUT' && e.target.type === 'text') e.preventDefault();
      return;
    }
    if (e.altKey && !e.ctrlKey && e.key.length === 1) {
      const tangent = e.key.toLowerCase();
      if (this.accesstangent(f, tangent)) e.preventDefault();
    }
  }

  // Alt+letter: a button or check box is pressed, a caption gives the
  // focus to the control after it in the tab order, a menu opens.
  accesstangent(f, tangent) {
    const ordning = f.d.tabOrder;
    for (const k of f.kontroller.values()) {
      const text = k.tillstånd?.text ?? k.d.text;
      if (accesstangent(text) !== tangent || !k.el || k.el.closest('[hidden]')) continue;
      const d = k.d;
      if (k.meny) {
        if (d.container) continue;
        k.el.click();
        return true;
      }
      if (d.kind === 'button' || d.kind === 'check' || d.kind === 'option') {
        k.fält.focus();
        k.fält.click();
        return true;
      }
      if (d.kind === 'label' || d.kind === 'frame') {
        const efter = [...f.kontroller.values()].filter((x) => ordning.includes(x.d.name));
        const i = f.d.controls.findIndex((c) => c.name === d.name);
        const nästa = efter.find((x) => f.d.controls.findIndex((c) => c.name === x.d.name) > i && this.synligKontroll(f, x));
        if (nästa) nästa.fält.focus();
        return true;
      }
    }
    for (const k of f.kontroller.values())
      if (k.d.kind === 'tabs')
        for (let i = 0; i < (k.d.tabs || []).length; i++)
          if (accesstangent(k.d.tabs[i]) === tangent) {
            this.kärnan.åtgärd(`${this.namn(f.d.name, k.d.name)}=${i}`);
            return true;
          }
    return false;
  }

  slut() {
    for (const e of this.rot.querySelectorAll('input, select, button')) e.disabled = true;
  }
}
