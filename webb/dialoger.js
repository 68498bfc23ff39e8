// The page's own message boxes and questions, as <dialog> elements: the
// core says what to ask, and the answer goes back as the text it takes
// ("yes"/"no", "2026-03", "2026", a choice, a file's path; "" cancels).

const IKONER = { critical: '×', exclamation: '!', information: 'i', question: '?' };

export function skapa(tagg, klass, text) {
  const e = document.createElement(tagg);
  if (klass) e.className = klass;
  if (text !== undefined) e.textContent = text;
  return e;
}

// A window in front is moved by its title bar on a wide screen, as on the
// desktop, so that it need not hide the figures it changes.
export function flyttbar(fönster, grepp) {
  grepp.addEventListener('pointerdown', (e) => {
    if (!document.body.classList.contains('bred') || e.button !== 0 || e.target.closest('button')) return;
    const dx = e.clientX - fönster.offsetLeft;
    const dy = e.clientY - fönster.offsetTop;
    grepp.setPointerCapture(e.pointerId);
    const flytta = (ev) => {
      fönster.style.left = `${Math.max(0, ev.clientX - dx)}px`;
      fönster.style.top = `${Math.max(0, ev.clientY - dy)}px`;
    };
    const släpp = () => {
      grepp.removeEventListener('pointermove', flytta);
      grepp.removeEventListener('pointerup', släpp);
      grepp.removeEventListener('pointercancel', släpp);
    };
    grepp.addEventListener('pointermove', flytta);
    grepp.addEventListener('pointerup', släpp);
    grepp.addEventListener('pointercancel', släpp);
  });
}

// A file the core wrote into the module's file system, handed to the
// browser as a download under its name, and gone from the module.
export function laddaNer(FS, väg, typ) {
  let bytes;
  try {
    bytes = FS.readFile(väg);
    FS.unlink(väg);
  } catch {
    return;  // not written: the core has said why
  }
  const a = skapa('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type: typ }));
  a.download = väg.slice(väg.lastIndexOf('/') + 1);
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 10000);
}

// Where the core is to write a file the worker saves, named as the
// browser's downloads folder, where it then goes, so that the core's
// message names a place he can find.
export function sparväg(f, FS) {
  const namn = (f.default || 'Lön Vimra.lvk').replace(/[/\\]/g, '_');
  try {
    FS.mkdir('/Nedladdningar');
  } catch {
    /* there already */
  }
  return `/Nedladdningar/${namn}`;
}

// A dialog with an icon, a title and a text; `fyll` adds the fields and
// buttons, and calls `klar(svar)` to close it with that answer.
function visa(ikon, titel, text, fyll, avbryt) {
  return new Promise((lös) => {
    const d = skapa('dialog', 'ruta');
    d.setAttribute('aria-labelledby', 'rutatitel');
    const rubrik = skapa('h2', 'rutatitel', titel || 'Lön Vimra 4');
    rubrik.id = 'rutatitel';
    d.append(rubrik);
    const kropp = skapa('div', 'rutakropp');
    if (ikon && IKONER[ikon]) {
      const i = skapa('span', `ikon ikon-${ikon}`, IKONER[ikon]);
      i.setAttribute('aria-hidden', 'true');
      kropp.append(i);
    }
    if (text) kropp.append(skapa('p', 'rutatext', text));
    d.append(kropp);
    const knappar = skapa('div', 'rutaknappar');
    let stängd = false;
    const klar = (svar) => {
      if (stängd) return;
      stängd = true;
      d.close();
      d.remove();
      lös(svar);
    };
    fyll(d, knappar, klar);
    d.append(knappar);
    // Escape is the Cancel button where the dialog has one, and nothing where it has not.
    d.addEventListener('cancel', (e) => {
      e.preventDefault();
      if (avbryt !== undefined) klar(avbryt);
    });
    document.body.append(d);
    d.showModal();
    const först = d.querySelector('[autofocus]') || d.querySelector('input, select, button');
    if (först) först.focus();
  });
}

function knapp(text, vid) {
  const b = skapa('button', 'rutaknapp', text);
  b.type = 'button';
  b.addEventListener('click', vid);
  return b;
}

export function meddelande({ icon, title, text }) {
  return visa(icon, title, text, (d, knappar, klar) => {
    const ok = knapp('OK', () => klar(''));
    ok.autofocus = true;
    knappar.append(ok);
  }, '');
}

function jaNej(f) {
  return visa('question', f.title, f.text, (d, knappar, klar) => {
    const ja = knapp('Ja', () => klar('yes'));
    const nej = knapp('Nej', () => klar('no'));
    (f.default === 'yes' ? ja : nej).autofocus = true;
    ja.dataset.svar = 'yes';
    nej.dataset.svar = 'no';
    knappar.append(ja, nej);
  });
}

// A field with its caption, for the dialogs that ask for a value.
function fält(etikett, e) {
  const l = skapa('label', 'rutafält');
  l.append(skapa('span', '', etikett), e);
  return l;
}

function okAvbryt(knappar, klar, svar) {
  knappar.append(knapp('OK', () => klar(svar())), knapp('Avbryt', () => klar('')));
}

function månad(f) {
  const [år, mån] = (f.default || '').split('-');
  return visa('question', f.title, f.text, (d, knappar, klar) => {
    const lista = skapa('select');
    (f.names || []).forEach((n, i) => lista.append(new Option(n, String(i + 1).padStart(2, '0'))));
    if (mån) lista.value = mån;
    const årtal = skapa('input');
    årtal.type = 'text';
    årtal.inputMode = 'numeric';
    årtal.maxLength = 4;
    årtal.value = år || String(new Date().getFullYear());
    d.append(fält('Månad', lista), fält('År', årtal));
    lista.autofocus = true;
    okAvbryt(knappar, klar, () => `${årtal.value.trim()}-${lista.value}`);
  }, '');
}

function år(f) {
  return visa('question', f.title, f.text, (d, knappar, klar) => {
    const årtal = skapa('input');
    årtal.type = 'text';
    årtal.inputMode = 'numeric';
    årtal.maxLength = 4;
    årtal.value = f.default || String(new Date().getFullYear());
    årtal.autofocus = true;
    d.append(fält('År', årtal));
    okAvbryt(knappar, klar, () => årtal.value.trim());
  }, '');
}

function väljMånad(f) {
  return visa('question', f.title, f.text, (d, knappar, klar) => {
    const lista = skapa('select', 'månadslista');
    lista.size = Math.min(8, Math.max(2, (f.choices || []).length));
    (f.choices || []).forEach((v, i) => lista.append(new Option((f.names || [])[i] || v, v)));
    lista.value = f.default || (f.choices || [])[0] || '';
    lista.autofocus = true;
    lista.addEventListener('dblclick', () => klar(lista.value));
    d.append(fält('Månad', lista));
    okAvbryt(knappar, klar, () => lista.value);
  }, '');
}

// The picked file is read into the module's file system, and its path is
// the answer.
function fil(f, FS) {
  return visa('question', f.title, f.text, (d, knappar, klar) => {
    const välj = skapa('input');
    välj.type = 'file';
    välj.autofocus = true;
    d.append(fält('Fil', välj));
    const ok = knapp('OK', () => {
      const vald = välj.files[0];
      if (!vald) return klar('');
      const läsare = new FileReader();
      läsare.onload = () => {
        try { FS.mkdir('/uppladdat'); } catch { /* there already */ }
        const väg = `/uppladdat/${vald.name.replace(/[/\\]/g, '_')}`;
        FS.writeFile(väg, new Uint8Array(läsare.result));
        klar(väg);
      };
      läsare.onerror = () => klar('');
      läsare.readAsArrayBuffer(vald);
    });
    knappar.append(ok, knapp('Avbryt', () => klar('')));
  }, '');
}

export function fråga(f, FS) {
  switch (f.kind) {
    case 'yesNo': return jaNej(f);
    case 'month': return månad(f);
    case 'year': return år(f);
    case 'chooseMonth': return väljMånad(f);
    case 'file': return fil(f, FS);
    default: return meddelande({ icon: 'critical', title: f.title, text: f.text }).then(() => '');
  }
}
