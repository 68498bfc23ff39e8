// The module's glue under node: lonvimra-webb.js loaded as the page loads
// it, the program started on a folder of its file system, an hour figure
// typed, and the changed label read from the reply.
//   node --no-experimental-fetch tests/webb/webbyta.mjs BUILD/lonvimra-webb.js
import { createRequire } from 'module';
import assert from 'assert/strict';

// A failed check is told in one line: the module's own handler of an
// unhandled rejection would print its whole one-line glue with it.
process.on('uncaughtException', (fel) => {
  console.error(fel.message);
  process.exit(1);
});
const LonVimra = createRequire(import.meta.url)(process.argv[2]);
const m = await LonVimra();
const starta = m.cwrap('lv_starta', 'string', ['string']);
const åtgärd = m.cwrap('lv_atgard', 'string', ['string', 'string']);

// An hour factor of 175, so that start-up asks for nothing.
m.FS.mkdir('/lonvimra');
m.FS.writeFile('/lonvimra/Fack.lvi', new Uint8Array(new Float32Array([0, 0, 175]).buffer));
const start = JSON.parse(starta('/lonvimra'));
assert.equal(start.error, undefined);
assert.equal(start.active, 'frmLön4');
assert.equal(start.messages, undefined);

// The overtime hours are the sum of the boxes, and this one is the only one.
const svar = JSON.parse(åtgärd('txtVardPeng=2,5', ''));
assert.equal(svar.error, undefined);
const timmar = svar.controls.find((k) => k.form === 'frmLön4' && k.name === 'lblTimmarÖvertid');
assert.equal(timmar?.state.text, '2,5');
// The settings file was written in the module's own file system.
assert.ok(m.FS.readdir('/lonvimra').includes('Att.lvi'));
